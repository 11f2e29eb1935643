#include "platform/toolkit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/destroyed_contexts.h"
#include "platform/draw2d.h"
#include "platform/gl_context.h"
#include "platform/gl_drawing_driver.h"
#include "platform/toolkit_script.h"

namespace {

using RGB = std::array<int, 3>;

RGB PixelAt(const Pixmap& shot, int x, int y) {
    const std::uint8_t* p = shot.Row(y) + shot.BytesPerPixel() * x;
    return {p[0], p[1], p[2]};
}

// Waits for the next event other than a tick of `ticks`, a timer the test
// keeps running so that a missing event shows as a tick instead of a hang.
Event NextEvent(Gadget ticks, int maxTicks = 5) {
    for (int n = 0; n <= maxTicks; ++n) {
        WaitEvent();
        if (EventID() != EventKind::TimerTick || EventSource() != ticks) {
            return {EventID(), EventSource(), EventData()};
        }
    }
    return {};
}

class Toolkit : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindow("", 100, 100, 1000, 600, kWindowTitleBar);
        ticks_ = CreateTimer(200);
    }
    void TearDown() override {
        StopTimer(ticks_);
        FreeGadget(window_);
        EXPECT_EQ(CountLiveWindows(), 0);
    }
    Gadget window_, ticks_;
};

TEST_F(Toolkit, SlidersReportWholeValuesWithTheTopOfTheRangeAtTheTop) {
    const Gadget horizontal = CreateSlider(200, 110, 240, 42, window_, kSliderHorizontal);
    SetSliderRange(horizontal, 2, 8);
    const Gadget vertical = CreateSlider(15, 100, 40, 220, window_, kSliderVertical);
    SetSliderRange(vertical, 0, 4);
    ActivateGadget(window_);

    struct Case {
        const char* what;
        Gadget slider;
        int x0, y0, x1, y1;
        int want;
    };
    const Case cases[] = {
        {"horizontal to the left end", horizontal, 320, 131, 150, 131, 2},
        {"horizontal to the right end", horizontal, 320, 131, 500, 131, 8},
        {"vertical to the top", vertical, 35, 210, 35, 50, 4},
        {"vertical to the bottom", vertical, 35, 210, 35, 380, 0},
    };
    for (const Case& c : cases) {
        SetSliderValue(c.slider, c.slider == horizontal ? 5 : 2);
        MouseDrag(window_, c.x0, c.y0, c.x1, c.y1);
        Event last;
        for (Event e = NextEvent(ticks_, 2); e.id == EventKind::GadgetAction;
             e = NextEvent(ticks_, 2)) {
            last = e;
        }
        EXPECT_EQ(last.source, c.slider) << c.what;
        EXPECT_EQ(last.data, c.want) << c.what;
        EXPECT_EQ(SliderValue(c.slider), c.want) << c.what;
    }

    // A drag between two steps reports a whole step, not a fraction.
    MouseDrag(window_, 320, 131, 320 + 13, 131);
    Event mid;
    for (Event e = NextEvent(ticks_, 2); e.id == EventKind::GadgetAction; e = NextEvent(ticks_, 2)) {
        mid = e;
    }
    EXPECT_EQ(mid.source, horizontal);
    EXPECT_EQ(mid.data, SliderValue(horizontal));

    // The program moving a slider is no action.
    SetSliderValue(horizontal, 7);
    SetSliderRange(vertical, 0, 4);
    EXPECT_EQ(NextEvent(ticks_, 3).id, EventKind::NoEvent);
    EXPECT_EQ(SliderValue(horizontal), 7);
}

TEST_F(Toolkit, RadioButtonsInAPanelAndTheirActions) {
    const Gadget panel = CreatePanel(750, 340, 180, 40, window_);
    const Gadget one = CreateButton(" One", 10, 10, 80, 20, panel, kButtonRadio);
    const Gadget two = CreateButton(" Two", 120, 10, 80, 20, panel, kButtonRadio);
    // Placed within the panel, not the window.
    EXPECT_EQ(GadgetPlacement(two).x, 870);
    EXPECT_EQ(GadgetPlacement(two).y, 350);
    ActivateGadget(window_);

    SetButtonState(one, true);
    EXPECT_TRUE(PressButton(two));
    Event e = NextEvent(ticks_);
    EXPECT_EQ(e.source, two);
    EXPECT_EQ(e.data, 1);
    EXPECT_TRUE(ButtonState(two));
    EXPECT_FALSE(ButtonState(one));
    // Pressing a radio button that is already on is still an action.
    EXPECT_TRUE(PressButton(two));
    EXPECT_EQ(NextEvent(ticks_).source, two);

    // Freeing the panel frees its buttons and their queued actions.
    EXPECT_TRUE(PressButton(one));
    FreeGadget(panel);
    EXPECT_FALSE(FindGadget(" One"));
    EXPECT_EQ(NextEvent(ticks_, 3).id, EventKind::NoEvent);
}

