#include "core/startup.h"

#include <cstdio>
#include <string>

#include "platform/display.h"
#include "platform/gl_context.h"
#include "platform/input.h"

// Until the start-up sequence lands: a blank full-screen display that Esc
// (or the system) closes.
int RunBrezlin() {
    std::string error;
    if (!Graphics(DesktopWidth(), DesktopHeight(), DesktopDepth(), DesktopHertz(), 2, &error)) {
        std::fprintf(stderr, "Brezlin: %s\n", error.c_str());
        return 1;
    }
    HideMouse();
    while (KeyHit(Key::Escape) == 0 && !TerminateRequested()) CurrentGLContext().swap(true);
    EndGraphics();
    ShowMouse();
    return 0;
}
