// Stand-in until scoring lands: nothing is scored, and a lost propeller is
// announced once per loss.
#include "core/state.h"
#include "hud/scoring.h"

namespace {
Byte g_propLossAnnounced = 0;
}  // namespace

void GameScore() {
    if (NOPROP == 0) g_propLossAnnounced = 0;
}

void AnnouncePropLoss() {
    if (NOPROP == 0 || g_propLossAnnounced != 0) return;
    ScoreMSG = "PROP GONE -20";
    g_propLossAnnounced = 1;
}
