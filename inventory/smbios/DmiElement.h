// DmiElement: one structure of the SMBIOS table, the base of every record class. It owns a copy
// of its structure's bytes (formatted area and string set) and looks strings up in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DmiElement {
public:
    // Header element from the start of a structure: type, length and handle (4 bytes are read).
    explicit DmiElement(unsigned char* structure);
    // Header element that also copies the structure's bytes. `size` is the number of bytes of the
    // structure that lie inside the table; a string set cut short by the end of the table is
    // closed with zero bytes, so every string lookup stays inside the copy.
    DmiElement(const unsigned char* structure, size_t size);
    DmiElement(const DmiElement&) = default;
    DmiElement& operator=(const DmiElement&) = default;
    virtual ~DmiElement() = default;

    virtual void print();
    virtual void decode();

    void printRawData();
    // Removes leading and trailing blanks (character 32 only).
    static void trim(std::string& text);
    // String number `index` of the string set, with non-printable bytes rewritten to '.', or
    // "Undefined" for index 0 and for numbers beyond the string set.
    const char* _toString(unsigned char index);

    uint8_t type = 0;
    uint8_t length = 0;
    uint16_t handle = 0;
    std::vector<unsigned char> data;
    std::string name = "Unknown";

protected:
    // Little-endian reads from the record's own bytes; a byte beyond them reads as 0.
    uint8_t byteAt(size_t offset) const;
    uint16_t wordAt(size_t offset) const;
    uint32_t dwordAt(size_t offset) const;
    uint64_t qwordAt(size_t offset) const;
    // The string whose number is at `offset`, trimmed (stringAt) or as stored (rawStringAt).
    std::string stringAt(size_t offset);
    std::string rawStringAt(size_t offset);
    // The 16 bytes at `offset` as an upper-case UUID text; the first three fields are read
    // little-endian and byte-swapped when the version field shows they were stored big-endian.
    std::string uuidAt(size_t offset) const;

    // One dump line: three blanks, the label padded to 27 columns, ": " and the value.
    static void printLine(const char* label, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};
