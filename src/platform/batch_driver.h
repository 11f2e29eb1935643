#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/drawing_driver.h"

// The half of a drawing driver that needs no GPU: the drawing matrix and
// colour, the vertices of every shape and image, and where each image frame's
// pixels live in the textures. Colour, alpha and the matrix travel with each
// vertex, and small frames share atlas pages, so consecutive draws go out as
// one batch until a frame of another texture, a change of blend mode,
// viewport or resolution, or a read or clear of the buffer. The subclass owns
// the textures and sends each batch: the OpenGL driver draws it, the null
// driver of the benchmarks drops it.

class TBatchDrawingDriver;
struct ContextLife;

// One image frame's pixels in one context's textures: its place in the
// context's copy of an atlas page (texture_atlas.h), or, for frames without
// one, a texture of its own.
class TBatchImageFrame : public TImageFrame {
  public:
    ~TBatchImageFrame() override;
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x, float src_y,
              float src_w, float src_h) override;
    bool Alive() const override;
    // A convex polygon of x, y, u, v vertices (u, v in frame pixels, kept
    // within the frame), each at matrix * (x - hx, y - hy) + (ox, oy).
    void DrawPolygon(std::span<const float> xyuv, float hx, float hy, float ox, float oy, float ix,
                     float iy, float jx, float jy);

  private:
    friend class TBatchDrawingDriver;
    TBatchImageFrame(TBatchDrawingDriver& driver, std::shared_ptr<ContextLife> life);

    TBatchDrawingDriver& driver_;
    std::shared_ptr<ContextLife> life_;
    unsigned texture_ = 0;
    bool inAtlas_ = false;
    int width_ = 0, height_ = 0;
    // Texture coordinate of the frame's pixel (0, 0) and per frame pixel.
    float u0_ = 0, v0_ = 0, uscale_ = 0, vscale_ = 0;
};

class TBatchDrawingDriver : public TDrawingDriver {
  public:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    TBatchDrawingDriver();
    ~TBatchDrawingDriver() override;

    void SetGraphics(const TGraphics* graphics) override;
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& rgba, int flags) override;
    void SetAlpha(float alpha) override;
    void SetColor(int red, int green, int blue) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float width) override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) override;
    void SetResolution(float width, float height) override;

    // Blending destination = 2 x source x destination, alpha test off: the
    // screen-transform driver's sixth blend mode.
    virtual void BlendModulate2X() = 0;
    // Sends the pending batch.
    void Flush();
    // Batches sent since start-up: the draw calls the OpenGL driver makes.
    std::uint64_t DrawCallCount() const { return drawCalls_; }

  protected:
    // A texture of width x height for frames with these image flags, holding
    // the pixels when given (else undefined until filled); never 0.
    virtual unsigned NewTexture(int width, int height, int flags, const Pixmap* pixels) = 0;
    // Pixels into the texture's rectangle with its top-left corner at (x, y).
    virtual void FillTexture(unsigned texture, int x, int y, const Pixmap& pixels) = 0;
    // Textures of the current context.
    virtual void DeleteTextures(std::span<const unsigned> textures) = 0;
    // Draws the vertices, three per triangle, with the texture (0: none).
    virtual void Submit(std::span<const Vertex> vertices, unsigned texture) = 0;

    // The context the driver draws in (0: none) and its size in pixels.
    std::uint64_t serial_ = 0;
    int width_ = 0, height_ = 0;
    // Units of the drawing coordinates that span the context.
    float resWidth_ = 0, resHeight_ = 0;

  private:
    friend class TBatchImageFrame;
    void UseTexture(unsigned texture);
    void Emit(float x, float y, float u, float v);
    void Quad(const float* xy, const float* uv);
    void Fan(std::span<const float> xy, const float* uv);
    void ColourBytes();
    std::shared_ptr<ContextLife> Life();
    void ContextDestroyed(std::uint64_t serial);
    // The current context's texture of an atlas page, made on first use.
    unsigned AtlasPageTexture(int page);

    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    int red_ = 255, green_ = 255, blue_ = 255;
    float alpha_ = 1;
    std::uint8_t rgba_[4] = {255, 255, 255, 255};
    float ix_ = 1, iy_ = 0, jx_ = 0, jy_ = 1;
    float lineWidth_ = 1;
    std::uint64_t drawCalls_ = 0;
    std::vector<float> scratch_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<ContextLife>>> lives_;
};
