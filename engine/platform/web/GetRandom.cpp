// getrandom for the C library of this emscripten, which declares it but has
// only getentropy (the browser's crypto.getRandomValues): the storage's
// temporary names draw on it.
#include <sys/types.h>  // ssize_t
#include <unistd.h>     // getentropy

#include <sys/random.h>
#include <cstddef>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned) {
    // getentropy gives at most 256 bytes a call.
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t done = 0; done < length;) {
        const size_t part = length - done < 256 ? length - done : 256;
        if (getentropy(bytes + done, part) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += part;
    }
    return static_cast<ssize_t>(length);
}
