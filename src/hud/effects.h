#pragma once

// The particle effects that the world pass calls near its end, each on its own
// running condition.

// Dust thrown up where the aircraft scrapes the ground.
void DrawScrape();
// Oil smoke from a failed engine.
void EngineOil();
// Spray where the aircraft meets the sea.
void DrawSplash();
// The smoke trail of aircraft `plane` (0 the player, 1 to 3 the others).
void DrawSmoke(int plane);
// A ship or balloon explosion centred on screen x `x`.
void Explosion(int x);
