#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/prefs.h"
#include "frontend/prefs_folder.h"
#include "frontend/screen_width.h"
#include "frontend/title.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/image.h"
#include "render/glodd2d.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"
#include "screenshot.h"

namespace {

// Runs a screen with `script` called at every wait for an event, numbered
// from 0; the script acts on the window as the player would.
Screen RunScripted(Screen (*screen)(), std::function<void(int wait)> script) {
    int wait = 0;
    SetWaitHook([&] { script(wait++); });
    const Screen next = screen();
    SetWaitHook({});
    return next;
}

Gadget TitleWindowGadget() { return WindowOf(FindGadget("PLAY")); }

// SAVE writes into a settings folder of the test's own.
class TitleWindow : public PrefsFolder {
protected:
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        Title = LoadPixmap("Incbin::Grafix/Title.png");
        SetGraphicsDriver(GLOdd2DDriver(), 2);
    }
    void SetUp() override {
        PrefsFolder::SetUp();
        QUITS = 0;
        Count = 0;
    }
};

TEST_F(TitleWindow, EverySlotButtonHandsOverAndLeavesNothingBehind) {
    struct Case {
        const char* button;
        Screen next;
    };
    const Case cases[] = {{"Screen", Screen::Resolution}, {"Controls", Screen::Sensitivity},
                          {"Design", Screen::Designer},   {"Peaks", Screen::Peaks},
                          {"PLAY", Screen::Flight},       {"QUIT", Screen::ShutDown}};
    for (const Case& c : cases) {
        QUITS = 1;
        const Screen next = RunScripted(TitleChoices, [&](int wait) {
            if (wait == 0) {
                EXPECT_EQ(CountLiveWindows(), 1) << c.button;
                EXPECT_EQ(CountRunningTimers(), 1) << c.button;
            }
            if (wait == 2) {
                EXPECT_TRUE(PressButton(FindGadget(c.button))) << c.button;
            }
        });
        EXPECT_EQ(next, c.next) << c.button;
        EXPECT_EQ(CountLiveWindows(), 0) << c.button;
        EXPECT_EQ(CountRunningTimers(), 0) << c.button;
    }
}

TEST_F(TitleWindow, BeforeTheFirstFlightSaveIsDisabledAndQuitHidden) {
    const Screen next = RunScripted(TitleChoices, [](int wait) {
        if (wait != 1) return;
        EXPECT_TRUE(GadgetDisabled(FindGadget("SAVE")));
        EXPECT_TRUE(GadgetHidden(FindGadget("QUIT")));
        EXPECT_TRUE(FindGadget("   "));
        EXPECT_FALSE(FindGadget(" ? "));
        EXPECT_FALSE(PressButton(FindGadget("SAVE")));
        EXPECT_FALSE(PressButton(FindGadget("QUIT")));
        ClickCloseBox(TitleWindowGadget());
    });
    EXPECT_EQ(next, Screen::ShutDown);
}

TEST_F(TitleWindow, AfterAFlightSaveBlanksThePromptAndTheWindowStays) {
    InitBZprefs();
    QUITS = 1;
    SCORE = 740;
    const Screen next = RunScripted(TitleChoices, [&](int wait) {
        const Gadget save = FindGadget("SAVE");
        switch (wait) {
            case 1: {
                EXPECT_FALSE(GadgetDisabled(save));
                const Gadget quit = FindGadget("QUIT");
                EXPECT_FALSE(GadgetHidden(quit));
                const GadgetBox box = GadgetPlacement(quit);
                EXPECT_EQ(box.x, 858);
                EXPECT_EQ(box.y, 418);
                EXPECT_TRUE(FindGadget(" ? "));
                EXPECT_TRUE(PressButton(save));
                break;
            }
            case 3:
                EXPECT_FALSE(FindGadget(" ? "));
                EXPECT_TRUE(FindGadget("   "));
                EXPECT_FALSE(GadgetDisabled(save));
                EXPECT_EQ(Contents(Folder() / "BZPrefs1B").at(32), 740 % 256) << "the score saved";
                EXPECT_EQ(CountLiveWindows(), 1);
                EXPECT_TRUE(PressButton(save));
                break;
            case 5:
                EXPECT_TRUE(FindGadget("   "));
                ClickCloseBox(TitleWindowGadget());
                break;
        }
    });
    EXPECT_EQ(next, Screen::ShutDown);
    EXPECT_EQ(QUITS, 1);  // nothing but PLAY clears it
}

