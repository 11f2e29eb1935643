/*
 * Keeps the 2D drawing state for each OpenGL context and forwards drawing to the installed
 * TDrawingDriver. That state covers colour, alpha, blend, transform, origin, handle, viewport and
 * virtual resolution. Every entry point first calls SyncGraphics, through S() or Drawing(). It
 * compares the current context's serial and size, and the driver, with what it saw last; on any
 * change it switches the active DrawState and resends all of it. With no context current, setters
 * change the idle state and draws do nothing. Image frames become driver frames lazily, one per
 * context and driver.
 */
#include "platform/draw2d.h"

#include "platform/input.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

#include "platform/default_font.inc"

// Characters 32 to 127 have glyphs, each 8 x 16 pixels, laid side by side in a single atlas row.
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The drawing state of one graphics context.
struct DrawState {
    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    int blend = MASKBLEND;
    int clsRed = 0, clsGreen = 0, clsBlue = 0;
    float lineWidth = 1;
    float rotation = 0;
    // Cosine and sine of the rotation they were last worked out for: most
    // draws are unrotated or share the rotation of the draw before.
    float trigRotation = 0;
    float cosine = 1, sine = 0;
    float scaleX = 1, scaleY = 1;
    // Columns of the 2 x 2 rotate-and-scale matrix sent to the driver: local (x, y) maps to (x*ix
    // + y*iy, x*jx + y*jy), the same sums DrawLine and DrawText apply.
    float ix = 1, iy = 0, jx = 0, jy = 1;
    float originX = 0, originY = 0;
    float handleX = 0, handleY = 0;
    // In virtual units; SendViewport scales it to pixels.
    int vpX = 0, vpY = 0, vpWidth = 0, vpHeight = 0;
    float virtWidth = 0, virtHeight = 0;
    int width = 0, height = 0;  // context size when last made current
    bool shown = false;         // cleared and flipped on first becoming current
};

struct Layer {
    TDrawingDriver* driver = nullptr;
    int defaultFlags = 0;
    // Keyed by context serial. An entry is erased when its context is destroyed.
    std::unordered_map<std::uint64_t, DrawState> states;
    // 0 means no context is current.
    std::uint64_t activeSerial = 0;
    // The driver the active state was last sent to, so that a driver change also resends the
    // state.
    const TDrawingDriver* activeDriver = nullptr;
    DrawState idle;  // in force while no context is current
    // Points at idle or into states. An unordered_map keeps its elements in place when others are
    // inserted, so the pointer stays valid until that entry is erased.
    DrawState* state = &idle;
    bool hooked = false;
};

Layer& L() {
    static Layer layer;
    return layer;
}

DrawState& S() {
    SyncGraphics();
    return *L().state;
}

// The driver to hand a call to once the graphics are in step, or null when
// there is nowhere to draw.
TDrawingDriver* Target() {
    // Does not sync itself; callers sync first, through S() or Drawing().
    const Layer& l = L();
    return l.activeSerial != 0 ? l.driver : nullptr;
}

// True when there is somewhere to draw.
bool Drawing() {
    SyncGraphics();
    return Target() != nullptr;
}

void UpdateMatrix(DrawState& s) {
    // Sine and cosine are recomputed only when the rotation changed.
    if (s.rotation != s.trigRotation) {
        // Degrees to radians. For 90 degrees, cosine is about 0 and sine is 1, so ix = 0, iy =
        // -scaleY, jx = scaleX and jy = 0.
        const double rad = s.rotation * 3.14159265358979323846 / 180.0;
        s.cosine = static_cast<float>(std::cos(rad));
        s.sine = static_cast<float>(std::sin(rad));
        s.trigRotation = s.rotation;
    }
    const float c = s.cosine;
    const float sn = s.sine;
    s.ix = c * s.scaleX;
    s.iy = -sn * s.scaleY;
    s.jx = sn * s.scaleX;
    s.jy = c * s.scaleY;
}

void SendTransform() {
    const DrawState& s = *L().state;
    if (TDrawingDriver* d = Target()) d->SetTransform(s.ix, s.iy, s.jx, s.jy);
}

