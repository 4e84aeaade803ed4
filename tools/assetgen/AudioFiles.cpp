// WAV writing by hand (a 44-byte RIFF header and the samples) and MP3
// through LAME's simple interface.
#include "AudioFiles.h"

#include <lame/lame.h>

namespace assetgen {

namespace {

// Encodes mono 16-bit samples into complete audio files held in memory. encodeWav writes its
// header field by field through the put helpers, which append the low byte first whatever the
// host's byte order, and then appends the samples. encodeMp3 takes a LAME handle through set-up,
// one encode call for the whole input and a flush, and each return after a successful lame_init
// closes the handle first.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> encodeWav(const Samples& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 36 more of header plus the samples. Ten samples give 56
    // in a 64-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> encodeMp3(const Samples& samples, int kilobitsPerSecond) {
    lame_t lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, SAMPLE_RATE);
    lame_set_out_samplerate(lame, SAMPLE_RATE);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kilobitsPerSecond);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    // Room for 1.25 bytes per sample plus 7200 for the encode call and 7200 for the flush: 44100
    // samples get 69525 bytes.
    std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200 * 2);
    // LAME reads its input through a non-const pointer but does not change it.
    std::vector<short> pcm(samples.begin(), samples.end());
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                                     static_cast<int>(out.size()));
    if (written < 0) {
        lame_close(lame);
        return {};
    }
    // LAME holds back its last samples until flushed; they go right behind the bytes already
    // written.
    int tail = lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(lame);
    if (tail < 0) return {};
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace assetgen
