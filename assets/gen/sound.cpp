/*
 * Turns a parsed recipe into mono float samples. synthesise looks the recipe name up in a table of
 * Synth member functions and runs the match on a fresh Synth. That function checks its arguments
 * first, then adds notes, bells or noise into the shared buffer out, so overlapping sounds mix by
 * summing. Failures travel back as false with a message kept in error, and a partly filled buffer
 * is then dropped. On success the whole buffer is scaled to one peak level, so the gains used
 * along the way matter only relative to each other.
 */
#include "assets/gen/sound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "assets/gen/encode.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A double, so that i / kRate in the sample loops is a floating division and not an integer one.
constexpr double kRate = kSampleRate;

enum class Wave { Sine, Square, Triangle, Saw, Warble };

// Small deterministic generator for noise and jitter.
struct XorShift {
    uint32_t state;
    // Xorshift maps zero to zero for ever, so a zero seed is swapped for a fixed non-zero one.
    explicit XorShift(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double next() {  // uniform in [0, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 4294967296.0;
    }
};

// State of one synthesis run. A recipe method returns true with its sound in out, or false through
// fail; seed matters only to noise and coins.
struct Synth {
    uint32_t seed;
    std::vector<float> out;
    std::string error;

    // Keeps the first message and ignores later ones. It returns false so that callers can write
    // return fail(...).
    bool fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }

    // Grows the buffer with silence up to i, so notes may be placed in any order. The reference
    // holds only until the next call, which may reallocate.
    float& at(size_t i) {
        if (i >= out.size()) out.resize(i + 1, 0.0f);
        return out[i];
    }

    // The argument must be present and be a number from end to end: "2s" fails because parsing
    // stops before the s. value may already be overwritten when the range check fails, so use it
    // only after true.
    bool number(const Recipe& r, size_t i, double low, double high, double& value, const char* what) {
        if (i >= r.args.size() || r.args[i].empty()) return fail(std::string("missing ") + what);
        const std::string& text = r.args[i];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The range test is written as a negation so that NaN, which from_chars can parse and
        // which fails every comparison, is rejected too.
        if (ec != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high))
            return fail(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got '" + text + "'");
        return true;
    }

    bool optionalNumber(const Recipe& r, size_t i, double low, double high, double fallback, double& value,
                        const char* what) {
        if (r.arg(i).empty()) {
            value = fallback;
            return true;
        }
        return number(r, i, low, high, value, what);
    }

