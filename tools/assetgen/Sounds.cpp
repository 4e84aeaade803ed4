// The ten sound effects and the music, synthesised: sines and sweeps with
// exponential envelopes, a little filtered noise, mixed in floats and
// rounded to 16 bits. Noise comes from a fixed-seed generator, so every run
// gives the same samples.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float RATE = static_cast<float>(SAMPLE_RATE);

using Buffer = std::vector<float>;

// Allocates one zeroed float per sample and so fixes the length of a sound. The generators only
// add into this buffer and drop whatever runs past its end, so a longer tone needs a longer buffer
// here too.
Buffer silence(float seconds) { return Buffer(static_cast<size_t>(seconds * RATE), 0.f); }

// A tone whose frequency glides exponentially from f0 to f1, with an
// attack and an exponential decay (decay = time to fall to 1/e).
struct Tone {
    float start, length;
    float f0, f1;
    float gain;
    float attack, decay;
    // Amplitudes relative to the fundamental, so a tone with harmonics can swing beyond its gain;
    // toSamples scales the finished mix back into range.
    float harmonic2 = 0.f, harmonic3 = 0.f;  // bell and reed colour
    // Depth is a fraction of the frequency: 0.03 swings the pitch 3% either way. A rate of 0 turns
    // the vibrato off.
    float vibratoHz = 0.f, vibratoDepth = 0.f;

    Tone(float start_, float length_, float from, float to, float gain_, float attack_, float decay_)
        : start(start_), length(length_), f0(from), f1(to), gain(gain_), attack(attack_), decay(decay_) {}
    Tone& harmonics(float second, float third) {
        harmonic2 = second;
        harmonic3 = third;
        return *this;
    }
    Tone& vibrato(float hz, float depth) {
        vibratoHz = hz;
        vibratoDepth = depth;
        return *this;
    }
};

// Mixes the tone on top of what the buffer already holds, so several calls build up a chord and
// their order hardly matters. Both frequencies must be positive, because their ratio is raised to
// a fractional power, and length and decay are divisors that must not be zero.
void addTone(Buffer& out, const Tone& t) {
    size_t first = static_cast<size_t>(t.start * RATE);
    size_t count = static_cast<size_t>(t.length * RATE);
    // The phase is summed sample by sample instead of computed as frequency times time: with a
    // moving frequency that product would give the wrong pitch and jumps in the wave. A double
    // keeps the long running sum precise.
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float time = i / RATE;
        float progress = time / t.length;
        // Equal times give equal pitch ratios, as the ear expects. From 420 to 2100 Hz the halfway
        // point is 420 * sqrt(5), about 939 Hz, not the average of 1260.
        float freq = t.f0 * std::pow(t.f1 / t.f0, progress);
        if (t.vibratoHz > 0.f) freq *= 1.f + t.vibratoDepth * std::sin(2.f * PI * t.vibratoHz * time);
        phase += 2.0 * PI * freq / RATE;
        // Attack and decay both count from the start of the tone, so the peak stays a little under
        // 1: with attack 0.003 and decay 0.12 it is exp(-0.025), about 0.975.
        float env = std::min(1.f, time / t.attack) * std::exp(-time / t.decay);
        // A short fade at the very end so no tone stops with a click.
        env *= std::min(1.f, (t.length - time) / 0.004f);
        float p = static_cast<float>(phase);
        // The harmonics are taken from the same phase, so they follow every glide and vibrato of
        // the fundamental.
        float v = std::sin(p) + t.harmonic2 * std::sin(2.f * p) + t.harmonic3 * std::sin(3.f * p);
        out[first + i] += t.gain * env * v;
    }
}

// Deterministic white noise shaped by a one-pole low-pass (cutoff in Hz)
// and optionally a high-pass, with the same envelope as a tone.
struct Noise {
    float start, length;
    float gain;
    float attack, decay;
    float lowCut, highCut;  // a band: high-pass (0 for none) and low-pass in Hz
    uint32_t seed;
};

void addNoise(Buffer& out, const Noise& n) {
    size_t first = static_cast<size_t>(n.start * RATE);
    size_t count = static_cast<size_t>(n.length * RATE);
    // Multiplying by an odd constant sends different seeds to different starting states, and
    // spreads small seeds over the whole word. Unsigned wrap-around is part of the generator here
    // and in the step below.
    uint32_t state = n.seed * 2654435761u + 1u;
    float low = 0.f, lowForHigh = 0.f;
    float aHigh = 1.f - std::exp(-2.f * PI * n.highCut / RATE);
    // The floor of 1 Hz only keeps the coefficient above zero; with a lowCut of 0 this filter's
    // output is not used.
    float aLow = 1.f - std::exp(-2.f * PI * std::max(1.f, n.lowCut) / RATE);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // Drops the lowest 8 bits, which repeat quickly in this kind of generator. The remaining
        // 0..16777215 maps to -1..1.
        float white = (state >> 8) / 8388607.5f - 1.f;
        low += aHigh * (white - low);
        lowForHigh += aLow * (low - lowForHigh);
        // Subtracting a second, slower low-pass from the first leaves the band between lowCut and
        // highCut.
        float v = n.lowCut > 0.f ? low - lowForHigh : low;
        float time = i / RATE;
        float env = std::min(1.f, time / n.attack) * std::exp(-time / n.decay);
        env *= std::min(1.f, (n.length - time) / 0.003f);
        out[first + i] += n.gain * env * v;
    }
}

