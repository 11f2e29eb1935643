#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/batch_driver.h"

// The OpenGL drawing driver: the batching driver over an OpenGL context, which
// draws each batch with one draw call. Textures belong to the context they
// were made in.
class TGLDrawingDriver : public TBatchDrawingDriver {
  public:
    std::vector<TGraphicsMode> GraphicsModes() override;
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override;
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override;
    void SetGraphics(const TGraphics* graphics) override;
    void Flip(int sync) override;
    void SetBlend(int blend) override;
    void SetClsColor(int red, int green, int blue) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Cls() override;
    void DrawPixmap(const Pixmap& pixmap, int x, int y) override;
    Pixmap GrabPixmap(int x, int y, int width, int height) override;
    void SetResolution(float width, float height) override;
    void BlendModulate2X() override;

  protected:
    unsigned NewTexture(int width, int height, int flags, const Pixmap* pixels) override;
    void FillTexture(unsigned texture, int x, int y, const Pixmap& pixels) override;
    void DeleteTextures(std::span<const unsigned> textures) override;
    void Submit(std::span<const Vertex> vertices, unsigned texture) override;

  private:
    int blend_ = -1;
    int clsRed_ = 0, clsGreen_ = 0, clsBlue_ = 0;
};

// The one OpenGL drawing driver.
TGLDrawingDriver* GLDrawingDriver();
