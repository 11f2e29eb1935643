/*
 * Tests DispatchScreens with one scripted callable standing in for every screen. Each call records
 * the screen asked for and the address of a local, then returns the next scripted exit, or
 * ShutDown once the script runs out. Passing it through std::ref lets the test read what was
 * recorded after dispatch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/startup.h"

namespace {

// A scripted player: each screen returns the next exit from the script.
struct ScriptedScreens {
    std::vector<Screen> exits;
    std::size_t next = 0;
    std::vector<Screen> shown;
    std::vector<std::uintptr_t> depths;

    Screen operator()(Screen screen) {
        int marker = 0;
        // A stack local's address marks call depth: equal addresses across calls show the
        // dispatcher loops instead of nesting screens.
        depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
        shown.push_back(screen);
        return next < exits.size() ? exits[next++] : Screen::ShutDown;
    }
};

TEST(ScreenDispatcher, FollowsEachScreensExitUntilShutDown) {
    ScriptedScreens script;
    script.exits = {Screen::Resolution, Screen::Title, Screen::Flight, Screen::Title,
                    Screen::ShutDown};
    DispatchScreens(Screen::Title, std::ref(script));
    // The ShutDown exit ends dispatch without showing another screen, so five exits give five
    // screens.
    const std::vector<Screen> want = {Screen::Title, Screen::Resolution, Screen::Title,
                                      Screen::Flight, Screen::Title};
    EXPECT_EQ(script.shown, want);
}

TEST(ScreenDispatcher, ManyReturnsFromFlightKeepTheCallDepth) {
    ScriptedScreens script;
    for (int i = 0; i < 100; ++i) {
        script.exits.push_back(Screen::Flight);
        script.exits.push_back(Screen::Title);
    }
    DispatchScreens(Screen::Title, std::ref(script));
    // The first Title plus one screen for each of the 200 scripted exits makes 201.
    ASSERT_EQ(script.shown.size(), 201u);
    for (std::uintptr_t depth : script.depths) EXPECT_EQ(depth, script.depths.front());
}

TEST(ScreenDispatcher, WidthNoticeAsFirstScreenEndsOnItsExit) {
    ScriptedScreens script;
    script.exits = {Screen::ShutDown};
    DispatchScreens(Screen::WidthNotice, std::ref(script));
    EXPECT_EQ(script.shown, std::vector<Screen>{Screen::WidthNotice});
}

}  // namespace
