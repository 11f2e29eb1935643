#pragma once

// A flight frame without a display: scripted key, pointer, wheel and button
// events reach the polled input, then Controls runs on a chosen frame phase.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/state.h"
#include "flight/controls.h"
#include "platform/input.h"
#include "platform/input_source.h"

class ScriptedInput final : public InputSource {
  public:
    using Event = std::function<void(InputState&)>;
    explicit ScriptedInput(std::vector<Event>* queue) : queue_(queue) {}
    void Pump(InputState& state) override {
        for (auto& event : *queue_) event(state);
        queue_->clear();
    }
    void MovePointer(int, int) override {}

  private:
    std::vector<Event>* queue_;
};

class ControlsTest : public ::testing::Test {
  public:
    void SetUp() override {
        SetInputSource(std::make_unique<ScriptedInput>(&events_));
        ClearInput();
        MoveMouse(0, 500);

        dT = 0;
        NOKEY = -1;
        Cont6 = 6;
        Kkeyrp = Kmouse = Kscrol = 4;
        MYold = MousY = 500;
        MZold = MousZ = MouseZ();
        REC[0] = 0;
        THROT[0] = 50;
        FIRE[0] = 0;
        BRAKE = CATPUL = TURBO = NOENGN = 0;
        DOWN = {};
        PAUSE = MENUS = CNTRL = LIVES = SOUNDS = QUITS = 0;
        GEARS = 1;
        FLAPS = TAILH = CABLE = 0;
        NOFLAP = NOGEAR = 0;
        CRASH = 0;
        WINDS = 0;
        XWd = 0;
        SCRON = 1;
        SCORE = 0;
        GW = 1280;
        GH = 1024;
        GG = 0.5f;
        CntTU = 0;
        FLASH = ContF = 0;
        BOMBS = BOOMB = 0;
        MPG0 = 5000;
        JPG0 = 150000;
        START = 11;
        OPTS = 2;
        OPkey = 2;
        STkey = 11;
    }
    void TearDown() override { SetInputSource(nullptr); }

  public:
    void Press(int code) {
        Queue([=](InputState& s) { s.KeyPressed(code, false); });
    }
    void Release(int code) {
        Queue([=](InputState& s) { s.KeyReleased(code); });
    }
    void Tap(int code) {
        Press(code);
        Release(code);
    }
    void PointerTo(int y) {
        Queue([=](InputState& s) { s.PointerMoved(0, y); });
    }
    void Wheel(int steps) {
        Queue([=](InputState& s) { s.WheelTurned(steps); });
    }
    void Button(bool down) {
        Queue([=](InputState& s) { down ? s.ButtonPressed(1) : s.ButtonReleased(1); });
    }

    // One frame of the loop's controls step on frame phase `phase`.
    void Frame(int phase) {
        Cont6 = static_cast<Byte>(phase);
        PollInput();
        Controls();
    }
    // Frames of every phase from `from` up to 6, then from 0 to `to`, as the
    // overlay pass advances them.
    void Frames(int from, int to) {
        for (int phase = from; phase <= 6; ++phase) Frame(phase);
        for (int phase = 0; phase <= to; ++phase) Frame(phase);
    }

  private:
    void Queue(ScriptedInput::Event event) { events_.push_back(std::move(event)); }
    std::vector<ScriptedInput::Event> events_;
};
