#include "flight/controls.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/dynamics.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

// Command keys, by the letter printed on them.
constexpr int kKeyB = 'B', kKeyC = 'C', kKeyD = 'D', kKeyF = 'F', kKeyG = 'G', kKeyH = 'H';
constexpr int kKeyL = 'L', kKeyO = 'O', kKeyP = 'P', kKeyQ = 'Q', kKeyR = 'R', kKeyS = 'S';
constexpr int kKeyT = 'T', kKeyW = 'W', kKeyZ = 'Z';

// Auto-repeat delays in sixtieths of a second: a held arrow key acts only
// once NOKEY has been counted down below 1.
constexpr float kAfterElevatorTap = 9;
constexpr float kAfterThrottleTap = 18;
constexpr float kAfterMenuStep = 18;
constexpr float kAfterBothKeys = 6;
constexpr float kWhileRowKeyHeld = 1;
constexpr float kAfterCommandKey = 2;

constexpr float kElevatorLimit = 45;

// Every sensitivity K acts as the factor K / 4, so the default 4 is 1.
float Sensitivity(Byte k) {
    return static_cast<float>(k) * 0.25f;
}

float Int(float v) {
    return std::trunc(v);
}

// A one-bit lever: 0 becomes 1 and 1 becomes 0.
Byte Toggled(Byte flag) {
    return static_cast<Byte>(1 - flag);
}

// ---------------------------------------------------------------------------
// Flight input: pointer, wheel, left button and arrow keys.
// ---------------------------------------------------------------------------

void PointerToElevator() {
    MousY = MouseY();
    if (MousY == MYold) return;
    // Movement past a clamp is used up: MYold follows the pointer regardless.
    const float change = 0.125f * static_cast<float>(MYold - MousY) * Sensitivity(Kmouse);
    REC[0] = std::clamp(REC[0] + change, -kElevatorLimit, kElevatorLimit);
    MYold = MousY;
}

void WheelToThrottle(float thrMin) {
    MousZ = MouseZ();
    // While blocked MZold stays put, so the steps turned meanwhile apply in
    // full once the block ends.
    if (MousZ == MZold || DOWN[0] != 0 || NOENGN != 0 || TURBO != 0) return;
    const int steps = (MousZ - MZold) * Kscrol;
    const float notches = Int(0.2f * THROT[0] + 0.25f * static_cast<float>(steps));
    THROT[0] = std::max(thrMin, std::min(100.0f, 5 * notches));
    MZold = MousZ;
}

void ElevatorKeys() {
    const float k = Sensitivity(Kkeyrp);
    if (KeyHit(Key::Down) != 0) {
        REC[0] = std::max(-kElevatorLimit, Int(REC[0] - k));
        NOKEY = kAfterElevatorTap;
    } else if (KeyDown(Key::Down) != 0 && NOKEY < 1) {
        REC[0] = std::max(-kElevatorLimit, REC[0] - 60 * dT * k);
    }
    if (KeyHit(Key::Up) != 0) {
        REC[0] = std::min(kElevatorLimit, Int(REC[0] + k));
        NOKEY = kAfterElevatorTap;
    } else if (KeyDown(Key::Up) != 0 && NOKEY < 1) {
        REC[0] = std::min(kElevatorLimit, REC[0] + 60 * dT * k);
    }
    if (KeyDown(Key::Up) != 0 && KeyDown(Key::Down) != 0) {
        REC[0] = 0;
        NOKEY = kAfterBothKeys;
    }
}

