// Stand-in until the ships and the bomb land.
#include "world/world_stages.h"

void Ships(PassValues&) {}
void PalmTrees(PassValues&) {}
void Bomb(PassValues&) {}
