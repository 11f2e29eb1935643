// Stand-in until the flaps, landing gear and tail hook land.
#include "world/world_stages.h"

void FlapsStage(PassValues&) {}
void LandingGear(PassValues&) {}
void GearMotor(const PassValues&) {}
void TailHook(PassValues&) {}
