/*
 * Gathers textured and flat-coloured triangles into one vertex list for each run of a single
 * texture, and hands that list to Submit whenever the texture changes or Flush is called.
 * Positions are transformed on the CPU by the driver's 2x2 matrix and a translation; colour and
 * alpha are baked into every vertex. An image frame either takes a place in a shared atlas page or
 * owns a texture, and in both cases it belongs to one GL context through a ContextLife shared with
 * every frame of that context. A destroyed context marks its life dead, so its frames stop drawing
 * and freeing. Textures dropped while another context is current are queued and deleted by the
 * next SetGraphics to their own context.
 */
#include "platform/batch_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/gl_context.h"
#include "platform/texture_atlas.h"

// Which context a texture lives in, and whether that context still exists.
struct ContextLife {
    // The context's serial, matched against the driver's current serial_.
    std::uint64_t serial = 0;
    // Set false once the context is destroyed; from then on its frames neither draw nor delete.
    bool alive = true;
    // Textures dropped while another context was current; deleted when this
    // one is current again.
    std::vector<unsigned> doomed;
    // The context's texture of each page of the atlas layout; 0 until a frame
    // of that page is first drawn here.
    std::vector<unsigned> pages;
};

namespace {
// Edges that fall exactly on pixel centres are pulled back by this much, so a
// shape covers the pixels whose centres lie in [start, end) whatever the
// rasteriser's tie rule: a 10-pixel line covers exactly 10 rows.
constexpr float kTie = 1.0f / 64.0f;

constexpr float kPi = 3.14159265358979323846f;

// Pixels of gutter around each frame's area; u0_ and v0_ skip over them.
constexpr int kBorder = AtlasSlot::kBorder;
}  // namespace

TBatchImageFrame::TBatchImageFrame(TBatchDrawingDriver& driver, std::shared_ptr<ContextLife> life)
    : driver_(driver), life_(std::move(life)) {}

TBatchImageFrame::~TBatchImageFrame() {
    // A place in a page belongs to the image's pixels, not to the frame.
    if (!life_->alive || inAtlas_) return;
    // Before the texture is deleted, a pending batch that still uses it in this context is drawn.
    if (driver_.batchTexture_ == texture_ && driver_.serial_ == life_->serial) driver_.Flush();
    // A texture can only be deleted while its own context is current; otherwise it waits in doomed
    // for SetGraphics.
    if (CurrentGLContext().serial == life_->serial) {
        const unsigned texture = texture_;
        driver_.DeleteTextures({&texture, 1});
    } else {
        life_->doomed.push_back(texture_);
    }
}

bool TBatchImageFrame::Alive() const {
    return life_->alive;
}

void TBatchImageFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x,
                            float src_y, float src_w, float src_h) {
    TBatchDrawingDriver& d = driver_;
    // A frame made in another context, or one whose context is gone, draws nothing.
    if (!life_->alive || life_->serial != d.serial_) return;
    d.UseTexture(texture_);
    // Corners (x0,y0), (x1,y0), (x1,y1), (x0,y1), each through the matrix [ix iy; jx jy] and then
    // moved by (tx,ty).
    const float xy[8] = {
        x0 * d.ix_ + y0 * d.iy_ + tx, x0 * d.jx_ + y0 * d.jy_ + ty, x1 * d.ix_ + y0 * d.iy_ + tx,
        x1 * d.jx_ + y0 * d.jy_ + ty, x1 * d.ix_ + y1 * d.iy_ + tx, x1 * d.jx_ + y1 * d.jy_ + ty,
        x0 * d.ix_ + y1 * d.iy_ + tx, x0 * d.jx_ + y1 * d.jy_ + ty,
    };
    // The source rectangle in frame pixels maps to texture space; a 32-pixel-wide own texture has
    // uscale_ 1/32, so src_x 8 and src_w 16 give u from 0.25 to 0.75.
    const float u0 = u0_ + src_x * uscale_, v0 = v0_ + src_y * vscale_;
    const float u1 = u0_ + (src_x + src_w) * uscale_, v1 = v0_ + (src_y + src_h) * vscale_;
    const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    d.Quad(xy, uv);
}

