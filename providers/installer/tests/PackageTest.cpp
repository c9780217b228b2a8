// The package pieces of the installer: the URI rules, the unpacker on crafted archives and the
// signature check.
#include "PackageBuilder.h"
#include "PackageUri.h"
#include "PackageVerifier.h"
#include "Unpacker.h"
#include "hostpath/InstallerLimits.h"
#include "hostpath/ScratchRoot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using installertest::TarEntry;

TEST(PackageUriTest, AcceptsHttpPackagesAndRefusesTheRest) {
    struct Case {
        std::string uri;
        bool ok;
        std::string fileName;
    };
    const std::vector<Case> cases = {
        {"http://depot.example.com/kubix/pkg123.tgz", true, "pkg123.tgz"},
        {"http://10.0.0.5:8080/pkg_1.2+b-3.tgz", true, "pkg_1.2+b-3.tgz"},
        {"http://[fe80::1]/a/pkg.tgz", true, "pkg.tgz"},
        {"http://user:secret@depot/pkg.tgz", true, "pkg.tgz"},
        {"http://depot/pkg.tgz?version=2/3", true, "pkg.tgz"},
        {"http://depot/pkg.tgz#part", true, "pkg.tgz"},
        {"http://depot/package", true, "package"},
        {"http://depot/", false, ""},
        {"http://depot", false, ""},
        {"http://", false, ""},
        {"http:///pkg.tgz", false, ""},
        {"http://depot/..", false, ""},
        {"http://depot/a/.", false, ""},
        {"http://depot/pkg tgz", false, ""},
        {"http://depot/pkg.tgz\r\nX: y", false, ""},
        {"http://depot/p%41kg.tgz", false, ""},
        {"http://dep_ot/pkg.tgz", false, ""},
        {"http://depot:99999/pkg.tgz", false, ""},
        {"HTTP://depot/pkg.tgz", false, ""},
        {"https://depot/pkg.tgz", false, ""},
        {"http://depot/" + std::string(256, 'a'), false, ""},
        {"http://depot/" + std::string(255, 'a'), true, std::string(255, 'a')},
        {"http://depot/" + std::string(2030, 'b') + "/x.tgz", false, ""},
    };
    for (const Case& c : cases) {
        ORN::PackageUri u;
        EXPECT_EQ(ORN::parsePackageUri(c.uri, u), c.ok) << c.uri;
        if (c.ok) {
            EXPECT_EQ(u.fileName, c.fileName) << c.uri;
        }
    }
    ORN::PackageUri u;
    ASSERT_TRUE(ORN::parsePackageUri("http://user:secret@depot/k/pkg.tgz#frag", u));
    EXPECT_EQ(u.url, "http://user:secret@depot/k/pkg.tgz");
    EXPECT_EQ(u.signature, "http://user:secret@depot/k/pkg.tgz.sig");
    EXPECT_EQ(u.masked, "http://***@depot/k/pkg.tgz#frag");
    ASSERT_TRUE(ORN::parsePackageUri("http://depot/pkg.tgz?v=1", u));
    EXPECT_EQ(u.signature, "http://depot/pkg.tgz.sig?v=1");
    EXPECT_EQ(ORN::maskUri("http://a\nb@c/d"), "http://***@c/d");
    EXPECT_EQ(ORN::maskUri("no scheme\x01"), "no scheme?");
}

class UnpackerTest : public ORN::ScratchRootTest {
protected:
    std::string target() const { return root_ + "/unpack"; }
    // Unpacks `bytes` written to a package file; the reason in why_.
    bool unpack(const std::string& bytes, ORN::InstallerLimits limits = ORN::installerLimits()) {
        const std::string pkg = root_ + "/pkg.tgz";
        std::ofstream(pkg, std::ios::binary | std::ios::trunc) << bytes;
        return ORN::unpackTgz(pkg, target(), limits, &why_);
    }
    std::string read(const std::string& rel) { return installertest::fileBytes(target() + "/" + rel); }
    std::string why_;
};

