#pragma once

#include <string>
#include <vector>

#include "platform/drawing_driver.h"

// A drawing driver for tests: it records every call with its arguments and
// keeps the state it was last given, and touches no OpenGL.
class RecordingDriver : public TDrawingDriver {
public:
    struct Call {
        std::string op;
        std::vector<float> args;
        // For DrawFrame, the drawable that drew: TImage::Frame of the image
        // and frame drawn, in the context and driver it was drawn with.
        const TImageFrame* frame = nullptr;
    };

    std::vector<Call> calls;
    // State last received.
    int blend = 0;
    float alpha = 0;
    int red = 0, green = 0, blue = 0;
    int clsRed = 0, clsGreen = 0, clsBlue = 0;
    int vpX = 0, vpY = 0, vpWidth = 0, vpHeight = 0;
    float ix = 0, iy = 0, jx = 0, jy = 0;
    float lineWidth = 0;
    float resWidth = 0, resHeight = 0;
    const TGraphics* graphics = nullptr;
    // What GrabPixmap returns (cropped or padded with black to the request).
    Pixmap backBuffer;

    // Calls named `op`, in order.
    std::vector<Call> Named(const std::string& op) const;
    void Clear() { calls.clear(); }

    std::vector<TGraphicsMode> GraphicsModes() override;
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override;
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override;
    void SetGraphics(const TGraphics* g) override;
    void Flip(int sync) override;
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& rgba, int flags) override;
    void SetBlend(int b) override;
    void SetAlpha(float a) override;
    void SetColor(int r, int g, int b) override;
    void SetClsColor(int r, int g, int b) override;
    void SetViewport(int x, int y, int w, int h) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float w) override;
    void Cls() override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) override;
    void DrawPixmap(const Pixmap& pixmap, int x, int y) override;
    Pixmap GrabPixmap(int x, int y, int w, int h) override;
    void SetResolution(float w, float h) override;

private:
    void Record(std::string op, std::vector<float> args);
};
