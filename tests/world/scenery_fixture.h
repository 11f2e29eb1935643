#pragma once

// The backdrop, guide-line, sight, balloon, ship and bomb stages over the
// recording driver: the pictures and sounds loaded once as start-up loads
// them, a 1280 x 800 flight screen at zoom 0.5, and a record of every image,
// line and disc a stage draws, with the frame of each image drawn. The stages
// run one at a time, on state the tests set by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "game_state.h"
#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/recording_driver.h"
#include "world_fixture.h"

namespace scenery_test {

// One image drawn: which picture and frame, where its handle landed on the
// screen, and the matrix it was turned and scaled with.
struct ImageDraw {
    const TImage* image = nullptr;
    int frame = -1;
    float x = 0, y = 0;
    float ix = 0, iy = 0, jx = 0, jy = 0;
};

// A line from its first to its last pixel, in screen pixels.
struct LineDraw {
    float x0, y0, x1, y1;
};

// A disc's bounding box in screen pixels.
struct OvalDraw {
    float x, y, width, height;
};

class SceneryStage : public ::testing::Test {
  protected:
    void SetUp() override {
        world_test::StartUpOnce();
        SetCurrentGLContext({NewGLContextSerial(), 1280, 800, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        Screen(1280, 800, 0.5f);
        SetHandle(0, 0);
        SetTransform(0, 1, 1);
        for (const auto* image : {&Nelson, &Volcano, &GunSight, &Balloon, &Carrier, &BattleShip,
                                  &PalmTree, &BOMB, &Bullets}) {
            for (int f = 0; f < (*image)->FrameCount(); ++f) {
                frames_[(*image)->Frame(f)] = {image->get(), f};
            }
        }
        SetOrigin(0, 0);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetLineWidth(1);
        driver.Clear();
        // Fresh idle channels show each play of the stage under test.
        ChanFive = AllocChannel();
        ChanSix = AllocChannel();
        ChanTen = AllocChannel();
    }
    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    // The flight screen's size and zoom, with everything derived from them.
    static void Screen(int width, int height, float zoom) {
        GW = width;
        GH = height;
        GG = zoom;
        DeriveScreenGeometry();
        GainAdjust();
    }

    // Every image drawn since the last Clear, in order; `only` keeps one
    // picture's draws.
    std::vector<ImageDraw> Images(const TImage* only = nullptr) const {
        std::vector<ImageDraw> out;
        for (const auto& c : driver.calls) {
            if (c.op != "DrawFrame") continue;
            const auto it = frames_.find(c.frame);
            if (it == frames_.end()) continue;
            if (only && it->second.first != only) continue;
            out.push_back({it->second.first, it->second.second, c.args[4], c.args[5], c.args[10],
                           c.args[11], c.args[12], c.args[13]});
        }
        return out;
    }
    std::vector<ImageDraw> Images(const std::unique_ptr<TImage>& only) const {
        return Images(only.get());
    }

    // Lines drawn with their last pixel, as the stages draw them.
    std::vector<LineDraw> Lines() const {
        std::vector<LineDraw> out;
        for (std::size_t i = 0; i + 1 < driver.calls.size(); ++i) {
            const auto& c = driver.calls[i];
            const auto& end = driver.calls[i + 1];
            if (c.op != "DrawLine" || end.op != "Plot") continue;
            out.push_back({c.args[4], c.args[5], end.args[0], end.args[1]});
        }
        return out;
    }

    std::vector<OvalDraw> Ovals() const {
        std::vector<OvalDraw> out;
        for (const auto& c : driver.Named("DrawOval")) {
            out.push_back({c.args[0] + c.args[4], c.args[1] + c.args[5], c.args[2] - c.args[0],
                           c.args[3] - c.args[1]});
        }
        return out;
    }

    // Whether the sound was started on the channel since the test began.
    static bool Played(Channel channel, Sound sound) {
        const ChannelStatus s = InspectChannel(channel);
        return (s.state == ChannelState::Playing || s.state == ChannelState::Ended) &&
               s.sound.id == sound.id;
    }

    SavedGameState savedState_;
    RecordingDriver driver;

  private:
    // The drawable of every frame of the stages' pictures in this test's
    // context, and the picture and frame it draws.
    std::map<const TImageFrame*, std::pair<const TImage*, int>> frames_;
};

// One draw of the game's random generator and the value it must give.
struct Draw {
    int lo, hi, value;
};

// Seeds the generator so that its next draws give these values.
inline void SeedFor(std::initializer_list<Draw> draws) {
    for (int seed = 1; seed < 1000000; ++seed) {
        SeedRnd(seed);
        const bool match = std::all_of(draws.begin(), draws.end(),
                                       [](const Draw& d) { return Rand(d.lo, d.hi) == d.value; });
        if (match) {
            SeedRnd(seed);
            return;
        }
    }
    FAIL() << "no seed gives these draws";
}

// The drawing state in force, for the tests of what a stage leaves behind.
struct DrawingState {
    float originX, originY, rotation, scaleX, scaleY, alpha, lineWidth;
    int red, green, blue;

    static DrawingState Now() {
        DrawingState s{};
        GetOrigin(s.originX, s.originY);
        s.rotation = GetRotation();
        GetScale(s.scaleX, s.scaleY);
        s.alpha = GetAlpha();
        s.lineWidth = GetLineWidth();
        GetColor(s.red, s.green, s.blue);
        return s;
    }
};

// A distinctive state for a stage to find, so what it leaves shows.
inline void MarkDrawingState() {
    SetOrigin(11, 22);
    SetTransform(7, 2.5f, 3.5f);
    SetAlpha(0.5f);
    SetLineWidth(9);
    SetColor(1, 2, 3);
}

inline void ExpectUnmarked(const DrawingState& s, const char* what) {
    EXPECT_FLOAT_EQ(s.originX, 11) << what;
    EXPECT_FLOAT_EQ(s.originY, 22) << what;
    EXPECT_FLOAT_EQ(s.rotation, 7) << what;
    EXPECT_FLOAT_EQ(s.scaleX, 2.5f) << what;
    EXPECT_FLOAT_EQ(s.scaleY, 3.5f) << what;
    EXPECT_FLOAT_EQ(s.alpha, 0.5f) << what;
    EXPECT_FLOAT_EQ(s.lineWidth, 9) << what;
    EXPECT_EQ(s.red, 1) << what;
    EXPECT_EQ(s.green, 2) << what;
    EXPECT_EQ(s.blue, 3) << what;
}

}  // namespace scenery_test