// A SAVE that cannot write says so in a message window over the title
// window, naming the file, and the prompt still asks for a save.
TEST_F(TitleWindow, ASaveThatFailsSaysSoAndKeepsThePrompt) {
    const Bytes inTheWay = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'};
    Put(Folder(), inTheWay);
    InitBZprefs();
    QUITS = 1;
    std::string said;
    int noticesSeen = 0;
    const Screen next = RunScripted(TitleChoices, [&](int wait) {
        const Gadget save = FindGadget("SAVE");
        const Gadget noticeOk = FindGadget("OK");
        switch (wait) {
            case 1:
                EXPECT_TRUE(PressButton(save));
                break;
            case 3:
                noticesSeen += CountLiveWindows() == 2;
                ASSERT_TRUE(noticeOk);
                said = GadgetText(FindLabels(WindowOf(noticeOk)).at(0));
                EXPECT_TRUE(FindGadget(" ? "));
                EXPECT_TRUE(PressButton(noticeOk));
                break;
            case 5:
                EXPECT_EQ(CountLiveWindows(), 1);
                EXPECT_TRUE(FindGadget(" ? "));
                EXPECT_TRUE(PressButton(save)) << "SAVE stays offered";
                break;
            case 7:
                noticesSeen += CountLiveWindows() == 2;
                ClickCloseBox(TitleWindowGadget());
                break;
        }
    });
    EXPECT_EQ(next, Screen::ShutDown);
    EXPECT_EQ(noticesSeen, 2);
    EXPECT_NE(said.find(SavedSettingsFile()), std::string::npos) << said;
    EXPECT_NE(said.find("not be saved"), std::string::npos) << said;
    EXPECT_EQ(Contents(Folder()), inTheWay);
    EXPECT_EQ(CountLiveWindows(), 0);
}

TEST_F(TitleWindow, ScreenshotOfAFailedSave) {
    Put(Folder(), {'x'});
    InitBZprefs();
    QUITS = 1;
    Pixmap notice;
    RunScripted(TitleChoices, [&](int wait) {
        if (wait == 1) PressButton(FindGadget("SAVE"));
        if (Count < 10 || !notice.Empty() || !FindGadget("OK")) return;
        notice = CaptureWindow(WindowOf(FindGadget("OK")));
        ClickCloseBox(TitleWindowGadget());
    });
    ASSERT_FALSE(notice.Empty());
    WriteScreenshotPng("title_window_save_failed.png", notice);
}

TEST_F(TitleWindow, PlayCountsFromZeroOnlyBeforeTheFirstFlight) {
    for (int quits : {0, 1}) {
        QUITS = static_cast<std::uint8_t>(quits);
        int paintsSeen = 0;
        const Screen next = RunScripted(TitleChoices, [&](int) {
            if (Count >= 5 && paintsSeen == 0) {
                paintsSeen = Count;
                EXPECT_TRUE(PressButton(FindGadget("PLAY")));
            }
        });
        EXPECT_EQ(next, Screen::Flight);
        EXPECT_EQ(QUITS, 0);
        if (quits == 0) {
            EXPECT_EQ(Count, 0);
        } else {
            EXPECT_EQ(Count, paintsSeen);
        }
    }
}

TEST_F(TitleWindow, ReturnPlaysAndEscapeDoesNotClose) {
    const Screen next = RunScripted(TitleChoices, [](int wait) {
        if (wait == 1) SendKey(TitleWindowGadget(), ScriptKey::Escape);
        if (wait == 4) {
            EXPECT_EQ(CountLiveWindows(), 1);
            EXPECT_FALSE(GadgetHidden(TitleWindowGadget()));
            SendKey(TitleWindowGadget(), ScriptKey::Return);
        }
    });
    EXPECT_EQ(next, Screen::Flight);
}

TEST_F(TitleWindow, ATerminateSignalEndsTheProgram) {
    const Screen next = RunScripted(TitleChoices, [](int wait) {
        if (wait == 1) std::raise(SIGTERM);
    });
    EXPECT_EQ(next, Screen::ShutDown);
}

TEST_F(TitleWindow, ReopeningManyTimesKeepsOneWindowAndOneTimer) {
    for (int visit = 0; visit < 100; ++visit) {
        const Screen next = RunScripted(TitleChoices, [](int wait) {
            if (wait == 0) {
                EXPECT_EQ(CountLiveWindows(), 1);
                EXPECT_EQ(CountRunningTimers(), 1);
                // Every opening starts counting its paints afresh.
                EXPECT_EQ(Count, 0);
                PressButton(FindGadget("Design"));
            }
        });
        ASSERT_EQ(next, Screen::Designer);
    }
    EXPECT_EQ(CountLiveWindows(), 0);
    EXPECT_EQ(CountRunningTimers(), 0);
}

TEST_F(TitleWindow, Screenshot) {
    QUITS = 1;
    Pixmap shot;
    RunScripted(TitleChoices, [&](int) {
        if (Count < 10 || !shot.Empty()) return;
        shot = CaptureWindow(TitleWindowGadget());
        ClickCloseBox(TitleWindowGadget());
    });
    ASSERT_EQ(shot.width, 1000);
    ASSERT_EQ(shot.height, 576 - kTitleBarHeight);
    WriteScreenshotPng("title_window.png", shot);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = shot.Row(y) + 3 * x;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    EXPECT_EQ(at(900, 300), "0,0,0");  // window background
    EXPECT_EQ(at(256, 328), "0,0,0");  // preview canvas, cleared
}

