// Common: the assertion reporter, fixed-block allocation and stream compression. Nothing on a
// request or job path calls CHECKX: a failed check ends the process.
#pragma once

#include "CommonString.h"
#include "Streams.h"

#include <cstddef>

namespace Common {

// Reports a failed check to every registered stream, then ends the process through the runtime's
// assertion failure; returns 0 only while checks are suppressed.
int checkxFailed(const char* expression, const char* message, const char* file, int line);
void registerCheckxStream(const CountedRef<OutputStream>& stream);
void clearCheckxStreams();
void disableCheckx();
void enableCheckx();

#define CHECKX(expression, message) \
    ((expression) ? 0 : ::Common::checkxFailed(#expression, (message), __FILE__, __LINE__))

// Overflow modes of the fixed blocks when every block is in use.
enum FixedBlockOverflow { kOverflowNull = 0, kOverflowPooled = 2, kOverflowFirstBlock = 4 };

// The first unused block of `blocks` (count blocks of blockSize bytes; one used byte each).
void* allocateFixedBlock(size_t blockSize, size_t count, void* blocks, unsigned char* used, int overflow);
// A block of the array is filled with 0xDD and marked unused; with kOverflowPooled a block from
// outside the array goes back to the pooled allocator.
void releaseFixedBlock(void* block, size_t blockSize, size_t count, void* blocks, unsigned char* used, int overflow);

// Deflates (zlib format, default level) all of `in` into `out`.
bool compressStream(const CountedRef<InputStream>& in, const CountedRef<OutputStream>& out);
// Inflates all of `in` into `out` in one step; what inflates to more than 32 MiB fails, writing
// nothing.
bool decompressStream(const CountedRef<InputStream>& in, const CountedRef<OutputStream>& out);

}  // namespace Common
