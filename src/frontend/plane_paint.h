#pragma once

// The designed plane in side view, painted alike on the designer canvas and on
// the title window's preview canvas. A paint runs BeginPlanePaint, then (the
// designer only) the plan view, DrawSideView, the canvas's own grab of
// NavPlane, and DrawSideTail; so the sprite holds the plane without its
// tailplane and propeller, which flight draws itself.

#include <array>

#include "core/state.h"
#include "platform/image.h"

// Where the side view's reference point stands before any screen focus: it
// becomes the centre, and the handle, of the grabbed sprite.
constexpr float kSideOriginX = 256;
constexpr float kSideOriginY = 508;

// Black mask colour, alpha 0.875, COLB raised to at least 2 a component, COLW
// and Xtail derived from the design, and the canvas cleared. The caller has
// made the canvas current and set the screen focus and the blend mode.
void BeginPlanePaint();

// Rudder, rear fuselage, body, canopy, engine and the wing or wings with
// their struts. Leaves the origin at the side view's reference point, the
// rotation 0 and the colour COLW.
void DrawSideView();

// Moves Xtail 7.5 pixels further back, where flight hinges the tailplane, and
// draws the tailplane: the fixed part and the neutral elevator.
void DrawSideTail();

// The engine and the canopy keep this grey whatever the design.
constexpr std::array<Byte, 3> kFittingGrey{200, 200, 200};

// One part of a view: the image's handle at (x, y) from the origin, scaled,
// unturned and tinted.
void DrawPart(ImageRef image, float x, float y, float sx, float sy,
              const std::array<Byte, 3>& colour);