void SendViewport() {
    const DrawState& s = *L().state;
    // Without a driver or a context the viewport is only stored; SendState sends it later.
    if (!L().driver || L().activeSerial == 0) return;
    // The program's rectangle is in virtual units: scale each edge to pixels.
    const double qx = s.virtWidth > 0 ? s.width / static_cast<double>(s.virtWidth) : 1.0;
    const double qy = s.virtHeight > 0 ? s.height / static_cast<double>(s.virtHeight) : 1.0;
    // Each edge is floored on its own, so viewports sharing an edge in virtual units share it in
    // pixels. A 1280 x 720 context with virtual 640 x 360 and viewport (10, 20, 100, 50) gives
    // pixels 20, 40 to 220, 140, sent as 20, 40, 200, 100.
    const int x0 = static_cast<int>(std::floor(s.vpX * qx));
    const int y0 = static_cast<int>(std::floor(s.vpY * qy));
    const int x1 = static_cast<int>(std::floor((s.vpX + s.vpWidth) * qx));
    const int y1 = static_cast<int>(std::floor((s.vpY + s.vpHeight) * qy));
    L().driver->SetViewport(x0, y0, x1 - x0, y1 - y0);
}

// Sends the whole state of the current graphics to the driver, in the order
// the screen-transform driver expects when graphics are made current.
void SendState(const GLContextInfo& ctx) {
    Layer& l = L();
    DrawState& s = *l.state;
    TDrawingDriver* d = l.driver;
    d->SetGraphics(&ctx);
    d->SetResolution(s.virtWidth, s.virtHeight);
    d->SetBlend(s.blend);
    d->SetColor(s.red, s.green, s.blue);
    d->SetAlpha(s.alpha);
    d->SetClsColor(s.clsRed, s.clsGreen, s.clsBlue);
    d->SetLineWidth(s.lineWidth);
    // The matrix is rebuilt in case the stored state predates its last rotation or scale change.
    UpdateMatrix(s);
    d->SetTransform(s.ix, s.iy, s.jx, s.jy);
    d->SetTransform(s.ix, s.iy, s.jx, s.jy);
    SendViewport();
    // On a context's first activation, Cls and Flip run twice, so both buffers of the
    // double-buffered display start cleared.
    if (!s.shown) {
        s.shown = true;
        for (int i = 0; i < 2; ++i) {
            d->Cls();
            d->Flip(0);
        }
    }
}

// Builds the font image once from kDefaultFontRows. Bit 7 of each row byte is a glyph's leftmost
// pixel, and each set bit becomes an opaque white pixel.
TImage& DefaultFont() {
    // Never destroyed: its textures must not be freed after the contexts have
    // gone at exit.
    static TImage* font = [] {
        auto image = std::make_unique<TImage>(kGlyphWidth * kGlyphCount, kGlyphHeight, 1, 0);
        Pixmap atlas;
        atlas.width = image->width;
        atlas.height = image->height;
        // Zero-filled, so pixels that no set bit touches stay fully transparent.
        atlas.pixels.assign(static_cast<std::size_t>(atlas.Pitch()) * atlas.height, 0);
        for (int g = 0; g < kGlyphCount; ++g) {
            for (int y = 0; y < kGlyphHeight; ++y) {
                for (int x = 0; x < kGlyphWidth; ++x) {
                    if (!((kDefaultFontRows[g][y] >> (7 - x)) & 1)) continue;
                    std::uint8_t* px = atlas.Row(y) + (g * kGlyphWidth + x) * 4;
                    px[0] = px[1] = px[2] = px[3] = 255;
                }
            }
        }
        image->SetPixels(0, std::move(atlas));
        // Released and never deleted.
        return image.release();
    }();
    return *font;
}

// Glyphs with every row zero draw nothing; DrawText still advances past them.
bool GlyphHasPicture(int g) {
    for (int y = 0; y < kGlyphHeight; ++y) {
        if (kDefaultFontRows[g][y] != 0) return true;
    }
    return false;
}

}  // namespace

void SetGraphicsDriver(TDrawingDriver* driver, int default_flags) {
    Layer& l = L();
    l.driver = driver;
    l.defaultFlags = default_flags;
    // The state goes to the new driver at the next call.
    l.activeSerial = 0;
    l.activeDriver = nullptr;
    l.state = &l.idle;
    // The destroy hook is installed only once. It reads the layer through L() when it runs, not
    // through l.
    if (!l.hooked) {
        l.hooked = true;
        OnGLContextDestroyed([](std::uint64_t serial) {
            Layer& layer = L();
            // If the destroyed context is active, the layer drops back to idle and the driver is
            // told it has no graphics. Its state is erased either way, so a later context with
            // that serial starts from defaults.
            if (layer.activeSerial == serial) {
                layer.activeSerial = 0;
                layer.state = &layer.idle;
                if (layer.driver) layer.driver->SetGraphics(nullptr);
            }
            layer.states.erase(serial);
        });
    }
}

