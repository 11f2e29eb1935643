#pragma once

// The gun sight at the centre of the world view and its aim dots, shared by
// the aircraft sight and the balloon sight.

// Targets nearer than this (ft) and less far above the nose line than the
// ceiling (degrees) get an aim dot.
constexpr float kAimDotReach = 990;
constexpr float kAimDotCeiling = 75;

// The angle (degrees) through which the nose must turn anticlockwise to point
// at a target, from the direction of the line from the target to the player
// (anticlockwise from +x, -180 to 180) and the player's pitch. It is not
// brought back into -180..180: one attitude held as two pitches 360 apart
// gives two angles 360 apart.
float AimAngle(float towardPlayer, float pitch);

// Puts the origin on the sight's centre, the middle of the world view.
void CentreOnSight();

// A disc on the sight's vertical axis, 0.01 px per degree-foot off its
// centre: above it for a target above the nose line, below for one below.
void DrawAimDot(float aim, float distance);
