#pragma once

// The screens the program shows one at a time. Each screen routine runs until
// one of its exits, does its own part of the hand-over and returns the screen
// that follows; the dispatcher opens it, so returns to the title window never
// nest.
enum class Screen {
    Title,        // TitleChoices
    Resolution,   // ScreenSelection
    Sensitivity,  // Adjustments
    Designer,     // BuildPlane
    Peaks,        // PeakHeights
    WidthNotice,  // ScreenWidth
    Flight,       // FullScreen, then MainLoop
    ShutDown,     // Finish
};
