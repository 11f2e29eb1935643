#include "platform/gl_drawing_driver.h"

#include "platform/gl_graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Which context a texture lives in, and whether that context still exists.
struct GLContextLife {
    std::uint64_t serial = 0;
    bool alive = true;
    // Textures dropped while another context was current; deleted when this
    // one is current again.
    std::vector<GLuint> doomed;
};

namespace {
// Edges that fall exactly on pixel centres are pulled back by this much, so a
// shape covers the pixels whose centres lie in [start, end) whatever the
// rasteriser's tie rule: a 10-pixel line covers exactly 10 rows.
constexpr float kTie = 1.0f / 64.0f;

constexpr float kPi = 3.14159265358979323846f;
}  // namespace

TGLImageFrame::TGLImageFrame(TGLDrawingDriver& driver, const Pixmap& rgba, int flags)
    : driver_(driver), life_(driver.Life()) {
    uscale = 1.0f / static_cast<float>(rgba.width);
    vscale = 1.0f / static_cast<float>(rgba.height);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    texture_ = tex;
    glBindTexture(GL_TEXTURE_2D, tex);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = filtered ? GL_LINEAR : GL_NEAREST;
    if (mipmapped) minFilter = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width, rgba.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.pixels.data());
    // The pending batch binds its own texture when it is sent.
}

TGLImageFrame::~TGLImageFrame() {
    if (!life_->alive) return;
    if (driver_.batchTexture_ == texture_ && driver_.serial_ == life_->serial) driver_.Flush();
    if (CurrentGLContext().serial == life_->serial) {
        GLuint tex = texture_;
        glDeleteTextures(1, &tex);
    } else {
        life_->doomed.push_back(texture_);
    }
}

bool TGLImageFrame::Alive() const { return life_->alive; }

void TGLImageFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x,
                         float src_y, float src_w, float src_h) {
    if (!life_->alive || life_->serial != driver_.serial_) return;
    TGLDrawingDriver& d = driver_;
    d.UseTexture(texture_);
    const float xy[8] = {
        x0 * d.ix_ + y0 * d.iy_ + tx, x0 * d.jx_ + y0 * d.jy_ + ty,
        x1 * d.ix_ + y0 * d.iy_ + tx, x1 * d.jx_ + y0 * d.jy_ + ty,
        x1 * d.ix_ + y1 * d.iy_ + tx, x1 * d.jx_ + y1 * d.jy_ + ty,
        x0 * d.ix_ + y1 * d.iy_ + tx, x0 * d.jx_ + y1 * d.jy_ + ty,
    };
    const float u0 = src_x * uscale, v0 = src_y * vscale;
    const float u1 = (src_x + src_w) * uscale, v1 = (src_y + src_h) * vscale;
    const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    d.Quad(xy, uv);
}

void TGLImageFrame::DrawPolygon(std::span<const float> xyuv, float hx, float hy, float ox,
                                float oy, float ix, float iy, float jx, float jy) {
    if (!life_->alive || life_->serial != driver_.serial_) return;
    if (xyuv.size() < 12 || xyuv.size() % 4 != 0) return;
    driver_.UseTexture(texture_);
    const std::size_t n = xyuv.size() / 4;
    std::vector<float> xy(n * 2), uv(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = xyuv[i * 4] - hx, dy = xyuv[i * 4 + 1] - hy;
        xy[i * 2] = dx * ix + dy * iy + ox;
        xy[i * 2 + 1] = dx * jx + dy * jy + oy;
        uv[i * 2] = xyuv[i * 4 + 2] * uscale;
        uv[i * 2 + 1] = xyuv[i * 4 + 3] * vscale;
    }
    driver_.Fan(xy, uv.data());
}

TGLDrawingDriver::TGLDrawingDriver() {
    batch_.reserve(6 * 4096);
    OnGLContextDestroyed([this](std::uint64_t serial) { ContextDestroyed(serial); });
}

TGLDrawingDriver::~TGLDrawingDriver() = default;

std::shared_ptr<GLContextLife> TGLDrawingDriver::Life() {
    for (auto& [serial, life] : lives_) {
        if (serial == serial_) return life;
    }
    auto life = std::make_shared<GLContextLife>();
    life->serial = serial_;
    lives_.emplace_back(serial_, life);
    return life;
}

