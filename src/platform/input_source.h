#pragma once

#include <array>
#include <memory>

// The state behind the polled-input queries, and the seam through which
// events reach it: the SDL display feeds it in the game, tests script it.
class InputState {
  public:
    static constexpr int kKeyCount = 256;
    static constexpr int kButtonCount = 4;  // 1 left, 2 right, 3 middle

    void KeyPressed(int code, bool repeat);
    void KeyReleased(int code);
    void PointerMoved(int x, int y);
    void WheelTurned(int steps);
    void ButtonPressed(int button);
    void ButtonReleased(int button);
    void TerminateRequested() { terminate_ = true; }

    int KeyHit(int code);
    int KeyDown(int code) const;
    void FlushKeys();
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }
    int MouseZ() const { return wheel_; }
    int MouseZSpeed();
    int MouseDown(int button) const;
    void FlushMouse();
    bool Terminating() const { return terminate_; }
    // Empties keys, buttons and wheel change (a display opened or closed).
    void Clear();

  private:
    std::array<int, kKeyCount> hits_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kButtonCount> buttons_{};
    int mouseX_ = 0;
    int mouseY_ = 0;
    int wheel_ = 0;
    int wheelAtLastSpeed_ = 0;
    bool terminate_ = false;
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Hands every event that has arrived to `state`.
    virtual void Pump(InputState& state) = 0;
    // Moves the real pointer to a display pixel.
    virtual void MovePointer(int x, int y) = 0;
};

// Replaces the source of events; nullptr goes back to the SDL source.
void SetInputSource(std::unique_ptr<InputSource> source);

// Empties the input: called whenever a display opens or closes.
void ClearInput();

// Turns SIGTERM and SIGINT into a remembered terminate request (once; before
// SDL starts, so SDL leaves the handlers alone).
void WatchTerminateSignals();