void TBatchImageFrame::DrawPolygon(std::span<const float> xyuv, float hx, float hy, float ox,
                                   float oy, float ix, float iy, float jx, float jy) {
    TBatchDrawingDriver& d = driver_;
    if (!life_->alive || life_->serial != d.serial_) return;
    // At least three vertices, each given as four floats: x, y, u, v.
    if (xyuv.size() < 12 || xyuv.size() % 4 != 0) return;
    d.UseTexture(texture_);
    const std::size_t n = xyuv.size() / 4;
    // scratch_ holds the positions in its first half and the texture coordinates in its second;
    // DrawOval and DrawPoly reuse the same buffer.
    d.scratch_.resize(n * 4);
    float* xy = d.scratch_.data();
    float* uv = xy + n * 2;
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (std::size_t i = 0; i < n; ++i) {
        // Each vertex is taken relative to the handle (hx,hy), transformed, and then placed at
        // (ox,oy).
        const float dx = xyuv[i * 4] - hx, dy = xyuv[i * 4 + 1] - hy;
        xy[i * 2] = dx * ix + dy * iy + ox;
        xy[i * 2 + 1] = dx * jx + dy * jy + oy;
        // Beyond the frame lie its neighbours in the page.
        uv[i * 2] = u0_ + std::clamp(xyuv[i * 4 + 2], 0.0f, w) * uscale_;
        uv[i * 2 + 1] = v0_ + std::clamp(xyuv[i * 4 + 3], 0.0f, h) * vscale_;
    }
    d.Fan({xy, n * 2}, uv);
}

// Room for 8192 quads of six vertices each before the batch has to grow.
TBatchDrawingDriver::TBatchDrawingDriver() {
    batch_.reserve(6 * 8192);
    OnGLContextDestroyed([this](std::uint64_t serial) { ContextDestroyed(serial); });
}

TBatchDrawingDriver::~TBatchDrawingDriver() = default;

// Linear search for the current serial; the first request from a new context creates its entry.
std::shared_ptr<ContextLife> TBatchDrawingDriver::Life() {
    for (auto& [serial, life] : lives_) {
        if (serial == serial_) return life;
    }
    auto life = std::make_shared<ContextLife>();
    life->serial = serial_;
    lives_.emplace_back(serial_, life);
    return life;
}

// The lives_ entry is erased, but frames still hold the shared ContextLife, which now reads dead.
void TBatchDrawingDriver::ContextDestroyed(std::uint64_t serial) {
    if (serial == serial_) {
        // The context is still current: its pending work is simply dropped.
        batch_.clear();
        serial_ = 0;
    }
    for (auto it = lives_.begin(); it != lives_.end(); ++it) {
        if (it->first != serial) continue;
        it->second->alive = false;  // its textures go with the context
        lives_.erase(it);
        break;
    }
}

// A null graphics object, or one with serial 0, leaves the driver without a context, and every
// drawing call returns early.
void TBatchDrawingDriver::SetGraphics(const TGraphics* graphics) {
    // A batch still pending belongs to the context that was current before;
    // that context is no longer current, so it cannot be drawn any more.
    batch_.clear();
    if (!graphics || graphics->serial == 0) {
        serial_ = 0;
        return;
    }
    serial_ = graphics->serial;
    width_ = graphics->width;
    height_ = graphics->height;
    // Now that this context is current, the textures queued for deletion in it can be deleted.
    auto life = Life();
    if (!life->doomed.empty()) {
        DeleteTextures(life->doomed);
        life->doomed.clear();
    }
}

// A page's texture is created in each context on first use, with that page's filtering and no
// initial pixels; frames fill their own places in it.
unsigned TBatchDrawingDriver::AtlasPageTexture(int page) {
    auto life = Life();
    if (static_cast<int>(life->pages.size()) <= page) life->pages.resize(page + 1, 0);
    unsigned& texture = life->pages[page];
    if (texture == 0) {
        const int size = AtlasLayout::kPageSize;
        texture = NewTexture(size, size, TheAtlasLayout().PageFiltering(page), nullptr);
    }
    return texture;
}