    bool wave(const Recipe& r, size_t i, Wave& w) {
        static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                           {"square", Wave::Square},
                                                           {"triangle", Wave::Triangle},
                                                           {"saw", Wave::Saw},
                                                           {"warble", Wave::Warble}};
        // The default is itself a key of the table, so an omitted wave never reaches the failure
        // line, which indexes r.args directly.
        auto it = kWaves.find(r.arg(i, "sine"));
        if (it == kWaves.end()) return fail("unknown wave '" + r.args[i] + "'");
        w = it->second;
        return true;
    }

    // One note from f0 gliding to f1, with a short attack and a decaying tail.
    void note(double start, double dur, double f0, double f1, Wave w, double gain) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t n = static_cast<size_t>(dur * kRate);
        double phase = 0.0;
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            // The glide is even in pitch, not in hertz: from 200 to 800 the halfway point is 400,
            // one octave from each end. Needs f0 above zero.
            double f = f0 * std::pow(f1 / f0, t / dur);
            // Phase is summed sample by sample, in cycles, because the frequency moves; computing
            // it as f * t would bend the sweep wrongly.
            phase += f / kRate;
            // Three factors: a 5 ms rise and a 20 ms fall, which keep the ends free of clicks, and
            // a decay that reaches about 8% (e^-2.5) at the end of the note.
            double env =
                std::min(1.0, t / 0.005) * std::min(1.0, (dur - t) / 0.02) * std::exp(-2.5 * t / dur);
            at(first + i) += static_cast<float>(gain * env * shape(w, phase, t));
        }
    }

    // One sample of the wave. phase counts cycles and only its fraction is used; t is in seconds
    // and only Warble reads it.
    static double shape(Wave w, double phase, double t) {
        double p = phase - std::floor(phase);
        switch (w) {
            case Wave::Sine:
                return std::sin(2 * kPi * p);
            case Wave::Square: {  // a few odd harmonics: square enough, no harsh aliasing
                double s = 0;
                for (int k = 1; k <= 9; k += 2) s += std::sin(2 * kPi * k * p) / k;
                return s * 4 / kPi * 0.7;
            }
            case Wave::Triangle:
                // Runs from 1 at p = 0 through 0 at 0.25 to -1 at 0.5 and back. It starts at its
                // peak, so it relies on the caller's envelope to start silently.
                return 4 * std::abs(p - 0.5) - 1;
            case Wave::Saw: {
                double s = 0;
                // The first eight harmonics of a sawtooth with alternating signs; stopping there
                // limits the aliasing, as with the square.
                for (int k = 1; k <= 8; ++k) s += (k % 2 ? 1 : -1) * std::sin(2 * kPi * k * p) / k;
                return s * 2 / kPi * 0.8;
            }
            case Wave::Warble:
                // The loudness swings between 0.2 and 1.0 fourteen times a second, whatever the
                // pitch, because it follows t and not the phase.
                return std::sin(2 * kPi * p) * (0.6 + 0.4 * std::sin(2 * kPi * 14 * t));
        }
        return 0;
    }

    // Adds four sine partials at non-integer multiples of f. Higher ones start quieter and die
    // faster: the first falls by e^-3 over dur, the fourth by e^-12.
    void bellAt(double start, double dur, double f, double gain) {
        static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
        static constexpr double kAmps[] = {1.0, 0.55, 0.3, 0.15};
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate, s = 0;
            for (int k = 0; k < 4; ++k)
                s += kAmps[k] * std::exp(-t * (3 + 3 * k) / dur) * std::sin(2 * kPi * f * kRatios[k] * t);
            at(first + i) += static_cast<float>(gain * std::min(1.0, t / 0.002) * s);
        }
    }

    // Parses a capital letter, an optional # or b and an octave from 0 to 8 into a MIDI number.
    // F#4 gives 5 + 1 semitones and 12 * (4 + 1), so 66; A4 gives 69.
    static bool noteNumber(const std::string& name, int& midi) {
        static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
        int semis = kSemitones[name[0] - 'A'];
        size_t pos = 1;
        // The accidental is consumed here, so that only the octave digits are left to parse.
        if (name[pos] == '#' || name[pos] == 'b') semis += name[pos++] == '#' ? 1 : -1;
        int octave = 0;
        auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
        if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 8) return false;
        midi = 12 * (octave + 1) + semis;
        return true;
    }

    // Equal temperament around A4, number 69, at 440 Hz; 12 steps double the frequency, so 81
    // gives 880.
    static double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

    bool tone(const Recipe& r) {
        double f, dur;
        Wave w;
        // The checks short-circuit, so the variables are read only once all of them have been set.
        if (!number(r, 0, 20, 10000, f, "frequency") || !number(r, 1, 0.01, 10, dur, "duration") ||
            !wave(r, 2, w))
            return false;
        note(0, dur, f, f, w, 1.0);
        return true;
    }

    bool chirp(const Recipe& r) {
        double f0, f1, dur;
        Wave w;
        if (!number(r, 0, 20, 10000, f0, "start frequency") ||
            !number(r, 1, 20, 10000, f1, "end frequency") || !number(r, 2, 0.01, 10, dur, "duration") ||
            !wave(r, 3, w))
            return false;
        note(0, dur, f0, f1, w, 1.0);
        return true;
    }

    bool bell(const Recipe& r) {
        double f, dur;
        if (!number(r, 0, 20, 10000, f, "frequency") || !number(r, 1, 0.01, 10, dur, "duration"))
            return false;
        bellAt(0, dur, f, 1.0);
        return true;
    }

    bool arp(const Recipe& r) {
        double step;
        Wave w;
        if (r.arg(0).empty()) return fail("missing notes");
        if (!number(r, 1, 0.02, 2, step, "step") || !wave(r, 2, w)) return false;
        std::vector<std::string> names = split(r.args[0], ',');
        for (size_t i = 0; i < names.size(); ++i) {
            int midi;
            if (!noteNumber(names[i], midi)) return fail("bad note '" + names[i] + "' (like C5 or F#4)");
            bool last = i + 1 == names.size();
            // Each note lasts 1.6 steps and so overlaps the next; the last lasts 2. Three notes at
            // a step of 0.1 start at 0, 0.1 and 0.2 and end at 0.4 seconds.
            note(i * step, step * (last ? 2.0 : 1.6), hz(midi), hz(midi), w, 0.8);
        }
        return true;
    }

    bool noise(const Recipe& r) {
        double dur, cutoff;
        if (!number(r, 0, 0.01, 10, dur, "duration")) return false;
        if (!optionalNumber(r, 1, 50, 10000, 2000, cutoff, "cutoff")) return false;
        XorShift rng(seed);
        // Coefficient of a one-pole low-pass filter: the share of the gap to the new input covered
        // per sample. A higher cutoff brings it nearer 1 and lets more hiss through.
        const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        double low = 0;
        const size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            low += a * ((rng.next() * 2 - 1) - low);
            // The 55 Hz thump fades at a fixed rate per second, while the envelope below stretches
            // with dur, so longer bursts end as noise alone.
            double thump = std::sin(2 * kPi * 55 * t) * std::exp(-8 * t);
            at(i) +=
                static_cast<float>((low * 2.5 + thump) * std::exp(-5 * t / dur) * std::min(1.0, t / 0.002));
        }
        return true;
    }

    bool coins(const Recipe& r) {
        double count, dur;
        if (!number(r, 0, 1, 50, count, "count") || !number(r, 1, 0.05, 10, dur, "duration")) return false;
        XorShift rng(seed);
        // A fractional count is cut down, 3.7 to 3; the lower limit of 1 keeps the divisor in the
        // loop above zero.
        const int clinks = static_cast<int>(count);
        for (int k = 0; k < clinks; ++k) {
            double start = k * (dur - 0.15) / clinks * (0.8 + 0.4 * rng.next());
            bellAt(start, 0.15, 2600 + 1600 * rng.next(), 0.7);
        }
        return true;
    }

    bool voice(const Recipe& r) {
        struct Formants {
            double f1, f2, f3;
        };
        static const std::map<char, Formants> kVowels = {{'a', {800, 1150, 2900}},
                                                         {'e', {450, 2000, 2600}},
                                                         {'i', {300, 2300, 3000}},
                                                         {'o', {450, 800, 2830}},
                                                         {'u', {325, 700, 2530}}};
        double dur, pitch;
        const std::string vowels = r.arg(0);
        if (vowels.empty()) return fail("missing vowels");
        // Checking every letter up front lets the sample loop use kVowels.at without it throwing.
        for (char c : vowels)
            if (!kVowels.count(c)) return fail(std::string("unknown vowel '") + c + "' (a e i o u)");
        if (!number(r, 1, 0.05, 10, dur, "duration")) return false;
        if (!optionalNumber(r, 2, 60, 600, 200, pitch, "pitch")) return false;

        // A buzzing source through three resonators that glide from vowel to vowel.
        static constexpr double kBandwidth[] = {80, 90, 120};
        static constexpr double kGain[] = {1.0, 0.6, 0.3};
        // The last two outputs of each resonator. They must survive from sample to sample, as the
        // filters feed back on them.
        double y1[3] = {}, y2[3] = {};
        double phase = 0;
        const size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            // Position along the vowels: with "ai" over 1 second, t = 0.25 gives k = 0 and mix =
            // 0.25, so the first formant is 800 - 500 * 0.25 = 675 Hz. k2 stays on the last vowel
            // at the end.
            double pos = vowels.size() == 1 ? 0 : t / dur * (vowels.size() - 1);
            size_t k = std::min(static_cast<size_t>(pos), vowels.size() - 1);
            size_t k2 = std::min(k + 1, vowels.size() - 1);
            double mix = pos - k;
            const Formants& a = kVowels.at(vowels[k]);
            const Formants& b = kVowels.at(vowels[k2]);
            const double f[3] = {a.f1 + (b.f1 - a.f1) * mix, a.f2 + (b.f2 - a.f2) * mix,
                                 a.f3 + (b.f3 - a.f3) * mix};
            // The pitch arches up by 15% at the middle of the syllable and returns.
            phase += pitch * (1 + 0.15 * std::sin(kPi * t / dur)) / kRate;
            double source = 2 * (phase - std::floor(phase)) - 1;
            double s = 0;
            for (int j = 0; j < 3; ++j) {
                // A narrower bandwidth puts the radius nearer 1 and rings longer; it stays below
                // 1, which keeps the feedback stable.
                double radius = std::exp(-kPi * kBandwidth[j] / kRate);
                double y = (1 - radius) * source + 2 * radius * std::cos(2 * kPi * f[j] / kRate) * y1[j] -
                           radius * radius * y2[j];
                // Shift the older output before storing the new one, or both would hold the same
                // value.
                y2[j] = y1[j];
                y1[j] = y;
                s += kGain[j] * y;
            }
            at(i) += static_cast<float>(s * std::min(1.0, t / 0.03) * std::min(1.0, (dur - t) / 0.08));
        }
        return true;
    }

    bool music(const Recipe& r) {
        double seconds;
        if (r.arg(0).empty()) return fail("missing chords");
        if (!number(r, 1, 2, 60, seconds, "duration")) return false;
        struct Chord {
            int root;
            bool minor;
        };
        std::vector<Chord> chords;
        for (const std::string& name : split(r.args[0], ',')) {
            // A trailing m marks a minor chord and is stripped before the octave 4 is appended:
            // F#m is parsed as F#4, an empty name as "4", which is refused.
            bool minor = !name.empty() && name.back() == 'm';
            int midi;
            if (!noteNumber(name.substr(0, name.size() - (minor ? 1 : 0)) + "4", midi))
                return fail("bad chord '" + name + "' (like C, Am or F#m)");
            chords.push_back({midi, minor});
        }
        // Every note ends inside its bar and the pads swell and fade per bar, so the file loops cleanly.
        constexpr double kBar = 2.0, kBeat = 0.5;
        // The length is rounded to whole bars: 5 seconds is 2.5 bars, which becomes 3, so 6
        // seconds.
        const int bars = std::max(1, static_cast<int>(std::lround(seconds / kBar)));
        for (int b = 0; b < bars; ++b) {
            const Chord& c = chords[b % chords.size()];
            // A triad of root, third and fifth, the third being 3 semitones up for minor and 4 for
            // major: Am gives 69, 72, 76.
            const int tones[3] = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
            const double bar = b * kBar;
            for (int tone : tones) padNote(bar, kBar, hz(tone), 0.25);
            // Bass on the first and third beats, two octaves below the root.
            for (int beat : {0, 2})
                note(bar + beat * kBeat, 0.45, hz(c.root - 24), hz(c.root - 24), Wave::Triangle, 0.6);
            for (int e = 0; e < 8; ++e) {
                // Eighth notes climb the triad, repeat it an octave higher for e = 3 to 5, then
                // begin again low. The last starts at 1.75 and ends at 1.95, inside the bar.
                int t = tones[e % 3] + 12 * (e / 3 % 2);
                note(bar + e * kBeat / 2, 0.2, hz(t), hz(t), Wave::Sine, 0.35);
            }
        }
        // Fixes the length at exactly the whole bars, so the loop point falls on a bar line.
        out.resize(static_cast<size_t>(bars * kBar * kRate), 0.0f);
        return true;
    }

    // A sustained tone with a softer triangle an octave above. The half-sine envelope is zero at
    // both ends of dur, so neighbouring bars join without a step.
    void padNote(double start, double dur, double f, double gain) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            double s = 0.7 * std::sin(2 * kPi * f * t) + 0.3 * shape(Wave::Triangle, f * t * 2, t);
            at(first + i) += static_cast<float>(gain * std::sin(kPi * t / dur) * s);
        }
    }
};

}  // namespace

