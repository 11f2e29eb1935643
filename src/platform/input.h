#pragma once

// Polled keyboard and mouse input of the full-screen display. Events are
// gathered whenever the display presents a frame (and by PollInput); the
// queries below read what was gathered. Opening or closing a display empties
// all of it.

// Key codes, numbered like Windows virtual keys. Letters are their upper-case
// ASCII codes and follow the keyboard layout (the key that types "z" is Z).
namespace Key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Pause = 19;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;   // to Digit0 + 9
inline constexpr int A = 65;        // letters A to Z: 'A' to 'Z'
inline constexpr int Keypad0 = 96;  // to Keypad0 + 9
inline constexpr int KeypadMultiply = 106;
inline constexpr int KeypadAdd = 107;
inline constexpr int KeypadSubtract = 109;
inline constexpr int KeypadDecimal = 110;
inline constexpr int KeypadDivide = 111;
inline constexpr int F1 = 112;  // to F1 + 11
inline constexpr int LeftShift = 160;
inline constexpr int RightShift = 161;
inline constexpr int LeftControl = 162;
inline constexpr int RightControl = 163;
inline constexpr int LeftAlt = 164;
inline constexpr int RightAlt = 165;
}  // namespace Key

// Presses of the key since the previous KeyHit of that key (OS auto-repeat
// never counts); the count starts again from 0.
int KeyHit(int code);
// 1 while the key is held.
int KeyDown(int code);
// Forgets every pending press and the held state of every key; a key still
// held counts again only after it is released and pressed.
void FlushKeys();

int MouseX();
int MouseY();               // pointer position in display pixels, y growing downward
int MouseZ();               // wheel position in whole steps, growing away from the user
int MouseZSpeed();          // wheel steps since the previous MouseZSpeed
int MouseDown(int button);  // 1 while held: 1 left, 2 right, 3 middle
// Forgets the button states and the pending wheel change; the wheel
// position starts again from 0.
void FlushMouse();
// Puts the pointer at a display pixel; MouseX and MouseY report it at once.
void MoveMouse(int x, int y);

// Gathers the input events that have arrived since the last time.
void PollInput();

// True once the system has asked the program to end (window manager,
// SIGTERM, SIGINT); it stays true.
bool TerminateRequested();
