// Stand-in until the gunfire and the aircraft drawing land.
#include "world/world_stages.h"

void Gunfire(PassValues&) {}
void AllAircraft(PassValues&) {}