// Scales the whole mix so its loudest sample lands on peak. The gains inside one sound therefore
// only set the balance of its layers; how loud the sound is against the others is decided by peak.
Samples toSamples(const Buffer& in, float peak) {
    // Starting above zero avoids a division by zero for a silent buffer, which then stays silent.
    float loudest = 1e-6f;
    for (float v : in) loudest = std::max(loudest, std::fabs(v));
    float gain = peak / loudest;
    Samples out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Clamping first keeps rounding errors from overflowing the 16-bit cast. A peak of 0.7
        // becomes 22937.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(in[i] * gain, -1.f, 1.f) * 32767.f));
    }
    return out;
}

// Equal temperament: 12 steps double the frequency. note(3) is about 523.3 Hz and note(-9) about
// 261.6 Hz.
float note(int semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

// Three tones enter 20 ms apart, but each start plus length comes to 0.4 s, so they end together
// just inside the buffer. The short noise burst gives the strike its edge.
Samples baseActivated() {
    Buffer b = silence(0.42f);
    addTone(b, Tone(0.f, 0.4f, 880.f, 900.f, 0.5f, 0.003f, 0.12f).harmonics(0.3f, 0.f));
    addTone(b, Tone(0.02f, 0.38f, 1320.f, 1340.f, 0.35f, 0.003f, 0.1f).harmonics(0.2f, 0.f));
    addTone(b, Tone(0.04f, 0.36f, 2640.f, 2700.f, 0.15f, 0.002f, 0.08f).vibrato(9.f, 0.01f));
    addNoise(b, {0.f, 0.06f, 0.12f, 0.001f, 0.015f, 3000.f, 12000.f, 7});
    return toSamples(b, 0.7f);
}

Samples beadCaseAppear() {
    Buffer b = silence(0.12f);
    addTone(b, Tone(0.f, 0.11f, 700.f, 620.f, 0.6f, 0.002f, 0.04f).harmonics(0.15f, 0.1f));
    return toSamples(b, 0.55f);
}

Samples beadDrop() {
    Buffer b = silence(0.16f);
    addTone(b, Tone(0.f, 0.15f, 190.f, 85.f, 0.8f, 0.002f, 0.05f).harmonics(0.2f, 0.f));
    addNoise(b, {0.f, 0.02f, 0.4f, 0.0005f, 0.006f, 0.f, 2500.f, 3});
    return toSamples(b, 0.65f);
}

Samples beadMove() {
    Buffer b = silence(0.08f);
    addNoise(b, {0.f, 0.07f, 0.5f, 0.004f, 0.02f, 1200.f, 5000.f, 5});
    addTone(b, Tone(0.f, 0.05f, 1300.f, 1100.f, 0.15f, 0.002f, 0.015f));
    return toSamples(b, 0.45f);
}

Samples beadTeleport() {
    Buffer b = silence(0.42f);
    addTone(b, Tone(0.f, 0.4f, 420.f, 2100.f, 0.45f, 0.03f, 0.25f).harmonics(0.25f, 0.f).vibrato(24.f, 0.03f));
    addTone(b, Tone(0.05f, 0.35f, 840.f, 3000.f, 0.15f, 0.03f, 0.2f));
    addNoise(b, {0.f, 0.4f, 0.12f, 0.05f, 0.2f, 4000.f, 14000.f, 11});
    return toSamples(b, 0.6f);
}

Samples gameOver() {
    Buffer b = silence(1.45f);
    const int notes[] = {-2, -5, -9};  // G4, E4, C4
    for (int i = 0; i < 3; ++i) {
        float f = note(notes[i]);
        // Notes start 0.24 s apart and the first two last 0.3 s, so they overlap slightly. The
        // last one is held longer and sinks by 3%; it ends at 1.38 s, within the 1.45 s buffer.
        addTone(
            b, Tone(i * 0.24f, i == 2 ? 0.9f : 0.3f, f, f * (i == 2 ? 0.97f : 1.f), 0.5f, 0.01f, i == 2 ? 0.35f : 0.18f)
                   .harmonics(0.4f, 0.25f)
                   .vibrato(5.f, 0.004f));
    }
    return toSamples(b, 0.7f);
}

Samples objectiveRefresh() {
    Buffer b = silence(0.8f);
    const int notes[] = {3, 7, 10, 15};  // C5, E5, G5, C6
    for (int i = 0; i < 4; ++i) {
        float f = note(notes[i]);
        // Each later note is shortened by its own delay, so all four finish at 0.8 s, the end of
        // the buffer.
        addTone(b, Tone(i * 0.08f, 0.8f - i * 0.08f, f, f, 0.4f, 0.003f, 0.22f).harmonics(0.35f, 0.1f));
    }
    return toSamples(b, 0.7f);
}

Samples objectiveSuccess() {
    Buffer b = silence(1.f);
    for (int n : {3, 7, 10}) {
        float f = note(n);
        addTone(b, Tone(0.f, 0.98f, f, f, 0.35f, 0.01f, 0.4f).harmonics(0.3f, 0.12f).vibrato(5.5f, 0.003f));
    }
    addTone(b, Tone(0.06f, 0.9f, note(15), note(15), 0.2f, 0.01f, 0.3f).harmonics(0.2f, 0.f));
    addNoise(b, {0.f, 0.1f, 0.08f, 0.002f, 0.03f, 5000.f, 14000.f, 13});
    return toSamples(b, 0.7f);
}

Samples popUp() {
    Buffer b = silence(0.1f);
    addTone(b, Tone(0.f, 0.09f, 320.f, 960.f, 0.7f, 0.002f, 0.035f).harmonics(0.1f, 0.f));
    return toSamples(b, 0.6f);
}

Samples scoreUp() {
    Buffer b = silence(0.04f);
    addTone(b, Tone(0.f, 0.035f, 1560.f, 1640.f, 0.5f, 0.001f, 0.01f));
    return toSamples(b, 0.35f);
}

}  // namespace

