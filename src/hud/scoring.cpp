#include "hud/scoring.h"

#include <string_view>
#include <utility>

#include "assets/sounds.h"
#include "core/state.h"
#include "hud/scoring_stages.h"
#include "platform/audio.h"
#include "platform/draw2d.h"

namespace {

// A message scrolls in from the right-hand edge of the screen and stops at
// the first offset below this share of the half width.
constexpr float kStopShare = 0.325f;
constexpr int kScrollStep = 2;
// Standing frames counted before the points are added: nine in all.
constexpr Byte kStandFrames = 7;
// The points field closes every message.
constexpr std::size_t kPointsField = 4;

// 1 once the present loss of the propeller has been announced; back to 0 as
// soon as a sortie start has given the propeller back.
Byte g_propLossAnnounced = 0;

}  // namespace

int MessagePoints(std::string_view message) {
    std::string_view field =
        message.size() > kPointsField ? message.substr(message.size() - kPointsField) : message;
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    int points = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        points = 10 * points + (field[i] - '0');
    }
    return negative ? -points : points;
}

void AnnouncePropLoss() {
    if (NOPROP == 0 || g_propLossAnnounced != 0) return;
    ScoreMSG = "PROP GONE -20";
    g_propLossAnnounced = 1;
}

void ScoreTicker() {
    ResumeChannel(ChanEleven);
    if (ScoreTMP.empty()) {
        // Exchanged, not copied: the empty slot becomes the empty ScoreMSG,
        // and taking a message never allocates.
        std::swap(ScoreTMP, ScoreMSG);
        MissionCompletion();
        ScorX = GWH;
    }

    SetOrigin(static_cast<float>(GWH), static_cast<float>(GHG - 48));
    SetAlpha(0.875f);
    SetScale(1.75f, 1.75f);
    SetColor(248, 248, 0);
    DrawText(ScoreTMP, static_cast<float>(ScorX), 0);

    if (static_cast<float>(ScorX) >= kStopShare * static_cast<float>(GWH)) {
        ScorX -= kScrollStep;
        return;
    }
    if (ContS > kStandFrames) {
        // The points count once the message has been drawn for the last time.
        SCORE += MessagePoints(ScoreTMP);
        ScoreTMP.clear();
        ContS = 0;
    } else {
        ContS += 1;
    }
    PauseChannel(ChanEleven);
}

void GameScore() {
    // Only a sortie start gives a propeller back; its next loss is news again.
    if (NOPROP == 0) g_propLossAnnounced = 0;
    SetRotation(0);

    // Events and bumps wait while a message is pending, and after a crash or
    // during a pause; the bump filter stands still with them.
    if (ScoreMSG.empty() && CRASH == 0 && PAUSE == 0) {
        if (Cont6 == 5) FlightEvents();
        GearBumps();
    }
    DamageStage();

    if (!ScoreMSG.empty() || !ScoreTMP.empty()) {
        ScoreTicker();
    } else if (Cont6 == 3) {
        // Only with the ticker idle, so the menu never cuts a message short.
        EndOfSortie();
    }
}
