// The two stages of the scoring step that watch the aircraft for harm: load
// peaks on the main gear, and one roll for a failure after heavy gunfire.

#include <algorithm>

#include "core/state.h"
#include "hud/scoring.h"
#include "hud/scoring_stages.h"
#include "platform/random.h"

namespace {

// Only a heavy smoothed load is watched, and none in the frames after a bump
// message, a sortie start or a crash.
constexpr float kHeavyLoad = 16000;
constexpr int kBumpCoolDown = 500;
// The peak has passed once the smoothed load is this far below it.
constexpr float kPeakPassed = 200;
constexpr float kGearBreaks = 45000;
constexpr float kHardBump = 35000;
constexpr float kSoftBump = 25000;

// More hits than this bring the damage roll.
constexpr Byte kRollAfterHits = 10;
constexpr Byte kDamageCountCap = 255;

bool AnyFailureFlag() {
    return (NOENGN | NOPROP | NOGEAR | NOFLAP | NOELEV | NODAMG) != 0;
}

void RollForDamage() {
    switch (Rand(9, 1)) {
        case 1:
        case 6:
            NOENGN = 1;
            ScoreMSG = "ENGINE OUT -20";
            break;
        case 2:
            NOPROP = 1;
            AnnouncePropLoss();
            break;
        case 3:
            // The lever stays where it was; the wheels fall away all the same.
            NOGEAR = 1;
            ScoreMSG = "GEAR GONE -30";
            break;
        case 4:
            NOFLAP = 1;
            ScoreMSG = "FLAPS GONE -20";
            break;
        case 5:
            NOELEV = 1;
            ScoreMSG = "ELEV STUCK -20";
            break;
        default:
            // Counted as a roll all the same: no second one this sortie.
            NODAMG = 1;
            break;
    }
    ContD = 0;
}

}  // namespace

void GearBumps() {
    FMA = 0.75f * FMA + 0.25f * FM;
    if (FMA <= kHeavyLoad || Count - CntBU <= kBumpCoolDown) return;
    FMmax = std::max(FMmax, FMA);
    if (FMmax - FMA <= kPeakPassed) return;

    if (GEARS != 0 && FMmax > kGearBreaks) {
        ScoreMSG = "GEAR GONE -30";
        NOGEAR = 1;
        ContD = 1;
        GEARS = 0;
    } else if (FMmax > kHardBump) {
        ScoreMSG = "HARD BUMP -20";
    } else if (FMmax > kSoftBump) {
        ScoreMSG = "SOFT BUMP -10";
    }
    // A peak too light to score stays as the one to beat. A message written
    // by a flight event of this frame re-arms the watch as well.
    if (!ScoreMSG.empty()) {
        FMmax = 0;
        CntBU = Count;
    }
}

void DamageStage() {
    if (Cont6 != 2) return;
    if (HITS[0] <= kRollAfterHits && !AnyFailureFlag()) return;
    if (CRASH == 0 && BUMP == 0 && !AnyFailureFlag()) RollForDamage();
    ContD = static_cast<Byte>(std::min<int>(kDamageCountCap, ContD + 1));
}
