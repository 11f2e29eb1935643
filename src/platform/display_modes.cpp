#include <SDL.h>

#include "platform/display_source.h"
#include "platform/input_source.h"
#include "platform/sdl_video.h"

namespace {

constexpr int kReportedHertz = 60;
constexpr GraphicsMode kUnknownDesktop{640, 480, 32, kReportedHertz};

GraphicsMode FromSdl(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

class SdlModes final : public DisplayModeSource {
  public:
    std::vector<GraphicsMode> Modes() override {
        std::vector<GraphicsMode> modes;
        if (!StartSdlVideo()) return modes;
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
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

GraphicsMode Desktop() {
    return Source()->Desktop().value_or(kUnknownDesktop);
}

}  // namespace

bool StartSdlVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    WatchTerminateSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SetDisplayModeSource(std::unique_ptr<DisplayModeSource> source) {
    Source() = source ? std::move(source) : std::make_unique<SdlModes>();
}

int CountGraphicsModes() {
    return static_cast<int>(Source()->Modes().size());
}
std::vector<GraphicsMode> GraphicsModes() {
    return Source()->Modes();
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
    return kReportedHertz;
}
