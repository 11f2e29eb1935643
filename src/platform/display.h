#pragma once

#include <string>
#include <vector>

// The full-screen display the flight is drawn on: one OpenGL context,
// double-buffered, presented by the drawing layer's Flip.

struct GraphicsMode {
    int width = 0;
    int height = 0;
    int depth = 0;   // bits per pixel
    int hertz = 0;   // refresh rate, 0 when unknown
};

// The full-screen modes of the display, in the order the system reports them.
int CountGraphicsModes();
std::vector<GraphicsMode> GraphicsModes();

// The desktop's size and depth (640 x 480 x 32 when no display is known); the
// refresh rate is always reported as 60, the rate the game is paced to.
int DesktopWidth();
int DesktopHeight();
int DesktopDepth();
int DesktopHertz();

// Opens a display of width x height pixels, full-screen at the mode that best
// matches depth and hertz (a window when depth is 0), closing any display
// still open. Drawing coordinates and back-buffer reads are in these pixels
// even when the system shows the mode scaled. The pointer is centred and the
// input emptied. On failure nothing stays open, the pointer is shown, and
// `error` tells why. Flags are accepted for the double-buffer bit (2), which
// every display has.
bool Graphics(int width, int height, int depth, int hertz, int flags = 2,
              std::string* error = nullptr);

// Closes the display and empties the input; does nothing when none is open.
void EndGraphics();

// The size of what is being drawn on (the open display, or a canvas) is
// GraphicsWidth/GraphicsHeight of the drawing layer (draw2d.h).

void HideMouse();
void ShowMouse();
void MoveMouse(int x, int y);  // also in input.h
