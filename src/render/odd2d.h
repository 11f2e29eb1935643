#pragma once

#include <optional>
#include <span>

#include "platform/drawing_driver.h"
#include "platform/image.h"

// The screen-transform driver: a drawing driver that draws through another
// one (the wrapped driver) after mapping every position through a virtual
// resolution with optional letterbox borders, a screen rotation and zoom, and
// a focus offset. The game only moves the focus; the rest stays at its
// defaults (no borders, rotation 0, zoom 1), where positions pass unchanged.

class TOdd2DDriver : public TDrawingDriver {
public:
    TOdd2DDriver() = default;
    ~TOdd2DDriver() override = default;

    // The wrapped driver (not owned: drawing drivers live for the program).
    TDrawingDriver* _m2ddriver = nullptr;

    int border_red = 0;
    int border_green = 0;
    int border_blue = 0;
    // 0: no borders. Non-zero: letterbox; bit 1 paints the borders at every
    // Flip, bit 4 makes the ratio and the border sizes whole numbers.
    int border_mode = 0;
    float border_x = 0;
    float border_y = 0;
    float full_width = 0;
    float full_height = 0;
    float virt_width = 0;
    float virt_height = 0;
    float ratio = 0;
    float tform_scr_rot = 0;
    float tform_scr_zoom = 0;
    float tform_scr_ix = 0;
    float tform_scr_iy = 0;
    float tform_scr_jx = 0;
    float tform_scr_jy = 0;
    float focus_x = 0;
    float focus_y = 0;
    int adj_vp_x = 0;
    int adj_vp_y = 0;
    int adj_vp_width = 0;
    int adj_vp_height = 0;
    // What was last handed to the wrapped driver.
    int m2d_blend = 0;
    float m2d_alpha = 0;
    float m2d_linewidth = 0;
    int m2d_clsred = 0;
    int m2d_clsgreen = 0;
    int m2d_clsblue = 0;
    int m2d_red = 0;
    int m2d_green = 0;
    int m2d_blue = 0;
    float m2d_ix = 0;
    float m2d_iy = 0;
    float m2d_jx = 0;
    float m2d_jy = 0;

    // Graphics driver operations.
    std::vector<TGraphicsMode> GraphicsModes() override;
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override = 0;
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override = 0;
    void SetGraphics(const TGraphics* graphics) override;
    void Flip(int sync) override;

    // Drawing driver operations.
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& pixmap,
                                                       int flags) override = 0;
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

    // Its own operations.
    virtual void SetBorderMode(int mode);
    virtual void SetBorderColor(int red, int green, int blue);
    virtual void ClearBorder();
    virtual void SetScreenRotation(float rotation);
    virtual void SetZoom(float zoom);
    virtual void SetFocus(float x, float y);
    virtual void SetMidFocus();
    virtual void OddMouse(float& x, float& y);
    virtual void DrawPolyImage(std::span<const float> xyuv, TImageFrame* frame, float hx,
                               float hy, float ox, float oy) = 0;
    virtual void UpdateTransform();
    virtual void TransformPoint(float& x, float& y);
    virtual void InitFields();

    // No screen rotation and zoom 1, as the game always draws: folding the
    // screen transform into the layer's matrix then changes nothing and is
    // skipped, which saves recomputing the matrix four times per draw.
    bool ScreenUnturned() const { return tform_scr_rot == 0 && tform_scr_zoom == 1; }

private:
    // Places a translation point: screen matrix, then focus and border.
    void Place(float& x, float& y);
    // Runs `draw` with the screen rotation and zoom folded into the layer's.
    template <typename Draw>
    void Folded(Draw draw);
};

// The screen-transform driver of the graphics now current, or null.
extern TOdd2DDriver* _odd2dDriver;

// Module functions: act on the current screen-transform driver; without one
// they do nothing.
void SetBorderMode(int mode);
void SetBorderColor(int red, int green, int blue);
void SetScreenRotation(float rotation);
void SetZoom(float zoom);
void SetScreenFocus(float x, float y);
void SetMidFocus();
// The pointer in the drawing code's coordinates.
void OddMouse(float& x, float& y);

// Textured polygons: xyuv holds x, y, u, v per vertex (u, v in frame pixels).
// DrawPolyImage places the vertices like DrawPoly (layer handle, origin,
// rotation, scale); DrawImagePoly cuts the image as DrawImage would place it
// with a polygon of image pixels. Both go through the screen transform.
void DrawPolyImage(std::span<const float> xyuv, ImageRef image, int frame);
void DrawImagePoly(ImageRef image, float x, float y, std::span<const float> xy, int frame);
