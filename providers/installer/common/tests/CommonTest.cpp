// The Common library: strings, streams, the pooled allocator, compression and the file-system
// helpers.
#include "common/Common.h"
#include "common/FileSystem.h"
#include "hostpath/ScratchRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

using Common::CommonString;
namespace fs = std::filesystem;

std::string str(const CommonString& s) { return std::string(s.text(), static_cast<size_t>(s.length())); }

TEST(CommonString, FindsAndSplitsAsTheUnpackerNeeds) {
    std::string binary(16384, '\0');
    binary[100] = '\x1f';  // a lone first byte before the signature
    binary[5000] = '\x1f';
    binary[5001] = '\x8b';
    binary[9000] = '\x1f';
    binary[9001] = '\x8b';
    const CommonString window(binary.data(), static_cast<int>(binary.size()));
    EXPECT_EQ(window.length(), 16384);
    EXPECT_EQ(window.find("\x1f\x8b", 0), 5000);
    EXPECT_EQ(window.find("\x1f\x8b", 5001), 9000);
    EXPECT_EQ(window.find("\x1f\x8b", 20000), -1);

    struct Case {
        const char* text;
        const char* pattern;
        int from;
        int last;
    };
    for (const Case& c : {Case{"dir/sub/file", "/", -1, 7}, Case{"file", "/", -1, -1}, Case{"a/b", "/", 0, -1},
                          Case{"", "/", -1, -1}, Case{"ab", "abc", -1, -1}})
        EXPECT_EQ(CommonString(c.text).findLast(c.pattern, c.from), c.last) << c.text;

    struct Replace {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    for (const Replace& r : {Replace{"a\\b\\c", "\\", "/", "a/b/c"}, Replace{"a///b", "//", "/", "a//b"},
                             Replace{"xx", "x", "xx", "xxxx"}, Replace{"abc", "d", "e", "abc"}}) {
        CommonString s(r.text);
        s.replaceAll(r.from, r.to);
        EXPECT_EQ(str(s), r.result) << r.text;
    }

    std::vector<std::string> pieces;
    for (const CommonString& p : CommonString("/a/b/").split("/")) pieces.push_back(str(p));
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a", "b", ""}));
}

TEST(CommonString, ComparesCopiesAndTrims) {
    const CommonString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == "ab");
    EXPECT_FALSE(abc == "abcd");
    EXPECT_TRUE(CommonString("a") < CommonString("b"));

    CommonString first("text");
    CommonString copy(first);
    first.append(" more");
    EXPECT_EQ(str(copy), "text");
    EXPECT_EQ(str(first), "text more");
    copy = first;
    first.replace(0, 4, "word");
    EXPECT_EQ(str(copy), "text more");
    EXPECT_EQ(str(first + "!" ), "word more!");
    EXPECT_EQ(str("<" + first), "<word more");

    EXPECT_EQ(str(CommonString("   ").trim()), "");
    EXPECT_EQ(str(CommonString(" a b ").trim()), "a b");
    EXPECT_EQ(str(CommonString("\tx\n").trimLeft()), "x\n");
    EXPECT_EQ(str(CommonString("hello").substr(1, 3)), "ell");
    EXPECT_EQ(str(CommonString("hello").substr(2, -1)), "llo");
    const CommonString withNul("a\0b", 3);
    EXPECT_EQ(withNul.length(), 3);
    EXPECT_EQ(withNul.find('b'), 2);
}

