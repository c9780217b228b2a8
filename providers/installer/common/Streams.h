// Common: input and output streams, and the pooled allocator the stream objects come from. The
// allocator's arena is process-wide and unguarded: stream objects are made and freed on one
// thread at a time. The installer itself uses no stream.
#pragma once

#include "CommonString.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace Common {

// Pooled allocation: ten segments of 65535 bytes, blocks of whole 16 bytes aligned for any object
// (the largest request is 65518 bytes); null when no free block fits.
void* pooledAllocate(size_t bytes) noexcept;
// A block of the arena goes back to its segment; anything else is left alone.
void pooledRelease(void* block) noexcept;

// Objects of derived classes come from the pooled allocator instead of the heap.
class GlobalStaticAllocator {
public:
    static void* operator new(size_t bytes) noexcept { return pooledAllocate(bytes); }
    static void* operator new[](size_t bytes) noexcept { return pooledAllocate(bytes); }
    static void* operator new(size_t bytes, void*) noexcept { return pooledAllocate(bytes); }
    static void* operator new[](size_t bytes, void*) noexcept { return pooledAllocate(bytes); }
    static void operator delete(void* p) noexcept { pooledRelease(p); }
    static void operator delete[](void* p) noexcept { pooledRelease(p); }
};

class DataBuffer {
public:
    virtual ~DataBuffer() = default;
    // Brings the buffer up to date before it is read.
    virtual void sync() {}

protected:
    CommonString _buffer;
};

class InputStream : public virtual GlobalStaticAllocator {
public:
    virtual ~InputStream() = default;
    virtual bool isOpen() = 0;
    virtual bool atEnd() = 0;
    virtual void readChar(CommonString& out) = 0;
    virtual void readLine(CommonString& out) = 0;
    virtual void readAll(CommonString& out) = 0;
};

class InputStreamFromFile : public InputStream {
public:
    explicit InputStreamFromFile(const CommonString& path);
    ~InputStreamFromFile() override;
    bool isOpen() override { return _file != nullptr; }
    bool atEnd() override;
    void readChar(CommonString& out) override;
    // Up to the next line feed, which is consumed; carriage returns are dropped.
    void readLine(CommonString& out) override;
    void readAll(CommonString& out) override;

private:
    FILE* _file;
};

class InputStreamFromBuffer : public virtual DataBuffer, public InputStream {
public:
    explicit InputStreamFromBuffer(const CommonString& text);
    bool isOpen() override { return true; }
    bool atEnd() override;
    void readChar(CommonString& out) override;
    // The text before the first line feed; one carriage return right after it is dropped too.
    void readLine(CommonString& out) override;
    void readAll(CommonString& out) override;
};

class OutputStream : public virtual GlobalStaticAllocator {
public:
    virtual ~OutputStream() = default;
    virtual bool isOpen() = 0;
    virtual void write(const char* data, int& length) = 0;
};

class OutputStreamToConsole : public OutputStream {
public:
    bool isOpen() override { return true; }
    // Standard output, up to the first NUL byte.
    void write(const char* data, int& length) override;
};

class OutputStreamToFile : public OutputStream {
public:
    // Appends when `mode` is not empty, else starts the file anew.
    OutputStreamToFile(const CommonString& path, const CommonString& mode);
    ~OutputStreamToFile() override;
    bool isOpen() override { return _file != nullptr; }
    void write(const char* data, int& length) override;

private:
    FILE* _file;
};

class OutputStreamToLog : public OutputStream {
public:
    bool isOpen() override { return true; }
    void write(const char*, int&) override {}
};

class OutputStreamToBuffer : public virtual DataBuffer, public OutputStream {
public:
    // A chunk size of 0 takes 8192.
    explicit OutputStreamToBuffer(int& chunkSize);
    ~OutputStreamToBuffer() override;
    bool isOpen() override { return true; }
    void write(const char* data, int& length) override;
    // Moves the chunks' bytes, in order, to the end of the buffer.
    void sync() override;
    const CommonString& getBuffer();

private:
    std::vector<char*> _chunks;
    int _used = 0;
    int _chunkSize;
};

}  // namespace Common