TEST_F(UnpackerTest, WritesRegularFilesWhereTheirNamesSay) {
    const std::string big(513, 'z');
    ASSERT_TRUE(unpack(installertest::tgz({{"plain", "hello"},
                                           {"empty", ""},
                                           {"big", big},
                                           {"exact", std::string(512, 'e')},
                                           {"b", "prefixed", '0', "p/a"},
                                           {"a\\b", "backslashed"},
                                           {"/rooted", "stays inside"},
                                           {"dir/", "", '5'},
                                           {"nul-type", "old style", '\0'},
                                           {std::string(100, 'n'), "full name"}})))
        << why_;
    EXPECT_EQ(read("plain"), "hello");
    EXPECT_EQ(read("empty"), "");
    EXPECT_EQ(read("big"), big);
    EXPECT_EQ(read("exact"), std::string(512, 'e'));
    EXPECT_EQ(read("p/a/b"), "prefixed");
    EXPECT_EQ(read("a/b"), "backslashed");
    EXPECT_EQ(read("rooted"), "stays inside");
    EXPECT_EQ(read("nul-type"), "old style");
    EXPECT_EQ(read(std::string(100, 'n')), "full name");
    EXPECT_TRUE(fs::is_directory(target() + "/dir"));
    struct stat st;
    ASSERT_EQ(::stat((target() + "/empty").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0770u);
}

TEST_F(UnpackerTest, FindsTheGzipMemberInItsWindowOnly) {
    const std::string archive = installertest::tgz({{"f", "data"}});
    EXPECT_TRUE(unpack(std::string(16382, 'S') + archive)) << why_;
    EXPECT_FALSE(unpack(std::string(16383, 'S') + archive));
    // Bytes after the member are ignored.
    EXPECT_TRUE(unpack(archive + "trailing garbage")) << why_;
    // An archive whose first block ends it writes nothing.
    EXPECT_TRUE(unpack(installertest::gzip(std::string(1024, '\0')))) << why_;
}

TEST_F(UnpackerTest, SkipsEveryOtherEntryWithItsData) {
    // A link entry with data and a pax header with data: neither is written, and their data is
    // not read as headers.
    const std::string inner = installertest::tar({{"x", "content"}}, false);
    ASSERT_TRUE(unpack(installertest::tgz({{"link", "", '2', "", std::nullopt, false, "/etc/passwd"},
                                           {"hard", "", '1', "", std::nullopt, false, "plain"},
                                           {"pax", inner, 'x'},
                                           {"fifo", "", '6'},
                                           {"after", "seen"}})))
        << why_;
    EXPECT_FALSE(fs::exists(target() + "/link"));
    EXPECT_FALSE(fs::is_symlink(target() + "/link"));
    EXPECT_FALSE(fs::exists(target() + "/hard"));
    EXPECT_FALSE(fs::exists(target() + "/pax"));
    EXPECT_FALSE(fs::exists(target() + "/x"));
    EXPECT_EQ(read("after"), "seen");
}

TEST_F(UnpackerTest, RefusesHostileAndBrokenArchives) {
    ORN::InstallerLimits small = ORN::installerLimits();
    small.inflatedBytes = 64 * 1024;
    small.entryBytes = 4096;
    small.entries = 3;
    const std::string archive = installertest::tar({{"f", std::string(1000, 'a')}});
    struct Case {
        const char* what;
        std::string bytes;
        ORN::InstallerLimits limits;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a .. component", installertest::tgz({{"a/../../x", "escape"}}), ORN::installerLimits()},
        {"a leading ..", installertest::tgz({{"../x", "escape"}}), ORN::installerLimits()},
        {"a prefix ..", installertest::tgz({{"x", "escape", '0', ".."}}), ORN::installerLimits()},
        {"a bad checksum", installertest::tgz({{"f", "x", '0', "", std::nullopt, true}}), ORN::installerLimits()},
        {"a base-256 size", installertest::tgz({{"f", "x", '0', "", std::string("\x80\0\0\0\0\0\0\0\0\0\0\x01", 12)}}), ORN::installerLimits()},
        {"a size with letters", installertest::tgz({{"f", "x", '0', "", std::string("0000000001x")}}), ORN::installerLimits()},
        {"a cut gzip stream", installertest::gzip(archive).substr(0, 40), ORN::installerLimits()},
        {"data cut short", installertest::gzip(archive.substr(0, 900)), ORN::installerLimits()},
        {"no end block", installertest::gzip(installertest::tar({{"f", "x"}}, false)), ORN::installerLimits()},
        {"not gzip", "plain text", ORN::installerLimits()},
        {"a gzip bomb", installertest::gzip(installertest::tar({{"f", std::string(1000, 'a')}}) + std::string(1 << 20, '\0')), small},
        {"an entry over its limit", installertest::tgz({{"f", std::string(5000, 'a')}}), small},
        {"too many entries", installertest::tgz({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}), small},
        {"a file where a directory should be", installertest::tgz({{"f", "x"}, {"f/g", "y"}}), ORN::installerLimits()},
    };
    // clang-format on
    for (const Case& c : cases) {
        fs::remove_all(target());
        EXPECT_FALSE(unpack(c.bytes, c.limits)) << c.what;
        EXPECT_FALSE(why_.empty()) << c.what;
        EXPECT_FALSE(fs::exists(root_ + "/x")) << c.what;
    }
}

TEST_F(UnpackerTest, NeverWritesThroughALink) {
    fs::create_directories(target());
    fs::create_directories(root_ + "/elsewhere");
    fs::create_symlink(root_ + "/elsewhere", target() + "/d");
    std::ofstream(root_ + "/victim") << "keep";
    fs::create_symlink(root_ + "/victim", target() + "/f");
    EXPECT_FALSE(unpack(installertest::tgz({{"d/x", "through a directory link"}})));
    EXPECT_FALSE(unpack(installertest::tgz({{"f", "through a file link"}})));
    EXPECT_FALSE(fs::exists(root_ + "/elsewhere/x"));
    EXPECT_EQ(installertest::fileBytes(root_ + "/victim"), "keep");
}

class VerifierTest : public ORN::ScratchRootTest {
protected:
    // Verifies `bytes` (in a memory file) against `signature`.
    bool verify(const std::string& bytes, const std::string& signature) {
        const int fd = ::memfd_create("pkg", MFD_CLOEXEC);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        const bool ok = ORN::verifyPackage(fd, signature, 64 * 1024, why_, detail_);
        ::close(fd);
        return ok;
    }
    std::string anchorDir() const { return root_ + "/etc/cim/ORNKBInstaller"; }
    std::string why_, detail_;
};

TEST_F(VerifierTest, AcceptsSignaturesOfTrustedKeysOnly) {
    const std::string package = installertest::kubix({});
    const auto rsa = installertest::SigningKey::rsa(2048);
    const auto p256 = installertest::SigningKey::ec("P-256");
    const auto p384 = installertest::SigningKey::ec("P-384");
    const auto stranger = installertest::SigningKey::rsa(2048);
    installertest::installTrustedKeys(rsa.publicPem() + p256.publicPem() + p384.publicPem());
    EXPECT_TRUE(verify(package, rsa.sign(package))) << why_;
    EXPECT_TRUE(verify(package, p256.sign(package))) << why_;
    EXPECT_TRUE(verify(package, p384.sign(package))) << why_;

    std::string tampered = package;
    tampered[tampered.size() / 2] ^= 1;
    struct Case {
        const char* what;
        std::string bytes, signature;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a tampered package", tampered, rsa.sign(package), ORN::verify::kMismatch},
        {"a tampered signature", package, rsa.sign(package).substr(1) + "x", ORN::verify::kMismatch},
        {"a stranger's signature", package, stranger.sign(package), ORN::verify::kMismatch},
        {"no signature", package, "", ORN::verify::kNoSignature},
        {"a signature over the limit", package, std::string(64 * 1024 + 1, 's'), ORN::verify::kSignatureTooLarge},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(verify(c.bytes, c.signature)) << c.what;
        EXPECT_EQ(why_, c.why) << c.what;
    }
}

TEST_F(VerifierTest, FailsClosedWithoutASafeAnchor) {
    const std::string package = "bytes";
    const auto key = installertest::SigningKey::rsa(2048);
    const std::string sig = key.sign(package);
    EXPECT_FALSE(verify(package, sig));
    EXPECT_EQ(why_, ORN::verify::kNoAnchor);

    installertest::installTrustedKeys(installertest::SigningKey::rsa(1024).publicPem() + "not a key\n");
    EXPECT_FALSE(verify(package, sig));
    EXPECT_EQ(why_, ORN::verify::kNoUsableKey);

    installertest::installTrustedKeys(key.publicPem());
    ASSERT_TRUE(verify(package, sig)) << why_ << detail_;
    const std::string file = anchorDir() + "/trusted-keys.pem";
    for (fs::perms p : {fs::perms(0664), fs::perms(0646)}) {
        fs::permissions(file, p);
        EXPECT_FALSE(verify(package, sig));
        EXPECT_EQ(why_, ORN::verify::kAnchorUnsafe);
    }
    fs::permissions(file, fs::perms(0644));
    fs::permissions(anchorDir(), fs::perms(0777));
    EXPECT_FALSE(verify(package, sig));
    EXPECT_EQ(why_, ORN::verify::kAnchorUnsafe);
    fs::permissions(anchorDir(), fs::perms(0755));

    // A link in place of the file is not followed.
    fs::rename(file, root_ + "/real.pem");
    fs::create_symlink(root_ + "/real.pem", file);
    EXPECT_FALSE(verify(package, sig));
    EXPECT_EQ(why_, ORN::verify::kAnchorUnsafe);
    fs::remove(file);
    fs::rename(root_ + "/real.pem", file);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 4242, 4242), 0);
        EXPECT_FALSE(verify(package, sig));
        EXPECT_EQ(why_, ORN::verify::kAnchorUnsafe);
    }
}

