// Test fixtures of the installer: tar archives entry by entry (crafted ones included), gzip,
// signing keys made with EVP and detached signatures as `openssl dgst -sha256 -sign` makes them,
// the trust anchor, and whole packages (description, version map, flasher, steering file).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace installertest {

struct TarEntry {
    TarEntry(std::string n, std::string d = "", char t = '0', std::string p = "",
             std::optional<std::string> size = std::nullopt, bool badSum = false, std::string link = "")
        : name(std::move(n)), data(std::move(d)), type(t), prefix(std::move(p)), sizeField(std::move(size)),
          badChecksum(badSum), linkName(std::move(link)) {}
    std::string name;
    std::string data;
    char type = '0';
    std::string prefix;
    std::optional<std::string> sizeField;  // the size field's text in place of the octal size
    bool badChecksum = false;
    std::string linkName;
};

// The entries, each header and data padded to 512 bytes, then the end block (two zero blocks).
std::string tar(const std::vector<TarEntry>& entries, bool endBlock = true);
std::string gzip(const std::string& data, int level = 6);
// tar, then gzip.
std::string tgz(const std::vector<TarEntry>& entries);

// A key pair made for a test: RSA of the given bits, or ECDSA on "P-256" / "P-384".
class SigningKey {
public:
    static SigningKey rsa(int bits = 2048);
    static SigningKey ec(const std::string& curve = "P-256");
    SigningKey(SigningKey&&) noexcept;
    SigningKey& operator=(SigningKey&&) noexcept;
    ~SigningKey();

    std::string publicPem() const;
    // SHA-256 signature of the bytes.
    std::string sign(const std::string& data) const;

private:
    struct Impl;
    explicit SigningKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Writes `pem` as the installer's trusted keys below the host root (file 0644, directory 0755).
void installTrustedKeys(const std::string& pem);

// What the test flasher does, written to "flasher.steer" at the package root.
struct Steering {
    std::string record;                    // append argv here, one argument a line, then "--"
    std::string statusFile;                // write the status lines here (the component log)
    std::vector<std::string> statusLines;
    std::vector<std::string> discoveryLines;  // written to the file after "-d"
    int result = 0;
    std::string throwText;                 // throw std::runtime_error with it
    bool throwOther = false;               // throw something that is not a std::exception
    unsigned sleepMs = 0;
    // Before it returns: makes <block>.reached, then waits until <block> exists (at most 30 s).
    std::string block;
};

struct Kubix {
    std::string name = "pkg123";           // the package name: <name>.xml, <name>.vmcfg
    std::string major = "8", minor = "0";  // the supported operating system
    std::string flasher;                   // bytes of flash.so ("" leaves it out)
    std::string flasherPath = "flash.so";  // where below the root
    std::optional<std::string> vmcfg;      // the version map's text
    std::optional<Steering> steering;
    std::vector<TarEntry> extra;
};

std::string steeringText(const Steering& s);
// The package archive (.tgz bytes).
std::string kubix(const Kubix& k);
// The bytes of a built test library (testflasher, noentryflasher).
std::string fileBytes(const std::string& path);

}  // namespace installertest
