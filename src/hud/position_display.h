#pragma once

// The position display: a side-view chart in the window at the middle of the
// instrument strip, with a dot for the player, each other aircraft and each
// balloon. DrawMid draws it right after the strip, whose alpha it keeps.
void PositionDisplay();

// The player's x relative to the chart's reference point, whole feet: the
// runway's left end over land, the middle of the sea zone over the sea.
int DisplayOffset(float xx);

// The zoom the display heads for: 2 near and low, 1 nearer the reference
// point, 0.5 anywhere else.
float DisplayZoomTarget(int offset, float yy);

// One frame's easing of GD toward `target`, with GD_S and GD_K following it.
// Below 0.499 it eases only on frame phases 0 and 3.
void EaseDisplayZoom(float target);
