#include "core/state.h"
#include "hud/effects.h"
#include "platform/bmath.h"
#include "world/world_stages.h"

void EffectCalls(PassValues& pass) {
    if (SCRAPE != 0) DrawScrape();
    if (NOENGN != 0) EngineOil();
    if (SPLASH != 0) DrawSplash();
    // The wreck's smoke trail.
    if (CRASH != 0) DrawSmoke(0);
    if (BOOMB != 0) Explosion(START < 24 ? Int(pass.shipScreenX) : XBURST);
    // The player too, so a player shot down smokes before the crash.
    const Byte planes = PLANS;
    for (int i = 0; i <= planes; ++i) {
        if (DOWN[i] != 0) DrawSmoke(i);
    }
}