// error is written only on failure and is otherwise left as it was.
std::vector<float> synthesise(const Recipe& recipe, uint32_t seed, std::string& error) {
    using Maker = bool (Synth::*)(const Recipe&);
    static const std::map<std::string, Maker> kMakers = {
        {"tone", &Synth::tone},   {"chirp", &Synth::chirp}, {"bell", &Synth::bell},
        {"arp", &Synth::arp},     {"noise", &Synth::noise}, {"coins", &Synth::coins},
        {"voice", &Synth::voice}, {"music", &Synth::music},
    };
    Synth synth{seed, {}, {}};
    auto it = kMakers.find(recipe.name);
    bool ok = it != kMakers.end() ? (synth.*it->second)(recipe)
                                  : synth.fail("unknown sound recipe '" + recipe.name + "'");
    if (!ok || synth.out.empty()) {
        error = synth.error.empty() ? "the sound came out empty" : synth.error;
        return {};
    }
    // The loudest sample is brought to 0.8 in either direction, leaving headroom below full scale.
    // A wholly silent buffer skips this, as it would divide by zero.
    float peak = 0;
    for (float s : synth.out) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : synth.out) s *= 0.8f / peak;
    // out is a member, not a local variable, so without the explicit move it would be copied.
    return std::move(synth.out);
}

}  // namespace assetgen
