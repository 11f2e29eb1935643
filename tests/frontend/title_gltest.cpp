/*
 * Tests for the title screen and the minimum-width notice, driven through the toolkit's wait hook.
 * RunScripted starts a screen such as TitleChoices or ScreenWidth and calls a script at each event
 * wait with a running wait number. The script acts as the player would, finding gadgets by their
 * text and pressing buttons, sending keys, clicking close boxes or raising SIGTERM. The tests
 * check the Screen each run returns, that no windows or timers are left behind, how QUITS changes
 * SAVE and QUIT, and the wording and layout of the failed-save notice. The globals QUITS and Count
 * are reset before each title test, and the screenshot tests write PNGs of what was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/prefs.h"
#include "frontend/prefs_folder.h"
#include "frontend/screen_width.h"
#include "frontend/title.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/image.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"
#include "render/glodd2d.h"
#include "screenshot.h"

namespace {

// Runs a screen with `script` called at every wait for an event, numbered
// from 0; the script acts on the window as the player would.
Screen RunScripted(Screen (*screen)(), std::function<void(int wait)> script) {
    // The counter lives on this frame and the hook captures it by reference, so each call gets 0,
    // 1, 2 and so on in order.
    int wait = 0;
    SetWaitHook([&] { script(wait++); });
    const Screen next = screen();
    // The hook is cleared before returning because it refers to `wait` and `script`, which end
    // with this call; a later wait would otherwise reach them after they are gone.
    SetWaitHook({});
    return next;
}

// The title window has no text of its own to search by, so it is found as the window that holds
// the PLAY button.
Gadget TitleWindowGadget() { return WindowOf(FindGadget("PLAY")); }

// A message's text without the breaks between its lines.
std::string Unwrapped(std::string text) {
    // Removing the breaks lets a test compare wording without depending on where the notice
    // wrapped it; the break between the sentence and the path goes too, so the two run together.
    std::erase(text, '\n');
    return text;
}

// SAVE writes into a settings folder of the test's own.
class TitleWindow : public PrefsFolder {
protected:
    static void SetUpTestSuite() {
        // Embedded files are registered first so the "Incbin::" path below can be loaded.
        RegisterEmbeddedFiles();
        Title = LoadPixmap("Incbin::Grafix/Title.png");
        SetGraphicsDriver(GLOdd2DDriver(), 2);
    }
    void SetUp() override {
        PrefsFolder::SetUp();
        // QUITS 0 is the state before any flight: SAVE is disabled and QUIT hidden, as the next
        // tests show.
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
        // This is set again on every pass because PLAY clears QUITS, and QUIT stays hidden while
        // it is 0.
        QUITS = 1;
        const Screen next = RunScripted(TitleChoices, [&](int wait) {
            if (wait == 0) {
                // At the first wait the screen has opened exactly one window and one timer; the
                // checks after the run show both are gone whichever button was pressed.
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
        // "   " is the blank prompt and " ? " the one asking for a save; with QUITS 0 only the
        // blank one is there.
        EXPECT_TRUE(FindGadget("   "));
        EXPECT_FALSE(FindGadget(" ? "));
        EXPECT_FALSE(PressButton(FindGadget("SAVE")));
        EXPECT_FALSE(PressButton(FindGadget("QUIT")));
        // This closes the window through its close box, because the QUIT button is hidden here.
        ClickCloseBox(TitleWindowGadget());
    });
    EXPECT_EQ(next, Screen::ShutDown);
}

TEST_F(TitleWindow, AfterAFlightSaveBlanksThePromptAndTheWindowStays) {
    InitBZprefs();
    QUITS = 1;
    // Byte 32 of the saved file must hold the low byte of this score: 740 % 256 = 228.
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
                // The result is checked two waits later, at wait 3, after the press has been
                // handled.
                EXPECT_TRUE(PressButton(save));
                break;
            }
            case 3:
                EXPECT_FALSE(FindGadget(" ? "));
                EXPECT_TRUE(FindGadget("   "));
                EXPECT_FALSE(GadgetDisabled(save));
                // A successful save turns the prompt blank but leaves SAVE enabled and the window
                // open, so it is pressed a second time.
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
    // A plain file stands where the settings folder should be, so the save cannot create it; the
    // last check shows the file is left as it was.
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
                // Two live windows means the notice is up over the title window; this happens once
                // for each of the two SAVE presses, giving 2.
                noticesSeen += CountLiveWindows() == 2;
                // ASSERT inside the lambda only returns from this call of the script; the run
                // itself goes on.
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
    EXPECT_EQ(Unwrapped(said), "Your settings could not be saved to" + SavedSettingsFile()) << said;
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
        // Waiting for ten paints lets the capture show a settled window, and the Empty check keeps
        // it to one capture.
        if (Count < 10 || !notice.Empty() || !FindGadget("OK")) return;
        notice = CaptureWindow(WindowOf(FindGadget("OK")));
        ClickCloseBox(TitleWindowGadget());
    });
    ASSERT_FALSE(notice.Empty());
    WriteScreenshotPng("title_window_save_failed.png", notice);
}

// Columns of a captured message window (RGB, client area) that hold text:
// pixels much darker than the window's grey, from row `top` to row `bottom`.
std::vector<int> TextColumns(const Pixmap& shot, int top, int bottom) {
    std::vector<int> columns;
    // Columns are visited left to right, so the result is ascending: front() is the leftmost text
    // column and back() the rightmost.
    for (int x = 0; x < shot.width; ++x) {
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* p = shot.Row(y) + shot.BytesPerPixel() * x;
            // A channel sum under 300 (an average under 100) counts as text against the grey.
            if (p[0] + p[1] + p[2] < 3 * 100) {
                columns.push_back(x);
                // One dark pixel is enough to mark a column, so the row scan stops there.
                break;
            }
        }
    }
    return columns;
}

// A settings folder whose file's path is 200 characters long cannot be
// written: the message shows the whole path, broken over lines that stay
// inside the window, and grows to hold them.
TEST_F(TitleWindow, AFailedSaveShowsALongPathWhole) {
    std::filesystem::path config = Home();
    // The file's path is this folder plus "/Pellomar/BZPrefs1B", so the folder is built to exactly
    // 200 minus that suffix's length.
    const std::size_t wanted = 200 - std::string("/Pellomar/BZPrefs1B").size();
    for (int n = 0; config.string().size() < wanted; ++n) {
        // The 1 leaves room for the separator added by /=, and trimming the component to `room`
        // keeps the length from going past `wanted`. For example, with 10 characters left,
        // "settings-" is appended and the path reaches exactly `wanted`.
        const std::size_t room = wanted - config.string().size() - 1;
        config /= std::string("settings-of-player-").append(std::to_string(n)).substr(0, room);
    }
    ASSERT_EQ(config.string().size(), wanted);
    std::filesystem::create_directories(config);
    // Settings are placed under XDG_CONFIG_HOME, and InitBZprefs runs after this so the saved path
    // is built from the long folder.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // A file named Pellomar blocks the folder the save needs, so the save fails.
    Put(config / "Pellomar", {'x'});
    InitBZprefs();
    ASSERT_EQ(SavedSettingsFile().size(), 200u) << SavedSettingsFile();
    QUITS = 1;
    std::string said;
    Pixmap shot;
    GadgetBox box;
    RunScripted(TitleChoices, [&](int wait) {
        if (wait == 1) PressButton(FindGadget("SAVE"));
        if (Count < 10 || !shot.Empty() || !FindGadget("OK")) return;
        const Gadget notice = WindowOf(FindGadget("OK"));
        said = GadgetText(FindLabels(notice).at(0));
        box = GadgetPlacement(FindGadget("OK"));
        shot = CaptureWindow(notice);
        ClickCloseBox(TitleWindowGadget());
    });
    ASSERT_FALSE(shot.Empty());
    WriteScreenshotPng("title_window_save_failed_long_path.png", shot);

    EXPECT_EQ(Unwrapped(said), "Your settings could not be saved to" + SavedSettingsFile());
    // N breaks mean N + 1 lines; a 200-character path needs at least five of them.
    const int lines = 1 + static_cast<int>(std::count(said.begin(), said.end(), '\n'));
    EXPECT_GE(lines, 5) << said;
    // The text stands clear of the window's sides: a line wider than the
    // window would run off both of them.
    const std::vector<int> columns = TextColumns(shot, 0, box.y - 4);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), 12);
    EXPECT_LE(columns.back(), shot.width - 13);
    // Every line is drawn whole between the window's top and the OK button:
    // a band of text rows each, none cut off or run into the button.
    int bands = 0, firstRow = -1, lastRow = -1;
    bool inText = false;
    for (int y = 0; y < shot.height; ++y) {
        bool dark = false;
        // Only pixels left of the OK button, again 4 pixels clear, decide whether a row is dark.
        for (int x = 0; x < box.x - 4 && !dark; ++x) {
            const std::uint8_t* p = shot.Row(y) + shot.BytesPerPixel() * x;
            dark = p[0] + p[1] + p[2] < 3 * 100;
        }
        // A band starts when a dark row follows a light one, so each drawn line of text adds one
        // band.
        if (dark && !inText) ++bands;
        if (dark && firstRow < 0) firstRow = y;
        if (dark) lastRow = y;
        inText = dark;
    }
    // Equal counts mean no line was split or merged; a cut-off line or one run into the button
    // would change the count.
    EXPECT_EQ(bands, lines);
    EXPECT_GE(firstRow, 4);
    EXPECT_LT(lastRow, box.y - 2);
}

// A message too long for any window keeps its start and its end.
TEST_F(TitleWindow, AnOverlongNoteIsShortenedInTheMiddle) {
    std::string path = "/home";
    // Folders are added until the path passes 1500 characters, more than any notice shows.
    for (int n = 0; path.size() < 1500; ++n) path += "/folder-" + std::to_string(n);
    path += "/BZPrefs1B";
    // The note is queued before the screen opens; the opening shows it.
    NoteOnTitleWindow("Your settings could not be saved to\n" + path);
    std::string said;
    RunScripted(TitleChoices, [&](int) {
        if (!said.empty()) return;
        said = GadgetText(FindLabels(WindowOf(FindGadget("OK"))).at(0));
        ClickCloseBox(TitleWindowGadget());
    });
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // this text.
    EXPECT_EQ(said.rfind("Your settings could not be saved to\n/home/folder-0/", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with("/BZPrefs1B")) << said;
    EXPECT_NE(said.find("\n\u2026\n"), std::string::npos) << said;
    // Eleven breaks make twelve lines, counting the line holding the ellipsis.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 11) << said;
}

TEST_F(TitleWindow, PlayCountsFromZeroOnlyBeforeTheFirstFlight) {
    for (int quits : {0, 1}) {
        QUITS = static_cast<std::uint8_t>(quits);
        int paintsSeen = 0;
        const Screen next = RunScripted(TitleChoices, [&](int) {
            // PLAY is pressed once, at the first wait after five paints, and the paint count at
            // that moment is recorded.
            if (Count >= 5 && paintsSeen == 0) {
                paintsSeen = Count;
                EXPECT_TRUE(PressButton(FindGadget("PLAY")));
            }
        });
        EXPECT_EQ(next, Screen::Flight);
        EXPECT_EQ(QUITS, 0);
        if (quits == 0) {
            // Before the first flight PLAY puts Count back to 0; after one it leaves the count
            // where it stood.
            EXPECT_EQ(Count, 0);
        } else {
            EXPECT_EQ(Count, paintsSeen);
        }
    }
}

TEST_F(TitleWindow, ReturnPlaysAndEscapeDoesNotClose) {
    const Screen next = RunScripted(TitleChoices, [](int wait) {
        // Escape at wait 1 must neither close nor hide the window, as checked at wait 4.
        if (wait == 1) SendKey(TitleWindowGadget(), ScriptKey::Escape);
        if (wait == 4) {
            EXPECT_EQ(CountLiveWindows(), 1);
            EXPECT_FALSE(GadgetHidden(TitleWindowGadget()));
            // Return acts as PLAY.
            SendKey(TitleWindowGadget(), ScriptKey::Return);
        }
    });
    EXPECT_EQ(next, Screen::Flight);
}

TEST_F(TitleWindow, ATerminateSignalEndsTheProgram) {
    const Screen next = RunScripted(TitleChoices, [](int wait) {
        // The signal is raised while the screen is waiting for an event, and the run ends with
        // ShutDown.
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
                // Design leaves the title screen without shutting down, so each pass opens the
                // window from nothing.
                PressButton(FindGadget("Design"));
            }
        });
        ASSERT_EQ(next, Screen::Designer);
    }
    // After 100 openings nothing has piled up.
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
    // The capture is the client area only, so the title bar's height is taken off the 576-pixel
    // window.
    ASSERT_EQ(shot.height, 576 - kTitleBarHeight);
    WriteScreenshotPng("title_window.png", shot);
    auto at = [&](int x, int y) {
        // Three bytes per pixel are read, so the capture is assumed to be RGB.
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
            // The notice is looked up by its text at every wait, so once it is closed this finds
            // nothing.
            const Gadget notice = WindowOf(FindGadget(kNote));
            if (wait == 0) {
                ASSERT_TRUE(notice) << c.what;
                EXPECT_EQ(CountLiveWindows(), 2) << c.what;
                // Over the middle of the title window.
                const Gadget title = TitleWindowGadget();
                const GadgetBox n = GadgetPlacement(notice), t = GadgetPlacement(title);
                // The notice's centre must be within 2 pixels of the title window's centre on each
                // axis.
                EXPECT_NEAR(n.x + n.w / 2, t.x + t.w / 2, 2) << c.what;
                EXPECT_NEAR(n.y + n.h / 2, t.y + t.h / 2, 2) << c.what;
                c.close(notice);
            }
            if (wait == 2) {
                // Two waits after closing the notice, only the title window should remain.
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
    // Every wait of this opening must see one window, which shows the note was not queued again.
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
                // Escape must not close the notice; the way out under test follows at wait 2.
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
    // As in the test above, a timer keeps waits coming while the notice waits for the player.
    const Gadget ticks = CreateTimer(50);
    Pixmap shot;
    Gadget window;
    RunScripted(ScreenWidth, [&](int wait) {
        window = WindowOf(FindGadget("OK"));
        // The capture is taken at wait 3, once the window has been drawn.
        if (wait < 3) return;
        shot = CaptureWindow(window);
        ClickCloseBox(window);
    });
    StopTimer(ticks);
    // The close box leaves the window allocated, so it is freed here after the run.
    FreeGadget(window);
    ASSERT_EQ(shot.width, 400);
    WriteScreenshotPng("min_width_notice.png", shot);
}

}  // namespace
