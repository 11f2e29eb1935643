#include <gtest/gtest.h>

#include <cstdio>

#include "core/startup.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"

namespace {

// The whole program in a child process: start-up, the title window, a second
// call of the entry made while the title window waits, then the close box.
void RunTwiceFromTheTitleWindow() {
    SetWaitHook([] {
        static bool done = false;
        static bool inSecondCall = false;
        // A second call that started the game again would wait on a title
        // window of its own: end it there, without the verdict.
        if (inSecondCall) ClickCloseBox(WindowOf(FindGadget("PLAY")));
        if (done) return;
        done = true;
        const Gadget title = WindowOf(FindGadget("PLAY"));
        const int windows = CountLiveWindows();
        const int timers = CountRunningTimers();
        inSecondCall = true;
        const int result = RunBrezlin();
        inSecondCall = false;
        if (title && result == 0 && CountLiveWindows() == windows &&
            CountRunningTimers() == timers) {
            std::fprintf(stderr, "the second call returned at once\n");
        }
        ClickCloseBox(title);
    });
    RunBrezlin();
}

TEST(StartupDeathTest, ASecondCallReturnsAtOnceAndTheFirstEndsThroughShutDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunTwiceFromTheTitleWindow(), testing::ExitedWithCode(0),
                "the second call returned at once");
}

}  // namespace