// The functions are listed, not called: nothing is synthesised until a job is run.
std::vector<SoundJob> soundEffects() {
    return {
        {"se_base_activated.wav", baseActivated},
        {"se_bead_case_appear.wav", beadCaseAppear},
        {"se_bead_drop.wav", beadDrop},
        {"se_bead_move.wav", beadMove},
        {"se_bead_teleport.wav", beadTeleport},
        {"se_gameover.wav", gameOver},
        {"se_objective_refresh.wav", objectiveRefresh},
        {"se_objective_success.wav", objectiveSuccess},
        {"se_popup.wav", popUp},
        {"se_score_up.wav", scoreUp},
    };
}

Samples musicLoop() {
    // Four slow pad chords (A minor, F, C, G), each four seconds, mixed on a
    // circle so the end flows into the start.
    constexpr float CHORD = 4.f;
    // Semitones from A4, root first, since the bass below is built from the first entry of each
    // row.
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
    Buffer loop = silence(4 * CHORD);
    // Two seconds longer than a chord's slot, to hold the tail that overlaps the next chord.
    Buffer voice = silence(CHORD + 2.f);
    for (int c = 0; c < 4; ++c) {
        // The voice buffer is reused and addTone only adds, so without clearing it each chord
        // would still contain the ones before.
        std::fill(voice.begin(), voice.end(), 0.f);
        for (int k = 0; k < 3; ++k) {
            float f = note(chords[c][k]);
            // The huge decay time makes the exponential practically flat over six seconds, leaving
            // the level to the slow attack and the fade below. Each note gets a slightly different
            // vibrato rate, so they drift against each other.
            addTone(voice, Tone(0.f, CHORD + 2.f, f, f, 0.3f, 1.2f, 1e6f)
                               .harmonics(0.12f, 0.05f)
                               .vibrato(0.2f + 0.07f * k, 0.002f));
        }
        float bass = note(chords[c][0] - 12);
        addTone(voice, Tone(0.f, CHORD + 2.f, bass, bass, 0.25f, 0.8f, 1e6f));
        size_t start = static_cast<size_t>(c * CHORD * RATE);
        for (size_t i = 0; i < voice.size(); ++i) {
            float time = i / RATE;
            // Swell in, hold, and fade over the next chord's first two seconds.
            float fade = time < CHORD ? 1.f : std::max(0.f, 1.f - (time - CHORD) / 2.f);
            // The last chord starts at 12 s and rings until 18 s; the modulo folds its final two
            // seconds onto the first two of the loop, under the first chord's swell. Cutting it
            // off instead would make the repeat audible.
            loop[(start + i) % loop.size()] += voice[i] * fade;
        }
    }
    return toSamples(loop, 0.22f);
}

}  // namespace assetgen
