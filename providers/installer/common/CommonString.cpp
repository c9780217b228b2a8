#include "CommonString.h"

#include <cstring>

namespace Common {

CommonString::CommonString() : _size(new int(1)), _count(new int(1)), _text(new char[1]{0}) {}

CommonString::CommonString(const char* text) : CommonString() { assign(text); }

CommonString::CommonString(const char* data, int length) : CommonString() { assign(data, length); }

CommonString::CommonString(const CommonString& other) : _size(other._size), _count(other._count), _text(other._text) {
    ++*_count;
}

CommonString& CommonString::operator=(const CommonString& other) { return assign(other); }

CommonString::~CommonString() { _release(); }

void CommonString::_release() {
    if (--*_count == 0) {
        delete _size;
        delete _count;
        delete[] _text;
    }
}

void CommonString::_set(const char* data, int length) {
    if (length < 0) length = 0;
    char* text = new char[static_cast<size_t>(length) + 1];
    if (length > 0) std::memcpy(text, data, static_cast<size_t>(length));
    text[length] = 0;
    if (*_count > 1) {
        --*_count;
        _count = new int(1);
        _size = new int(length + 1);
    } else {
        delete[] _text;
        *_size = length + 1;
    }
    _text = text;
}

CommonString& CommonString::assign(const CommonString& other) {
    if (other._count == _count) return *this;
    _release();
    _size = other._size;
    _count = other._count;
    _text = other._text;
    ++*_count;
    return *this;
}

CommonString& CommonString::assign(const char* text) {
    _set(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
    return *this;
}

CommonString& CommonString::assign(const char* data, int length) {
    if (length == -1) length = data ? static_cast<int>(std::strlen(data)) : 0;
    _set(data, length);
    return *this;
}

CommonString& CommonString::append(const CommonString& other) {
    CommonString keep(other);  // `other` may be this string
    std::vector<char> joined(_text, _text + length());
    joined.insert(joined.end(), keep._text, keep._text + keep.length());
    _set(joined.data(), static_cast<int>(joined.size()));
    return *this;
}

CommonString& CommonString::append(const char* text) { return append(CommonString(text)); }

bool CommonString::operator==(const char* text) const {
    if (!text) return false;
    return static_cast<int>(std::strlen(text)) == length() &&
           std::memcmp(_text, text, static_cast<size_t>(length())) == 0;
}

CommonString CommonString::substr(int position, int count) const {
    if (position < 0 || position > length()) return CommonString();
    if (count == -1) return CommonString(_text + position, -1);
    if (count > length() - position) count = length() - position;
    return CommonString(_text + position, count);
}

int CommonString::find(const char* pattern, int m, int from) const {
    const int n = length();
    if (n < m || from < 0) return -1;
    for (unsigned p = static_cast<unsigned>(from); p < static_cast<unsigned>(n - m + 1); ++p)
        if (std::memcmp(_text + p, pattern, static_cast<size_t>(m)) == 0) return static_cast<int>(p);
    return -1;
}

int CommonString::find(const CommonString& pattern, int from) const {
    return find(pattern._text, pattern.length(), from);
}
int CommonString::find(const char* pattern, int from) const {
    return find(pattern, static_cast<int>(std::strlen(pattern)), from);
}

void CommonString::replace(int position, int count, const CommonString& replacement) {
    CommonString keep(replacement);
    if (position < 0) position = 0;
    if (position > length()) position = length();
    if (count < 0 || count > length() - position) count = length() - position;
    std::vector<char> out(_text, _text + position);
    out.insert(out.end(), keep._text, keep._text + keep.length());
    out.insert(out.end(), _text + position + count, _text + length());
    _set(out.data(), static_cast<int>(out.size()));
}

void CommonString::replaceAll(const CommonString& pattern, const CommonString& replacement) {
    if (pattern.isEmpty()) return;
    CommonString p(pattern), r(replacement);
    int at = find(p, 0);
    while (at != -1) {
        replace(at, p.length(), r);
        at = find(p, at + r.length());
    }
}

std::vector<CommonString> CommonString::split(const CommonString& delimiter) const {
    std::vector<CommonString> pieces;
    if (delimiter.isEmpty()) {
        pieces.push_back(*this);
        return pieces;
    }
    int s = 0;
    for (;;) {
        const int r = find(delimiter, s);
        if (r == -1) {
            pieces.push_back(substr(s, length() - s));
            return pieces;
        }
        pieces.push_back(substr(s, r - s));
        s = r + delimiter.length();
    }
}

CommonString operator+(const CommonString& a, const char* b) { return CommonString(a.text(), a.length()).append(b); }
CommonString operator+(const CommonString& a, const CommonString& b) {
    return CommonString(a.text(), a.length()).append(b);
}

}  // namespace Common