void ThrottleKeys(float thrMin) {
    const float k = Sensitivity(Kkeyrp);
    // Each tap is polled before its guard, so a blocked tap is used up.
    const bool increaseTap = KeyHit(Key::Right) != 0;
    if (NOENGN == 0 && DOWN[0] == 0) {
        if (increaseTap) {
            THROT[0] = std::min(100.0f, 5 * Int(0.2f * THROT[0] + k));
            NOKEY = kAfterThrottleTap;
        } else if (KeyDown(Key::Right) != 0 && NOKEY < 1) {
            THROT[0] = std::min(100.0f, THROT[0] + 60 * dT * k);
        }
    }
    const bool decreaseTap = KeyHit(Key::Left) != 0;
    if (TURBO == 0) {
        if (decreaseTap) {
            THROT[0] = std::max(thrMin, 5 * Int(0.2f * THROT[0] - k));
            NOKEY = kAfterThrottleTap;
        } else if (KeyDown(Key::Left) != 0 && NOKEY < 1) {
            THROT[0] = std::max(thrMin, THROT[0] - 60 * dT * k);
        }
    }
    if (KeyDown(Key::Right) != 0 && KeyDown(Key::Left) != 0) {
        THROT[0] = 0;
        TURBO = 0;
        NOKEY = kAfterBothKeys;
    }
}

void FlightInput(float thrMin) {
    PointerToElevator();
    WheelToThrottle(thrMin);
    if (MouseDown(1) != 0 && Cont6 == 4) FIRE[0] = 1;
    ElevatorKeys();
    ThrottleKeys(thrMin);
}

// ---------------------------------------------------------------------------
// Options menu input: the cursor over the three sortie columns, and Enter.
// ---------------------------------------------------------------------------

struct Column {
    int first, last;
};

// The sortie codes of a menu column: 1 civilian, 2 military, 3 missions.
Column CodesOf(Byte column) {
    switch (column) {
        case 1:
            return {1, 9};
        case 2:
            return {11, 19};
        default:
            return {21, 26};
    }
}

// Brings the cursor into its column, keeping the row where the column has it
// after a column step.
int ClampToColumn(int code, Byte column) {
    const Column codes = CodesOf(column);
    switch (column) {
        case 1:
            return std::clamp(code - 10 * (code > 9), codes.first, codes.last);
        case 2:
            return std::clamp(code + 10 * (code < 10) - 10 * (code > 19), codes.first, codes.last);
        default:
            return std::clamp(code + 10 * (code < 20), codes.first, codes.last);
    }
}

void RestartSortie() {
    // The group is taken from the code itself: after a column step in this
    // same frame OPkey already names the next column while STkey still lies
    // in the old one, and the pair must belong together.
    const auto group = static_cast<Byte>((STkey + 9) / 10);
    if (STkey != START) AtollPatch(group);
    OPTS = group;
    START = STkey;
    PAUSE = 0;
    SOUNDS = 1;
    Starting();
}

void MenuInput() {
    const Column column = CodesOf(OPkey);
    STkey = static_cast<Byte>(ClampToColumn(STkey, OPkey));

    if (KeyHit(Key::Right) != 0) {
        OPkey = static_cast<Byte>(std::min(3, OPkey + 1));
        NOKEY = kAfterMenuStep;
    }
    if (KeyHit(Key::Left) != 0) {
        OPkey = static_cast<Byte>(std::max(1, OPkey - 1));
        NOKEY = kAfterMenuStep;
    }

    // A held row key moves once per seven-frame cycle, on phase 5.
    const int heldStep = Cont6 == 5 ? 1 : 0;
    if (KeyHit(Key::Down) != 0) {
        STkey = static_cast<Byte>(std::min(column.last, STkey + 1));
        NOKEY = kAfterMenuStep;
    } else if (KeyDown(Key::Down) != 0 && NOKEY < 1) {
        STkey = static_cast<Byte>(std::min(column.last, STkey + heldStep));
        NOKEY = kWhileRowKeyHeld;
    }
    if (KeyHit(Key::Up) != 0) {
        STkey = static_cast<Byte>(std::max(column.first, STkey - 1));
        NOKEY = kAfterMenuStep;
    } else if (KeyDown(Key::Up) != 0 && NOKEY < 1) {
        STkey = static_cast<Byte>(std::max(column.first, STkey - heldStep));
        NOKEY = kWhileRowKeyHeld;
    }

    if (KeyHit(Key::Enter) != 0) RestartSortie();
}

