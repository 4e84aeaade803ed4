// zlib streams over a file they own: the plain compressed files, without
// the hash envelope (see HashCheckInputStream.h / HashCheckOutputStream.h).
#pragma once

#include <cstdint>

#include "persistence/FileStream.h"
#include "persistence/ZipStream.h"

class CInputZipFileStream : public IInputZipStream {
public:
    CInputZipFileStream() : IInputZipStream(&m_cFile) {}
    virtual ~CInputZipFileStream();

    bool Open(const char* path, uint32_t bufferSize);
    void Close();

private:
    CInputFileStream m_cFile;
};

class COutputZipFileStream : public IOutputZipStream {
public:
    COutputZipFileStream() : IOutputZipStream(&m_cFile) {}
    virtual ~COutputZipFileStream();

    bool Open(const char* path, uint32_t bufferSize, ZIP_COMPRESS_LEVEL level);
    // Finishes the compressed stream into the file and closes it.
    void Close();

private:
    COutputFileStream m_cFile;
};