std::unique_ptr<TImageFrame> TBatchDrawingDriver::CreateFrameFromPixmap(const Pixmap& rgba,
                                                                        int flags) {
    // No frame without a current context or without pixels.
    if (serial_ == 0 || rgba.Empty()) return nullptr;
    std::unique_ptr<TBatchImageFrame> frame(new TBatchImageFrame(*this, Life()));
    frame->width_ = rgba.width;
    frame->height_ = rgba.height;
    AtlasLayout& layout = TheAtlasLayout();
    const AtlasSlot* slot = layout.Find(rgba);
    // The atlas is used only when the layout has a place for these pixels, the image is not
    // mipmapped, and the requested filtering matches the page's.
    if (slot && !(flags & MIPMAPPEDIMAGE) &&
        layout.PageFiltering(slot->page) == (flags & FILTEREDIMAGE)) {
        const unsigned page = AtlasPageTexture(slot->page);
        // The batch may still draw the old pixels of a place filled again.
        if (slot->filled && batchTexture_ == page) Flush();
        // Writes the pixels with their gutter at the place's rectangle, and records the place as
        // filled so the next fill of it flushes first.
        FillTexture(page, slot->rect.x, slot->rect.y, layout.WithGutter(rgba));
        layout.MarkFilled(rgba);
        frame->inAtlas_ = true;
        frame->texture_ = page;
        // Coordinates are fractions of the page: u0_ = (rect.x + kBorder) / kPageSize, which skips
        // the gutter.
        const float unit = 1.0f / static_cast<float>(AtlasLayout::kPageSize);
        frame->uscale_ = frame->vscale_ = unit;
        frame->u0_ = static_cast<float>(slot->rect.x + kBorder) * unit;
        frame->v0_ = static_cast<float>(slot->rect.y + kBorder) * unit;
    } else if (layout.Joined(rgba)) {
        // Clamping would repeat the frame's own edge where its neighbour's
        // pixels belong: the texture holds the gutter too.
        const Pixmap gutter = layout.WithGutter(rgba);
        // The gutter is part of the texture, so u0_ and v0_ start one border in from its edge.
        frame->texture_ = NewTexture(gutter.width, gutter.height, flags, &gutter);
        frame->uscale_ = 1.0f / static_cast<float>(gutter.width);
        frame->vscale_ = 1.0f / static_cast<float>(gutter.height);
        frame->u0_ = static_cast<float>(kBorder) * frame->uscale_;
        frame->v0_ = static_cast<float>(kBorder) * frame->vscale_;
    } else {
        // A texture of its own, with u and v running from 0 to 1 across the whole image.
        frame->texture_ = NewTexture(rgba.width, rgba.height, flags, &rgba);
        frame->uscale_ = 1.0f / static_cast<float>(rgba.width);
        frame->vscale_ = 1.0f / static_cast<float>(rgba.height);
    }
    return frame;
}

// Without a context the batch is dropped; each batch actually submitted counts one draw call.
void TBatchDrawingDriver::Flush() {
    if (batch_.empty()) return;
    if (serial_ == 0) {
        batch_.clear();
        return;
    }
    Submit(batch_, batchTexture_);
    ++drawCalls_;
    batch_.clear();
}

// Texture 0 is used for flat-coloured shapes; each change of texture ends the current batch.
void TBatchDrawingDriver::UseTexture(unsigned texture) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

void TBatchDrawingDriver::Emit(float x, float y, float u, float v) {
    batch_.push_back({x, y, u, v, rgba_[0], rgba_[1], rgba_[2], rgba_[3]});
}

// Two triangles, 0-1-2 and 0-2-3, from corners given in order around the quad.
void TBatchDrawingDriver::Quad(const float* xy, const float* uv) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int k : kOrder) Emit(xy[k * 2], xy[k * 2 + 1], uv[k * 2], uv[k * 2 + 1]);
}

// A fan around vertex 0: n points give n − 2 triangles of three vertices each, so 12 points emit
// 30 vertices; without uv every vertex gets (0,0).
void TBatchDrawingDriver::Fan(std::span<const float> xy, const float* uv) {
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        for (std::size_t k : {std::size_t{0}, i, i + 1}) {
            Emit(xy[k * 2], xy[k * 2 + 1], uv ? uv[k * 2] : 0.0f, uv ? uv[k * 2 + 1] : 0.0f);
        }
    }
}

// Colour components are clamped to bytes, so a red of 300 becomes 255.
void TBatchDrawingDriver::ColourBytes() {
    rgba_[0] = static_cast<std::uint8_t>(std::clamp(red_, 0, 255));
    rgba_[1] = static_cast<std::uint8_t>(std::clamp(green_, 0, 255));
    rgba_[2] = static_cast<std::uint8_t>(std::clamp(blue_, 0, 255));
    // Alpha is applied in 1/255 steps, truncated: 0.95 blends at 242/255.
    rgba_[3] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(255.0f * alpha_), 0, 255));
}

void TBatchDrawingDriver::SetAlpha(float alpha) {
    alpha_ = alpha;
    ColourBytes();
}

void TBatchDrawingDriver::SetColor(int red, int green, int blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
    ColourBytes();
}

