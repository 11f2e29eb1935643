#pragma once

// The whole world pass of a flight frame: camera and sky, backdrop, gun sight
// and balloons, ships, undercarriage, gunfire and aircraft, ground contact and
// clouds, ending with the scoring step.
void DrawTop();
