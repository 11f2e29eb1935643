// How a sortie ends: a mission completed on landing, or a flight that has
// ended (shot down, blown up, or come to rest wrecked or damaged) handing the
// player to the options menu.

#include <string_view>

#include "core/state.h"
#include "hud/scoring_stages.h"
#include "platform/bmath.h"
#include "platform/input.h"

namespace {

constexpr Byte kFirstTorpedoMission = 21;
constexpr Byte kLastTorpedoMission = 23;
constexpr Byte kFirstBalloonMission = 24;
constexpr Byte kLastBalloonMission = 26;

// The menu opens on the 17th counted frame of an ended flight.
constexpr Byte kMenuAtCount = 16;

bool MissionGoalReached() {
    if (START >= kFirstTorpedoMission && START <= kLastTorpedoMission) {
        const bool shipSunk = BATTL[1] + BATTL[2] < 2;
        const bool twoDown = DOWN[1] + DOWN[2] + DOWN[3] > 1;
        return shipSunk && twoDown;
    }
    if (START >= kFirstBalloonMission && START <= kLastBalloonMission) {
        for (Byte balloon : BALON) {
            if (balloon != 0) return false;
        }
        return true;
    }
    return false;
}

bool PartLost() {
    return (NOENGN | NOPROP | NOGEAR | NOFLAP | NOELEV) != 0;
}

bool FlightHasEnded() {
    const bool outOfTheFight = DOWN[0] != 0 || (START >= kFirstBalloonMission && BOOMB != 0);
    if (MENUS == 0 && outOfTheFight) return true;
    // Below 10/3 ft/s either way.
    const bool atRest = Int(0.3f * XXd[0]) == 0;
    return atRest && (SCRAPE != 0 || CRASH != 0 || PartLost());
}

}  // namespace

void MissionCompletion() {
    if (START < kFirstTorpedoMission ||
        std::string_view(ScoreTMP).find("LANDING") == std::string_view::npos) {
        return;
    }
    if (!MissionGoalReached()) return;
    ScoreMSG = "MISSION COMPLETE +120";
    // The menu opens at once; the game is not paused and the aircraft rolls on.
    MENUS = 1;
}

void EndOfSortie() {
    if (!FlightHasEnded()) return;
    if (ContT == kMenuAtCount) {
        MENUS = 1;
        FlushKeys();
        PAUSE = 1;
        CNTRL = 0;
    }
    ContT += 1;
}
