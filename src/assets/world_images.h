#pragma once

#include <memory>

#include "platform/image.h"

// The world's pictures: backdrop, scenery, ships and the other aircraft; the
// position-display charts; weapons, wind arrow, cloud and propeller. Each
// lives in its global from start-up to exit.

// Backdrop, scenery, ships and other aircraft.
extern std::unique_ptr<TImage> Nelson;      // skyline, 40 frames of 50 x 120
extern std::unique_ptr<TImage> PalmTree;
extern std::unique_ptr<TImage> AirPlane;    // the other aircraft
extern std::unique_ptr<TImage> Volcano;     // 4 frames of 261 x 252
extern std::unique_ptr<TImage> Balloon;
extern std::unique_ptr<TImage> Carrier;     // 8 frames of 101 x 180
extern std::unique_ptr<TImage> BattleShip;

// Position-display charts: land, carrier and atoll, coarse (H) and fine (F).
extern std::unique_ptr<TImage> XYdspLH;
extern std::unique_ptr<TImage> XYdspLF;
extern std::unique_ptr<TImage> XYdspSH;
extern std::unique_ptr<TImage> XYdspSF;
extern std::unique_ptr<TImage> XYdspAH;
extern std::unique_ptr<TImage> XYdspAF;

// Weapons, wind arrow, cloud and propeller.
extern std::unique_ptr<TImage> Bullet;
extern std::unique_ptr<TImage> Bullets;     // the flak tracer strip
extern std::unique_ptr<TImage> BOMB;
extern std::unique_ptr<TImage> WindAW;
extern std::unique_ptr<TImage> Cloudy;      // 4 frames of 256 x 256
extern std::unique_ptr<TImage> PropAnim;    // 8 frames of 80 x 320

// Loads the world's pictures in start-up order, after the menu pictures. The
// mask colour turns white just before AirPlane and back to black right after
// PropAnim's handle is set, so black is in force when this returns.
void LoadWorldImages();
