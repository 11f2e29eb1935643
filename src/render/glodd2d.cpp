/*
 * Binds the screen-transform driver to an OpenGL batch driver. One shared instance, made by
 * GLOdd2DDriver on first use, passes graphics creation to the GL graphics driver and wraps each
 * frame it requests in a TOGLImageFrame. While a screen-transform driver is current, such a frame
 * folds the screen rotation, zoom, focus and border into the layer state itself before its wrapped
 * texture frame draws.
 */
#include "render/glodd2d.h"

#include "platform/draw2d.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_graphics.h"

namespace {
std::unique_ptr<TGLOdd2DDriver>& Shared() {
    // The holder is allocated once and never deleted, so the driver is not destroyed during static
    // teardown at exit.
    static std::unique_ptr<TGLOdd2DDriver>* shared = new std::unique_ptr<TGLOdd2DDriver>;
    return *shared;
}
}  // namespace

std::unique_ptr<TOGLImageFrame> TOGLImageFrame::CreateFromPixmap(TBatchDrawingDriver& wrapped,
                                                                 const Pixmap& pixmap, int flags) {
    auto made = wrapped.CreateFrameFromPixmap(pixmap, flags);
    // A failed creation gives null instead of an empty wrapper; after that, ownership of the made
    // frame moves into glif.
    if (!made) return nullptr;
    auto frame = std::make_unique<TOGLImageFrame>();
    frame->glif.reset(static_cast<TBatchImageFrame*>(made.release()));
    return frame;
}

void TOGLImageFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x,
                          float src_y, float src_w, float src_h) {
    TOdd2DDriver* d = _odd2dDriver;
    if (!d) {
        glif->Draw(x0, y0, x1, y1, tx, ty, src_x, src_y, src_w, src_h);
        return;
    }
    // Without rotation or zoom only the translation moves: focus (100, 50) with no border turns tx
    // 10, ty 0 into 110, 50.
    if (d->ScreenUnturned()) {
        glif->Draw(x0, y0, x1, y1, tx + (d->focus_x + d->border_x), ty + (d->focus_y + d->border_y),
                   src_x, src_y, src_w, src_h);
        return;
    }
    float x = tx, y = ty;
    const float r = GetRotation();
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    // The layer's rotation and scale are adjusted so the wrapped frame's own matrix includes the
    // screen turn, then restored so later draws see the caller's values.
    SetRotation(r - d->tform_scr_rot);
    SetScale(sx * d->tform_scr_zoom, sy * d->tform_scr_zoom);
    d->TransformPoint(x, y);
    x += d->focus_x + d->border_x;
    y += d->focus_y + d->border_y;
    glif->Draw(x0, y0, x1, y1, x, y, src_x, src_y, src_w, src_h);
    SetRotation(r);
    SetScale(sx, sy);
}

void TOGLImageFrame::DrawPoly(std::span<const float> xyuv, float hx, float hy, float ox,
                              float oy) {
    if (xyuv.size() < 12 || xyuv.size() % 4 != 0) return;
    const TGLOdd2DDriver* shared = GLOdd2DDriver();
    // Uses the layer matrix the shared driver last recorded in SetTransform.
    glif->DrawPolygon(xyuv, hx, hy, ox, oy, shared->m2d_ix, shared->m2d_iy, shared->m2d_jx,
                      shared->m2d_jy);
}

std::optional<TGraphics> TGLOdd2DDriver::AttachGraphics(std::intptr_t widget, int flags) {
    return GLGraphicsDriver()->AttachGraphics(widget, flags);
}

std::optional<TGraphics> TGLOdd2DDriver::CreateGraphics(int width, int height, int depth,
                                                        int hertz, int flags) {
    return GLGraphicsDriver()->CreateGraphics(width, height, depth, hertz, flags);
}

std::unique_ptr<TImageFrame> TGLOdd2DDriver::CreateFrameFromPixmap(const Pixmap& pixmap,
                                                                   int flags) {
    return TOGLImageFrame::CreateFromPixmap(*Wrapped(), pixmap, flags);
}

void TGLOdd2DDriver::SetBlend(int blend) {
    TOdd2DDriver::SetBlend(blend);
    // The base call records 6 and passes it on; BlendModulate2X is called afterwards, so it is the
    // last call the wrapped driver sees.
    if (m2d_blend == 6) Wrapped()->BlendModulate2X();
}

void TGLOdd2DDriver::DrawPolyImage(std::span<const float> xyuv, TImageFrame* frame, float hx,
                                   float hy, float ox, float oy) {
    if (auto* f = dynamic_cast<TOGLImageFrame*>(frame)) f->DrawPoly(xyuv, hx, hy, ox, oy);
}

TGLOdd2DDriver* TGLOdd2DDriver::Create(TBatchDrawingDriver* wrapped) {
    _m2ddriver = wrapped;
    InitFields();
    return _m2ddriver ? this : nullptr;
}

TGLOdd2DDriver* GLOdd2DDriver() {
    auto& shared = Shared();
    if (shared) return shared.get();
    auto driver = std::make_unique<TGLOdd2DDriver>();
    // A failed Create leaves the holder empty, so a later call tries again.
    if (!driver->Create(GLDrawingDriver())) return nullptr;
    shared = std::move(driver);
    return shared.get();
}