TEST(CommonStreams, ReadLinesCharsAndBuffers) {
    ORN::ScratchRoot root;
    const std::string file = root.path() + "/lines.txt";
    std::ofstream(file) << "a\r\nb";
    Common::InputStreamFromFile in(CommonString(file.c_str()));
    ASSERT_TRUE(in.isOpen());
    CommonString line;
    in.readLine(line);
    EXPECT_EQ(str(line), "a");
    in.readLine(line);
    EXPECT_EQ(str(line), "b");
    EXPECT_TRUE(in.atEnd());

    Common::InputStreamFromBuffer buf("a\n\rb");
    buf.readLine(line);
    EXPECT_EQ(str(line), "a");
    CommonString rest;
    buf.readAll(rest);
    EXPECT_EQ(str(rest), "b");
    EXPECT_TRUE(buf.atEnd());

    int chunk = 4;
    Common::OutputStreamToBuffer out(chunk);
    int ten = 10;
    out.write("0123456789", ten);
    EXPECT_EQ(str(out.getBuffer()), "0123456789");
    int two = 2;
    out.write("ab", two);
    EXPECT_EQ(str(out.getBuffer()), "0123456789ab");
}

TEST(CommonAllocator, PooledBlocksFitAndMerge) {
    void* whole = Common::pooledAllocate(65518);
    EXPECT_NE(whole, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(whole) % 16, 0u);
    EXPECT_EQ(Common::pooledAllocate(65519), nullptr);
    Common::pooledRelease(whole);

    // Two neighbours released in either order leave room for one block of both sizes again.
    for (bool reverse : {false, true}) {
        std::vector<void*> blocks;
        for (int i = 0; i < 10; ++i) blocks.push_back(Common::pooledAllocate(40000));
        EXPECT_EQ(Common::pooledAllocate(40000), nullptr) << "each segment holds one block of 40000";
        void* small1 = Common::pooledAllocate(1000);
        void* small2 = Common::pooledAllocate(1000);
        ASSERT_NE(small1, nullptr);
        ASSERT_NE(small2, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(small2) % 16, 0u);
        Common::pooledRelease(reverse ? small2 : small1);
        Common::pooledRelease(reverse ? small1 : small2);
        // Neither block alone holds 2010 bytes; merged, the first of them does.
        void* merged = Common::pooledAllocate(2010);
        EXPECT_EQ(merged, small1);
        Common::pooledRelease(merged);
        for (void* b : blocks) Common::pooledRelease(b);
    }
    EXPECT_NE(Common::pooledAllocate(65518), nullptr);
}

TEST(CommonCompression, RoundTripsAndRefusesOversizedOutput) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    int chunk = 0;
    auto* packed = new Common::OutputStreamToBuffer(chunk);
    Common::CountedRef<Common::OutputStream> packedRef(packed);
    ASSERT_TRUE(Common::compressStream(
        Common::CountedRef<Common::InputStream>(new Common::InputStreamFromBuffer(CommonString(text.c_str()))),
        packedRef));
    const CommonString compressed = packed->getBuffer();
    EXPECT_LT(compressed.length(), static_cast<int>(text.size()));

    auto* unpacked = new Common::OutputStreamToBuffer(chunk);
    Common::CountedRef<Common::OutputStream> unpackedRef(unpacked);
    ASSERT_TRUE(
        Common::decompressStream(Common::CountedRef<Common::InputStream>(new Common::InputStreamFromBuffer(compressed)),
                                 unpackedRef));
    EXPECT_EQ(str(unpacked->getBuffer()), text);

    // 33 MiB of zeros: more than the one 32 MiB step holds.
    const std::string zeros(33u << 20, '\0');
    auto* big = new Common::OutputStreamToBuffer(chunk);
    Common::CountedRef<Common::OutputStream> bigRef(big);
    ASSERT_TRUE(Common::compressStream(
        Common::CountedRef<Common::InputStream>(
            new Common::InputStreamFromBuffer(CommonString(zeros.data(), static_cast<int>(zeros.size())))),
        bigRef));
    auto* tooMuch = new Common::OutputStreamToBuffer(chunk);
    Common::CountedRef<Common::OutputStream> tooMuchRef(tooMuch);
    EXPECT_FALSE(Common::decompressStream(
        Common::CountedRef<Common::InputStream>(new Common::InputStreamFromBuffer(big->getBuffer())), tooMuchRef));
    EXPECT_EQ(tooMuch->getBuffer().length(), 0);
}