// ---------------------------------------------------------------------------
// Command keys, one group per frame phase. Every key of the group is polled
// before its condition is looked at, so a press made while the condition
// fails is used up.
// ---------------------------------------------------------------------------

// Returns true when flight has been left; nothing more of the frame may run.
bool QuitKeys() {
    // Q is polled only when Esc was not pressed.
    if (KeyHit(Key::Escape) != 0 || KeyHit(kKeyQ) != 0) {
        NOKEY = kAfterCommandKey;
        QUITS = 1;
        PAUSE = 0;
    }
    if (QUITS != 1) return false;
    LeaveFlight();
    return true;
}

void LeverKeys() {
    if (KeyHit(kKeyB) != 0 && PAUSE == 0 && GEARS == 1) {
        BRAKE = Toggled(BRAKE);
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyF) != 0 && PAUSE == 0) {
        FLAPS = static_cast<Byte>(std::min(30, FLAPS + 10));
        if (NOFLAP == 1) FLAPS = 0;
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyR) != 0 && PAUSE == 0) {
        FLAPS = static_cast<Byte>(std::max(0, FLAPS - 10));
        if (NOFLAP == 1) FLAPS = 0;
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyG) != 0 && PAUSE == 0) {
        GEARS = Toggled(GEARS);
        if (NOGEAR == 1) GEARS = 0;
        if (GEARS == 0) BRAKE = 0;
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyH) != 0 && PAUSE == 0) {
        TAILH = Toggled(TAILH);
        // Either way the cable goes: a catch kept from an earlier approach
        // would pull from far behind a hook lowered anew.
        CABLE = 0;
        NOKEY = kAfterCommandKey;
    }
}

// Knots of the random wind, one of seven drawn.
constexpr std::array<std::int32_t, 7> kRandomWinds = {-20, -10, 10, 20, 30, 40, 50};

void WindAndScoreKeys() {
    // Missions keep their own wind.
    if (KeyHit(kKeyW) != 0 && START < 20) {
        if (WINDS == 0) {
            WINDS = kRandomWinds[Rand(1, 7) - 1];
        } else {
            WINDS = 0;
            XWd = 0;
        }
    }
    if (KeyHit(kKeyS) != 0) {
        SCRON = Toggled(SCRON);
        if (SCRON == 0) SCORE = 0;
        NOKEY = kAfterCommandKey;
    }
}

// A balloon came down on the runway or the deck: the menu stays up.
bool BalloonStrike() {
    return BOOMB == 1 && START > 23;
}

void PauseMenuAndListKeys() {
    if (KeyHit(kKeyP) != 0) {
        // The options menu keeps the game paused.
        PAUSE = MENUS == 1 ? 1 : Toggled(PAUSE);
        if (PAUSE == 0) SOUNDS = 1;
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyO) != 0) {
        MENUS = Toggled(MENUS);
        if (BalloonStrike()) MENUS = 1;
        if (MENUS == 1) {
            CNTRL = 0;
            PAUSE = 1;
            SOUNDS = 0;
        } else {
            PAUSE = 0;
            SOUNDS = 1;
        }
        FlushKeys();
        NOKEY = kAfterCommandKey;
    }
    if (KeyHit(kKeyC) != 0) {
        CNTRL = Toggled(CNTRL);
        if (BalloonStrike()) CNTRL = 0;
        if (MENUS == 1 && CNTRL == 1) {
            MENUS = 0;
            PAUSE = 0;
            SOUNDS = 1;
        }
        NOKEY = kAfterCommandKey;
    }
}

constexpr float kZoomOutMost = 0.1875f;
constexpr float kZoomInMost = 1.25f;
constexpr float kZoomInMostNarrow = 1.0f;  // on screens narrower than 1040 px
constexpr std::int32_t kNarrowScreen = 1040;

