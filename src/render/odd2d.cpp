/*
 * Maps drawing through a virtual resolution, letterbox borders, a screen rotation and zoom, and a
 * focus offset, then hands it to the wrapped driver. SetResolution derives the full size, ratio,
 * borders and viewport from the border mode. UpdateTransform caches rotation and zoom as a 2x2
 * matrix, which TransformPoint, Place and Folded use. The setters record each value in an m2d_
 * field so ClearBorder can restore it after painting borders at Flip.
 */
#include "render/odd2d.h"

#include <cmath>
#include <vector>

#include "platform/draw2d.h"

// Set by SetGraphics to the driver whose graphics are current, and cleared when null graphics are
// set.
TOdd2DDriver* _odd2dDriver = nullptr;

namespace {
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
}

void TOdd2DDriver::InitFields() {
    border_red = border_green = border_blue = 0;
    border_mode = 0;
    border_x = border_y = 0;
    full_width = static_cast<float>(GraphicsWidth());
    full_height = static_cast<float>(GraphicsHeight());
    virt_width = full_width;
    virt_height = full_height;
    tform_scr_rot = 0;
    tform_scr_zoom = 1;
    UpdateTransform();
    focus_x = focus_y = 0;
    m2d_blend = 1;
    m2d_alpha = 1;
    m2d_linewidth = 1;
    m2d_clsred = m2d_clsgreen = m2d_clsblue = 0;
    m2d_red = m2d_green = m2d_blue = 255;
}

