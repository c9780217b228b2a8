// Common: the maker's small general-purpose library inside the installer. CommonString is a byte
// string with shared, copy-on-write storage: copies share one buffer and one plain count, so a
// string and its copies stay on one thread at a time (the installer uses them only on the job
// thread). Content may hold NUL bytes; operations that take a character text measure it with
// strlen.
#pragma once

#include <cstddef>
#include <vector>

namespace Common {

class CommonString {
public:
    CommonString();
    CommonString(const char* text);  // NOLINT: texts pass where a string is taken
    // `length` bytes of `data`; -1 takes strlen.
    CommonString(const char* data, int length);
    // The `length` bytes at data + offset.
    CommonString(const char* data, int offset, int length);
    explicit CommonString(char c);
    CommonString(const CommonString& other);
    CommonString& operator=(const CommonString& other);
    CommonString& operator=(const char* text);
    ~CommonString();

    CommonString& assign(const CommonString& other);
    CommonString& assign(const char* text);
    CommonString& assign(const char* data, int length);
    CommonString& assign(char c);

    CommonString& append(const CommonString& other);
    CommonString& append(const char* text);

    bool operator==(const CommonString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const CommonString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator<(const CommonString& other) const;

    int length() const { return *_size - 1; }
    bool isEmpty() const { return length() == 0; }
    void clear() { assign(""); }
    const char* text() const { return _text; }
    // The byte at a position inside the text.
    const char* at(int position) const { return _text + position; }

    // The bytes from `position`; -1 runs to the first NUL.
    CommonString substr(int position, int length) const;
    // First position >= from of the pattern, or -1.
    int find(const CommonString& pattern, int from = 0) const;
    int find(const char* pattern, int from = 0) const;
    int find(char c, int from = 0) const;
    // Last position <= from where the pattern starts (-1: from the end), or -1.
    int findLast(const CommonString& pattern, int from = -1) const;
    int findLast(const char* pattern, int from = -1) const;
    int findLast(char c, int from = -1) const;
    void replace(int position, int count, const CommonString& replacement);
    void replace(int position, int count, const char* replacement);
    // Left to right, resuming after each inserted text (one pass). The pattern must not be empty.
    void replaceAll(const CommonString& pattern, const CommonString& replacement);
    CommonString replacedAll(const CommonString& pattern, const CommonString& replacement) const;
    CommonString trim() const;
    CommonString trimLeft() const;
    CommonString trimRight() const;
    // Empty pieces stay: "/a/b/" at "/" gives "", "a", "b", "". The delimiter must not be empty.
    std::vector<CommonString> split(const CommonString& delimiter) const;

private:
    int find(const char* pattern, int m, int from) const;
    int findLast(const char* pattern, int m, int from) const;
    // Takes a new buffer of these bytes (see the copy-on-write rule).
    void _set(const char* data, int length);
    void _release();

    int* _size;   // length + 1
    int* _count;  // holders of this text
    char* _text;
};

CommonString operator+(const CommonString& a, const char* b);
CommonString operator+(const char* a, const CommonString& b);
CommonString operator+(const CommonString& a, const CommonString& b);

// A shared owner of one object, counted on the heap; the last holder deletes it.
template <class T>
class CountedRef {
public:
    CountedRef() : _object(nullptr), _count(new int(1)) {}
    explicit CountedRef(T* object) : _object(object), _count(new int(1)) {}
    CountedRef(const CountedRef& other) : _object(other._object), _count(other._count) { ++*_count; }
    CountedRef& operator=(const CountedRef& other) {
        if (other._count == _count) return *this;
        _release();
        _object = other._object;
        _count = other._count;
        ++*_count;
        return *this;
    }
    CountedRef& operator=(T* object) {
        _release();
        _object = object;
        _count = new int(1);
        return *this;
    }
    ~CountedRef() { _release(); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    void _release() {
        if (--*_count == 0) {
            delete _object;
            delete _count;
        }
    }
    T* _object;
    int* _count;
};

}  // namespace Common