// The check a download feeds as its bytes arrive: pieces of any size in order are the package;
// a lost, repeated or reordered piece is not.
TEST_F(VerifierTest, ChecksThePiecesADownloadFeedsInOrder) {
    std::string package = installertest::kubix({});
    package += std::string(200 * 1024, 'p');
    const auto key = installertest::SigningKey::ec("P-384");
    const std::string sig = key.sign(package);
    installertest::installTrustedKeys(key.publicPem());
    const auto fed = [&](const std::vector<std::string>& pieces, const std::string& signature) {
        ORN::PackageCheck check;
        for (const std::string& p : pieces) check.update(p.data(), p.size());
        return check.finish(signature, 64 * 1024, why_, detail_);
    };
    const size_t half = package.size() / 2;
    const std::string a = package.substr(0, half), b = package.substr(half);
    std::vector<std::string> bytes;
    for (char c : package.substr(0, 4096)) bytes.emplace_back(1, c);
    bytes.push_back(package.substr(4096));
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"whole", {package}, true},
        {"two halves", {a, b}, true},
        {"single bytes, then the rest", bytes, true},
        {"empty pieces between", {"", a, "", b, ""}, true},
        {"the second half lost", {a}, false},
        {"a piece repeated", {a, a, b}, false},
        {"halves swapped", {b, a}, false},
        {"one byte more", {a, b, "x"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fed(c.pieces, sig), c.accepted) << c.what << ": " << why_;
        if (!c.accepted) {
            EXPECT_EQ(why_, ORN::verify::kMismatch) << c.what;
        }
    }

    // A check finishes once.
    ORN::PackageCheck once;
    once.update(package.data(), package.size());
    EXPECT_TRUE(once.finish(sig, 64 * 1024, why_, detail_));
    EXPECT_FALSE(once.finish(sig, 64 * 1024, why_, detail_));

    // The anchor is read when the check is made: keys that arrive later do not count.
    fs::remove(anchorDir() + "/trusted-keys.pem");
    ORN::PackageCheck early;
    installertest::installTrustedKeys(key.publicPem());
    early.update(package.data(), package.size());
    EXPECT_FALSE(early.finish(sig, 64 * 1024, why_, detail_));
    EXPECT_EQ(why_, ORN::verify::kNoAnchor);
}

}  // namespace
