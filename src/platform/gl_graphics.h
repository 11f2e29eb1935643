#pragma once

#include <functional>

#include "platform/drawing_driver.h"

// The OpenGL graphics driver: opens displays and attaches canvases through
// the modules that own windows (the SDL display, the window toolkit), which
// register how they do it. Drawing drivers hand their CreateGraphics and
// AttachGraphics on to it.
class TGLGraphicsDriver : public TGraphicsDriver {
public:
    using Creator = std::function<std::optional<TGraphics>(int width, int height, int depth,
                                                           int hertz, int flags)>;
    using Attacher = std::function<std::optional<TGraphics>(std::intptr_t widget, int flags)>;
    using ModeLister = std::function<std::vector<TGraphicsMode>()>;

    void SetCreator(Creator creator) { creator_ = std::move(creator); }
    void SetAttacher(Attacher attacher) { attacher_ = std::move(attacher); }
    void SetModeLister(ModeLister lister) { lister_ = std::move(lister); }

    std::vector<TGraphicsMode> GraphicsModes() override {
        return lister_ ? lister_() : std::vector<TGraphicsMode>{};
    }
    std::optional<TGraphics> AttachGraphics(std::intptr_t widget, int flags) override {
        return attacher_ ? attacher_(widget, flags) : std::nullopt;
    }
    std::optional<TGraphics> CreateGraphics(int width, int height, int depth, int hertz,
                                            int flags) override {
        return creator_ ? creator_(width, height, depth, hertz, flags) : std::nullopt;
    }
    void SetGraphics(const TGraphics*) override {}
    void Flip(int sync) override {
        const GLContextInfo& ctx = CurrentGLContext();
        if (ctx.swap) ctx.swap(sync != 0);
    }

private:
    Creator creator_;
    Attacher attacher_;
    ModeLister lister_;
};

TGLGraphicsDriver* GLGraphicsDriver();
