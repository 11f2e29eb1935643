// Stand-in until the ground contact and the near clouds land.
#include "world/world_stages.h"

void NearClouds(PassValues&) {}
void TerrainStrip(PassValues&) {}
void ContactResponse(PassValues&) {}
void EffectCalls(PassValues&) {}
void CloudBank(PassValues&) {}