void ZoomKeys() {
    if (KeyHit(Key::PageDown) != 0 && PAUSE == 0 && CRASH == 0) {
        GG -= GG > 0.2f ? 0.25f : 0.0625f;
        GG = std::max(kZoomOutMost, GG);
        GainAdjust();
    }
    if (KeyHit(Key::PageUp) != 0 && PAUSE == 0 && CRASH == 0) {
        GG += GG < 0.2f ? 0.0625f : 0.25f;
        GG = std::min(GW < kNarrowScreen ? kZoomInMostNarrow : kZoomInMost, GG);
        GainAdjust();
    }
}

constexpr std::int32_t kTurboBudget = 1000;  // phase-3 frames with the turbo on
constexpr Byte kBlinkToggles = 20;
constexpr float kTurboPush = 10;  // throttle per blink frame with the turbo on

void TurboKey() {
    const Byte before = TURBO;
    if (KeyHit(kKeyT) != 0 && PAUSE == 0 && NOENGN == 0 && DOWN[0] == 0 && CRASH == 0 &&
        CntTU < kTurboBudget) {
        TURBO = Toggled(TURBO);
        NOKEY = kAfterCommandKey;
    }
    if (TURBO == 1) {
        ++CntTU;
        if (CntTU >= kTurboBudget) TURBO = 0;
    }
    // A change starts a blink of twenty lamp toggles; one during a blink
    // does not restart it.
    if (TURBO != before || (ContF >= 1 && ContF < kBlinkToggles)) {
        FLASH = Toggled(FLASH);
        ++ContF;
        if (TURBO == 1) THROT[0] = std::min(100.0f, THROT[0] + kTurboPush);
    } else {
        ContF = 0;
    }
}

// Torpedo release windows, each ending at a battleship station (ft).
struct Window {
    float after, before;
};
constexpr std::array<Window, 2> kReleaseWindows = {{{60560, 63360}, {102400, 105600}}};

bool InReleaseWindow(float x) {
    return std::any_of(kReleaseWindows.begin(), kReleaseWindows.end(),
                       [x](const Window& w) { return x > w.after && x < w.before; });
}

void GunAndTorpedoKeys() {
    if (KeyDown(Key::Space) != 0) FIRE[0] = 1;
    if (KeyHit(kKeyD) != 0 && BOMBS == 2 && std::abs(RR[0]) < 45 && YHT[0] < 62 &&
        InReleaseWindow(XX[0])) {
        BOMBS = 1;
        // The aircraft flies on without the torpedo's weight and inertia.
        SetPlayerWeight(MPG0, JPG0);
    }
}

void ElevatorCentreAndLivesKeys() {
    // Z is polled only when keypad 0 was not pressed.
    if (KeyHit(Key::Keypad0) != 0 || KeyDown(kKeyZ) != 0) REC[0] = 0;
    if (KeyDown(kKeyL) != 0) {
        LIVES = 1;
        PAUSE = 1;
    } else if (LIVES == 1) {
        // Whatever paused the game before, releasing L resumes it.
        LIVES = 0;
        PAUSE = 0;
        SOUNDS = 1;
    }
}

// Returns true when flight has been left.
bool CommandKeys() {
    switch (Cont6) {
        case 0:
            return QuitKeys();
        case 1:
            LeverKeys();
            break;
        case 2:
            WindAndScoreKeys();
            break;
        case 3:
            PauseMenuAndListKeys();
            ZoomKeys();
            TurboKey();
            break;
        case 4:
            GunAndTorpedoKeys();
            break;
        case 5:
            ElevatorCentreAndLivesKeys();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace

void Controls() {
    float thrMin = 0;
    if (THROT[0] > 98) {
        BRAKE = 0;
        // Once the catapult has been fired the throttle may not come back.
        if (CATPUL == 1) thrMin = 100;
    }
    FIRE[0] = 0;

    if (MENUS == 0) {
        FlightInput(thrMin);
    } else {
        MenuInput();
    }

    if (CommandKeys()) return;

    if (NOKEY > -1) NOKEY -= 60 * dT;
}
