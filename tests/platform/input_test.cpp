/*
 * Tests the polled input layer by installing a scripted InputSource. Each test queues lambdas that
 * call InputState's event methods, PollInput delivers them through Pump, and KeyHit, KeyDown and
 * the mouse queries then read the result. The tests show that hits count fresh presses between
 * polls and are used up when read, and that auto-repeats and keys already flushed add nothing.
 * They also check that flushing and clearing empty keys, buttons and wheel change, and that
 * terminate requests from events or signals persist. The last test checks how SDL key and scan
 * codes map to the game's codes across keyboard layouts.
 */
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/input_source.h"
#include "platform/sdl_input.h"

namespace {

// Hands the events queued by the test to the input state at the next poll.
class ScriptedInput final : public InputSource {
  public:
    // The fixture owns this vector; the source only points at it, and TearDown replaces the source
    // before the fixture goes away.
    std::vector<std::function<void(InputState&)>>* queue;
    // -1 means MoveMouse has not reached the source yet.
    int movedX = -1, movedY = -1;
    explicit ScriptedInput(std::vector<std::function<void(InputState&)>>* q) : queue(q) {}
    void Pump(InputState& state) override {
        for (auto& event : *queue) event(state);
        // Emptying the queue means each queued event is delivered at exactly one poll.
        queue->clear();
    }
    void MovePointer(int x, int y) override {
        movedX = x;
        movedY = y;
    }
};

class PolledInput : public ::testing::Test {
  protected:
    std::vector<std::function<void(InputState&)>> events;
    ScriptedInput* source = nullptr;

    void SetUp() override {
        auto scripted = std::make_unique<ScriptedInput>(&events);
        // The raw pointer stays usable after ownership passes to SetInputSource, up to TearDown.
        source = scripted.get();
        SetInputSource(std::move(scripted));
        // Keys, buttons, wheel and flush state carry over between tests unless cleared here.
        ClearInput();
    }
    void TearDown() override { SetInputSource(nullptr); }

