#pragma once

// The banners and menus that TextOver calls after its own texts, each only
// while its flag is set, in this order: StallPlane, CrashPlane, PauseBrezlin,
// ListControls, ListOptions, SoundControl, Damages. They rely on the whole-
// screen viewport, rotation 0 and the built-in font that TextOver leaves.

// " STALL " beside the middle of the strip while the player is stalled.
void StallPlane();
// The crash: announced, scored and heard once, then every frame the wreck is
// slowed and " CRASH " shown.
void CrashPlane();
// Holds both engine channels paused for the whole of a pause; a plain pause
// also shows " PAUSE " on the position display.
void PauseBrezlin();
// The key list; closes the options menu.
void ListControls();
// The options menu with the cursor's sortie highlighted and, in the missions
// column, its briefing; closes the key list.
void ListOptions();
// Resumes the engine channels once after a pause ends, and clears SOUNDS.
void SoundControl();
// " DAMAGE ", blinking with the damage counter while a part is lost.
void Damages();
