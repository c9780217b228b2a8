#include "Streams.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Common {

namespace {

constexpr int kSegments = 10;
constexpr int kSegmentBytes = 65535;

struct Arena {
    unsigned char* bytes;
    uint16_t head[kSegments];   // offset of the first free block in the segment + 1 (0: none)
    uint16_t freeCount[kSegments];
};

uint16_t load16(const unsigned char* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
void store16(unsigned char* p, uint16_t v) { std::memcpy(p, &v, 2); }

// A block: its 16-bit size (payload + 2 more for the header itself, stored as size - 2), and while
// free the offset to the next free block of the segment (0: last). Blocks are whole multiples of
// 16 bytes placed so that the address after the header is 16-byte aligned: objects are made there.
Arena& arena() {
    static Arena* a = [] {
        auto* made = new Arena;
        made->bytes = static_cast<unsigned char*>(std::calloc(kSegments, kSegmentBytes));
        for (int s = 0; s < kSegments; ++s) {
            // The first block starts where the address after its header is 16-byte aligned.
            const unsigned offset = (16 - (static_cast<unsigned>(s) * kSegmentBytes + 2) % 16) % 16;
            unsigned char* seg = made->bytes + s * kSegmentBytes;
            store16(seg + offset, static_cast<uint16_t>(kSegmentBytes - offset - 2));
            store16(seg + offset + 2, 0);
            made->head[s] = static_cast<uint16_t>(offset + 1);
            made->freeCount[s] = 1;
        }
        return made;
    }();
    return *a;
}

unsigned blockSize(const unsigned char* block) { return load16(block) + 2u; }

}  // namespace

void* pooledAllocate(size_t bytes) noexcept {
    Arena& a = arena();
    if (!a.bytes || bytes > kSegmentBytes) return nullptr;
    // Whole multiples of 16 keep every block's object aligned as the arena is.
    const unsigned b = (static_cast<unsigned>(bytes) + 2 + 15) & ~15u;
    bool tried[kSegments] = {};
    for (int round = 0; round < kSegments; ++round) {
        int s = -1;
        for (int i = 0; i < kSegments; ++i)
            if (!tried[i] && (s < 0 || a.freeCount[i] < a.freeCount[s])) s = i;
        tried[s] = true;
        unsigned char* seg = a.bytes + s * kSegmentBytes;
        unsigned char* prev = nullptr;
        unsigned at = a.head[s] ? a.head[s] - 1u : kSegmentBytes;
        while (at < kSegmentBytes) {
            unsigned char* block = seg + at;
            const unsigned size = blockSize(block);
            const uint16_t next = load16(block + 2);
            const unsigned nextAt = next ? at + next : kSegmentBytes;
            if (size == b || size >= b + 4) {
                unsigned replacement;  // offset of what takes the block's place in the list
                if (size == b) {
                    replacement = nextAt;
                    --a.freeCount[s];
                } else {
                    unsigned char* rest = block + b;
                    store16(rest, static_cast<uint16_t>(size - b - 2));
                    store16(rest + 2, static_cast<uint16_t>(next ? nextAt - (at + b) : 0));
                    replacement = at + b;
                }
                if (prev) {
                    const unsigned prevAt = static_cast<unsigned>(prev - seg);
                    store16(prev + 2, static_cast<uint16_t>(replacement < kSegmentBytes ? replacement - prevAt : 0));
                } else {
                    a.head[s] = static_cast<uint16_t>(replacement < kSegmentBytes ? replacement + 1 : 0);
                }
                std::memset(block, 0, b);
                store16(block, static_cast<uint16_t>(b - 2));
                return block + 2;
            }
            prev = block;
            at = nextAt;
        }
    }
    return nullptr;
}

void pooledRelease(void* p) noexcept {
    if (!p) return;
    Arena& a = arena();
    auto* block = static_cast<unsigned char*>(p) - 2;
    if (!a.bytes || block < a.bytes || block >= a.bytes + kSegments * kSegmentBytes) return;
    const unsigned offset = static_cast<unsigned>(block - a.bytes);
    const int s = static_cast<int>(offset / kSegmentBytes);
    unsigned char* seg = a.bytes + s * kSegmentBytes;
    const unsigned at = offset % kSegmentBytes;
    const unsigned size = blockSize(block);
    std::memset(block, 0, size);
    store16(block, static_cast<uint16_t>(size - 2));
    // Insert in address order.
    unsigned prevAt = kSegmentBytes;
    unsigned cur = a.head[s] ? a.head[s] - 1u : kSegmentBytes;
    while (cur < at) {
        prevAt = cur;
        const uint16_t next = load16(seg + cur + 2);
        cur = next ? cur + next : kSegmentBytes;
    }
    store16(block + 2, static_cast<uint16_t>(cur < kSegmentBytes ? cur - at : 0));
    if (prevAt < kSegmentBytes)
        store16(seg + prevAt + 2, static_cast<uint16_t>(at - prevAt));
    else
        a.head[s] = static_cast<uint16_t>(at + 1);
    ++a.freeCount[s];
    // Merge with the next free block, then with the previous one.
    auto mergeWithNext = [&](unsigned first) {
        unsigned char* f = seg + first;
        const uint16_t next = load16(f + 2);
        if (!next) return;
        const unsigned second = first + next;
        if (first + blockSize(f) != second) return;
        unsigned char* n = seg + second;
        const uint16_t after = load16(n + 2);
        const unsigned merged = blockSize(f) + blockSize(n);
        std::memset(n, 0, 4);
        store16(f, static_cast<uint16_t>(merged - 2));
        store16(f + 2, static_cast<uint16_t>(after ? next + after : 0));
        --a.freeCount[s];
    };
    if (prevAt < kSegmentBytes && prevAt + blockSize(seg + prevAt) == at) {
        mergeWithNext(prevAt);
        mergeWithNext(prevAt);
    } else {
        mergeWithNext(at);
    }
}

InputStreamFromFile::InputStreamFromFile(const CommonString& path) : _file(std::fopen(path.text(), "rb")) {}

InputStreamFromFile::~InputStreamFromFile() {
    if (_file) std::fclose(_file);
}

bool InputStreamFromFile::atEnd() {
    if (!_file) return true;
    if (std::feof(_file)) return true;
    const int c = std::fgetc(_file);
    if (c == EOF) return true;
    std::ungetc(c, _file);
    return false;
}

void InputStreamFromFile::readChar(CommonString& out) {
    if (atEnd()) return;
    const int c = std::fgetc(_file);
    if (c == EOF) return;
    if (c == 0)
        out.assign("");
    else
        out.assign(static_cast<char>(c));
}

void InputStreamFromFile::readLine(CommonString& out) {
    if (atEnd()) return;
    std::vector<char> line;
    for (int c; (c = std::fgetc(_file)) != EOF && c != '\n';)
        if (c != '\r') line.push_back(static_cast<char>(c));
    out.assign(line.data(), static_cast<int>(line.size()));
}

void InputStreamFromFile::readAll(CommonString& out) {
    if (atEnd()) return;
    const long here = std::ftell(_file);
    std::fseek(_file, 0, SEEK_END);
    const long end = std::ftell(_file);
    std::fseek(_file, here, SEEK_SET);
    std::vector<char> data(static_cast<size_t>(end > here ? end - here : 0));
    const size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), _file);
    out.assign(data.data(), static_cast<int>(got));
}

