#include "Common.h"

#include <zlib.h>

#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Common {

namespace {

struct CheckxState {
    std::vector<CountedRef<OutputStream>> streams;
    bool suppressed = false;
};

CheckxState& checkx() {
    static CheckxState state;
    return state;
}

}  // namespace

int checkxFailed(const char* expression, const char* message, const char* file, int line) {
    if (checkx().suppressed) return 0;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "CHECKX: Expression %s, %s failed in file %s line number %d\n", expression,
                  message, file, line);
    int length = static_cast<int>(std::strlen(buffer));
    for (const CountedRef<OutputStream>& s : checkx().streams)
        if (s) s->write(buffer, length);
    std::fprintf(stderr, "%s, %s\n%s:%d\n", expression, message, file, line);
    std::abort();
}

void registerCheckxStream(const CountedRef<OutputStream>& stream) { checkx().streams.push_back(stream); }
void clearCheckxStreams() { checkx().streams.clear(); }
void disableCheckx() { checkx().suppressed = true; }
void enableCheckx() { checkx().suppressed = false; }

void* allocateFixedBlock(size_t blockSize, size_t count, void* blocks, unsigned char* used, int overflow) {
    auto* base = static_cast<unsigned char*>(blocks);
    for (size_t i = 0; i < count; ++i) {
        if (used[i]) continue;
        used[i] = 1;
        return base + i * blockSize;
    }
    if (overflow == kOverflowPooled) return pooledAllocate(blockSize);
    if (overflow == kOverflowFirstBlock) return count ? base : nullptr;
    return nullptr;
}

void releaseFixedBlock(void* block, size_t blockSize, size_t count, void* blocks, unsigned char* used, int overflow) {
    auto* base = static_cast<unsigned char*>(blocks);
    auto* b = static_cast<unsigned char*>(block);
    if (b >= base && b < base + blockSize * count) {
        const size_t i = static_cast<size_t>(b - base) / blockSize;
        std::memset(base + i * blockSize, 0xDD, blockSize);
        used[i] = 0;
        return;
    }
    if (overflow == kOverflowPooled) pooledRelease(block);
}

bool compressStream(const CountedRef<InputStream>& in, const CountedRef<OutputStream>& out) {
    constexpr size_t kChunk = 65536;
    std::vector<unsigned char> chunk(kChunk, 0);
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    CommonString all;
    in->readAll(all);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(all.text()));
    z.avail_in = static_cast<uInt>(all.length());
    bool ok = true;
    auto flushOut = [&] {
        int produced = static_cast<int>(kChunk - z.avail_out);
        if (produced > 0) out->write(reinterpret_cast<const char*>(chunk.data()), produced);
        std::fill(chunk.begin(), chunk.end(), 0);
        z.next_out = chunk.data();
        z.avail_out = kChunk;
    };
    z.next_out = chunk.data();
    z.avail_out = kChunk;
    while (z.avail_in > 0) {
        if (deflate(&z, Z_NO_FLUSH) != Z_OK) {
            ok = false;
            break;
        }
        flushOut();
    }
    while (ok) {
        const int r = deflate(&z, Z_FINISH);
        flushOut();
        if (r == Z_STREAM_END) break;
        if (r != Z_OK) ok = false;
    }
    if (deflateEnd(&z) != Z_OK) ok = false;
    return ok;
}

bool decompressStream(const CountedRef<InputStream>& in, const CountedRef<OutputStream>& out) {
    constexpr size_t kOut = 32u << 20;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kOut]());
    CommonString all;
    in->readAll(all);
    z_stream z{};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(all.text()));
    z.avail_in = static_cast<uInt>(all.length());
    z.next_out = buffer.get();
    z.avail_out = kOut;
    if (inflateInit(&z) != Z_OK) return false;
    bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END;
    if (ok) {
        int n = static_cast<int>(z.total_out);
        out->write(reinterpret_cast<const char*>(buffer.get()), n);
    }
    if (inflateEnd(&z) != Z_OK) ok = false;
    return ok;
}

}  // namespace Common
