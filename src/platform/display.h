#pragma once

#include <string>
#include <vector>

// The full-screen display the flight is drawn on: one OpenGL context,
// double-buffered, presented by the drawing layer's Flip.

struct GraphicsMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
    int hertz = 0;  // refresh rate, 0 when unknown
};

// The full-screen modes of the display, in the order the system reports them.
// The system is asked once; the list is kept (asked again while it is empty).
int CountGraphicsModes();
std::vector<GraphicsMode> GraphicsModes();

// The desktop's size and depth (640 x 480 x 32 when no display is known); the
// refresh rate is always reported as 60, the rate the game is paced to.
int DesktopWidth();
int DesktopHeight();
int DesktopDepth();
int DesktopHertz();

// Opens a display of width x height pixels, closing any display still open.
// Full-screen unless depth is 0 (then a window): the listed mode of that size
// that best matches depth and hertz is set; any other size covers the desktop
// and is shown scaled. Drawing coordinates and back-buffer reads are in the display's
// own pixels either way. Presenting (CurrentGLContext().swap, called by the
// drawing layer's Flip) waits for the vertical blank, holds the game to 60
// frames a second and gathers the input. Opening centres the pointer and
// empties the input. On failure nothing stays open, the pointer is shown and
// `error` tells why. Every display is double-buffered, whatever the flags.
bool Graphics(int width, int height, int depth, int hertz, int flags = 2,
              std::string* error = nullptr);

// Closes the display and empties the input; does nothing when none is open.
void EndGraphics();

void HideMouse();
void ShowMouse();
void MoveMouse(int x, int y);  // also in input.h
