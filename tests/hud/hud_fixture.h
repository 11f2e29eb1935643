#pragma once

// The overlays drawn through the recording driver on a pretend screen. Each
// picture the overlays draw is replaced by a blank one of a size no other has,
// so a recorded draw tells which picture it was; the default font's glyphs
// are read back as characters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/recording_driver.h"

namespace hud_test {

// One draw as the screen got it, with the drawing state in force.
struct Draw {
    std::string what;  // a picture's name, "glyph", "rect", "oval", "line" or "poly"
    int frame = 0;     // of a picture
    char glyph = 0;
    // Where the handle (or a shape's first corner, or a line's start) landed.
    float x = 0, y = 0;
    float rotation = 0, scaleX = 1, scaleY = 1;
    // A shape's size on the screen before rotation; a line's end point.
    float w = 0, h = 0;
    std::vector<float> args;
    int red = 0, green = 0, blue = 0;
    float alpha = 0;
    int blend = 0;
    int vpX = 0, vpY = 0, vpW = 0, vpH = 0;
    float lineWidth = 0;
};

// A text drawn with the default font: the glyphs of one DrawText call that
// have a picture (blanks have none), the first glyph's top-left corner.
struct Text {
    std::string text;
    float x = 0, y = 0, scale = 1;
    int red = 0, green = 0, blue = 0;
    float alpha = 0;
};

struct Picture {
    std::unique_ptr<TImage>* global;
    const char* name;
    int width, height, frames;
};

// Stand-in pictures, each of its own width. Handles are centred, as loaded.
inline const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        {&Instru, "Instru", 1025, 172, 1},    {&InstruW, "InstruW", 510, 172, 1},
        {&Needle, "Needle", 128, 20, 1},      {&XYdspLH, "XYdspLH", 704, 540, 1},
        {&XYdspSH, "XYdspSH", 705, 540, 1},   {&XYdspAH, "XYdspAH", 706, 540, 1},
        {&XYdspLF, "XYdspLF", 380, 292, 1},   {&XYdspSF, "XYdspSF", 381, 292, 1},
        {&XYdspAF, "XYdspAF", 382, 292, 1},   {&Options, "Options", 770, 461, 1},
        {&Missions, "Missions", 220, 400, 6}, {&Control, "Control", 609, 520, 1},
        {&WindAW, "WindAW", 60, 40, 1},       {&Smoke, "Smoke", 127, 128, 1},
    };
    return pictures;
}

constexpr int kFontAtlasWidth = 8 * 96;

