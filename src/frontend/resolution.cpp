#include "frontend/resolution.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/state.h"
#include "platform/display.h"

namespace {

// A mode is listed when it is wider than 1000 and narrower than 2000 pixels
// and has more than 20 bits per pixel.
bool Listable(const OfferedMode& m) { return m.width > 1000 && m.width < 2000 && m.depth > 20; }

}  // namespace

bool BuildModeList(int desktopWidth, std::span<const OfferedMode> modes, const ModeListTarget& out) {
    if (desktopWidth < kMinimumWidth) return false;

    // NUM indexes the list in 8 bits, so 256 entries at most.
    const std::size_t capacity =
        std::min({out.WID.size(), out.HGT.size(), out.DEP.size(), std::size_t{256}});
    std::size_t n = 0;
    int widest = 0;
    for (const OfferedMode& m : modes) {
        // Every mode counts for the width test, listed or not.
        widest = std::max(widest, m.width);
        if (!Listable(m) || n == capacity) continue;
        bool duplicate = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (out.WID[k] == m.width && out.HGT[k] == m.height) duplicate = true;
        }
        if (duplicate) continue;
        out.WID[n] = m.width;
        out.HGT[n] = m.height;
        out.DEP[n] = static_cast<std::uint8_t>(m.depth);
        ++n;
    }
    if (widest < kMinimumWidth) return false;

    // Largest first: by width, then by height. Sizes are unique, so the order
    // is fully determined.
    std::vector<std::size_t> order(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(out.WID[a], out.HGT[a]) > std::pair(out.WID[b], out.HGT[b]);
    });
    std::vector<OfferedMode> sorted;
    for (std::size_t k : order) sorted.push_back({out.WID[k], out.HGT[k], out.DEP[k]});
    for (std::size_t k = 0; k < n; ++k) {
        out.WID[k] = sorted[k].width;
        out.HGT[k] = sorted[k].height;
        out.DEP[k] = static_cast<std::uint8_t>(sorted[k].depth);
    }

    // Only the leading run of entries higher than 20 pixels stays listed.
    std::size_t kept = 0;
    while (kept < n && out.HGT[kept] > 20) ++kept;
    // With nothing to list, flight and the resolution dialog would have no
    // entry 0: the display is as unusable as a narrow one.
    if (kept == 0) return false;

    out.NUM = static_cast<std::uint8_t>(kept - 1);
    out.GW = out.WID[0];
    out.GH = out.HGT[0];
    out.Gdepth = out.DEP[0];
    return true;
}

Screen Resolution() {
    const int desktopWidth = DesktopWidth();
    if (desktopWidth < kMinimumWidth) return Screen::WidthNotice;
    std::vector<OfferedMode> modes;
    for (const auto& m : GraphicsModes()) modes.push_back({m.width, m.height, m.depth});
    const ModeListTarget target{WID, HGT, DEP, NUM, GW, GH, Gdepth};
    return BuildModeList(desktopWidth, modes, target) ? Screen::Title : Screen::WidthNotice;
}
