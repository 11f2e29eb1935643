#pragma once

#include <optional>
#include <vector>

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
