/*
 * Drives the full-screen resolution dialog from ScreenSelection through the toolkit's wait hook
 * and checks what it leaves in GW, GH and Gdepth and which screen it hands over to. The fixture
 * fills the WID, HGT and DEP arrays with four entries and starts a timer, because the dialog waits
 * only for the player and the hook needs those wakes to run. Run installs a hook that calls a
 * test's script once with the list box and OK button, then removes the hook when the dialog
 * returns. FakeDesktop sets the desktop size for the layout checks, and TearDown puts the default
 * mode source back.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "core/state.h"
#include "frontend/screen_selection.h"
#include "platform/display.h"
#include "platform/display_source.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"
#include "screenshot.h"

namespace {

// A desktop of the test's own size; the modes come from the arrays.
class FakeDesktop final : public DisplayModeSource {
  public:
    FakeDesktop(int w, int h) : desktop_{w, h, 24, 60} {}
    // Offers the desktop as the only mode, so the desktop size alone decides the window size in
    // the layout test.
    std::vector<GraphicsMode> Modes() override { return {desktop_}; }
    std::optional<GraphicsMode> Desktop() override { return desktop_; }

  private:
    GraphicsMode desktop_;
};

// Compares a gadget's font type, size, style and text colour with the expected ones, tagging each
// failure with `what`.
void ExpectLooks(Gadget g, const GuiFont& font, std::array<int, 3> text, const char* what) {
    const GadgetLooks looks = LooksOf(g);
    EXPECT_EQ(looks.font.type, font.type) << what;
    EXPECT_EQ(looks.font.size, font.size) << what;
    EXPECT_EQ(looks.font.style, font.style) << what;
    EXPECT_EQ(looks.textColor, text) << what;
}

class ResolutionDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // Four entries, largest first, so NUM is 3: NUM is the index of the last entry, not the
        // count.
        WID = {1920, 1280, 1280, 1024};
        HGT = {1080, 1024, 800, 768};
        DEP = {32, 32, 24, 24};
        NUM = 3;
        // Entries 2 and 3 have depth 24, so a choice of either one shows whether OK also changes
        // Gdepth.
        Gdepth = 32;
        ticks_ = CreateTimer(50);
    }
    void TearDown() override {
        StopTimer(ticks_);
        SetDisplayModeSource(nullptr);
    }

    // Runs the dialog with `script` called at each wait; the test's timer
    // wakes it, since the dialog waits for the player alone.
    Screen Run(std::function<void(Gadget list, Gadget ok)> script) {
        int wait = 0;
        SetWaitHook([&] {
            // The script runs only at the second wait and never again, so each test's script must
            // end the dialog itself.
            if (wait++ != 1) return;
            const Gadget ok = FindGadget("OK");
            script(FindListBox(WindowOf(ok)), ok);
        });
        const Screen next = ScreenSelection();
        // Clears the hook so that a later dialog in the same test does not call a script whose
        // captures have gone.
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
        // The window is 576 high only on desktops at least that high. The list is 162 shorter than
        // the window and OK sits 70 above its bottom: 414 and 506.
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

TEST_F(ResolutionDialog, EveryGadgetStandsInItsPlaceWithItsFontAndColour) {
    struct Desk {
        int height;
        int window, list, okY;
    };
    // Each row gives the desktop height, window height, list height and OK's y. Below 576 the
    // window takes the desktop height: for 500, the list is 500 − 162 = 338 and OK is at 500 − 70
    // = 430.
    const Desk desks[] = {{500, 500, 338, 430},
                          {575, 575, 413, 505},
                          {576, 576, 414, 506},
                          {700, 576, 414, 506},
                          {1080, 576, 414, 506}};
    constexpr std::array<int, 3> kYellow = {255, 255, 0};
    for (const Desk& d : desks) {
        SetDisplayModeSource(std::make_unique<FakeDesktop>(1600, d.height));
        GW = 1280;
        GH = 1024;
        Gadget window;
        const Screen next = Run([&](Gadget list, Gadget ok) {
            window = WindowOf(ok);
            const GadgetBox onDesktop = WindowOnDesktop(window);
            // The 700-wide window is centred: (1600 − 700) / 2 = 450. It is also centred
            // vertically on the desktop height.
            EXPECT_EQ(onDesktop.x, (1600 - 700) / 2) << d.height;
            EXPECT_EQ(onDesktop.y, (d.height - d.window) / 2) << d.height;
            EXPECT_EQ(onDesktop.w, 700) << d.height;
            EXPECT_EQ(onDesktop.h, d.window) << d.height;
            EXPECT_EQ(LooksOf(window).color, (std::array<int, 3>{120, 160, 200}));

            struct Place {
                Gadget gadget;
                GadgetBox want;
                GuiFont font;
                std::array<int, 3> text;
                const char* what;
            };
            const GuiFont defaultFont;
            const Place places[] = {
                {FindGadget("Brezlin Full-Screen Resolution"),
                 {0, 20, 700, 55},
                 {FontType::SansSerif, 20, kFontBold},
                 kYellow,
                 "heading"},
                {FindGadget("HORZ x VERT after pressing PLAY"),
                 {100, 76, 500, 28},
                 {FontType::SansSerif, 18, 0},
                 kYellow,
                 "hint"},
                {list, {200, 110, 300, d.list}, {FontType::SansSerif, 18, 0}, {0, 0, 0}, "list"},
                {ok, {600, d.okY, 80, 40}, defaultFont, {0, 0, 0}, "OK"},
            };
            for (const Place& p : places) {
                const GadgetBox box = GadgetPlacement(p.gadget);
                EXPECT_EQ(box.x, p.want.x) << p.what << " on a desktop " << d.height << " high";
                EXPECT_EQ(box.y, p.want.y) << p.what << " on a desktop " << d.height << " high";
                EXPECT_EQ(box.w, p.want.w) << p.what << " on a desktop " << d.height << " high";
                EXPECT_EQ(box.h, p.want.h) << p.what << " on a desktop " << d.height << " high";
                ExpectLooks(p.gadget, p.font, p.text, p.what);
            }
            EXPECT_TRUE(HasFocus(list));
            // GW x GH is 1280 x 1024, entry 1, so that entry is preselected and the list has the
            // focus.
            EXPECT_EQ(SelectedGadgetItem(list), 1);
            ClickCloseBox(window);
        });
        EXPECT_EQ(next, Screen::ShutDown);
        // The close box leads to shut-down and leaves the window to the process, so the test frees
        // it before the next desktop.
        FreeGadget(window);
    }
}

TEST_F(ResolutionDialog, OkWithNoEntrySelectedKeepsTheScreenSize) {
    GW = 1280;
    GH = 800;
    int wait = 0;
    int selected = 0;
    SetWaitHook([&] {
        const Gadget ok = FindGadget("OK");
        const Gadget list = FindListBox(WindowOf(ok));
        // Once the list has been drawn, a click below its last item leaves
        // no item selected.
        if (++wait == 10) {
            const GadgetBox box = GadgetPlacement(list);
            // Ten pixels above the list's bottom edge lies below the fourth and last item in a
            // 414-high list.
            const int y = box.y + box.h - 10;
            MouseDrag(WindowOf(ok), box.x + 50, y, box.x + 50, y);
        } else if (wait > 10) {
            // At every wait after the click, records the selection and presses OK; the dialog
            // should then keep 1280 x 800.
            selected = SelectedGadgetItem(list);
            PressButton(ok);
        }
    });
    EXPECT_EQ(ScreenSelection(), Screen::Title);
    SetWaitHook({});
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(GW, 1280);
    EXPECT_EQ(GH, 800);
}

TEST_F(ResolutionDialog, ATerminateRequestEndsTheProgram) {
    GW = 1920;
    GH = 1080;
    Gadget window;
    const Screen next = Run([&](Gadget, Gadget ok) {
        window = WindowOf(ok);
        // SIGTERM is raised inside the dialog's wait; the dialog returns ShutDown and leaves GW
        // unchanged.
        std::raise(SIGTERM);
    });
    EXPECT_EQ(next, Screen::ShutDown);
    EXPECT_EQ(GW, 1920);
    FreeGadget(window);
}

TEST_F(ResolutionDialog, Screenshot) {
    GW = 1280;
    GH = 800;
    Pixmap shot;
    int waits = 0;
    SetWaitHook([&] {
        // Once the window has had turns to draw itself.
        if (++waits < 10) return;
        const Gadget ok = FindGadget("OK");
        // Captures only once, at the tenth wait, but presses OK at every wait from then on until
        // the dialog returns.
        if (shot.Empty()) shot = CaptureWindow(WindowOf(ok));
        PressButton(ok);
    });
    EXPECT_EQ(ScreenSelection(), Screen::Title);
    SetWaitHook({});
    // A width of 700 shows that the capture holds the dialog window and not an empty pixmap.
    ASSERT_EQ(shot.width, 700);
    WriteScreenshotPng("resolution_dialog.png", shot);
}

}  // namespace
