#pragma once

#include <cstdint>
#include <span>

#include "platform/batch_driver.h"

// A drawing driver that does all of the drawing layer's own work (placing
// every vertex, batching, atlas placement) and submits nothing: the batches
// are counted and dropped. Benchmarks time the game's CPU with it, free of any
// rasteriser; it needs no display. Its graphics are whatever context serial is
// announced current (gl_context.h); grabs read black.
class TNullDrawingDriver : public TBatchDrawingDriver {
  public:
    std::vector<TGraphicsMode> GraphicsModes() override { return {}; }
    std::optional<TGraphics> AttachGraphics(std::intptr_t, int) override { return std::nullopt; }
    std::optional<TGraphics> CreateGraphics(int, int, int, int, int) override {
        return std::nullopt;
    }
    void Flip(int) override { Flush(); }
    // Like the OpenGL driver, a batch ends only where the blend mode changes.
    void SetBlend(int blend) override {
        if (blend == blend_) return;
        Flush();
        blend_ = blend;
    }
    void SetClsColor(int, int, int) override {}
    void SetViewport(int, int, int, int) override { Flush(); }
    void Cls() override { Flush(); }
    void DrawPixmap(const Pixmap&, int, int) override { Flush(); }
    Pixmap GrabPixmap(int x, int y, int width, int height) override;
    void SetResolution(float width, float height) override;
    void BlendModulate2X() override { Flush(); }

  protected:
    unsigned NewTexture(int, int, int, const Pixmap*) override { return ++textures_; }
    void FillTexture(unsigned, int, int, const Pixmap&) override {}
    void DeleteTextures(std::span<const unsigned>) override {}
    void Submit(std::span<const Vertex>, unsigned) override {}

  private:
    unsigned textures_ = 0;
    int blend_ = -1;
};

// The one null drawing driver.
TNullDrawingDriver* NullDrawingDriver();
