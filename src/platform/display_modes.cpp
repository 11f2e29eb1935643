/*
 * Supplies the display mode list and the desktop mode through a replaceable DisplayModeSource, SDL
 * by default, and picks the full-screen mode for a requested size. Both the source and the kept
 * mode list are function-local statics. Replacing the source clears the list, so the next query
 * asks the new source. Only display 0 is queried.
 */
#include <SDL.h>

#include <cstdlib>
#include <limits>
#include <tuple>

#include "platform/display_source.h"
#include "platform/input_source.h"
#include "platform/sdl_video.h"

namespace {

constexpr int kReportedHertz = 60;
// Returned as the desktop whenever the source reports none.
constexpr GraphicsMode kUnknownDesktop{640, 480, 32, kReportedHertz};

GraphicsMode FromSdl(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

class SdlModes final : public DisplayModeSource {
  public:
    std::vector<GraphicsMode> Modes() override {
        std::vector<GraphicsMode> modes;
        // Gives an empty list when video cannot start; KeptModes then stays empty, so a later
        // query tries again.
        if (!StartSdlVideo()) return modes;
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            // Modes that SDL fails to describe are left out.
            if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(FromSdl(mode));
        }
        return modes;
    }
    std::optional<GraphicsMode> Desktop() override {
        SDL_DisplayMode mode;
        if (!StartSdlVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
        return FromSdl(mode);
    }
};

std::unique_ptr<DisplayModeSource>& Source() {
    static std::unique_ptr<DisplayModeSource> source = std::make_unique<SdlModes>();
    return source;
}

// The driver is asked for its modes once and the list is kept; only while it
// is empty (no display reached yet) is it asked again.
std::vector<GraphicsMode>& KeptModes() {
    static std::vector<GraphicsMode> modes;
    return modes;
}

const std::vector<GraphicsMode>& KnownModes() {
    if (KeptModes().empty()) KeptModes() = Source()->Modes();
    return KeptModes();
}

// Orders candidate modes: smaller is better.
auto MatchKey(const GraphicsMode& m, int depth, int hertz) {
    // Tuples compare in order: a depth mismatch, then the distance from hertz (an unknown rate
    // counts as the largest), then -hertz, so a faster rate wins a tie. Asking for 60 between 59
    // and 61 at the same depth gives distance 1 for both, and -61 < -59 picks 61.
    const bool otherDepth = m.depth != depth;
    const int distance = m.hertz > 0 ? std::abs(m.hertz - hertz) : std::numeric_limits<int>::max();
    return std::make_tuple(otherDepth, distance, -m.hertz);
}

GraphicsMode Desktop() {
    return Source()->Desktop().value_or(kUnknownDesktop);
}

}  // namespace

bool StartSdlVideo(std::string* error) {
    // Once video is up, later calls return true at once.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    WatchTerminateSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SetDisplayModeSource(std::unique_ptr<DisplayModeSource> source) {
    // Null restores SDL. The cache is cleared in both cases, so modes from the old source are
    // never reported.
    Source() = source ? std::move(source) : std::make_unique<SdlModes>();
    KeptModes().clear();
}

int CountGraphicsModes() {
    return static_cast<int>(KnownModes().size());
}
std::vector<GraphicsMode> GraphicsModes() {
    return KnownModes();
}

std::optional<GraphicsMode> ChooseFullScreenMode(int width, int height, int depth, int hertz) {
    std::optional<GraphicsMode> best;
    for (const GraphicsMode& m : KnownModes()) {
        // Only an exact size can match; depth and rate only rank the candidates.
        if (m.width != width || m.height != height) continue;
        if (!best || MatchKey(m, depth, hertz) < MatchKey(*best, depth, hertz)) best = m;
    }
    return best;
}

int DesktopWidth() {
    return Desktop().width;
}
int DesktopHeight() {
    return Desktop().height;
}
int DesktopDepth() {
    return Desktop().depth;
}
int DesktopHertz() {
    // Always 60, whatever the desktop's actual rate.
    return kReportedHertz;
}
