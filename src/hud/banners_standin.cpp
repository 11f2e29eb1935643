// Stand-in until the banners and menus land: nothing is drawn, but each keeps
// the flag it owns, so crashes and menus run their course.
#include "core/state.h"
#include "hud/sub_overlays.h"

void StallPlane() {}
void CrashPlane() {
    CRASH = 2;
}
void ListControls() {
    MENUS = 0;
}
void ListOptions() {
    CNTRL = 0;
}
void Damages() {}
