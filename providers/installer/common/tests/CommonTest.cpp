// The byte string of the installer's Common library, as the unpacker uses it.
#include "common/CommonString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::CommonString;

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

TEST(CommonString, ComparesCopiesAndJoins) {
    const CommonString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == "ab");
    EXPECT_FALSE(abc == "abcd");
    EXPECT_TRUE(abc != ".");

    CommonString first("text");
    CommonString copy(first);
    first.append(" more");
    EXPECT_EQ(str(copy), "text");
    EXPECT_EQ(str(first), "text more");
    copy = first;
    first.replace(0, 4, "word");
    EXPECT_EQ(str(copy), "text more");
    EXPECT_EQ(str(first + "!"), "word more!");
    EXPECT_EQ(str(CommonString("dir") + "/" + CommonString("name")), "dir/name");

    EXPECT_EQ(str(CommonString("hello").substr(1, 3)), "ell");
    EXPECT_EQ(str(CommonString("hello").substr(2, -1)), "llo");
    const CommonString withNul("a\0b", 3);
    EXPECT_EQ(withNul.length(), 3);
    EXPECT_EQ(withNul.find("b", 0), 2);
    EXPECT_EQ(*withNul.at(2), 'b');
    EXPECT_TRUE(CommonString("").isEmpty());
}

}  // namespace
