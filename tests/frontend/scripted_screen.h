#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "platform/toolkit_script.h"

// Canvas paints the running screen has handled, and its waits since the
// latest, as a script sees them.
struct ScriptedPaints {
    int count = 0;
    int waitsSince = 0;
};
inline ScriptedPaints& Paints() {
    static ScriptedPaints paints;
    return paints;
}

// Runs a screen with `script` called at every wait for an event, numbered
// from 0; the script acts on the window as the player would. The screen
// returns the one it hands over to.
inline Screen RunScreenScripted(Screen (*screen)(), const std::function<void(int wait)>& script) {
    int wait = 0;
    Paints() = {};
    SetWaitHook([&] {
        // The event just handled; at the first wait, one of an earlier screen.
        if (wait > 0 && EventID() == EventKind::GadgetPaint) {
            ++Paints().count;
            Paints().waitsSince = 0;
        } else {
            ++Paints().waitsSince;
        }
        script(wait++);
    });
    const Screen next = screen();
    SetWaitHook({});
    return next;
}

// One thing the player does in a dialog, the sign that the dialog has handled
// it, and what must then hold. `Controls` is what the test finds of the
// dialog's gadgets.
template <class Controls>
struct ScriptStep {
    std::string what;
    std::function<void(const Controls&)> act;
    std::function<bool()> handled;
    std::function<void(const Controls&)> check;
    // The check waits for the canvas paint that the handled action asked for.
    bool repaint = false;
};

// Runs a dialog through the steps, each once the one before is handled, then
// leaves it with `exit`. The dialog must be kept waking, by a timer of the
// test's own, so that a step that is never handled fails instead of hanging.
template <class Controls>
Screen RunSteps(Screen (*screen)(), Controls (*find)(),
                const std::vector<ScriptStep<Controls>>& steps,
                const std::function<void(const Controls&)>& exit) {
    std::size_t next = 0;
    int waits = 0, paintsWhenHandled = -1;
    bool acted = false, left = false;
    return RunScreenScripted(screen, [&](int) {
        const Controls c = find();
        for (;;) {
            if (acted) {
                const ScriptStep<Controls>& step = steps[next];
                if (paintsWhenHandled < 0 && step.handled()) paintsWhenHandled = Paints().count;
                // A paint asked for while the action was handled comes after
                // this wait, so it shows the action's effect.
                const bool done = paintsWhenHandled >= 0 &&
                                  (!step.repaint || (Paints().count > paintsWhenHandled &&
                                                     Paints().waitsSince >= 1));
                if (!done) {
                    if (++waits < 200) return;
                    ADD_FAILURE() << step.what << ": not handled";
                } else if (step.check) {
                    SCOPED_TRACE(step.what);
                    step.check(c);
                }
                ++next;
                acted = false;
            }
            if (next == steps.size()) {
                if (!left) exit(c);
                left = true;
                return;
            }
            waits = 0;
            paintsWhenHandled = -1;
            acted = true;
            if (steps[next].act) steps[next].act(c);
        }
    });
}

// The ways out of a settings dialog and the screen each leads to: OK and
// Return back to the title window, the close box and a terminate request to
// shut-down. `Controls` names the dialog's window and its OK button.
template <class Controls>
struct DialogExit {
    const char* what;
    std::function<void(const Controls&)> exit;
    Screen next;
};
template <class Controls>
std::vector<DialogExit<Controls>> DialogExits() {
    return {
        {"OK", [](const Controls& c) { PressButton(c.ok); }, Screen::Title},
        {"Return", [](const Controls& c) { SendKey(c.window, ScriptKey::Return); }, Screen::Title},
        {"close box", [](const Controls& c) { ClickCloseBox(c.window); }, Screen::ShutDown},
        {"terminate", [](const Controls&) { std::raise(SIGTERM); }, Screen::ShutDown},
    };
}

// A dialog test: the dialog waits for the player alone, so the fixture's
// ticks, which the dialog ignores, keep the script running; every way out
// must leave no window behind.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override { ticks_ = CreateTimer(50); }
    void TearDown() override {
        StopTimer(ticks_);
        EXPECT_EQ(CountLiveWindows(), 0);
    }
    Gadget ticks_;
};
