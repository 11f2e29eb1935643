#pragma once

// A flight without a display for the world-pass tests: the pictures and
// sounds as start-up loads them, a pretend full screen drawn through the
// recording driver, a scripted clock, and a sortie entered the way flight
// entry sets it up. Frame() runs one turn of the frame loop without input and
// overlays; Pass() runs the world pass alone. After either, driver.calls
// holds exactly what the world pass sent to the driver.

#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/clouds.h"
#include "flight/dynamics.h"
#include "flight/flight_harness.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/recording_driver.h"
#include "world/world_pass.h"

namespace world_test {

// The catalogue and tables, once per test program.
inline void StartUpOnce() {
    static const bool done = [] {
        RegisterEmbeddedFiles();
        LoadCatalogue();
        return true;
    }();
    (void)done;
}

class WorldPassTest : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    static void SetUpTestSuite() { StartUpOnce(); }

    void SetUp() override {
        SetCurrentGLContext({NewGLContextSerial(), kScreenWidth, kScreenHeight, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        driver.Clear();
    }

    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    // What flight entry does, minus the display and the work images: screen
    // geometry, the standard design, the entry's own sortie set-up (with a
    // cloud field seeded from the scripted clock), and the flight's drawing
    // state. The values a fresh program holds and no sortie start writes
    // (wind, terrain horizon, pause, frame counters) are put back to them,
    // so each sortie a test enters starts alike.
    void EnterSortie(int code, float zoom = 0.5f) {
        GW = kScreenWidth;
        GH = kScreenHeight;
        GG = zoom;
        DeriveScreenGeometry();
        SetBlend(ALPHABLEND);
        PE0 = PB0 = PW0 = PT0 = 100;
        WINGS = 1;
        SLOPEL = SLOPER = 10;
        WINDS = 0;
        XWd = YWd = 0;
        YOG = 0;
        YHT.fill(0);
        PAUSE = 0;
        Count = 0;
        Cont6 = Cont9 = 0;
        START = static_cast<Byte>(code);
        SetUpSortie();
        driver.Clear();
    }

    // One turn of the frame loop after `ms` milliseconds: the flight step
    // unless paused, the clear and the world pass; then the frame counters
    // the overlay pass would advance (without its options menu at frame 33).
    void Frame(int ms = 20) {
        clock.Advance(ms);
        SetViewport(0, 0, GW, GH);
        ResetCollisions(0);
        if (PAUSE == 0) Dynamics();
        Cls();
        Pass();
        ++Count;
        Cont6 = Cont6 >= 6 ? 0 : static_cast<Byte>(Cont6 + 1);
        Cont9 = Cont9 >= 9 ? 0 : static_cast<Byte>(Cont9 + 1);
    }

    // The world pass alone, recorded from an empty list.
    void Pass() {
        driver.Clear();
        DrawTop();
    }

    // One draw of an image: which frame, and the recorded call.
    struct ImageDraw {
        int frame;
        RecordingDriver::Call call;
    };
    // The recorded draws of one image, in order. Asking for a frame's
    // drawable makes it if nothing drew that frame yet, which the driver
    // records after the pass's calls.
    std::vector<ImageDraw> DrawsOf(TImage& image) {
        const auto draws = driver.Named("DrawFrame");
        std::vector<const TImageFrame*> frames;
        for (int f = 0; f < image.FrameCount(); ++f) frames.push_back(image.Frame(f));
        std::vector<ImageDraw> out;
        for (const auto& call : draws) {
            for (int f = 0; f < image.FrameCount(); ++f) {
                if (call.frame == frames[f]) out.push_back({f, call});
            }
        }
        return out;
    }

    SavedGameState savedState_;
    RecordingDriver driver;
    flight_test::ClockScript clock;
};

}  // namespace world_test