TDrawingDriver* GetGraphicsDriver() { return L().driver; }
int DefaultGraphicsFlags() { return L().defaultFlags; }

void SyncGraphics() {
    Layer& l = L();
    const GLContextInfo& ctx = CurrentGLContext();
    // Fast path: same context and same driver. A real context must also still have the same size.
    if (ctx.serial == l.activeSerial && l.driver == l.activeDriver) {
        if (ctx.serial == 0) return;
        DrawState& s = *l.state;
        if (ctx.width == s.width && ctx.height == s.height) return;
    }
    // No context: the driver is detached once, and the idle state takes over.
    if (ctx.serial == 0) {
        if (l.activeSerial != 0 && l.driver) l.driver->SetGraphics(nullptr);
        l.activeSerial = 0;
        l.activeDriver = l.driver;
        l.state = &l.idle;
        return;
    }
    // The first sighting of a serial creates a DrawState with default values.
    auto [it, fresh] = l.states.try_emplace(ctx.serial);
    DrawState& s = it->second;
    if (fresh || s.width != ctx.width || s.height != ctx.height) {
        // A viewport that covered the whole context keeps covering it.
        const bool whole = fresh || (s.vpX == 0 && s.vpY == 0 && s.vpWidth == s.width &&
                                     s.vpHeight == s.height);
        s.width = ctx.width;
        s.height = ctx.height;
        // Every resize resets the virtual resolution to the new pixel size, so an earlier
        // SetVirtualResolution does not survive it.
        s.virtWidth = static_cast<float>(ctx.width);
        s.virtHeight = static_cast<float>(ctx.height);
        if (whole) {
            s.vpX = s.vpY = 0;
            s.vpWidth = ctx.width;
            s.vpHeight = ctx.height;
        }
    }
    l.activeSerial = ctx.serial;
    l.activeDriver = l.driver;
    l.state = &s;
    // Without a driver the state is only selected. SetGraphicsDriver zeroes activeSerial, so the
    // next sync sends it to the new driver.
    if (l.driver) SendState(ctx);
}

int GraphicsWidth() { return S().width; }
int GraphicsHeight() { return S().height; }

void SetColor(int red, int green, int blue) {
    DrawState& s = S();
    s.red = red;
    s.green = green;
    s.blue = blue;
    // The value is stored even with nowhere to draw, and goes out with the rest of the state on
    // the next SendState.
    if (TDrawingDriver* d = Target()) d->SetColor(red, green, blue);
}

void GetColor(int& red, int& green, int& blue) {
    const DrawState& s = S();
    red = s.red;
    green = s.green;
    blue = s.blue;
}

void SetAlpha(float alpha) {
    S().alpha = alpha;
    if (TDrawingDriver* d = Target()) d->SetAlpha(alpha);
}

float GetAlpha() { return S().alpha; }

void SetBlend(int blend) {
    S().blend = blend;
    if (TDrawingDriver* d = Target()) d->SetBlend(blend);
}

int GetBlend() { return S().blend; }

void SetClsColor(int red, int green, int blue) {
    DrawState& s = S();
    s.clsRed = red;
    s.clsGreen = green;
    s.clsBlue = blue;
    if (TDrawingDriver* d = Target()) d->SetClsColor(red, green, blue);
}

void GetClsColor(int& red, int& green, int& blue) {
    const DrawState& s = S();
    red = s.clsRed;
    green = s.clsGreen;
    blue = s.clsBlue;
}

void SetRotation(float degrees) {
    DrawState& s = S();
    s.rotation = degrees;
    UpdateMatrix(s);
    SendTransform();
}

float GetRotation() { return S().rotation; }

void SetScale(float sx, float sy) {
    DrawState& s = S();
    s.scaleX = sx;
    s.scaleY = sy;
    UpdateMatrix(s);
    SendTransform();
}

void GetScale(float& sx, float& sy) {
    const DrawState& s = S();
    sx = s.scaleX;
    sy = s.scaleY;
}

