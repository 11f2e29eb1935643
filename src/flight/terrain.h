#pragma once

#include "core/state.h"

// The terrain column under a world x: one of the lap's 21120 columns of 8 ft
// for every x above eight laps left of 0.
int TerrainColumn(float x);

// Builds the terrain profile of the whole lap from the land peak heights
// SLOPEL and SLOPER; the mid-sea zone is left for AtollPatch.
void TerrainMap();

// Rewrites the mid-sea zone (columns 10460 to 11000) for a sortie group:
// 1 the atoll island with its runway, 2 and 3 the carrier deck, any other
// value open sea. Only YT of the column left of each one feeds in, so the
// result depends on the group alone.
void AtollPatch(Byte group);
