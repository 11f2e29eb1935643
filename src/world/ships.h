#pragma once

// What the ships stage and the bomb stage share about a battleship's hit and
// sinking.

// The ship screen x that stands for no afloat battleship near the view: far
// right of every screen, so no bomb passes it and no hull is tested there.
constexpr float kNoShipNear = 400000;

// The bomb counter ContB at the hit; the sinking ends once it passes
// kSinkEnd, 51 steps later.
constexpr int kSinkStart = 150;
constexpr int kSinkEnd = 200;

// How far the battleship has sunk, in counter steps: ContB - 150 while an
// explosion runs, else 0. Each step lowers the drawn ship one pixel and heels
// it 1.5 degrees further.
int ShipSinkCount();
