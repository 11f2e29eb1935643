#pragma once

#include <span>
#include <string_view>

#include "platform/drawing_driver.h"
#include "platform/image.h"
#include "platform/pixmap.h"

// The 2D drawing layer. Drawing state is persistent and belongs to the
// graphics context that is current (gl_context.h): a context seen for the
// first time starts with colour (255,255,255), alpha 1, clear colour black,
// line width 1, rotation 0, scale (1,1), origin and handle (0,0), the whole
// context as viewport and mask blending, and is cleared to black and flipped
// twice so both buffers start black. The mask colour, automatic handle
// centring (image.h) and the selected driver are global.
//
// Placement: DrawImage(image, x, y, frame) puts image pixel (u, v) at
// (ox + x, oy + y) + R(rot) * (sx * (u - hx), sy * (v - hy)), with R turning
// clockwise on the y-down screen for positive degrees; origin and position are
// neither scaled nor rotated. Shapes and text add their position to the origin
// the same way and scale and rotate only their extent; DrawPoly scales and
// rotates every vertex about the origin.

// Blend modes.
constexpr int MASKBLEND = 1;
constexpr int SOLIDBLEND = 2;
constexpr int ALPHABLEND = 3;
constexpr int LIGHTBLEND = 4;
constexpr int SHADEBLEND = 5;

// Selects the driver every later call goes to (not owned); the drawing state
// of the current context is sent to it at the next call.
void SetGraphicsDriver(TDrawingDriver* driver, int default_flags = 0);
TDrawingDriver* GetGraphicsDriver();
int DefaultGraphicsFlags();

// Makes the current GL context the layer's current graphics if it is not
// already, sending its drawing state to the driver. Every call below does
// this itself.
void SyncGraphics();
int GraphicsWidth();
int GraphicsHeight();

void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
// Applied as Int(255 * alpha) / 255.
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int blend);
int GetBlend();
void SetClsColor(int red, int green, int blue);
void GetClsColor(int& red, int& green, int& blue);
// Degrees, clockwise on the screen.
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetTransform(float degrees, float sx, float sy);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetHandle(float x, float y);
void GetHandle(float& x, float& y);
// Screen pixels, whatever the scale.
void SetLineWidth(float width);
float GetLineWidth();
// Clips drawing and Cls to this rectangle of the graphics.
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetVirtualResolution(float width, float height);
float VirtualResolutionWidth();
float VirtualResolutionHeight();
// The pointer (MouseX, MouseY of input.h) in virtual units.
float VirtualMouseX();
float VirtualMouseY();

// Clears the viewport to the clear colour.
void Cls();
void Plot(float x, float y);
// With `last_pixel` the end point is plotted as well.
void DrawLine(float x0, float y0, float x1, float y1, bool last_pixel = true);
void DrawRect(float x, float y, float width, float height);
void DrawOval(float x, float y, float width, float height);
// x, y pairs; fewer than three points or an odd count draw nothing.
void DrawPoly(std::span<const float> xy);
// The default font: 8 x 16 glyphs for printable ASCII.
void DrawText(std::string_view text, float x, float y);
void DrawImage(ImageRef image, float x, float y, int frame = 0);
// Pixel positions of the graphics; no origin, scale or screen transform.
void DrawPixmap(const Pixmap& pixmap, int x, int y);
Pixmap GrabPixmap(int x, int y, int width, int height);
// Copies the back-buffer rectangle of the image's size at pixel (x, y) into
// the frame, masked with the mask colour in force when the image is masked.
void GrabImage(ImageRef image, int x, int y, int frame = 0);
// Presents the back buffer; `sync` waits for the vertical blank.
void Flip(int sync = 1);