void TGLDrawingDriver::ContextDestroyed(std::uint64_t serial) {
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

std::vector<TGraphicsMode> TGLDrawingDriver::GraphicsModes() {
    return GLGraphicsDriver()->GraphicsModes();
}

std::optional<TGraphics> TGLDrawingDriver::AttachGraphics(std::intptr_t widget, int flags) {
    return GLGraphicsDriver()->AttachGraphics(widget, flags);
}

std::optional<TGraphics> TGLDrawingDriver::CreateGraphics(int width, int height, int depth,
                                                          int hertz, int flags) {
    return GLGraphicsDriver()->CreateGraphics(width, height, depth, hertz, flags);
}

void TGLDrawingDriver::SetGraphics(const TGraphics* graphics) {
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
    blend_ = -1;
    auto life = Life();
    if (!life->doomed.empty()) {
        glDeleteTextures(static_cast<GLsizei>(life->doomed.size()), life->doomed.data());
        life->doomed.clear();
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void TGLDrawingDriver::Flush() {
    if (batch_.empty()) return;
    if (serial_ == 0) {
        batch_.clear();
        return;
    }
    if (batchTexture_ != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexPointer(2, GL_FLOAT, stride, &batch_[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &batch_[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &batch_[0].r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++drawCalls_;
    batch_.clear();
}

void TGLDrawingDriver::UseTexture(unsigned texture) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

void TGLDrawingDriver::Emit(float x, float y, float u, float v) {
    batch_.push_back({x, y, u, v, rgba_[0], rgba_[1], rgba_[2], rgba_[3]});
}

void TGLDrawingDriver::Quad(const float* xy, const float* uv) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int k : kOrder) Emit(xy[k * 2], xy[k * 2 + 1], uv[k * 2], uv[k * 2 + 1]);
}

void TGLDrawingDriver::Fan(std::span<const float> xy, const float* uv) {
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        for (std::size_t k : {std::size_t{0}, i, i + 1}) {
            Emit(xy[k * 2], xy[k * 2 + 1], uv ? uv[k * 2] : 0.0f, uv ? uv[k * 2 + 1] : 0.0f);
        }
    }
}

void TGLDrawingDriver::ColourBytes() {
    rgba_[0] = static_cast<std::uint8_t>(std::clamp(red_, 0, 255));
    rgba_[1] = static_cast<std::uint8_t>(std::clamp(green_, 0, 255));
    rgba_[2] = static_cast<std::uint8_t>(std::clamp(blue_, 0, 255));
    // Alpha is applied in 1/255 steps, truncated: 0.95 blends at 242/255.
    rgba_[3] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(255.0f * alpha_), 0, 255));
}

void TGLDrawingDriver::Flip(int sync) {
    Flush();
    const GLContextInfo& ctx = CurrentGLContext();
    if (ctx.serial == serial_ && ctx.swap) ctx.swap(sync != 0);
}

std::unique_ptr<TImageFrame> TGLDrawingDriver::CreateFrameFromPixmap(const Pixmap& rgba,
                                                                     int flags) {
    if (serial_ == 0 || rgba.Empty()) return nullptr;
    return std::make_unique<TGLImageFrame>(*this, rgba, flags);
}

void TGLDrawingDriver::SetBlend(int blend) {
    if (blend == blend_ || serial_ == 0) return;
    Flush();
    blend_ = blend;
    switch (blend) {
        case 1:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            break;
        case 2:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            break;
        case 3:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_ALPHA_TEST);
            break;
        case 4:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDisable(GL_ALPHA_TEST);
            break;
        case 5:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            glDisable(GL_ALPHA_TEST);
            break;
        default:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            break;
    }
}

void TGLDrawingDriver::BlendModulate2X() {
    if (serial_ == 0) return;
    Flush();
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glDisable(GL_ALPHA_TEST);
}

void TGLDrawingDriver::SetAlpha(float alpha) {
    alpha_ = alpha;
    ColourBytes();
}

void TGLDrawingDriver::SetColor(int red, int green, int blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
    ColourBytes();
}

void TGLDrawingDriver::SetClsColor(int red, int green, int blue) {
    clsRed_ = red;
    clsGreen_ = green;
    clsBlue_ = blue;
}

void TGLDrawingDriver::SetViewport(int x, int y, int width, int height) {
    if (serial_ == 0) return;
    Flush();
    glScissor(x, height_ - y - height, std::max(width, 0), std::max(height, 0));
}

void TGLDrawingDriver::SetTransform(float ix, float iy, float jx, float jy) {
    ix_ = ix;
    iy_ = iy;
    jx_ = jx;
    jy_ = jy;
}

void TGLDrawingDriver::SetLineWidth(float width) { lineWidth_ = width; }

void TGLDrawingDriver::SetResolution(float width, float height) {
    resWidth_ = width;
    resHeight_ = height;
    if (serial_ == 0) return;
    Flush();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TGLDrawingDriver::Cls() {
    if (serial_ == 0) return;
    Flush();
    glClearColor(clsRed_ / 255.0f, clsGreen_ / 255.0f, clsBlue_ / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void TGLDrawingDriver::Plot(float x, float y) {
    if (serial_ == 0) return;
    UseTexture(0);
    // One pixel, whatever the line width; units per pixel from the resolution.
    const float px = width_ > 0 ? resWidth_ / width_ : 1.0f;
    const float py = height_ > 0 ? resHeight_ / height_ : 1.0f;
    const float x0 = x - kTie * px, y0 = y - kTie * py;
    const float xy[8] = {x0, y0, x0 + px, y0, x0 + px, y0 + py, x0, y0 + py};
    const float uv[8] = {};
    Quad(xy, uv);
}

void TGLDrawingDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    const float px = width_ > 0 ? resWidth_ / width_ : 1.0f;
    const float py = height_ > 0 ? resHeight_ / height_ : 1.0f;
    // Both ends onto pixel centres.
    const float shiftX = (0.5f - kTie) * px, shiftY = (0.5f - kTie) * py;
    const float ax = x0 * ix_ + y0 * iy_ + tx + shiftX, ay = x0 * jx_ + y0 * jy_ + ty + shiftY;
    const float bx = x1 * ix_ + y1 * iy_ + tx + shiftX, by = x1 * jx_ + y1 * jy_ + ty + shiftY;
    const float dx = (bx - ax) / px, dy = (by - ay) / py;  // in pixels
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    UseTexture(0);
    // The width is in screen pixels, whatever the scale and the resolution.
    const float half = 0.5f * lineWidth_;
    const float nx = -dy / length * half * px, ny = dx / length * half * py;
    const float xy[8] = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny};
    const float uv[8] = {};
    Quad(xy, uv);
}

void TGLDrawingDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    UseTexture(0);
    const float xy[8] = {
        x0 * ix_ + y0 * iy_ + tx, x0 * jx_ + y0 * jy_ + ty,
        x1 * ix_ + y0 * iy_ + tx, x1 * jx_ + y0 * jy_ + ty,
        x1 * ix_ + y1 * iy_ + tx, x1 * jx_ + y1 * jy_ + ty,
        x0 * ix_ + y1 * iy_ + tx, x0 * jx_ + y1 * jy_ + ty,
    };
    const float uv[8] = {};
    Quad(xy, uv);
}

void TGLDrawingDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    if (serial_ == 0) return;
    UseTexture(0);
    const float w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    // The largest multiple of 4 not above max(12, Int(w/2 + h/2)).
    const int n = std::max(12, static_cast<int>(w / 2 + h / 2)) / 4 * 4;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    std::vector<float> xy(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float lx = cx + rx * std::cos(a), ly = cy + ry * std::sin(a);
        xy[i * 2] = lx * ix_ + ly * iy_ + tx;
        xy[i * 2 + 1] = lx * jx_ + ly * jy_ + ty;
    }
    Fan(xy, nullptr);
}

