/*
 * Places the 22 lamps on screen, walks the running light to its stop and works out what a lamp
 * pays. The walk keeps no state here: the caller holds lamp and phase, and calls stepRun again
 * after each wait.
 */
#include "core/board.h"

namespace board {

namespace {

bool onRing(int lamp) {
    return lamp >= 0 && lamp < kLampCount;
}

}  // namespace

// Clockwise from the top left: 0-7 along the top, 8-11 down the right, 12-18 back along the
// bottom, 19-21 up the left. The double modulo turns -1 into 21.
LampCentre lampPosition(int lamp) {
    const int i = ((lamp % kLampCount) + kLampCount) % kLampCount;
    if (i <= 7) return {264 + kLampPitch * i, 52};
    if (i <= 11) return {747, 52 + kLampPitch * (i - 7)};
    if (i <= 18) return {747 - kLampPitch * (i - 11), 328};
    return {264, 328 - kLampPitch * (i - 18)};
}

RunStep stepRun(int& lamp, int& phase, int stopLamp) {
    constexpr int kLastLamp = kLampCount - 1;
    constexpr float kLapWait = 0.05f;
    constexpr float kNearWait = 0.4f;
    constexpr float kLastWait = 0.8f;
    switch (phase) {
        case 0:
        case 1:
        case kRunStopped:
            if (lamp < 0 || lamp > kLastLamp) return {false, true, 0};
            if (lamp == kLastLamp) {
                lamp = 0;
                phase = phase == kRunStopped ? 0 : phase + 1;
            } else {
                ++lamp;
            }
            return {false, false, kLapWait};
        case 2:
            if (lamp == stopLamp) {
                phase = kRunStopped;
                return {true, false, 0};
            }
            // Phase 2 only counts upwards, so a lamp already past the stop would never reach it.
            if (lamp < 0 || lamp > stopLamp) return {false, true, 0};
            ++lamp;
            // With stop 10, arriving on 6 and 7 waits 0.4 s and on 8, 9 and 10 0.8 s; the call
            // after that reports the stop.
            return {false, false,
                    lamp >= stopLamp - 2   ? kLastWait
                    : lamp >= stopLamp - 4 ? kNearWait
                                           : kLapWait};
        default:
            return {false, true, 0};
    }
}

bool isChanceLamp(int lamp) {
    return lamp == kChanceLamps[0] || lamp == kChanceLamps[1];
}

bool isBarLamp(int lamp) {
    return lamp == kBarLamps[0] || lamp == kBarLamps[1];
}

bool isSpecialLamp(int lamp) {
    return isChanceLamp(lamp) || lamp == kLuckLamp;
}

std::int64_t payout(int lamp, const Units& units) {
    // Must come before the bet is read, since special lamps have slot -1.
    if (!onRing(lamp) || isSpecialLamp(lamp)) return 0;
    const Lamp& l = kLamps[lamp];
    const int bet = units[l.slot];
    return bet > 0 ? static_cast<std::int64_t>(bet) * l.multiplier : 0;
}

}  // namespace board