void TOdd2DDriver::SetResolution(float width, float height) {
    virt_width = width;
    virt_height = height;
    const int gw = GraphicsWidth();
    const int gh = GraphicsHeight();
    // Without borders, the virtual size becomes the full size and the viewport covers the whole
    // graphics.
    if (border_mode == 0) {
        border_x = border_y = 0;
        full_width = virt_width;
        full_height = virt_height;
        ratio = 1;
        adj_vp_x = adj_vp_y = 0;
        adj_vp_width = gw;
        adj_vp_height = gh;
        _m2ddriver->SetResolution(full_width, full_height);
        _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
        return;
    }
    // Graphics 1280 x 720 and virtual 640 x 400 give ratio min(2, 1.8) = 1.8, full size 711.1 x
    // 400, border_x 35.6 and border_y 0. With bit 4 the ratio becomes 1, the full size 1280 x 720,
    // and the borders 320 and 160.
    ratio = std::min(gw / virt_width, gh / virt_height);
    // The ratio is floored, then raised to at least 1, so graphics smaller than the virtual size
    // still get ratio 1.
    if (border_mode & 4) ratio = std::max(std::floor(ratio), 1.0f);
    full_height = gh / ratio;
    full_width = gw / ratio;
    border_x = (full_width - virt_width) * 0.5f;
    border_y = (full_height - virt_height) * 0.5f;
    if (border_mode & 4) {
        border_x = std::floor(border_x);
        border_y = std::floor(border_y);
    }
    _m2ddriver->SetResolution(full_width, full_height);
    adj_vp_x = adj_vp_y = 0;
    adj_vp_width = static_cast<int>(std::ceil(full_width) * ratio);
    adj_vp_height = static_cast<int>(std::ceil(full_height) * ratio);
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TOdd2DDriver::UpdateTransform() {
    // The matrix turns by minus the screen rotation and is scaled by the zoom. Rotation 90 and
    // zoom 2 give ix 0, iy 2, jx -2, jy 0, so TransformPoint maps (1, 0) to (0, -2).
    const double s = std::sin(-tform_scr_rot * kRadPerDeg);
    const double c = std::cos(-tform_scr_rot * kRadPerDeg);
    const double z = tform_scr_zoom;
    tform_scr_ix = static_cast<float>(c * z);
    tform_scr_iy = static_cast<float>(-s * z);
    tform_scr_jx = static_cast<float>(s * z);
    tform_scr_jy = static_cast<float>(c * z);
}

void TOdd2DDriver::TransformPoint(float& x, float& y) {
    const float px = x, py = y;
    x = px * tform_scr_ix + py * tform_scr_iy;
    y = px * tform_scr_jx + py * tform_scr_jy;
}

void TOdd2DDriver::Place(float& x, float& y) {
    // The matrix applies before the offsets, so focus and border shift the result and are not
    // themselves turned or zoomed.
    TransformPoint(x, y);
    x += focus_x + border_x;
    y += focus_y + border_y;
}

template <typename Draw>
void TOdd2DDriver::Folded(Draw draw) {
    if (ScreenUnturned()) {
        draw();
        return;
    }
    // The screen rotation is subtracted and the zoom multiplied into the layer's scale, so the
    // wrapped driver's shape matrix carries the screen turn; the caller's values come back after
    // the draw.
    const float rot = GetRotation();
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    ::SetRotation(rot - tform_scr_rot);
    ::SetScale(sx * tform_scr_zoom, sy * tform_scr_zoom);
    draw();
    ::SetRotation(rot);
    ::SetScale(sx, sy);
}

void TOdd2DDriver::SetScreenRotation(float rotation) {
    tform_scr_rot = rotation;
    UpdateTransform();
}

void TOdd2DDriver::SetZoom(float zoom) {
    tform_scr_zoom = zoom;
    UpdateTransform();
}

void TOdd2DDriver::SetFocus(float x, float y) {
    focus_x = x;
    focus_y = y;
}

void TOdd2DDriver::SetMidFocus() {
    // Positions at 0, 0 then land at the centre of the virtual area: 320, 200 for 640 x 400.
    focus_x = virt_width * 0.5f;
    focus_y = virt_height * 0.5f;
}

std::vector<TGraphicsMode> TOdd2DDriver::GraphicsModes() { return _m2ddriver->GraphicsModes(); }

void TOdd2DDriver::SetGraphics(const TGraphics* graphics) {
    _m2ddriver->SetGraphics(graphics);
    // After null graphics, the module functions do nothing and image frames draw untransformed.
    _odd2dDriver = graphics ? this : nullptr;
}

void TOdd2DDriver::Flip(int sync) {
    // Borders are painted over whatever was drawn, just before presenting.
    ClearBorder();
    _m2ddriver->Flip(sync);
}

void TOdd2DDriver::SetBlend(int blend) {
    m2d_blend = blend;
    _m2ddriver->SetBlend(blend);
}

void TOdd2DDriver::SetAlpha(float alpha) {
    m2d_alpha = alpha;
    _m2ddriver->SetAlpha(alpha);
}

void TOdd2DDriver::SetColor(int red, int green, int blue) {
    m2d_red = red;
    m2d_green = green;
    m2d_blue = blue;
    _m2ddriver->SetColor(red, green, blue);
}

void TOdd2DDriver::SetClsColor(int red, int green, int blue) {
    m2d_clsred = red;
    m2d_clsgreen = green;
    m2d_clsblue = blue;
    _m2ddriver->SetClsColor(red, green, blue);
}

void TOdd2DDriver::SetViewport(int x, int y, int width, int height) {
    // qx and qy are the full size over the virtual size; with no borders both are 1 and the border
    // is 0, so the viewport passes unchanged.
    const float qx = full_width / virt_width;
    const float qy = full_height / virt_height;
    adj_vp_x = static_cast<int>(static_cast<double>(border_x) * ratio + x / static_cast<double>(qx));
    adj_vp_y = static_cast<int>(static_cast<double>(border_y) * ratio + y / static_cast<double>(qy));
    adj_vp_width = static_cast<int>(width / static_cast<double>(qx));
    adj_vp_height = static_cast<int>(height / static_cast<double>(qy));
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TOdd2DDriver::SetTransform(float ix, float iy, float jx, float jy) {
    // Recorded so image frames' textured polygons can pass the same matrix to the wrapped driver.
    m2d_ix = ix;
    m2d_iy = iy;
    m2d_jx = jx;
    m2d_jy = jy;
    _m2ddriver->SetTransform(ix, iy, jx, jy);
}

void TOdd2DDriver::SetLineWidth(float width) {
    m2d_linewidth = width;
    _m2ddriver->SetLineWidth(width);
}

void TOdd2DDriver::Cls() { _m2ddriver->Cls(); }

void TOdd2DDriver::Plot(float x, float y) {
    Place(x, y);
    _m2ddriver->Plot(x, y);
}

void TOdd2DDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    // A line's ends are turned by the screen matrix here instead of through the layer's rotation;
    // only the translation gets focus and border.
    TransformPoint(x0, y0);
    TransformPoint(x1, y1);
    Place(tx, ty);
    _m2ddriver->DrawLine(x0, y0, x1, y1, tx, ty);
}

void TOdd2DDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    Folded([&] {
        Place(tx, ty);
        _m2ddriver->DrawRect(x0, y0, x1, y1, tx, ty);
    });
}

