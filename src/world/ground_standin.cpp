// Stand-in until the near clouds and the cloud bank land.
#include "world/world_stages.h"

void NearClouds(PassValues&) {}
void CloudBank(PassValues&) {}