    void Press(int code, bool repeat = false) {
        // Captured by value because the lambda runs at the next poll, after Press has returned.
        events.push_back([=](InputState& s) { s.KeyPressed(code, repeat); });
    }
    void Release(int code) {
        events.push_back([=](InputState& s) { s.KeyReleased(code); });
    }
};

TEST_F(PolledInput, KeyHitCountsPressesBetweenPollsAndIgnoresAutoRepeat) {
    // Press, two repeats, release, press: the repeats are skipped, so two fresh presses make a hit
    // count of 2.
    Press(Key::Up);
    Press(Key::Up, true);
    Press(Key::Up, true);
    Release(Key::Up);
    Press(Key::Up);
    PollInput();
    EXPECT_EQ(KeyHit(Key::Up), 2);
    EXPECT_EQ(KeyHit(Key::Up), 0) << "a hit is counted once";
    EXPECT_EQ(KeyDown(Key::Up), 1);
    EXPECT_EQ(KeyHit(Key::Down), 0);

    // A repeat with no release before it is not a new press, so the key stays held and the hit
    // count stays 0.
    Press(Key::Up, true);  // held on: repeats add nothing
    PollInput();
    EXPECT_EQ(KeyHit(Key::Up), 0);
    Release(Key::Up);
    PollInput();
    EXPECT_EQ(KeyDown(Key::Up), 0);
}

TEST_F(PolledInput, FlushKeysForgetsHitsAndHeldKeys) {
    Press(Key::Escape);
    Press('Q');
    PollInput();
    FlushKeys();
    EXPECT_EQ(KeyHit(Key::Escape), 0);
    EXPECT_EQ(KeyDown('Q'), 0);
    // After FlushKeys the key counts as up even though still held, and a repeat is not a fresh
    // press, so neither down nor hit changes.
    Press('Q', true);  // still physically held: only a new press counts
    PollInput();
    EXPECT_EQ(KeyDown('Q'), 0);
    EXPECT_EQ(KeyHit('Q'), 0);
}

TEST_F(PolledInput, OutOfRangeCodesAreNeverHit) {
    Press(-1);
    // -1 and kKeyCount both lie outside 0..kKeyCount-1, and queries for them give 0.
    Press(InputState::kKeyCount);
    PollInput();
    EXPECT_EQ(KeyHit(-1), 0);
    EXPECT_EQ(KeyDown(InputState::kKeyCount), 0);
}

TEST_F(PolledInput, MouseWheelButtonsAndFlush) {
    events.push_back([](InputState& s) {
        s.PointerMoved(300, 200);
        s.WheelTurned(2);
        s.WheelTurned(-5);
        s.ButtonPressed(1);
    });
    PollInput();
    EXPECT_EQ(MouseY(), 200);
    // Wheel turns within one poll add up, 2 + -5 = -3. MouseZ is the running position, while
    // MouseZSpeed is the change since it was last read, so its second read gives 0.
    EXPECT_EQ(MouseZ(), -3);
    EXPECT_EQ(MouseZSpeed(), -3);
    EXPECT_EQ(MouseZSpeed(), 0);
    EXPECT_EQ(MouseDown(1), 1);
    EXPECT_EQ(MouseDown(2), 0);

    events.push_back([](InputState& s) { s.WheelTurned(4); });
    PollInput();
    // The flush follows the poll that took the +4, so it drops that pending change and also resets
    // the position.
    FlushMouse();
    EXPECT_EQ(MouseDown(1), 0);
    EXPECT_EQ(MouseZSpeed(), 0) << "flush drops the pending wheel change";
    EXPECT_EQ(MouseZ(), 0) << "the wheel position starts again from 0";
    events.push_back([](InputState& s) { s.WheelTurned(-2); });
    PollInput();
    EXPECT_EQ(MouseZ(), -2);
    EXPECT_EQ(MouseZSpeed(), -2);

    // No poll runs between the move and the reads, so MoveMouse must update the reported position
    // itself as well as calling the source.
    MoveMouse(512, 384);
    EXPECT_EQ(source->movedX, 512);
    EXPECT_EQ(MouseX(), 512);
    EXPECT_EQ(MouseY(), 384) << "read right after a move";
}

TEST_F(PolledInput, ClearingEmptiesKeysButtonsAndWheelChange) {
    Press(Key::Enter);
    events.push_back([](InputState& s) {
        s.ButtonPressed(1);
        s.WheelTurned(3);
    });
    PollInput();
    ClearInput();
    EXPECT_EQ(KeyHit(Key::Enter), 0);
    EXPECT_EQ(KeyDown(Key::Enter), 0);
    EXPECT_EQ(MouseDown(1), 0);
    EXPECT_EQ(MouseZSpeed(), 0);
}

TEST_F(PolledInput, TerminateRequestsAreRemembered) {
    EXPECT_FALSE(TerminateRequested());
    events.push_back([](InputState& s) { s.TerminateRequested(); });
    PollInput();
    // Unlike a key hit, reading the request does not use it up.
    EXPECT_TRUE(TerminateRequested());
    EXPECT_TRUE(TerminateRequested());
}

TEST(TerminateSignal, SigtermIsRememberedNotFatal) {
    // The request stays for the rest of the process, so it is checked in a
    // freshly started one, whatever other tests ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 means a request was already set when the child started. Code 3 means the signal
    // was caught but not recorded. Only 0 passes.
    EXPECT_EXIT(
        {
            if (TerminateRequested()) std::exit(2);
            std::raise(SIGTERM);
            std::exit(TerminateRequested() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The second SIGINT, raised with no TerminateRequested call after the first, must kill the process
// by SIGINT before exit(0) is reached.
TEST(TerminateSignal, ASecondSignalEndsAProgramThatStoppedPolling) {
    EXPECT_EXIT(
        {
            TerminateRequested();
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

// Letter keys follow the character typed when that is a letter (the German z and y, the French a).
// Otherwise they follow the scancode position, as with the non-Latin keycode on the A position. A
// letter position that types a non-letter gives -1. Keypad digits follow the scancode, so keypad 0
// gives 96 even when Num Lock makes it report SDLK_INSERT.
TEST(VirtualKeys, SdlKeysMapToTheGameCodes) {
    struct Case {
        int keycode, scancode, want;
        const char* what;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, "Esc"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, "Enter"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, "keypad Enter"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32, "Space"},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33, "Page Up"},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, "Page Down"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37, "left"},
        {SDLK_UP, SDL_SCANCODE_UP, 38, "up"},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39, "right"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40, "down"},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96, "keypad 0"},
        {SDLK_INSERT, SDL_SCANCODE_KP_0, 96, "keypad 0 without Num Lock"},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105, "keypad 9"},
        {SDLK_0, SDL_SCANCODE_0, 48, "0"},
        {SDLK_7, SDL_SCANCODE_7, 55, "7"},
        {SDLK_F1, SDL_SCANCODE_F1, 112, "F1"},
        {SDLK_q, SDL_SCANCODE_Q, 'Q', "Q"},
        {SDLK_z, SDL_SCANCODE_Y, 'Z', "German layout: the key that types z"},
        {SDLK_y, SDL_SCANCODE_Z, 'Y', "German layout: the key that types y"},
        {SDLK_a, SDL_SCANCODE_Q, 'A', "French layout: the key that types a"},
        {0x0444, SDL_SCANCODE_A, 'A', "Russian layout: the letter key's position"},
        {SDLK_SEMICOLON, SDL_SCANCODE_Z, -1, "Dvorak: a letter position that types ;"},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, -1, "no code"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.keycode, c.scancode), c.want) << c.what;
}

}  // namespace
