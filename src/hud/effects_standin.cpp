// Stand-in until the particle effects land: nothing is drawn.
#include "hud/effects.h"

void DrawScrape() {}
void EngineOil() {}
void DrawSplash() {}
void DrawSmoke(int) {}
void Explosion(int) {}
