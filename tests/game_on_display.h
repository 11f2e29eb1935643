#pragma once

// The start-up's loading for display tests: the embedded files, the OpenGL
// drawing driver, every image the game loads (sounds on request) and the
// trigonometry tables, so a test can enter flight on a real display.

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "render/glodd2d.h"

inline void LoadGameForDisplay(bool withSounds = false) {
    RegisterEmbeddedFiles();
    SetGraphicsDriver(GLOdd2DDriver(), 2);
    AutoMidHandle(true);
    CreateWorkImages();
    LoadAircraftImages();
    LoadMenuImages();
    LoadWorldImages();
    if (withSounds) LoadSounds();
    BuildTables();
}
