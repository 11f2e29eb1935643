#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/pixmap.h"

// Places rectangles of pixels side by side in one square atlas page, so many
// small image frames share one texture and their draws share one batch. Rows
// ("shelves") fill from the top; a freed rectangle is handed out again to a
// request of the same size, which is what a re-grabbed work image asks for;
// a page whose rectangles have all been freed starts empty again.
class AtlasPage {
  public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit AtlasPage(int size) : size_(size) {}

    int Size() const { return size_; }
    // A free place for width x height pixels, or none when the page is full;
    // `reused` tells whether another rectangle held the place before.
    std::optional<Rect> Take(int width, int height, bool* reused = nullptr);
    // Gives back a rectangle Take handed out.
    void Give(const Rect& rect);
    int Live() const { return live_; }

  private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int size_;
    int nextShelfY_ = 0;
    int live_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<Rect> freed_;
};

// Where a frame's pixels lie in the atlas: a page of the layout and, inside
// it, a rectangle holding the frame with its one-pixel gutter (see
// AtlasLayout::WithGutter), so linear filtering at the frame's edges never
// reads the page's next frame.
struct AtlasSlot {
    static constexpr int kBorder = 1;
    int page = 0;
    AtlasPage::Rect rect;  // border included
    // Some context has put pixels in this place: a batch may still draw them.
    bool filled = false;
};

// The frames that lay around a frame in the picture it was cut from, for
// frames that are drawn side by side as they lay (a panorama cut in strips);
// null where the picture ends.
struct FrameNeighbours {
    const Pixmap* left = nullptr;
    const Pixmap* right = nullptr;
    const Pixmap* above = nullptr;
    const Pixmap* below = nullptr;
};

// The one atlas layout of the program. An image frame gets its place when
// the image is made, so the pictures made together (the flight's work images
// first of all) lie together, and keeps it while its pixels change (a grab),
// so every graphics context builds its copy of a page alike and draws a frame
// exactly alike. Each page holds frames of one filtering (FILTEREDIMAGE or
// none); mipmapped frames, and frames that do not fit in a page, get no
// place: they take textures of their own.
class AtlasLayout {
  public:
    static constexpr int kPageSize = 2048;

    // A place for the frame (known by the address of the pixmap that holds
    // its pixels) of width x height pixels in images of these flags, giving up
    // the place it had.
    void Place(const Pixmap& frame, int width, int height, int flags);
    // Places the frames of one image, all of width x height, in one page
    // where they fit there together, so drawing its frames one after another
    // (the four frames of a cloud) keeps one batch.
    void PlaceTogether(std::span<const Pixmap* const> frames, int width, int height, int flags);
    // A context has put the frame's pixels in its place.
    void MarkFilled(const Pixmap& frame);
    // Gives up the frame's place and its neighbours.
    void Release(const Pixmap& frame);
    // The frame is drawn beside its neighbours, so its edges are filtered
    // with their pixels, as in the picture it was cut from, and the joints do
    // not show; until Release. Frames of another size than it count as none.
    void Join(const Pixmap& frame, const FrameNeighbours& around);
    bool Joined(const Pixmap& frame) const { return neighbours_.contains(&frame); }
    // The frame's pixels within the gutter of AtlasSlot::kBorder pixels all
    // round that its place, or the texture of its own, holds: each side
    // repeats the edge pixels of the neighbour joined there, and of the frame
    // itself where none is, which is what a texture of its own clamped at the
    // edge would show. Made when the pixels go to a texture, never per draw.
    Pixmap WithGutter(const Pixmap& frame) const;
    // The frame's place, or null.
    const AtlasSlot* Find(const Pixmap& frame) const;
    int PageFiltering(int page) const { return filtering_[page]; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

  private:
    std::vector<AtlasPage> pages_;
    std::vector<int> filtering_;
    std::unordered_map<const Pixmap*, AtlasSlot> slots_;
    std::unordered_map<const Pixmap*, FrameNeighbours> neighbours_;
};

AtlasLayout& TheAtlasLayout();