void TOdd2DDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    Folded([&] {
        Place(tx, ty);
        _m2ddriver->DrawOval(x0, y0, x1, y1, tx, ty);
    });
}

void TOdd2DDriver::DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) {
    Folded([&] {
        Place(ox, oy);
        _m2ddriver->DrawPoly(xy, hx, hy, ox, oy);
    });
}

// Pixmaps are drawn and grabbed at raw positions, outside the screen transform.
void TOdd2DDriver::DrawPixmap(const Pixmap& pixmap, int x, int y) {
    _m2ddriver->DrawPixmap(pixmap, x, y);
}

Pixmap TOdd2DDriver::GrabPixmap(int x, int y, int width, int height) {
    return _m2ddriver->GrabPixmap(x, y, width, height);
}

void TOdd2DDriver::SetBorderMode(int mode) {
    border_mode = mode;
    // Reapplies the current virtual size so the new mode takes effect at once.
    SetResolution(virt_width, virt_height);
}

void TOdd2DDriver::SetBorderColor(int red, int green, int blue) {
    border_red = red;
    border_green = green;
    border_blue = blue;
}

void TOdd2DDriver::ClearBorder() {
    if (!(border_mode & 1)) return;
    const float rot = GetRotation();
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    // The viewport is widened to the whole full area, and the layer's rotation and scale are
    // cleared so the bands land where they are computed.
    _m2ddriver->SetViewport(0, 0, static_cast<int>(std::ceil(full_width) * ratio),
                            static_cast<int>(std::ceil(full_height) * ratio));
    _m2ddriver->SetColor(border_red, border_green, border_blue);
    _m2ddriver->SetAlpha(1.0f);
    ::SetRotation(0);
    ::SetScale(1, 1);
    _m2ddriver->SetBlend(2);
    const float top = border_y, bottom = border_y + virt_height;
    const float left = border_x, right = border_x + virt_width;
    // Four bands surround the virtual area, each reaching one unit past its edges: top and bottom
    // span the full width, left and right span the height between them.
    _m2ddriver->DrawRect(-1, -1, full_width + 1, top, 0, 0);
    _m2ddriver->DrawRect(-1, bottom, full_width + 1, full_height + 1, 0, 0);
    _m2ddriver->DrawRect(-1, top - 1, left, bottom + 1, 0, 0);
    _m2ddriver->DrawRect(right, top - 1, full_width + 1, bottom + 1, 0, 0);
    // SetColor and SetBlend go through this driver, so a subclass's SetBlend, such as mode 6 in
    // the GL driver, is reapplied too.
    SetColor(m2d_red, m2d_green, m2d_blue);
    _m2ddriver->SetAlpha(m2d_alpha);
    ::SetRotation(rot);
    ::SetScale(sx, sy);
    SetBlend(m2d_blend);
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TOdd2DDriver::OddMouse(float& x, float& y) {
    // Reverses Place: scale to full units, remove border and focus, turn by plus the rotation,
    // divide by the zoom and subtract the origin. Rotation 0, zoom 1, focus 320, 200 and pointer
    // 330, 210 give 10, 10.
    const double r = tform_scr_rot * kRadPerDeg;
    const double s = std::sin(r), c = std::cos(r);
    const double z = tform_scr_zoom;
    float ox = 0, oy = 0;
    GetOrigin(ox, oy);
    const double mx = VirtualMouseX() * full_width / virt_width - border_x - focus_x;
    const double my = VirtualMouseY() * full_height / virt_height - border_y - focus_y;
    x = static_cast<float>((mx * c - my * s) / z - ox);
    y = static_cast<float>((mx * s + my * c) / z - oy);
}

namespace {
// The current screen-transform driver, once the current context has been
// taken up by the layer.
TOdd2DDriver* Current() {
    // Syncing first makes _odd2dDriver reflect the context now current.
    SyncGraphics();
    return _odd2dDriver;
}
}  // namespace

void SetBorderMode(int mode) {
    if (TOdd2DDriver* d = Current()) d->SetBorderMode(mode);
}

void SetBorderColor(int red, int green, int blue) {
    if (TOdd2DDriver* d = Current()) d->SetBorderColor(red, green, blue);
}

void SetScreenRotation(float rotation) {
    if (TOdd2DDriver* d = Current()) d->SetScreenRotation(rotation);
}

void SetZoom(float zoom) {
    if (TOdd2DDriver* d = Current()) d->SetZoom(zoom);
}

void SetScreenFocus(float x, float y) {
    if (TOdd2DDriver* d = Current()) d->SetFocus(x, y);
}

void SetMidFocus() {
    if (TOdd2DDriver* d = Current()) d->SetMidFocus();
}

void OddMouse(float& x, float& y) {
    if (TOdd2DDriver* d = Current()) d->OddMouse(x, y);
}

void DrawPolyImage(std::span<const float> xyuv, ImageRef image, int frame) {
    TOdd2DDriver* d = Current();
    // A null image, no current driver or a missing frame draws nothing.
    if (!image || !d) return;
    TImageFrame* f = image->Frame(frame);
    if (!f) return;
    float hx = 0, hy = 0, ox = 0, oy = 0, sx = 0, sy = 0;
    GetHandle(hx, hy);
    GetOrigin(ox, oy);
    // The layer rotation and scale are folded as in Folded and restored afterwards; the origin is
    // placed like a translation point.
    const float r = GetRotation();
    GetScale(sx, sy);
    ::SetRotation(r - d->tform_scr_rot);
    ::SetScale(sx * d->tform_scr_zoom, sy * d->tform_scr_zoom);
    d->TransformPoint(ox, oy);
    ox += d->focus_x + d->border_x;
    oy += d->focus_y + d->border_y;
    d->DrawPolyImage(xyuv, f, hx, hy, ox, oy);
    ::SetRotation(r);
    ::SetScale(sx, sy);
}

void DrawImagePoly(ImageRef image, float x, float y, std::span<const float> xy, int frame) {
    TOdd2DDriver* d = Current();
    if (!image || !d) return;
    TImageFrame* f = image->Frame(frame);
    if (!f) return;
    float ox = 0, oy = 0, sx = 0, sy = 0;
    GetOrigin(ox, oy);
    ox += x;
    oy += y;
    const float r = GetRotation();
    GetScale(sx, sy);
    ::SetRotation(r - d->tform_scr_rot);
    ::SetScale(sx * d->tform_scr_zoom, sy * d->tform_scr_zoom);
    d->TransformPoint(ox, oy);
    ox += d->focus_x + d->border_x;
    oy += d->focus_y + d->border_y;
    // Texture coordinates copy the positions, so xy 0,0 16,0 16,16 becomes xyuv 0,0,0,0 16,0,16,0
    // 16,16,16,16. An odd trailing value is dropped.
    const std::size_t n = xy.size() / 2;
    std::vector<float> xyuv(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        xyuv[i * 4] = xyuv[i * 4 + 2] = xy[i * 2];
        xyuv[i * 4 + 1] = xyuv[i * 4 + 3] = xy[i * 2 + 1];
    }
    // The image's own handle is passed, not the layer's.
    d->DrawPolyImage(xyuv, f, image->handle_x, image->handle_y, ox, oy);
    ::SetRotation(r);
    ::SetScale(sx, sy);
}
