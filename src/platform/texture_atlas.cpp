/*
 * Packs image frames into shared square texture pages. An AtlasPage hands out rectangles from
 * horizontal shelves and reuses freed rectangles of exactly the same size; AtlasLayout keeps a
 * page per filtering setting, maps each frame by its address to a slot, and releases a frame's old
 * slot before placing it again. Frames that belong together go on one page when they all fit.
 * WithGutter builds a frame's pixels with a border taken from its neighbours in the picture,
 * repeating the frame's own edge where none is known.
 */
#include "platform/texture_atlas.h"

#include <algorithm>

#include "platform/image.h"

// Returns a width × height rectangle, or nothing when it cannot fit. An exact-size freed rectangle
// is taken first, and *reused reports it; the layout stores that as the slot's filled flag.
std::optional<AtlasPage::Rect> AtlasPage::Take(int width, int height, bool* reused) {
    if (reused) *reused = false;
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    for (auto it = freed_.begin(); it != freed_.end(); ++it) {
        if (it->width == width && it->height == height) {
            const Rect rect = *it;
            freed_.erase(it);
            ++live_;
            if (reused) *reused = true;
            return rect;
        }
    }
    // The lowest shelf that holds the height without wasting more than as much
    // again above it.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < height || s.height > 2 * height || s.used + width > size_) continue;
        // Example: for a height of 20, shelves of 24 and 32 both qualify and 24 wins; a shelf of
        // 41 is too tall.
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        // Shelves stack down from y 0; once the page height is used, the page is full even if
        // older shelves have width left.
        if (nextShelfY_ + height > size_) return std::nullopt;
        shelves_.push_back({nextShelfY_, height, 0});
        nextShelfY_ += height;
        best = &shelves_.back();
    }
    // x is how far the shelf is already filled; the shelf's used width only grows.
    const Rect rect{best->used, best->y, width, height};
    best->used += width;
    ++live_;
    return rect;
}

void AtlasPage::Give(const Rect& rect) {
    // Counts live rectangles so that when the last one is given back the page is reset whole;
    // until then a freed rectangle is reused only by an exact-size Take.
    --live_;
    if (live_ > 0) {
        freed_.push_back(rect);
        return;
    }
    shelves_.clear();
    freed_.clear();
    nextShelfY_ = 0;
}

void AtlasLayout::Place(const Pixmap& frame, int frameWidth, int frameHeight, int flags) {
    // Releasing first means a frame never holds two slots; a frame that is then refused has no
    // slot, and Find returns null for it.
    Release(frame);
    // Mipmaps of a shared page would blend neighbouring frames together.
    if (frameWidth <= 0 || frameHeight <= 0 || (flags & MIPMAPPEDIMAGE)) return;
    // The slot includes a border of kBorder on each side: a 30 × 30 frame needs 30 + 2 × kBorder
    // each way.
    const int width = frameWidth + 2 * AtlasSlot::kBorder;
    const int height = frameHeight + 2 * AtlasSlot::kBorder;
    if (width > kPageSize || height > kPageSize) return;
    const int filtering = flags & FILTEREDIMAGE;
    AtlasSlot slot;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        // Filtered and unfiltered frames never share a page.
        if (filtering_[p] != filtering) continue;
        if (auto rect = pages_[p].Take(width, height, &slot.filled)) {
            slot.page = static_cast<int>(p);
            slot.rect = *rect;
            slots_[&frame] = slot;
            return;
        }
    }
    // A fresh page always takes the rectangle, since both sizes were checked against kPageSize
    // above.
    pages_.emplace_back(kPageSize);
    filtering_.push_back(filtering);
    slot.page = static_cast<int>(pages_.size() - 1);
    slot.rect = *pages_.back().Take(width, height, &slot.filled);
    slots_[&frame] = slot;
}

void AtlasLayout::PlaceTogether(std::span<const Pixmap* const> frames, int frameWidth,
                                int frameHeight, int flags) {
    for (const Pixmap* frame : frames) Release(*frame);
    const int width = frameWidth + 2 * AtlasSlot::kBorder;
    const int height = frameHeight + 2 * AtlasSlot::kBorder;
    if (frames.size() > 1 && frameWidth > 0 && frameHeight > 0 && !(flags & MIPMAPPEDIMAGE) &&
        width <= kPageSize && height <= kPageSize) {
        const int filtering = flags & FILTEREDIMAGE;
        // Tried on a copy of each page, so a page that cannot take them all
        // is left as it was.
        const auto takeAll = [&](AtlasPage page, int p) {
            std::vector<AtlasSlot> slots(frames.size());
            for (AtlasSlot& slot : slots) {
                const auto rect = page.Take(width, height, &slot.filled);
                if (!rect) return false;
                slot.page = p;
                slot.rect = *rect;
            }
            // Only a page that took every frame is written back, with all the slots at once.
            pages_[p] = std::move(page);
            for (std::size_t i = 0; i < frames.size(); ++i) slots_[frames[i]] = slots[i];
            return true;
        };
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (filtering_[p] == filtering && takeAll(pages_[p], static_cast<int>(p))) return;
        }
        pages_.emplace_back(kPageSize);
        filtering_.push_back(filtering);
        // If even a fresh page cannot hold them all, that page stays in the list and the loop
        // below may use it.
        if (takeAll(pages_.back(), static_cast<int>(pages_.size() - 1))) return;
    }
    // One at a time: too many for a page, or nothing to keep together.
    for (const Pixmap* frame : frames) Place(*frame, frameWidth, frameHeight, flags);
}