// Used by frames, lines, rectangles, ovals and polygons; Plot ignores it and takes its point as
// already placed.
void TBatchDrawingDriver::SetTransform(float ix, float iy, float jx, float jy) {
    ix_ = ix;
    iy_ = iy;
    jx_ = jx;
    jy_ = jy;
}

void TBatchDrawingDriver::SetLineWidth(float width) {
    lineWidth_ = width;
}

void TBatchDrawingDriver::SetResolution(float width, float height) {
    resWidth_ = width;
    resHeight_ = height;
}

void TBatchDrawingDriver::Plot(float x, float y) {
    if (serial_ == 0) return;
    UseTexture(0);
    // One pixel, whatever the line width; units per pixel from the resolution.
    const float px = width_ > 0 ? resWidth_ / width_ : 1.0f;
    const float py = height_ > 0 ? resHeight_ / height_ : 1.0f;
    // The one-pixel square is pulled back by kTie so that it covers only the pixel whose centre
    // lies in it.
    const float x0 = x - kTie * px, y0 = y - kTie * py;
    const float xy[8] = {x0, y0, x0 + px, y0, x0 + px, y0 + py, x0, y0 + py};
    const float uv[8] = {};
    Quad(xy, uv);
}

void TBatchDrawingDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    const float px = width_ > 0 ? resWidth_ / width_ : 1.0f;
    const float py = height_ > 0 ? resHeight_ / height_ : 1.0f;
    // Both ends onto pixel centres.
    const float shiftX = (0.5f - kTie) * px, shiftY = (0.5f - kTie) * py;
    const float ax = x0 * ix_ + y0 * iy_ + tx + shiftX, ay = x0 * jx_ + y0 * jy_ + ty + shiftY;
    const float bx = x1 * ix_ + y1 * iy_ + tx + shiftX, by = x1 * jx_ + y1 * jy_ + ty + shiftY;
    const float dx = (bx - ax) / px, dy = (by - ay) / py;  // in pixels
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line whose ends coincide draws nothing.
    if (length <= 0) return;
    UseTexture(0);
    // The width is in screen pixels, whatever the scale and the resolution.
    const float half = 0.5f * lineWidth_;
    // The unit normal, scaled by half the width in pixels and then back into units: a horizontal
    // line of width 2 reaches one pixel above it and one below.
    const float nx = -dy / length * half * px, ny = dx / length * half * py;
    const float xy[8] = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny};
    const float uv[8] = {};
    Quad(xy, uv);
}

void TBatchDrawingDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    UseTexture(0);
    const float xy[8] = {
        x0 * ix_ + y0 * iy_ + tx, x0 * jx_ + y0 * jy_ + ty, x1 * ix_ + y0 * iy_ + tx,
        x1 * jx_ + y0 * jy_ + ty, x1 * ix_ + y1 * iy_ + tx, x1 * jx_ + y1 * jy_ + ty,
        x0 * ix_ + y1 * iy_ + tx, x0 * jx_ + y1 * jy_ + ty,
    };
    const float uv[8] = {};
    Quad(xy, uv);
}

void TBatchDrawingDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    UseTexture(0);
    const float w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    // The largest multiple of 4 not above max(12, Int(w/2 + h/2)).
    const int n = std::max(12, static_cast<int>(w / 2 + h / 2)) / 4 * 4;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The radii keep their sign, so corners given in reverse just trace the oval the other way.
    const float rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    scratch_.resize(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float lx = cx + rx * std::cos(a), ly = cy + ry * std::sin(a);
        scratch_[i * 2] = lx * ix_ + ly * iy_ + tx;
        scratch_[i * 2 + 1] = lx * jx_ + ly * jy_ + ty;
    }
    Fan(scratch_, nullptr);
}

void TBatchDrawingDriver::DrawPoly(std::span<const float> xy, float hx, float hy, float ox,
                                   float oy) {
    // At least three points, given as x,y pairs.
    if (serial_ == 0 || xy.size() < 6 || xy.size() % 2 != 0) return;
    UseTexture(0);
    scratch_.resize(xy.size());
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        // Each point is moved by (hx,hy) before it is transformed, then placed at (ox,oy).
        const float x = xy[i] + hx, y = xy[i + 1] + hy;
        scratch_[i] = x * ix_ + y * iy_ + ox;
        scratch_[i + 1] = x * jx_ + y * jy_ + oy;
    }
    Fan(scratch_, nullptr);
}