TEST_F(TitleWindow, ANoteShowsOverItOnceAndClosingItLeavesTheTitleWindow) {
    constexpr const char* kNote = "Flight cannot start: no OpenGL context";
    struct Case {
        const char* what;
        std::function<void(Gadget notice)> close;
    };
    const Case cases[] = {
        {"OK", [](Gadget) { PressButton(FindGadget("OK")); }},
        {"Return", [](Gadget notice) { SendKey(notice, ScriptKey::Return); }},
        {"its close box", [](Gadget notice) { ClickCloseBox(notice); }},
    };
    for (const Case& c : cases) {
        NoteOnTitleWindow(kNote);
        bool stayed = false;
        const Screen next = RunScripted(TitleChoices, [&](int wait) {
            const Gadget notice = WindowOf(FindGadget(kNote));
            if (wait == 0) {
                ASSERT_TRUE(notice) << c.what;
                EXPECT_EQ(CountLiveWindows(), 2) << c.what;
                // Over the middle of the title window.
                const Gadget title = TitleWindowGadget();
                const GadgetBox n = GadgetPlacement(notice), t = GadgetPlacement(title);
                EXPECT_NEAR(n.x + n.w / 2, t.x + t.w / 2, 2) << c.what;
                EXPECT_NEAR(n.y + n.h / 2, t.y + t.h / 2, 2) << c.what;
                c.close(notice);
            }
            if (wait == 2) {
                stayed = CountLiveWindows() == 1;
                EXPECT_FALSE(FindGadget(kNote)) << c.what;
                ClickCloseBox(TitleWindowGadget());
            }
        });
        EXPECT_TRUE(stayed) << c.what << ": the title window stays alone";
        EXPECT_EQ(next, Screen::ShutDown) << c.what;
    }
    // Shown once: the next opening has no note; PLAY with the note still up
    // takes both windows away.
    NoteOnTitleWindow(kNote);
    EXPECT_EQ(RunScripted(TitleChoices,
                          [&](int wait) {
                              if (wait == 1) PressButton(FindGadget("PLAY"));
                          }),
              Screen::Flight);
    EXPECT_EQ(CountLiveWindows(), 0);
    RunScripted(TitleChoices, [&](int) {
        EXPECT_EQ(CountLiveWindows(), 1);
        ClickCloseBox(TitleWindowGadget());
    });
}

TEST_F(TitleWindow, ScreenshotWithANote) {
    NoteOnTitleWindow("Flight cannot start: no OpenGL context: Couldn't find matching GLX visual");
    Pixmap notice;
    RunScripted(TitleChoices, [&](int) {
        if (Count < 10 || !notice.Empty()) return;
        notice = CaptureWindow(WindowOf(FindGadget("OK")));
        ClickCloseBox(TitleWindowGadget());
    });
    ASSERT_FALSE(notice.Empty());
    WriteScreenshotPng("title_window_note.png", notice);
}

TEST(MinimumWidthNotice, EveryWayOutShutsDown) {
    struct Case {
        const char* what;
        std::function<void(Gadget window)> act;
    };
    const Case cases[] = {
        {"OK", [](Gadget) { PressButton(FindGadget("OK")); }},
        {"Return", [](Gadget w) { SendKey(w, ScriptKey::Return); }},
        {"close box", [](Gadget w) { ClickCloseBox(w); }},
        {"terminate signal", [](Gadget) { std::raise(SIGTERM); }},
    };
    // The notice waits for the player alone; a timer of the test's own wakes
    // the script, and the notice ignores its ticks.
    const Gadget ticks = CreateTimer(50);
    for (const Case& c : cases) {
        const Screen next = RunScripted(ScreenWidth, [&](int wait) {
            const Gadget window = WindowOf(FindGadget("OK"));
            if (wait == 1) {
                EXPECT_TRUE(FindGadget("Brezlin requires a Minimum Screen Width of 1024 pixels"));
                EXPECT_EQ(GadgetHeight(window), 150);
                SendKey(window, ScriptKey::Escape);
            }
            if (wait == 2) c.act(window);
        });
        EXPECT_EQ(next, Screen::ShutDown) << c.what;
        // Only OK frees the window on the way out; shut-down takes the rest.
        if (CountLiveWindows() == 1) FreeGadget(WindowOf(FindGadget("OK")));
    }
    StopTimer(ticks);
}

TEST(MinimumWidthNotice, Screenshot) {
    const Gadget ticks = CreateTimer(50);
    Pixmap shot;
    Gadget window;
    RunScripted(ScreenWidth, [&](int wait) {
        window = WindowOf(FindGadget("OK"));
        if (wait < 3) return;
        shot = CaptureWindow(window);
        ClickCloseBox(window);
    });
    StopTimer(ticks);
    FreeGadget(window);
    ASSERT_EQ(shot.width, 400);
    WriteScreenshotPng("min_width_notice.png", shot);
}

}  // namespace