TEST_F(Toolkit, ListBoxSelection) {
    const Gadget list = CreateListBox(200, 110, 300, 200, window_);
    EXPECT_EQ(SelectedGadgetItem(list), -1);
    for (const char* item : {"1920 x 1080", "1280 x 1024", "1024 x 768"}) AddGadgetItem(list, item);
    EXPECT_EQ(CountGadgetItems(list), 3);
    SelectGadgetItem(list, 2);
    EXPECT_EQ(SelectedGadgetItem(list), 2);
    SelectGadgetItem(list, 3);  // no such item: the selection stays
    EXPECT_EQ(SelectedGadgetItem(list), 2);
    ActivateGadget(list);
    EXPECT_EQ(NextEvent(ticks_, 2).id, EventKind::NoEvent);  // selecting from the program
}

TEST_F(Toolkit, CanvasPaintsThroughTheDrawingLayerAndPictureIsCentredAndCropped) {
    SetGraphicsDriver(GLDrawingDriver());
    SetGadgetColor(window_, 0, 0, 0);
    // 518 pixels wide in a 500-pixel panel: nine columns go on each side,
    // taking the blue edge columns with them.
    Pixmap picture{518, 200, PixelFormat::RGB8, {}};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 518; ++x) {
            const RGB c = x == 0 || x == 517 ? RGB{0, 0, 255}
                          : x < 259          ? RGB{255, 0, 0}
                                             : RGB{0, 255, 0};
            for (int v : c) picture.pixels.push_back(static_cast<std::uint8_t>(v));
        }
    }
    const Gadget panel = CreatePanel(250, 0, 500, 200, window_);
    SetPanelPixmap(panel, picture);
    const Gadget canvas = CreateCanvas(0, 200, 512, 256, window_);
    ActivateGadget(window_);

    std::uint64_t paintedSerial = 0;
    const DestroyedContexts heard;
    const std::vector<std::uint64_t>& destroyed = heard.Serials();
    // Two requests before the canvas is painted make one paint.
    RedrawGadget(canvas);
    RedrawGadget(canvas);
    const Event paint = NextEvent(ticks_, 40);
    ASSERT_EQ(paint.id, EventKind::GadgetPaint);
    EXPECT_EQ(paint.source, canvas);
    SetCanvasGraphics(canvas);
    paintedSerial = CurrentGLContext().serial;
    EXPECT_EQ(CurrentGLContext().width, 512);
    EXPECT_EQ(CurrentGLContext().height, 256);
    SetClsColor(0, 0, 255);
    Cls();
    Flip(1);
    EXPECT_EQ(NextEvent(ticks_, 5).id, EventKind::NoEvent);

    const Pixmap shot = CaptureWindow(window_);
    ASSERT_EQ(shot.width, 1000);
    EXPECT_EQ(PixelAt(shot, 256, 328), (RGB{0, 0, 255}));  // canvas
    EXPECT_EQ(PixelAt(shot, 600, 328), (RGB{0, 0, 0}));    // window
    EXPECT_EQ(PixelAt(shot, 250, 100), (RGB{255, 0, 0}));  // panel's left column
    EXPECT_EQ(PixelAt(shot, 749, 100), (RGB{0, 255, 0}));  // panel's right column
    EXPECT_EQ(PixelAt(shot, 249, 100), (RGB{0, 0, 0}));    // nothing spills out

    FreeGadget(canvas);
    EXPECT_EQ(destroyed, std::vector<std::uint64_t>{paintedSerial});
}

TEST_F(Toolkit, ReturnPressesAnOkButtonWhichLooksLikeAnyOtherButton) {
    SetGadgetColor(window_, 0, 0, 0);
    const Gadget ok = CreateButton("PLAY", 100, 100, 105, 40, window_, kButtonOK);
    const Gadget push = CreateButton("PLAY", 300, 100, 105, 40, window_, kButtonPush);
    for (Gadget b : {ok, push}) SetGadgetColor(b, 60, 200, 60);
    ActivateGadget(window_);
    EXPECT_EQ(NextEvent(ticks_, 5).id, EventKind::NoEvent);

    // The text stands alone, centred as on a plain button: no return arrow.
    const Pixmap shot = CaptureWindow(window_);
    int differing = 0;
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < 105; ++x)
            differing += PixelAt(shot, 100 + x, y) != PixelAt(shot, 300 + x, y);
    }
    EXPECT_EQ(differing, 0);

    SendKey(window_, ScriptKey::Return);
    const Event pressed = NextEvent(ticks_, 5);
    EXPECT_EQ(pressed.id, EventKind::GadgetAction);
    EXPECT_EQ(pressed.source, ok);
}

}  // namespace
