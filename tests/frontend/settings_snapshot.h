#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/state.h"

// Every global that the settings record carries, taken and put back whole,
// so a test (or the fuzzer) can tell what a read changed.
struct SettingsSnapshot {
    std::int32_t gw, gh;
    Byte wings, pb0, pe0, pw0, pt0;
    std::array<Byte, 3> colb;
    Byte start, scron, slopel, sloper;
    float gg;
    std::int32_t winds, score;
    Byte kkeyrp, kmouse, kscrol;
    friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

inline SettingsSnapshot TakeSettings() {
    return {GW,    GH,     WINGS,  PB0, PE0,   PW0,   PT0,    COLB,   START,
            SCRON, SLOPEL, SLOPER, GG,  WINDS, SCORE, Kkeyrp, Kmouse, Kscrol};
}

inline void PutSettings(const SettingsSnapshot& s) {
    GW = s.gw;
    GH = s.gh;
    WINGS = s.wings;
    PB0 = s.pb0;
    PE0 = s.pe0;
    PW0 = s.pw0;
    PT0 = s.pt0;
    COLB = s.colb;
    START = s.start;
    SCRON = s.scron;
    SLOPEL = s.slopel;
    SLOPER = s.sloper;
    GG = s.gg;
    WINDS = s.winds;
    SCORE = s.score;
    Kkeyrp = s.kkeyrp;
    Kmouse = s.kmouse;
    Kscrol = s.kscrol;
}

// The program's start values of the record's globals.
inline constexpr SettingsSnapshot kStartSettings = {0, 0, 1, 100,  100, 100, 100, {2, 2, 255}, 1,
                                                    1, 1, 1, 0.5f, 0,   0,   4,   4,           4};
