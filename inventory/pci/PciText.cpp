/*
 * Reads text line by line under a length limit and picks typed values out of a text by a pattern.
 * scan walks pattern and text in step and hands one shared position to readHex, readDec and
 * readWord, which store a result and move past the value only when the conversion succeeds.
 * LineFile owns the FILE and passes it to readLine, while cut_ gathers the cut reports until
 * takeCut collects them.
 */
#include "PciText.h"

#include <cctype>
#include <cstring>

namespace pcitext {

bool readLine(FILE* file, std::string& line, size_t maxLength, bool* cut) {
    line.clear();
    if (cut) *cut = false;
    if (!file) return false;
    char chunk[1024];
    bool any = false;
    // fgets hands over at most 1023 characters at a time, so a long line takes several rounds.
    // With maxLength 1023, a line of 1500 characters arrives as 1023 and 477; the second round
    // finds no room left, sets *cut and still reads up to the newline.
    while (fgets(chunk, sizeof chunk, file)) {
        any = true;
        size_t n = strlen(chunk);
        bool end = n > 0 && chunk[n - 1] == '\n';
        if (end) --n;
        size_t room = line.size() < maxLength ? maxLength - line.size() : 0;
        if (n > room) {
            if (cut) *cut = true;
            n = room;
        }
        line.append(chunk, n);
        if (end) break;
    }
    return any;
}

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void skipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHex(std::string_view text, size_t& pos, uint64_t& value) {
    skipBlanks(text, pos);
    size_t p = pos;
    // The prefix counts only when a hex digit follows it. For "0xg" the leading 0 is read as the
    // number and pos stops at the x.
    if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X') &&
        p + 2 < text.size() && hexValue(text[p + 2]) >= 0) {
        p += 2;
    }
    uint64_t v = 0;
    size_t digits = 0;
    while (p < text.size() && hexValue(text[p]) >= 0) {
        // A set bit among the top four would be lost by the shift, so a seventeenth significant
        // digit fails while leading zeros cost nothing.
        if (v >> 60) return false;
        v = (v << 4) | static_cast<uint64_t>(hexValue(text[p]));
        ++p;
        ++digits;
    }
    if (digits == 0) return false;
    value = v;
    pos = p;
    return true;
}

bool readDec(std::string_view text, size_t& pos, int64_t& value) {
    skipBlanks(text, pos);
    size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    uint64_t v = 0;
    size_t digits = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        uint64_t d = static_cast<uint64_t>(text[p] - '0');
        // Tests v * 10 + d against INT64_MAX without computing it: 922337203685477580 may still
        // take a 7, but not an 8. The negation below therefore cannot overflow.
        if (v > (static_cast<uint64_t>(INT64_MAX) - d) / 10) return false;
        v = v * 10 + d;
        ++p;
        ++digits;
    }
    if (digits == 0) return false;
    value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    pos = p;
    return true;
}

bool readWord(std::string_view text, size_t& pos, std::string& word) {
    skipBlanks(text, pos);
    size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    if (pos == start) return false;
    word.assign(text.substr(start, pos - start));
    return true;
}

}  // namespace

int scan(std::string_view text, std::string_view pattern, std::initializer_list<Out> outs) {
    size_t pos = 0;
    int converted = 0;
    auto out = outs.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        char f = pattern[i];
        if (isBlank(f)) {
            skipBlanks(text, pos);
            continue;
        }
        if (f == '%' && i + 1 < pattern.size() && pattern[i + 1] != '%') {
            char conv = pattern[++i];
            if (out == outs.end()) return converted;
            bool ok = false;
            if (conv == 'x') {
                auto p = std::get_if<uint64_t*>(&*out);
                uint64_t v;
                ok = p && readHex(text, pos, v);
                if (ok) **p = v;
            } else if (conv == 'd') {
                auto p = std::get_if<int64_t*>(&*out);
                int64_t v;
                ok = p && readDec(text, pos, v);
                if (ok) **p = v;
            } else if (conv == 's') {
                // The word runs to the next blank, so a literal directly after %s in the pattern
                // cannot match.
                auto p = std::get_if<std::string*>(&*out);
                std::string w;
                ok = p && readWord(text, pos, w);
                if (ok) **p = std::move(w);
            }
            if (!ok) return converted;
            ++converted;
            ++out;
            continue;
        }
        if (f == '%') ++i;  // "%%" is a literal '%'
        // A mismatch after the last conversion does not lower the count: "12 a" against "%d b"
        // still returns 1.
        if (pos >= text.size() || text[pos] != f) return converted;
        ++pos;
    }
    return converted;
}

void copyBounded(char* buffer, size_t size, std::string_view text) {
    if (!buffer || size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool cutTo(std::string& text, size_t maxLength) {
    if (text.size() <= maxLength) return false;
    text.resize(maxLength);
    return true;
}

LineFile::LineFile(const std::string& path, size_t maxLength) : maxLength_(maxLength) {
    file_ = fopen(path.c_str(), "r");
}

LineFile::~LineFile() {
    if (file_) fclose(file_);
}

bool LineFile::next(std::string& line) {
    bool cut = false;
    bool ok = readLine(file_, line, maxLength_, &cut);
    // Held until takeCut, so a cut is not lost when further lines are read first.
    cut_ = cut_ || cut;
    return ok;
}

bool LineFile::takeCut() {
    bool c = cut_;
    cut_ = false;
    return c;
}

}  // namespace pcitext
