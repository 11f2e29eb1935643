#pragma once

#include <memory>
#include <optional>

#include "platform/image.h"
#include "platform/pixmap.h"

// The image catalogue: every picture the game shows lives in one of these
// globals from start-up to exit. The start-up sequence fills them, with
// centred handles on and black as the mask colour, by calling in this order
// CreateWorkImages, LoadAircraftImages and LoadMenuImages.

// Work images, created empty: the program paints and grabs their pixels.
extern std::unique_ptr<TImage> NavPlane;  // the player's in-flight sprite
extern std::unique_ptr<TImage> Hooks;
extern std::unique_ptr<TImage> Skid;
extern std::unique_ptr<TImage> UnderG;
extern std::unique_ptr<TImage> Waves;
extern std::unique_ptr<TImage> Needle;
extern std::unique_ptr<TImage> Surface;  // six frames, one per surface colour
extern std::unique_ptr<TImage> BarrierT;
extern std::unique_ptr<TImage> Smoke;

// Aircraft parts: plan view and side view (the _S parts).
extern std::unique_ptr<TImage> WING;
extern std::unique_ptr<TImage> WING2;
extern std::unique_ptr<TImage> WING2B;
extern std::unique_ptr<TImage> WING_S;
extern std::unique_ptr<TImage> WING2_S;
extern std::unique_ptr<TImage> TAIL;
extern std::unique_ptr<TImage> TAIL_S;
extern std::unique_ptr<TImage> BODY;
extern std::unique_ptr<TImage> BODY_S;
extern std::unique_ptr<TImage> REAR;
extern std::unique_ptr<TImage> REAR_S;
extern std::unique_ptr<TImage> RUDR_S;
extern std::unique_ptr<TImage> CANO;
extern std::unique_ptr<TImage> CANO_S;
extern std::unique_ptr<TImage> ENGN;
extern std::unique_ptr<TImage> ENGN_S;

// Wheels, gun sight and the instrument strip.
extern std::unique_ptr<TImage> FroWheel;
extern std::unique_ptr<TImage> BakWheel;
extern std::unique_ptr<TImage> GunSight;
extern std::unique_ptr<TImage> Instru;
extern std::unique_ptr<TImage> InstruW;

// Options menu, mission briefings (six frames), key list and title picture.
extern std::unique_ptr<TImage> Options;
extern std::unique_ptr<TImage> Missions;
extern std::unique_ptr<TImage> Control;
extern std::optional<Pixmap> Title;

// NavPlane first, then the eight flight work images.
void CreateWorkImages();
// Aircraft parts, then wheels, gun sight and instrument panels.
void LoadAircraftImages();
// Options, briefings, key list, and the title picture as a pixel map.
void LoadMenuImages();
