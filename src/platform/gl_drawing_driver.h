#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/drawing_driver.h"

// The OpenGL drawing driver. Consecutive draws that share a texture and the
// GL state go out as one draw call: colour and alpha travel with each vertex
// and the matrix is applied on the CPU, so only a change of texture, blend
// mode, viewport or resolution (and any read or clear of the buffer) flushes
// the batch. Textures belong to the context they were made in.

class TGLDrawingDriver;

// One image frame's texture in one context.
class TGLImageFrame : public TImageFrame {
public:
    TGLImageFrame(TGLDrawingDriver& driver, const Pixmap& rgba, int flags);
    ~TGLImageFrame() override;
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x, float src_y,
              float src_w, float src_h) override;
    bool Alive() const override;
    // A convex polygon of x, y, u, v vertices (u, v in frame pixels), each at
    // matrix * (x - hx, y - hy) + (ox, oy).
    void DrawPolygon(std::span<const float> xyuv, float hx, float hy, float ox, float oy, float ix,
                     float iy, float jx, float jy);
    // Texture coordinate per frame pixel.
    float uscale = 0;
    float vscale = 0;

private:
    friend class TGLDrawingDriver;
    TGLDrawingDriver& driver_;
    std::shared_ptr<struct GLContextLife> life_;
    unsigned texture_ = 0;
};

class TGLDrawingDriver : public TDrawingDriver {
public:
    TGLDrawingDriver();
    ~TGLDrawingDriver() override;

    std::vector<TGraphicsMode> GraphicsModes() override;
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override;
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override;
    void SetGraphics(const TGraphics* graphics) override;
    void Flip(int sync) override;
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& rgba, int flags) override;
    void SetBlend(int blend) override;
    void SetAlpha(float alpha) override;
    void SetColor(int red, int green, int blue) override;
    void SetClsColor(int red, int green, int blue) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float width) override;
    void Cls() override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) override;
    void DrawPixmap(const Pixmap& pixmap, int x, int y) override;
    Pixmap GrabPixmap(int x, int y, int width, int height) override;
    void SetResolution(float width, float height) override;

    // Blending destination = 2 x source x destination, alpha test off: the
    // screen-transform driver's sixth blend mode.
    void BlendModulate2X();
    // Sends the pending batch to OpenGL.
    void Flush();
    // Draw calls sent to OpenGL since start-up, for the benchmark.
    std::uint64_t DrawCallCount() const { return drawCalls_; }

private:
    friend class TGLImageFrame;
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    void UseTexture(unsigned texture);
    void Emit(float x, float y, float u, float v);
    void Quad(const float* xy, const float* uv);
    void Fan(std::span<const float> xy, const float* uv);
    void ColourBytes();
    std::shared_ptr<GLContextLife> Life();
    void ContextDestroyed(std::uint64_t serial);

    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    std::uint64_t serial_ = 0;
    int width_ = 0, height_ = 0;  // context pixels
    float resWidth_ = 0, resHeight_ = 0;
    int blend_ = -1;
    int red_ = 255, green_ = 255, blue_ = 255;
    float alpha_ = 1;
    std::uint8_t rgba_[4] = {255, 255, 255, 255};
    int clsRed_ = 0, clsGreen_ = 0, clsBlue_ = 0;
    float ix_ = 1, iy_ = 0, jx_ = 0, jy_ = 1;
    float lineWidth_ = 1;
    std::uint64_t drawCalls_ = 0;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<GLContextLife>>> lives_;
};

// The one OpenGL drawing driver.
TGLDrawingDriver* GLDrawingDriver();
