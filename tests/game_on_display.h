#pragma once

// The start-up's loading for display tests: the embedded files, the OpenGL
// drawing driver, every image and sound the game loads and the trigonometry
// tables, so a test can enter flight on a real display.

#include "core/startup.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "render/glodd2d.h"

inline void LoadGameForDisplay() {
    RegisterEmbeddedFiles();
    SetGraphicsDriver(GLOdd2DDriver(), 2);
    LoadCatalogue();
}
