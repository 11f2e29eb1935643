// Stand-in until the gun sight and the balloons land.
#include "world/world_stages.h"

void GunSightStage(PassValues&) {}
void Balloons(PassValues&) {}