class Overlays : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        LoadSounds();
        for (const Picture& p : Pictures()) {
            auto image = std::make_unique<TImage>(p.width, p.height, p.frames, MASKEDIMAGE);
            image->handle_x = p.width / 2.0f;
            image->handle_y = p.height / 2.0f;
            for (int f = 0; f < p.frames; ++f) {
                Pixmap blank;
                blank.width = p.width;
                blank.height = p.height;
                blank.pixels.assign(static_cast<std::size_t>(p.width) * p.height * 4, 255);
                image->SetPixels(f, std::move(blank));
            }
            *p.global = std::move(image);
        }
    }

    void SetUp() override { Screen(1280, 1024); }

    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    // A fresh pretend screen with the flight's drawing state.
    void Screen(int width, int height) {
        GW = width;
        GH = height;
        GWH = GW / 2;
        GHG = GH - 186;
        SetCurrentGLContext({NewGLContextSerial(), width, height, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        SetBlend(ALPHABLEND);
        Clear();
    }

    // Forgets the draws so far; later draws start from the state in force.
    void Clear() {
        driver.Clear();
        start_ = Draw{};
        start_.red = driver.red;
        start_.green = driver.green;
        start_.blue = driver.blue;
        start_.alpha = driver.alpha;
        start_.blend = driver.blend;
        start_.vpX = driver.vpX;
        start_.vpY = driver.vpY;
        start_.vpW = driver.vpWidth;
        start_.vpH = driver.vpHeight;
        start_.lineWidth = driver.lineWidth;
    }

    // Every draw recorded since the last Clear, in order.
    std::vector<Draw> Draws() const {
        std::vector<Draw> out;
        Draw state = start_;
        for (const RecordingDriver::Call& c : driver.calls) {
            const auto& a = c.args;
            if (c.op == "SetColor") {
                state.red = static_cast<int>(a[0]);
                state.green = static_cast<int>(a[1]);
                state.blue = static_cast<int>(a[2]);
            } else if (c.op == "SetAlpha") {
                state.alpha = a[0];
            } else if (c.op == "SetBlend") {
                state.blend = static_cast<int>(a[0]);
            } else if (c.op == "SetViewport") {
                state.vpX = static_cast<int>(a[0]);
                state.vpY = static_cast<int>(a[1]);
                state.vpW = static_cast<int>(a[2]);
                state.vpH = static_cast<int>(a[3]);
            } else if (c.op == "SetLineWidth") {
                state.lineWidth = a[0];
            } else if (c.op == "DrawFrame") {
                Draw d = state;
                d.args = a;
                d.x = a[4];
                d.y = a[5];
                Matrix(d, a[10], a[11], a[12], a[13]);
                const int width = static_cast<int>(a[14]);
                if (width == kFontAtlasWidth) {
                    d.what = "glyph";
                    d.glyph = static_cast<char>(32 + static_cast<int>(a[6]) / 8);
                } else {
                    for (const Picture& p : Pictures()) {
                        if (p.width != width) continue;
                        d.what = p.name;
                        for (int f = 0; f < p.frames; ++f) {
                            if ((*p.global)->Frame(f) == c.frame) d.frame = f;
                        }
                    }
                }
                out.push_back(d);
            } else if (c.op == "DrawRect" || c.op == "DrawOval" || c.op == "DrawLine") {
                Draw d = state;
                d.args = a;
                d.what = c.op == "DrawRect" ? "rect" : c.op == "DrawOval" ? "oval" : "line";
                Matrix(d, a[6], a[7], a[8], a[9]);
                d.x = a[4] + a[0] * a[6] + a[1] * a[7];
                d.y = a[5] + a[0] * a[8] + a[1] * a[9];
                if (d.what == "line") {
                    d.w = a[4] + a[2] * a[6] + a[3] * a[7];
                    d.h = a[5] + a[2] * a[8] + a[3] * a[9];
                } else {
                    d.w = (a[2] - a[0]) * d.scaleX;
                    d.h = (a[3] - a[1]) * d.scaleY;
                }
                out.push_back(d);
            } else if (c.op == "DrawPoly") {
                Draw d = state;
                d.args = a;
                d.what = "poly";
                const std::size_t n = a.size();
                Matrix(d, a[n - 4], a[n - 3], a[n - 2], a[n - 1]);
                d.x = a[n - 6];
                d.y = a[n - 5];
                out.push_back(d);
            }
        }
        return out;
    }

    std::vector<Draw> Named(const std::string& what) const {
        std::vector<Draw> out;
        for (const Draw& d : Draws()) {
            if (d.what == what) out.push_back(d);
        }
        return out;
    }

    // The texts, one per run of glyphs laid out at one advance; blanks
    // inside a run come back as blanks, leading and trailing ones are lost.
    std::vector<Text> Texts() const {
        std::vector<Text> out;
        float nextX = 0, nextY = 0;
        bool inRun = false;
        for (const Draw& d : Draws()) {
            if (d.what != "glyph") {
                inRun = false;
                continue;
            }
            const float advance = 8 * d.scaleX;
            const float cells = (d.x - nextX) / advance;
            const int blanks = static_cast<int>(std::lround(cells));
            const bool continues = inRun && std::abs(d.y - nextY) < 1e-3f &&
                                   std::abs(cells - blanks) < 1e-3f && blanks >= 0 && blanks <= 3;
            if (continues) {
                out.back().text += std::string(blanks, ' ') + d.glyph;
            } else {
                out.push_back(
                    {std::string(1, d.glyph), d.x, d.y, d.scaleX, d.red, d.green, d.blue, d.alpha});
            }
            inRun = true;
            nextX = d.x + advance;
            nextY = d.y;
        }
        return out;
    }

    RecordingDriver driver;

  private:
    Draw start_;

    static void Matrix(Draw& d, float ix, float iy, float jx, float jy) {
        d.rotation = static_cast<float>(std::atan2(jx, ix) * 180.0 / M_PI);
        d.scaleX = std::hypot(ix, jx);
        d.scaleY = std::hypot(iy, jy);
    }
};

}  // namespace hud_test
