/*
 * Ties a zlib stream to the file it owns, so that opening sets up both, closing finishes the
 * compression while the file is still open, and a failed Open leaves neither half in use.
 */
#include "persistence/ZipFileStream.h"

#include "engine/base/Log.h"

// The file member dies before the base class destructor runs, so the zlib side has to be shut down
// here.
CInputZipFileStream::~CInputZipFileStream() { Close(); }

bool CInputZipFileStream::Open(const char* path, uint32_t bufferSize) {
    if (!m_cFile.Open(path)) {
        engine::log("[CInputZipFileStream] Failed to open: %s", path);
        return false;
    }
    if (!Initialize(bufferSize)) {
        m_cFile.Close();
        engine::log("Failed to initialize z stream for %s", path);
        return false;
    }
    return true;
}

void CInputZipFileStream::Close() {
    Terminate();
    m_cFile.Close();
}

// Must close here: the base destructor would flush into a file member already destroyed.
COutputZipFileStream::~COutputZipFileStream() { Close(); }

bool COutputZipFileStream::Open(const char* path, uint32_t bufferSize, ZIP_COMPRESS_LEVEL level) {
    Close();
    // Set up before the file is opened, so a failure here leaves the path untouched.
    if (!Initialize(bufferSize, level)) {
        engine::log("Failed to initialize z stream for %s", path);
        return false;
    }
    if (!m_cFile.Open(path)) {
        // Terminate would try to write the end of the stream to a file that is not open.
        Abandon();
        engine::log("[COutputZipFileStream] Failed to open: %s", path);
        return false;
    }
    return true;
}

void COutputZipFileStream::Close() {
    if (!m_cFile.IsOpened()) return;
    Terminate();
    m_cFile.Close();
}