// Frames without a slot are ignored.
void AtlasLayout::MarkFilled(const Pixmap& frame) {
    const auto it = slots_.find(&frame);
    if (it != slots_.end()) it->second.filled = true;
}

// Also forgets the frame's neighbours; for a frame that has no slot, that is all it does.
void AtlasLayout::Release(const Pixmap& frame) {
    neighbours_.erase(&frame);
    const auto it = slots_.find(&frame);
    if (it == slots_.end()) return;
    pages_[it->second.page].Give(it->second.rect);
    slots_.erase(it);
}

// Replaces any neighbours recorded for this frame before.
void AtlasLayout::Join(const Pixmap& frame, const FrameNeighbours& around) {
    neighbours_[&frame] = around;
}

// Returns an RGBA8 picture of (w + 2 × kBorder) × (h + 2 × kBorder), reading four bytes per pixel.
// A neighbour of a different size from the frame counts as absent.
Pixmap AtlasLayout::WithGutter(const Pixmap& frame) const {
    constexpr int kGutter = AtlasSlot::kBorder;
    const int w = frame.width, h = frame.height;
    const auto of = [this](const Pixmap* f) {
        const auto it = neighbours_.find(f);
        return it == neighbours_.end() ? FrameNeighbours{} : it->second;
    };
    const auto usable = [&frame](const Pixmap* n) {
        return n && n->width == frame.width && n->height == frame.height ? n : nullptr;
    };
    // The frames around this one in the picture: [row][column], 0 above or
    // to the left, 2 below or to the right.
    const Pixmap* around[3][3] = {};
    const FrameNeighbours mine = of(&frame);
    around[1][1] = &frame;
    around[1][0] = usable(mine.left);
    around[1][2] = usable(mine.right);
    around[0][1] = usable(mine.above);
    around[2][1] = usable(mine.below);
    // A corner is a neighbour's neighbour, reached either way round.
    for (const int r : {0, 2}) {
        for (const int c : {0, 2}) {
            const Pixmap* corner = nullptr;
            if (around[1][c]) corner = r == 0 ? of(around[1][c]).above : of(around[1][c]).below;
            if (!corner && around[r][1]) {
                corner = c == 0 ? of(around[r][1]).left : of(around[r][1]).right;
            }
            around[r][c] = usable(corner);
        }
    }
    Pixmap out;
    out.width = w + 2 * kGutter;
    out.height = h + 2 * kGutter;
    out.format = PixelFormat::RGBA8;
    out.pixels.resize(static_cast<std::size_t>(out.Pitch()) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const int fy = y - kGutter;
        const int r = fy < 0 ? 0 : (fy < h ? 1 : 2);
        std::uint8_t* dst = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            const int fx = x - kGutter;
            int c = fx < 0 ? 0 : (fx < w ? 1 : 2);
            int row = r;
            // Where the picture ends, its edge repeats: the pixel comes from
            // the nearest frame that is there, clamped to it.
            if (!around[row][c]) {
                // Falls back to the same column in the middle row, then the same row in the middle
                // column, then the frame itself.
                if (around[1][c]) {
                    row = 1;
                } else if (around[row][1]) {
                    c = 1;
                } else {
                    row = c = 1;
                }
            }
            // Example: with w 16 and a gutter of 2, x 0 gives fx −2; from a left neighbour, sx is
            // 14, its column next to the frame's side of the border. With no neighbour, c is 1 and
            // sx clamps to 0, repeating the frame's edge.
            const int sx = std::clamp(fx - (c - 1) * w, 0, w - 1);
            const int sy = std::clamp(fy - (row - 1) * h, 0, h - 1);
            const std::uint8_t* p = around[row][c]->Row(sy) + static_cast<std::size_t>(sx) * 4;
            std::copy(p, p + 4, dst + static_cast<std::size_t>(x) * 4);
        }
    }
    return out;
}

const AtlasSlot* AtlasLayout::Find(const Pixmap& frame) const {
    // Null for a frame that has no slot.
    const auto it = slots_.find(&frame);
    return it == slots_.end() ? nullptr : &it->second;
}

AtlasLayout& TheAtlasLayout() {
    // Never destroyed: images released during static destruction still ask.
    static AtlasLayout* layout = new AtlasLayout;
    return *layout;
}
