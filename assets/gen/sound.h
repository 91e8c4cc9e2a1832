// Sound recipes: short synthesised effects and a loopable music bed.
//   tone:HZ:SECONDS[:WAVE]        one note; WAVE sine (default), square, triangle, saw, warble
//   chirp:HZ0:HZ1:SECONDS[:WAVE]  a sweep from HZ0 to HZ1
//   bell:HZ:SECONDS               struck metal, inharmonic partials
//   arp:NOTES:STEP[:WAVE]         notes like C5,E5,G5, one every STEP seconds, the last one rings on
//   noise:SECONDS[:CUTOFF_HZ]     a filtered noise burst with a low thump
//   coins:COUNT:SECONDS           coins clinking
//   voice:VOWELS:SECONDS[:HZ]     a sung syllable gliding through vowels (a e i o u)
//   music:CHORDS:SECONDS          chords like C,Am,F,G, one bar each at 120 bpm, repeated
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/gen/manifest.h"

namespace assetgen {

// Samples at kSampleRate, peak-normalised. seed drives the noise so each file differs yet never
// changes between runs. On a bad recipe, error says why and the result is empty.
std::vector<float> synthesise(const Recipe& recipe, uint32_t seed, std::string& error);

}  // namespace assetgen