void SetTransform(float degrees, float sx, float sy) {
    DrawState& s = S();
    s.rotation = degrees;
    s.scaleX = sx;
    s.scaleY = sy;
    UpdateMatrix(s);
    SendTransform();
}

void SetOrigin(float x, float y) {
    DrawState& s = S();
    s.originX = x;
    // Origin and handle are never sent to the driver; each draw call adds them to its own
    // coordinates.
    s.originY = y;
}

void GetOrigin(float& x, float& y) {
    const DrawState& s = S();
    x = s.originX;
    y = s.originY;
}

void SetHandle(float x, float y) {
    DrawState& s = S();
    s.handleX = x;
    s.handleY = y;
}

void GetHandle(float& x, float& y) {
    const DrawState& s = S();
    x = s.handleX;
    y = s.handleY;
}

void SetLineWidth(float width) {
    S().lineWidth = width;
    if (TDrawingDriver* d = Target()) d->SetLineWidth(width);
}

float GetLineWidth() { return S().lineWidth; }

void SetViewport(int x, int y, int width, int height) {
    DrawState& s = S();
    s.vpX = x;
    s.vpY = y;
    s.vpWidth = width;
    s.vpHeight = height;
    SendViewport();
}

void GetViewport(int& x, int& y, int& width, int& height) {
    const DrawState& s = S();
    x = s.vpX;
    y = s.vpY;
    width = s.vpWidth;
    height = s.vpHeight;
}

void SetVirtualResolution(float width, float height) {
    DrawState& s = S();
    s.virtWidth = width;
    s.virtHeight = height;
    if (TDrawingDriver* d = Target()) d->SetResolution(width, height);
}

float VirtualResolutionWidth() { return S().virtWidth; }
float VirtualResolutionHeight() { return S().virtHeight; }

float VirtualMouseX() {
    const DrawState& s = S();
    // Scales the pixel mouse position to virtual units: 1280 pixels wide with a virtual width of
    // 640 turns MouseX 300 into 150. Gives 0 while the context size is unknown.
    return s.width > 0 ? MouseX() * s.virtWidth / static_cast<float>(s.width) : 0.0f;
}

float VirtualMouseY() {
    const DrawState& s = S();
    return s.height > 0 ? MouseY() * s.virtHeight / static_cast<float>(s.height) : 0.0f;
}

void Cls() {
    if (Drawing()) L().driver->Cls();
}

void Plot(float x, float y) {
    if (!Drawing()) return;
    // Already synced by Drawing(), so the state is read directly.
    const DrawState& s = *L().state;
    L().driver->Plot(x + s.originX, y + s.originY);
}

void DrawLine(float x0, float y0, float x1, float y1, bool last_pixel) {
    if (!Drawing()) return;
    const DrawState& s = *L().state;
    const float ex = x1 - x0 - s.handleX;
    const float ey = y1 - y0 - s.handleY;
    const float tx = x0 + s.originX;
    const float ty = y0 + s.originY;
    L().driver->DrawLine(-s.handleX, -s.handleY, ex, ey, tx, ty);
    // The end point goes through the same matrix and offset the driver applies to the line, so the
    // extra pixel lands on the line's drawn end.
    if (last_pixel) L().driver->Plot(ex * s.ix + ey * s.iy + tx, ex * s.jx + ey * s.jy + ty);
}

void DrawRect(float x, float y, float width, float height) {
    // Zero or negative sizes draw nothing.
    if (!Drawing() || width <= 0 || height <= 0) return;
    const DrawState& s = *L().state;
    L().driver->DrawRect(-s.handleX, -s.handleY, width - s.handleX, height - s.handleY,
                         x + s.originX, y + s.originY);
}

void DrawOval(float x, float y, float width, float height) {
    if (!Drawing() || width <= 0 || height <= 0) return;
    const DrawState& s = *L().state;
    L().driver->DrawOval(-s.handleX, -s.handleY, width - s.handleX, height - s.handleY,
                         x + s.originX, y + s.originY);
}

void DrawPoly(std::span<const float> xy) {
    // Fewer than three points (six floats) draw nothing.
    if (!Drawing() || xy.size() < 6) return;
    const DrawState& s = *L().state;
    // An odd count goes on whole: the driver refuses it.
    L().driver->DrawPoly(xy, -s.handleX, -s.handleY, s.originX, s.originY);
}