InputStreamFromBuffer::InputStreamFromBuffer(const CommonString& text) { _buffer = text; }

bool InputStreamFromBuffer::atEnd() {
    sync();
    return _buffer.isEmpty();
}

void InputStreamFromBuffer::readChar(CommonString& out) {
    if (atEnd()) return;
    out = _buffer.substr(0, 1);
    _buffer = _buffer.substr(1, _buffer.length() - 1);
}

void InputStreamFromBuffer::readLine(CommonString& out) {
    if (atEnd()) return;
    const int lf = _buffer.find('\n');
    if (lf == -1) {
        out = _buffer;
        _buffer = "";
        return;
    }
    out = _buffer.substr(0, lf);
    int rest = lf + 1;
    if (rest < _buffer.length() && *_buffer.at(rest) == '\r') ++rest;
    _buffer = _buffer.substr(rest, _buffer.length() - rest);
}

void InputStreamFromBuffer::readAll(CommonString& out) {
    if (atEnd()) return;
    out = _buffer;
    _buffer = "";
}

void OutputStreamToConsole::write(const char* data, int& length) {
    const size_t n = strnlen(data, static_cast<size_t>(length > 0 ? length : 0));
    std::fwrite(data, 1, n, stdout);
}

OutputStreamToFile::OutputStreamToFile(const CommonString& path, const CommonString& mode)
    : _file(std::fopen(path.text(), mode.isEmpty() ? "wb" : "ab")) {}

OutputStreamToFile::~OutputStreamToFile() {
    if (_file) std::fclose(_file);
}

void OutputStreamToFile::write(const char* data, int& length) {
    if (!_file || length <= 0) return;
    std::fwrite(data, static_cast<size_t>(length), 1, _file);
    std::fflush(_file);
}

OutputStreamToBuffer::OutputStreamToBuffer(int& chunkSize) : _chunkSize(chunkSize > 0 ? chunkSize : 8192) {}

OutputStreamToBuffer::~OutputStreamToBuffer() {
    for (char* c : _chunks) delete[] c;
}

void OutputStreamToBuffer::write(const char* data, int& length) {
    if (_chunks.empty()) _chunks.push_back(new char[static_cast<size_t>(_chunkSize)]);
    int left = length;
    while (left > 0) {
        const int n = std::min(left, _chunkSize - _used);
        std::memcpy(_chunks.back() + _used, data, static_cast<size_t>(n));
        data += n;
        left -= n;
        _used += n;
        if (_used == _chunkSize) {
            _chunks.push_back(new char[static_cast<size_t>(_chunkSize)]);
            _used = 0;
        }
    }
}

void OutputStreamToBuffer::sync() {
    if (_chunks.empty()) return;
    std::vector<char> all(_buffer.text(), _buffer.text() + _buffer.length());
    for (size_t i = 0; i < _chunks.size(); ++i) {
        const int n = i + 1 < _chunks.size() ? _chunkSize : _used;
        all.insert(all.end(), _chunks[i], _chunks[i] + n);
        delete[] _chunks[i];
    }
    _chunks.clear();
    _used = 0;
    _buffer.assign(all.data(), static_cast<int>(all.size()));
}

const CommonString& OutputStreamToBuffer::getBuffer() {
    sync();
    return _buffer;
}

}  // namespace Common
