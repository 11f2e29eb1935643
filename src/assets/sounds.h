#pragma once

#include "platform/audio.h"

// The ten recordings and the eleven channels, each with its fixed role.
extern Sound RadialSnd;  // rotary-engine drone, looping
extern Sound MachGun;    // one machine-gun shot
extern Sound Popping;    // bullet or flak hit
extern Sound Explode;    // explosion
extern Sound Gun50cal;   // one shot of a battleship's flak gun
extern Sound CrashSnd;   // aircraft crash
extern Sound MotorG;     // landing-gear motor, looping
extern Sound MotorF;     // flap motor, looping
extern Sound ExploShip;  // battleship or balloon-bomb explosion
extern Sound Teletype;   // score-ticker clatter, looping

extern Channel ChanOne;     // the player's engine
extern Channel ChanTwo;     // the engine of the other aircraft near the player
extern Channel ChanThree;   // machine-gun shots of every aircraft
extern Channel ChanFour;    // bullet and flak hits
extern Channel ChanFive;    // explosions: balloon, aircraft shot down, crash
extern Channel ChanSix;     // battleship flak gun
extern Channel ChanSeven;   // crash
extern Channel ChanEight;   // landing-gear motor
extern Channel ChanNine;    // flap motor
extern Channel ChanTen;     // battleship and balloon-bomb explosions
extern Channel ChanEleven;  // score ticker

// Loads the sounds from the embedded files and sets up the channels, once,
// at start-up: the looping sounds and the ship explosion wait cued, the
// other channels idle; nothing sounds yet.
void LoadSounds();