void DrawText(std::string_view text, float x, float y) {
    if (!Drawing()) return;
    const DrawState& s = *L().state;
    // Text is not drawn at a zero or mirrored scale.
    if (s.scaleX <= 0 || s.scaleY <= 0) return;
    TImageFrame* atlas = DefaultFont().Frame(0);
    if (!atlas) return;
    const float tx = x + s.originX;
    const float ty = y + s.originY;
    float advance = 0;
    for (const char ch : text) {
        // Going through unsigned char maps bytes above 127 to g >= 96, which are skipped like
        // control characters.
        const int g = static_cast<unsigned char>(ch) - kFirstGlyph;
        if (g >= 0 && g < kGlyphCount && GlyphHasPicture(g)) {
            const float lx = advance - s.handleX;
            const float ly = -s.handleY;
            // The glyph's local top-left, (advance - handleX, -handleY), is turned by the matrix
            // and placed at the text position. Its cell in the atlas starts at g * 8.
            atlas->Draw(0, 0, kGlyphWidth, kGlyphHeight, lx * s.ix + ly * s.iy + tx,
                        lx * s.jx + ly * s.jy + ty, static_cast<float>(g * kGlyphWidth), 0,
                        kGlyphWidth, kGlyphHeight);
        }
        // Advances for every character, drawn or not, so unknown characters leave an 8-pixel gap.
        advance += kGlyphWidth;
    }
}

void DrawImage(ImageRef image, float x, float y, int frame) {
    if (!image || !Drawing()) return;
    const DrawState& s = *L().state;
    // An image is not drawn at a zero or mirrored scale.
    if (s.scaleX <= 0 || s.scaleY <= 0) return;
    TImageFrame* f = image->Frame(frame);
    if (!f) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    // Uses the image's own handle, not the state's: the local rectangle runs from -handle to size
    // - handle.
    f->Draw(-image->handle_x, -image->handle_y, w - image->handle_x, h - image->handle_y,
            x + s.originX, y + s.originY, 0, 0, w, h);
}

void DrawPixmap(const Pixmap& pixmap, int x, int y) {
    if (pixmap.Empty() || !Drawing()) return;
    L().driver->DrawPixmap(pixmap, x, y);
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || !Drawing()) return Pixmap{};
    return L().driver->GrabPixmap(x, y, width, height);
}

void GrabImage(ImageRef image, int x, int y, int frame) {
    if (!image || frame < 0 || frame >= image->FrameCount() || !Drawing()) return;
    const Pixmap grabbed = L().driver->GrabPixmap(x, y, image->width, image->height);
    // A grab returning a size other than the image's leaves the frame unchanged.
    if (grabbed.width != image->width || grabbed.height != image->height) return;
    int r = 0, g = 0, b = 0;
    GetMaskColor(r, g, b);
    // Masked images go through MaskPixmap with the current mask colour; others go through ToRGBA.
    image->SetPixels(frame, (image->flags & MASKEDIMAGE) ? MaskPixmap(grabbed, r, g, b)
                                                          : ToRGBA(grabbed));
}

void Flip(int sync) {
    if (Drawing()) L().driver->Flip(sync);
}

// Returns this frame's driver frame for the current context and driver, and creates it from the
// pixels on first use. Entries that are null or no longer alive are pruned during the search.
// Returns null for an out-of-range frame, empty pixels, no context or driver, or a failed
// creation. It reads activeSerial without syncing, so it relies on the caller having synced.
TImageFrame* TImage::Frame(int frame) {
    if (frame < 0 || frame >= FrameCount()) return nullptr;
    FrameData& data = frames_[frame];
    if (data.pixels.Empty()) return nullptr;
    Layer& l = L();
    if (!l.driver || l.activeSerial == 0) return nullptr;
    for (auto it = data.drawables.begin(); it != data.drawables.end();) {
        if (!it->frame || !it->frame->Alive()) {
            it = data.drawables.erase(it);
            continue;
        }
        if (it->serial == l.activeSerial && it->driver == l.driver) return it->frame.get();
        ++it;
    }
    auto made = l.driver->CreateFrameFromPixmap(data.pixels, flags);
    if (!made) return nullptr;
    data.drawables.push_back({l.activeSerial, l.driver, std::move(made)});
    return data.drawables.back().frame.get();
}
