// Bounded text reading for the PCI list files and id databases: whole lines of bounded length
// and a small scanf-like matcher whose conversions cannot overrun anything.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pcitext {

// Reads one line (without its end of line) and keeps at most maxLength characters of it; the
// rest of an over-long line is read and dropped, so the next call starts at the next line.
// False at the end of the file when nothing was read. *cut tells whether the line was cut.
bool readLine(FILE* file, std::string& line, size_t maxLength, bool* cut = nullptr);

// Conversions of scan(): %x (hexadecimal, an optional "0x" and at least one digit) into
// uint64_t, %d (decimal with optional sign) into int64_t, %s (one word) into std::string. A blank
// in the pattern matches any run of white space, also none; every other character matches
// itself. A number too large for 64 bits fails its conversion.
using Out = std::variant<uint64_t*, int64_t*, std::string*>;
// Returns the number of conversions made before the first mismatch, as sscanf does.
int scan(std::string_view text, std::string_view pattern, std::initializer_list<Out> outs);

// Copies at most size - 1 characters and a terminating zero into a fixed buffer.
void copyBounded(char* buffer, size_t size, std::string_view text);

// Keeps the first maxLength characters; true when something was cut.
bool cutTo(std::string& text, size_t maxLength);

// A text file read line by line with readLine; closed when the reader goes.
class LineFile {
public:
    LineFile(const std::string& path, size_t maxLength);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The next line, or an empty text and false at the end of the file.
    bool next(std::string& line);
    // True once a line was cut since the last call.
    bool takeCut();

private:
    FILE* file_ = nullptr;
    size_t maxLength_;
    bool cut_ = false;
};

}  // namespace pcitext
