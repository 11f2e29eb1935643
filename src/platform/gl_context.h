#pragma once

#include <cstdint>
#include <functional>

// The OpenGL contexts the game draws into: the full-screen display and each
// dialog canvas. GL objects are never shared between them, so the drawing
// layer keeps its textures and its drawing state per context, keyed by the
// context's serial. Whoever makes a context current (the SDL display, an FLTK
// canvas) announces it here; the drawing layer only reads.
struct GLContextInfo {
    std::uint64_t serial = 0;  // 0: no context is current
    int width = 0;             // drawable size in pixels
    int height = 0;
    // Presents the back buffer; `sync` asks for the vertical blank.
    std::function<void(bool sync)> swap;
};

// A fresh serial for a context that has just been created.
std::uint64_t NewGLContextSerial();

// Announces that `info.serial`'s context is now current on this thread.
void SetCurrentGLContext(GLContextInfo info);
const GLContextInfo& CurrentGLContext();

// Announces that a context is about to be destroyed (it is still current),
// so the drawing layer can free what it built in it.
void GLContextDestroyed(std::uint64_t serial);

// The drawing layer registers here to hear of destroyed contexts.
void OnGLContextDestroyed(std::function<void(std::uint64_t serial)> hook);
