#pragma once

#include <string>

#include "core/screen.h"

// Enters flight: opens the full-screen display at GW x GH, paints the work
// images, sets up the aircraft, the world and the sortie, then runs the frame
// loop until the pilot leaves. Returns the screen that follows: the title
// window, or shut-down when a terminate request arrived during flight. A
// display that cannot be opened leads back to the title window, which shows
// why (standard error has it too).
Screen FullScreen();

// The entry's set-up, up to the frame loop: opens the display, paints the
// work images, sets up the aircraft, the world and the sortie. False when the
// display could not be opened (nothing is left open then), with the reason.
bool EnterFlight(std::string* why = nullptr);

// What the entry does once the display is open: the screen geometry, the
// drawing state, the work images, then SetUpSortie.
void SetUpFlight();

// The entry's set-up of the flight itself, once the screen geometry and the
// work images are in place: the aircraft constants, the zoom, the cloud
// field, the terrain with the group's mid-sea zone, the sortie START, and
// the drawing state the first frame starts from.
void SetUpSortie();

// The screen geometry from GW and GH, and the zoom capped at 1.0 on screens
// narrower than 1040 pixels.
void DeriveScreenGeometry();

// The frame loop; returns when flight has been left.
Screen MainLoop();

// One turn of the frame loop, presented with a synchronised flip. False when
// the pilot left flight in its controls step; then nothing more of it ran.
bool FlightFrame();

// The frame's work up to its flip, which the frame benchmark times apart from
// the presentation. False as FlightFrame.
bool DrawFlightFrame();

// Leaves flight from inside the controls step: pauses the engine sounds,
// closes the display and shows the pointer. The frame loop drops the rest of
// the frame.
void LeaveFlight();

// Paints the eight flight work images on the back buffer and grabs them back,
// then builds the textures of the carrier and volcano frames.
void PaintWorkImages();
