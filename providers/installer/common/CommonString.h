// Common: the maker's byte string inside the installer, as the unpacker uses it. CommonString has
// shared, copy-on-write storage: copies share one buffer and one plain count, so a string and its
// copies stay on one thread at a time (the installer uses them only on the job thread). Content may
// hold NUL bytes; operations that take a character text measure it with strlen.
#pragma once

#include <vector>

namespace Common {

class CommonString {
public:
    CommonString();
    CommonString(const char* text);  // NOLINT: texts pass where a string is taken
    // `length` bytes of `data`; -1 takes strlen.
    CommonString(const char* data, int length);
    CommonString(const CommonString& other);
    CommonString& operator=(const CommonString& other);
    ~CommonString();

    CommonString& assign(const CommonString& other);
    CommonString& assign(const char* text);
    CommonString& assign(const char* data, int length);

    CommonString& append(const CommonString& other);
    CommonString& append(const char* text);

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    int length() const { return *_size - 1; }
    bool isEmpty() const { return length() == 0; }
    const char* text() const { return _text; }
    // The byte at a position inside the text.
    const char* at(int position) const { return _text + position; }

    // The bytes from `position`; -1 runs to the first NUL.
    CommonString substr(int position, int length) const;
    // First position >= from of the pattern, or -1.
    int find(const CommonString& pattern, int from = 0) const;
    int find(const char* pattern, int from = 0) const;
    void replace(int position, int count, const CommonString& replacement);
    // Left to right, resuming after each inserted text (one pass). The pattern must not be empty.
    void replaceAll(const CommonString& pattern, const CommonString& replacement);
    // Empty pieces stay: "/a/b/" at "/" gives "", "a", "b", "". The delimiter must not be empty.
    std::vector<CommonString> split(const CommonString& delimiter) const;

private:
    int find(const char* pattern, int m, int from) const;
    // Takes a new buffer of these bytes (see the copy-on-write rule).
    void _set(const char* data, int length);
    void _release();

    int* _size;   // length + 1
    int* _count;  // holders of this text
    char* _text;
};

CommonString operator+(const CommonString& a, const char* b);
CommonString operator+(const CommonString& a, const CommonString& b);

}  // namespace Common
