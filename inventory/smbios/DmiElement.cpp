#include "DmiElement.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace {
const char kUndefined[] = "Undefined";
}

DmiElement::DmiElement(unsigned char* structure)
    : type(structure[0]), length(structure[1]), handle(static_cast<uint16_t>(structure[2] | (structure[3] << 8))) {}

DmiElement::DmiElement(const unsigned char* structure, size_t size) {
    auto at = [&](size_t i) -> unsigned char { return i < size ? structure[i] : 0; };
    type = at(0);
    length = at(1);
    handle = static_cast<uint16_t>(at(2) | (at(3) << 8));
    data.assign(structure, structure + size);
    // A string set the table cut short still ends in two zero bytes here, so that every lookup
    // finds its end inside the copy.
    size_t n = data.size();
    if (n >= length && !(n >= static_cast<size_t>(length) + 2 && data[n - 1] == 0 && data[n - 2] == 0)) {
        data.push_back(0);
        data.push_back(0);
    }
}

void DmiElement::decode() {}

void DmiElement::print() {
    printf("%s (type: %u)\n", name.c_str(), type);
    printf("   Handle                     : 0x%04X\n", handle);
    printf("   Length                     : %u\n", length);
}

void DmiElement::printRawData() {
    printf("   Raw Data: ");
    for (size_t i = 0; i < length && i < data.size(); ++i) printf("%02X ", data[i]);
    printf("\n");
}

void DmiElement::trim(std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

const char* DmiElement::_toString(unsigned char index) {
    if (index == 0) return kUndefined;
    size_t pos = length;
    // The copy always ends in two zero bytes (see the constructor), so each step stays inside it.
    while (index > 1 && pos < data.size() && data[pos] != 0) {
        while (pos < data.size() && data[pos] != 0) ++pos;
        ++pos;
        --index;
    }
    if (pos >= data.size() || data[pos] == 0) return kUndefined;
    size_t end = pos;
    while (end < data.size() && data[end] != 0) ++end;
    if (end >= data.size()) return kUndefined;  // not terminated inside the copy
    for (size_t i = pos; i < end; ++i)
        if (data[i] < 32 || data[i] >= 127) data[i] = '.';
    return reinterpret_cast<const char*>(&data[pos]);
}

uint8_t DmiElement::byteAt(size_t offset) const { return offset < data.size() ? data[offset] : 0; }

uint16_t DmiElement::wordAt(size_t offset) const {
    return static_cast<uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8));
}

uint32_t DmiElement::dwordAt(size_t offset) const {
    return static_cast<uint32_t>(wordAt(offset)) | (static_cast<uint32_t>(wordAt(offset + 2)) << 16);
}

uint64_t DmiElement::qwordAt(size_t offset) const {
    return static_cast<uint64_t>(dwordAt(offset)) | (static_cast<uint64_t>(dwordAt(offset + 4)) << 32);
}

std::string DmiElement::stringAt(size_t offset) {
    std::string s = rawStringAt(offset);
    trim(s);
    return s;
}

std::string DmiElement::rawStringAt(size_t offset) { return _toString(byteAt(offset)); }

std::string DmiElement::uuidAt(size_t offset) const {
    uint32_t a = dwordAt(offset);
    uint16_t b = wordAt(offset + 4);
    uint16_t c = wordAt(offset + 6);
    if (c != 0 && (c & 0x11D0) != 0x11D0 && (c & 0xD011) == 0xD011) {
        a = __builtin_bswap32(a);
        b = __builtin_bswap16(b);
        c = __builtin_bswap16(c);
    }
    char text[40];
    snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", a, b, c, byteAt(offset + 8),
             byteAt(offset + 9), byteAt(offset + 10), byteAt(offset + 11), byteAt(offset + 12), byteAt(offset + 13),
             byteAt(offset + 14), byteAt(offset + 15));
    std::string s(text);
    for (char& ch : s) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    return s;
}

void DmiElement::printLine(const char* label, const char* fmt, ...) {
    printf("   %-27s: ", label);
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
    printf("\n");
}
