// The two byte-stream interfaces every saved file goes through. Memory, file,
// compressing and hash-checking streams implement them and wrap one another,
// so a writer can stack "compress, authenticate, write to a file" and the
// code that writes records never knows which stack it talks to.
#pragma once

#include <cstdint>

class IInputStream {
public:
    // Copies up to length bytes into buffer; returns how many came.
    virtual uint32_t Read(void* buffer, uint32_t length) = 0;
    virtual bool Rewind() = 0;
    // Moves forward up to length bytes; returns how far it went.
    virtual uint32_t Skip(uint32_t length) = 0;
    virtual int64_t GetCurrentPosition() const = 0;
    virtual bool IsEndOfStream() const = 0;
    // How many bytes Read can still deliver, or -1 when the stream cannot
    // tell without reading them (a decompressing stream). Lets a reader
    // refuse a length prefix that the data cannot back.
    virtual int64_t GetRemainingLength() const { return -1; }

protected:
    // Streams are owned by value or by their concrete type, never deleted
    // through the interface.
    ~IInputStream() = default;
};

class IOutputStream {
public:
    // Writes up to length bytes; returns how many were taken.
    virtual uint32_t Write(const void* data, uint32_t length) = 0;
    // The number of bytes the sink holds so far.
    virtual int32_t GetCurrentPosition() const = 0;

protected:
    ~IOutputStream() = default;
};