TEST(CommonFileSystem, MakesListsAndRemovesDirectories) {
    ORN::ScratchRoot root;
    CommonString deep((root.path() + "/a/b/c/d").c_str());
    ASSERT_TRUE(Common::makeDirectories(deep));
    EXPECT_EQ(str(deep), root.path() + "/a/b/c/d/");
    struct stat st;
    ASSERT_EQ(::stat((root.path() + "/a/b/c/d").c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0755u & ~mask);
    CommonString again((root.path() + "/a/b/c/d").c_str());
    EXPECT_TRUE(Common::makeDirectories(again));
    CommonString backslashed((root.path() + "\\x\\y").c_str());
    EXPECT_TRUE(Common::makeDirectories(backslashed));
    EXPECT_TRUE(fs::is_directory(root.path() + "/x/y"));
    CommonString slash("/");
    EXPECT_TRUE(Common::makeDirectories(slash));

    std::ofstream(root.path() + "/file") << "x";
    CommonString underFile((root.path() + "/file/sub/deeper").c_str());
    EXPECT_FALSE(Common::makeDirectories(underFile));

    std::ofstream(root.path() + "/a/f1") << "1";
    CommonString a((root.path() + "/a").c_str());
    std::vector<std::string> files, dirs;
    for (const CommonString& n : Common::listFiles(a)) files.push_back(str(n));
    for (const CommonString& n : Common::listDirectories(a)) dirs.push_back(str(n));
    EXPECT_EQ(files, std::vector<std::string>{"f1"});
    EXPECT_EQ(dirs, std::vector<std::string>{"b"});
    EXPECT_EQ(Common::fileSize(CommonString((root.path() + "/a/f1").c_str())), 1u);

    // A link inside the tree goes as an entry; what it names stays.
    fs::create_symlink(root.path() + "/x", root.path() + "/a/b/link");
    CommonString tree((root.path() + "/a").c_str());
    EXPECT_TRUE(Common::removeTree(tree));
    EXPECT_FALSE(fs::exists(root.path() + "/a"));
    EXPECT_TRUE(fs::is_directory(root.path() + "/x/y"));
    EXPECT_TRUE(Common::isSymbolicLink(CommonString("/proc/self/exe")));
    CommonString whole;
    EXPECT_TRUE(Common::readWholeFile(CommonString((root.path() + "/file").c_str()), whole));
    EXPECT_EQ(str(whole), "x");
}

TEST(CommonBlocks, FixedBlocksOverflowByMode) {
    unsigned char blocks[4 * 16];
    unsigned char used[4] = {0};
    std::vector<void*> got;
    for (int i = 0; i < 4; ++i) got.push_back(Common::allocateFixedBlock(16, 4, blocks, used, Common::kOverflowNull));
    EXPECT_EQ(got[3], blocks + 48);
    EXPECT_EQ(Common::allocateFixedBlock(16, 4, blocks, used, Common::kOverflowNull), nullptr);
    EXPECT_EQ(Common::allocateFixedBlock(16, 4, blocks, used, Common::kOverflowFirstBlock), blocks);
    void* pooled = Common::allocateFixedBlock(16, 4, blocks, used, Common::kOverflowPooled);
    EXPECT_NE(pooled, nullptr);
    Common::releaseFixedBlock(pooled, 16, 4, blocks, used, Common::kOverflowPooled);
    Common::releaseFixedBlock(got[1], 16, 4, blocks, used, Common::kOverflowNull);
    EXPECT_EQ(used[1], 0);
    EXPECT_EQ(blocks[16], 0xDD);
    EXPECT_EQ(Common::allocateFixedBlock(16, 4, blocks, used, Common::kOverflowNull), blocks + 16);
}

TEST(CommonCheckx, SuppressedChecksReturn) {
    Common::disableCheckx();
    EXPECT_EQ(CHECKX(1 == 2, "never"), 0);
    Common::enableCheckx();
    EXPECT_DEATH(CHECKX(1 == 2, "fails"), "");
}

}  // namespace
