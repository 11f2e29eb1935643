// Stand-in until the backdrop and the guide lines land.
#include "world/world_stages.h"

void Skyline() {}
void Volcanoes() {}
void GuideLines(PassValues&) {}
