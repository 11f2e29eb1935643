/*
 * Runs the program's start-up and then the screen dispatcher. StartUp registers the embedded
 * files, selects the driver, seeds the random generator, loads the catalogue, sizes the mode
 * arrays and reads the preferences. It then returns the first screen. RunBrezlin passes that
 * screen to DispatchScreens, which calls each screen's routine in turn until one returns ShutDown.
 * Finish then ends the process.
 */
#include "core/startup.h"

#include <cstdlib>
#include <functional>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/screen.h"
#include "core/state.h"
#include "frontend/designer.h"
#include "frontend/peaks.h"
#include "frontend/prefs.h"
#include "frontend/resolution.h"
#include "frontend/screen_selection.h"
#include "frontend/screen_width.h"
#include "frontend/sensitivity.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/random.h"
#include "render/glodd2d.h"

namespace {

// Set on the first RunBrezlin call and never cleared.
bool g_started = false;

}  // namespace

ScreenRoutine RoutineOf(Screen screen) {
    switch (screen) {
        case Screen::Title:
            return TitleChoices;
        case Screen::WidthNotice:
            return ScreenWidth;
        case Screen::Flight:
            return FullScreen;
        case Screen::Resolution:
            return ScreenSelection;
        case Screen::Sensitivity:
            return Adjustments;
        case Screen::Designer:
            return BuildPlane;
        case Screen::Peaks:
            return PeakHeights;
        case Screen::ShutDown:
            break;
    }
    // Reached only for ShutDown. The dispatcher stops before it would call the null routine.
    return nullptr;
}

void LoadCatalogue() {
    // Must come before any image is made, so every image starts with a centred handle. Explicit
    // SetImageHandle calls override it later.
    AutoMidHandle(true);
    CreateWorkImages();
    LoadAircraftImages();
    LoadMenuImages();
    // The world images load after the menu images, which leaves black as the mask colour.
    LoadWorldImages();
    LoadSounds();
    BuildTables();
}

Screen StartUp() {
    // Every load below names an Incbin:: path, so the embedded files must be registered first.
    RegisterEmbeddedFiles();
    SetGraphicsDriver(GLOdd2DDriver(), 2);
    // Each GL context builds its own textures from the images' pixels, so no
    // context needs to share with a hidden one.
    SeedRnd(MilliSecs());
    LoadCatalogue();
    CreateModeArrays(CountGraphicsModes());
    InitBZprefs();
    ReadBZprefs();
    // Resolution decides between the title window and the minimum-width notice.
    return Resolution();
}

void DispatchScreens(Screen first, const std::function<Screen(Screen)>& run) {
    // If first is already ShutDown, no routine runs.
    for (Screen screen = first; screen != Screen::ShutDown;) screen = run(screen);
}

[[noreturn]] void Finish() {
    for (Channel* channel : {&ChanOne, &ChanTwo, &ChanThree, &ChanFour, &ChanFive, &ChanSix,
                             &ChanSeven, &ChanEight, &ChanNine, &ChanTen, &ChanEleven}) {
        StopChannel(*channel);
    }
    // File is the preferences stream.
    CloseStream(File);
    EndGraphics();
    ShowMouse();
    // Ends the process here, so RunBrezlin needs no return after Finish.
    std::exit(0);
}

int RunBrezlin() {
    // A second call does nothing and reports 0.
    if (g_started) return 0;
    g_started = true;
    // No screen opens another, so any number of returns to the title window
    // leaves the call depth as it was.
    DispatchScreens(StartUp(), [](Screen screen) { return RoutineOf(screen)(); });
    Finish();
}
