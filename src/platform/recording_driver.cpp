/*
 * A test drawing driver that stores each call it receives in calls as an op name and a list of
 * float arguments, and keeps the last state set (blend, alpha, colours, viewport, transform, line
 * width, resolution) in public fields. Shape draws append the transform in force (ix, iy, jx, jy),
 * so tests can check where a shape would land; frames it creates record their draws into the same
 * list. Named filters the list by op, graphics creation returns nothing, and GrabPixmap reads from
 * backBuffer.
 */
#include "platform/recording_driver.h"

#include <utility>

namespace {
// A frame that records its draws in the driver that made it; the corner
// matrix is the driver's at the time of the draw.
class RecordingFrame : public TImageFrame {
public:
    // Holds a reference to the driver, so the frame must not outlive it.
    RecordingFrame(RecordingDriver& driver, int width, int height, int flags)
        : driver_(driver), width_(width), height_(height), flags_(flags) {}
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
              float sw, float sh) override {
        // Records 17 floats: the ten draw arguments, the driver's present transform, then the
        // frame's width, height and flags; the frame's own address lets tests tell frames apart.
        driver_.calls.push_back({"DrawFrame",
                                 {x0, y0, x1, y1, tx, ty, sx, sy, sw, sh, driver_.ix, driver_.iy,
                                  driver_.jx, driver_.jy, static_cast<float>(width_),
                                  static_cast<float>(height_), static_cast<float>(flags_)},
                                 this});
    }

private:
    RecordingDriver& driver_;
    int width_, height_, flags_;
};
}  // namespace

void RecordingDriver::Record(std::string op, std::vector<float> args) {
    calls.push_back({std::move(op), std::move(args)});
}

// Returns copies of the matching calls in the order they were made; empty when none match.
std::vector<RecordingDriver::Call> RecordingDriver::Named(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

std::vector<TGraphicsMode> RecordingDriver::GraphicsModes() { return {{1024, 768, 32, 60}}; }

std::optional<TGraphics> RecordingDriver::AttachGraphics(std::intptr_t widget, int flags) {
    Record("AttachGraphics", {static_cast<float>(widget), static_cast<float>(flags)});
    return std::nullopt;
}

std::optional<TGraphics> RecordingDriver::CreateGraphics(int width, int height, int depth,
                                                         int hertz, int flags) {
    Record("CreateGraphics", {static_cast<float>(width), static_cast<float>(height),
                              static_cast<float>(depth), static_cast<float>(hertz),
                              static_cast<float>(flags)});
    return std::nullopt;
}

// A null graphics is recorded as serial 0.
void RecordingDriver::SetGraphics(const TGraphics* g) {
    graphics = g;
    Record("SetGraphics", {g ? static_cast<float>(g->serial) : 0.0f});
}

void RecordingDriver::Flip(int sync) { Record("Flip", {static_cast<float>(sync)}); }

std::unique_ptr<TImageFrame> RecordingDriver::CreateFrameFromPixmap(const Pixmap& rgba,
                                                                    int flags) {
    Record("CreateFrameFromPixmap", {static_cast<float>(rgba.width),
                                     static_cast<float>(rgba.height), static_cast<float>(flags)});
    return std::make_unique<RecordingFrame>(*this, rgba.width, rgba.height, flags);
}

void RecordingDriver::SetBlend(int b) {
    blend = b;
    Record("SetBlend", {static_cast<float>(b)});
}

void RecordingDriver::SetAlpha(float a) {
    alpha = a;
    Record("SetAlpha", {a});
}

void RecordingDriver::SetColor(int r, int g, int b) {
    red = r;
    green = g;
    blue = b;
    Record("SetColor", {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
}

void RecordingDriver::SetClsColor(int r, int g, int b) {
    clsRed = r;
    clsGreen = g;
    clsBlue = b;
    Record("SetClsColor", {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
}

void RecordingDriver::SetViewport(int x, int y, int w, int h) {
    vpX = x;
    vpY = y;
    vpWidth = w;
    vpHeight = h;
    Record("SetViewport", {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                           static_cast<float>(h)});
}

void RecordingDriver::SetTransform(float a, float b, float c, float d) {
    ix = a;
    iy = b;
    jx = c;
    jy = d;
    Record("SetTransform", {a, b, c, d});
}

void RecordingDriver::SetLineWidth(float w) {
    lineWidth = w;
    Record("SetLineWidth", {w});
}

void RecordingDriver::Cls() { Record("Cls", {}); }

void RecordingDriver::Plot(float x, float y) { Record("Plot", {x, y}); }

// The transform goes after the six draw arguments, as in DrawRect and DrawOval.
void RecordingDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    Record("DrawLine", {x0, y0, x1, y1, tx, ty, ix, iy, jx, jy});
}

void RecordingDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    Record("DrawRect", {x0, y0, x1, y1, tx, ty, ix, iy, jx, jy});
}

void RecordingDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    Record("DrawOval", {x0, y0, x1, y1, tx, ty, ix, iy, jx, jy});
}

// The flattened point pairs come first and eight values follow, so a call with n points has 2n + 8
// arguments.
void RecordingDriver::DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) {
    std::vector<float> args(xy.begin(), xy.end());
    args.insert(args.end(), {hx, hy, ox, oy, ix, iy, jx, jy});
    Record("DrawPoly", std::move(args));
}

// Only the size and place are recorded, not the pixels.
void RecordingDriver::DrawPixmap(const Pixmap& pixmap, int x, int y) {
    Record("DrawPixmap", {static_cast<float>(pixmap.width), static_cast<float>(pixmap.height),
                          static_cast<float>(x), static_cast<float>(y)});
}

// Copies the first three bytes of each backBuffer pixel, whatever its format; places outside
// backBuffer stay 0. With x = -1, column 0 of the result stays black and column 1 reads backBuffer
// column 0.
Pixmap RecordingDriver::GrabPixmap(int x, int y, int w, int h) {
    Record("GrabPixmap",
           {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)});
    Pixmap out;
    out.width = w;
    out.height = h;
    out.format = PixelFormat::RGB8;
    out.pixels.assign(static_cast<std::size_t>(out.Pitch()) * h, 0);
    const int bpp = backBuffer.BytesPerPixel();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int bx = x + col, by = y + row;
            if (bx < 0 || by < 0 || bx >= backBuffer.width || by >= backBuffer.height) continue;
            const std::uint8_t* src = backBuffer.Row(by) + bx * bpp;
            std::uint8_t* dst = out.Row(row) + col * 3;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    return out;
}

// Stores the size before recording it, like the other setters, so the fields always match the last
// call.
void RecordingDriver::SetResolution(float w, float h) {
    resWidth = w;
    resHeight = h;
    Record("SetResolution", {w, h});
}
