#pragma once

#include <memory>
#include <span>

#include "platform/batch_driver.h"
#include "render/odd2d.h"

// The screen-transform driver over OpenGL, and its image frames, which fold
// the screen rotation, zoom, focus and border into every image and glyph.

class TOGLImageFrame : public TImageFrame {
public:
    // The wrapped texture frame, made by the wrapped drawing driver.
    std::unique_ptr<TBatchImageFrame> glif;

    static std::unique_ptr<TOGLImageFrame> CreateFromPixmap(TBatchDrawingDriver& wrapped,
                                                            const Pixmap& pixmap, int flags);
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x, float src_y,
              float src_w, float src_h) override;
    // A textured polygon; (ox, oy) already screen-transformed. Fewer than
    // three vertices, or a length that is not a multiple of 4, draws nothing.
    void DrawPoly(std::span<const float> xyuv, float hx, float hy, float ox, float oy);
    bool Alive() const override { return glif && glif->Alive(); }
};

class TGLOdd2DDriver : public TOdd2DDriver {
public:
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override;
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override;
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& pixmap, int flags) override;
    // Adds mode 6: destination = 2 x source x destination.
    void SetBlend(int blend) override;
    void DrawPolyImage(std::span<const float> xyuv, TImageFrame* frame, float hx, float hy,
                       float ox, float oy) override;
    // Attaches the wrapped driver (the OpenGL drawing driver in the game; the
    // null driver in the benchmarks) and sets the defaults; null when there is
    // no wrapped driver.
    TGLOdd2DDriver* Create(TBatchDrawingDriver* wrapped);

private:
    TBatchDrawingDriver* Wrapped() const { return static_cast<TBatchDrawingDriver*>(_m2ddriver); }
};

// The one shared screen-transform driver, made on the first call.
TGLOdd2DDriver* GLOdd2DDriver();
