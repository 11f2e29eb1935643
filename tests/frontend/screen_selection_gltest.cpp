#include "frontend/screen_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/state.h"
#include "platform/display.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"

namespace {

class ResolutionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        WID = {1920, 1280, 1280, 1024};
        HGT = {1080, 1024, 800, 768};
        DEP = {32, 32, 24, 24};
        NUM = 3;
        Gdepth = 32;
        ticks_ = CreateTimer(50);
    }
    void TearDown() override { StopTimer(ticks_); }

    // Runs the dialog with `script` called at each wait; the test's timer
    // wakes it, since the dialog waits for the player alone.
    Screen Run(std::function<void(Gadget list, Gadget ok)> script) {
        int wait = 0;
        SetWaitHook([&] {
            if (wait++ != 1) return;
            const Gadget ok = FindGadget("OK");
            script(FindListBox(WindowOf(ok)), ok);
        });
        const Screen next = ScreenSelection();
        SetWaitHook({});
        return next;
    }
    Gadget ticks_;
};

TEST_F(ResolutionDialog, OkAppliesTheSelectedEntryAndKeepsTheDepth) {
    struct Case {
        const char* what;
        int gw, gh;
        int select;  // -1: leave the preselection
        int wantPreselected;
        int wantGW, wantGH;
    };
    const Case cases[] = {
        {"current size preselected, OK keeps it", 1280, 800, -1, 2, 1280, 800},
        {"unlisted size preselects the largest", 1600, 900, -1, 0, 1920, 1080},
        {"another entry of another depth", 1920, 1080, 3, 0, 1024, 768},
    };
    for (const Case& c : cases) {
        GW = c.gw;
        GH = c.gh;
        const Screen next = Run([&](Gadget list, Gadget ok) {
            ASSERT_TRUE(list) << c.what;
            EXPECT_EQ(CountGadgetItems(list), 4) << c.what;
            EXPECT_EQ(SelectedGadgetItem(list), c.wantPreselected) << c.what;
            if (c.select >= 0) SelectGadgetItem(list, c.select);
            EXPECT_TRUE(PressButton(ok));
        });
        EXPECT_EQ(next, Screen::Title) << c.what;
        EXPECT_EQ(GW, c.wantGW) << c.what;
        EXPECT_EQ(GH, c.wantGH) << c.what;
        EXPECT_EQ(Gdepth, 32) << c.what;
        EXPECT_EQ(CountLiveWindows(), 0) << c.what;
    }
}

TEST_F(ResolutionDialog, ListsEveryEntryAndSizesToTheDesktop) {
    GW = 1920;
    GH = 1080;
    Gadget window;
    const Screen next = Run([&](Gadget list, Gadget ok) {
        window = WindowOf(ok);
        const char* items[] = {"1920 x 1080", "1280 x 1024", "1280 x 800", "1024 x 768"};
        ASSERT_EQ(CountGadgetItems(list), 4);
        for (int n = 0; n < 4; ++n) EXPECT_EQ(GadgetItemText(list, n), items[n]);
        if (DesktopHeight() >= 576) {
            EXPECT_EQ(GadgetHeight(WindowOf(ok)), 576);
            EXPECT_EQ(GadgetPlacement(list).h, 414);
            EXPECT_EQ(GadgetPlacement(ok).y, 506);
        }
        ClickCloseBox(WindowOf(ok));
    });
    EXPECT_EQ(next, Screen::ShutDown);
    EXPECT_EQ(GW, 1920);
    // Shut-down would take the window with the process.
    FreeGadget(window);
}

}  // namespace