void TGLDrawingDriver::DrawPoly(std::span<const float> xy, float hx, float hy, float ox,
                                float oy) {
    if (serial_ == 0 || xy.size() < 6 || xy.size() % 2 != 0) return;
    UseTexture(0);
    std::vector<float> placed(xy.size());
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        const float x = xy[i] + hx, y = xy[i + 1] + hy;
        placed[i] = x * ix_ + y * iy_ + ox;
        placed[i + 1] = x * jx_ + y * jy_ + oy;
    }
    Fan(placed, nullptr);
}

void TGLDrawingDriver::DrawPixmap(const Pixmap& pixmap, int x, int y) {
    if (serial_ == 0 || pixmap.Empty()) return;
    Flush();
    glDisable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run top to bottom in the pixmap and bottom to top in OpenGL.
    glWindowPos2i(x, height_ - y);
    glPixelZoom(1.0f, -1.0f);
    glDrawPixels(pixmap.width, pixmap.height,
                 pixmap.format == PixelFormat::RGBA8 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 pixmap.pixels.data());
    glPixelZoom(1.0f, 1.0f);
}

Pixmap TGLDrawingDriver::GrabPixmap(int x, int y, int width, int height) {
    Pixmap out;
    out.width = width;
    out.height = height;
    out.format = PixelFormat::RGB8;
    out.pixels.assign(static_cast<std::size_t>(out.Pitch()) * std::max(height, 0), 0);
    if (serial_ == 0 || width <= 0 || height <= 0) return out;
    Flush();
    // Only the part inside the buffer is read; the rest stays black.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1) return out;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, height_ - y1, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int r = 0; r < h; ++r) {
        // OpenGL's first row is the lowest.
        const std::uint8_t* src = rows.data() + static_cast<std::size_t>(h - 1 - r) * w * 3;
        std::memcpy(out.Row(y0 - y + r) + (x0 - x) * 3, src, static_cast<std::size_t>(w) * 3);
    }
    return out;
}

TGLDrawingDriver* GLDrawingDriver() {
    // Never destroyed: images that outlive static destruction still refer to it.
    static TGLDrawingDriver* driver = new TGLDrawingDriver;
    return driver;
}

TGLGraphicsDriver* GLGraphicsDriver() {
    static TGLGraphicsDriver* driver = new TGLGraphicsDriver;
    return driver;
}
