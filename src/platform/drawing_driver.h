#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/pixmap.h"

// The driver interface of the 2D drawing layer. The layer (draw2d.h) keeps the
// drawing state and hands every call to the selected driver, which draws it:
// the OpenGL driver, the screen-transform driver that wraps it, or the
// recording driver of the tests.

struct TGraphicsMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int hertz = 0;
};

// A graphics object is one OpenGL context; the display and the window toolkit
// create them and announce them through gl_context.h.
using TGraphics = GLContextInfo;

class TGraphicsDriver {
public:
    virtual ~TGraphicsDriver() = default;
    virtual std::vector<TGraphicsMode> GraphicsModes() = 0;
    // Graphics on an existing native view (a canvas), and a new display; none
    // when they cannot be made.
    virtual std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) = 0;
    virtual std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                                    int flags) = 0;
    // The layer calls this when another context has become current (null when
    // none is).
    virtual void SetGraphics(const TGraphics* graphics) = 0;
    virtual void Flip(int sync) = 0;
};

class TDrawingDriver : public TGraphicsDriver {
public:
    virtual std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& rgba, int flags) = 0;
    virtual void SetBlend(int blend) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetColor(int red, int green, int blue) = 0;
    virtual void SetClsColor(int red, int green, int blue) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void SetTransform(float ix, float iy, float jx, float jy) = 0;
    virtual void SetLineWidth(float width) = 0;
    virtual void Cls() = 0;
    // The point as given, without the matrix.
    virtual void Plot(float x, float y) = 0;
    // Local coordinates go through the current matrix, then (tx, ty) is added.
    virtual void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    virtual void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    virtual void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) = 0;
    // Vertex i at matrix * (x_i + hx, y_i + hy) + (ox, oy); fewer than six
    // values or an odd count draws nothing.
    virtual void DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) = 0;
    virtual void DrawPixmap(const Pixmap& pixmap, int x, int y) = 0;
    // Back-buffer pixels; rows and columns outside the buffer read black.
    virtual Pixmap GrabPixmap(int x, int y, int width, int height) = 0;
    // Maps width x height units onto the whole graphics.
    virtual void SetResolution(float width, float height) = 0;
};
