// Stand-in until the camera and the far cloud layer land: the world is drawn
// from the screen's top-left corner.
#include "world/world_stages.h"

void PlaceOtherAircraft(PassValues&) {}
void HorizontalCamera(PassValues&) {}
void VerticalCamera(PassValues&) {}
void FarClouds(PassValues&) {}
