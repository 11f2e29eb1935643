#pragma once

// Puts the game into the initial state of the sortie START in group OPTS: the
// reset every sortie shares, the set-up of its code, then the common tail
// (menu cursor, battleships, other aircraft, balloons and the terrain fit).
// Reads the terrain profile, so TerrainMap and AtollPatch run before it.
void Starting();
