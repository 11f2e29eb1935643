#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/solid_mask.h"

// Pixel-exact collision layers, independent of any display.
//
// Placement. An image frame is placed exactly as the drawing layer draws it:
// the image-local point (u, v), in pixels from the frame's top-left corner,
// lands at
//     P = (originX + x, originY + y) + R(rotation) * (scaleX * (u - handleX),
//                                                     scaleY * (v - handleY))
// with R(t) = [[cos t, -sin t], [sin t, cos t]], clockwise on the y-down screen.
//
// Pixels. Layer space is the drawing layer's own coordinates, unclipped and
// unbounded; layer pixel (X, Y) is the square [X, X+1) x [Y, Y+1). An outline
// covers a layer pixel when one of the pixel's n x n sample points
// (X + (i + 1/2)/n, Y + (j + 1/2)/n), i, j = 0..n-1, maps back into a solid
// source pixel (floor(u), floor(v)). n is 1 for an outline drawn at 1:1 or
// larger: the GPU's rule of sampling the nearest source pixel at each pixel
// centre, so the outline is exactly the pixels DrawImage paints for an
// unfiltered image. A minified outline (smallest |scale| s < 1) takes the
// smallest odd n >= 1/s (at most kMaxSamples): the samples are then no farther
// apart than one source pixel, so a line two source pixels wide can never fall
// between them, and the odd n keeps the pixel centre among the samples, so the
// outline still holds every pixel that DrawImage paints. Two outlines touch
// when they cover a common layer pixel. A sample exactly on a source pixel's
// edge belongs to the pixel after it.

struct Placement {
    float originX = 0, originY = 0;
    int x = 0, y = 0;
    float handleX = 0, handleY = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
};

// Half-open box of layer pixels.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Counts of solid and of full 8 x 8 blocks of one mask, which let large
// overlaps skip empty and solid stretches.
// One frame's solid pixels at one placement, with the inverse transform that
// the pixel tests use. It refers to the mask, which must stay alive and
// unchanged as long as the outline is used.
class PlacedOutline {
  public:
    static constexpr int kMaxSamples = 15;

    PlacedOutline(const SolidMask& mask, const Placement& placement);

    const PixelBox& Bounds() const { return box_; }
    int SamplesPerAxis() const { return n_; }
    bool Covers(int X, int Y) const;
    // Columns [first, last) of row Y outside which the outline covers nothing.
    void RowSpan(int Y, int& first, int& last) const;

    // What the outline holds of a box of layer pixels: nothing, every pixel,
    // or possibly some.
    enum class Share { kNone, kSome, kAll };
    Share Classify(const PixelBox& box) const;

  private:
    const SolidMask* mask_;
    PixelBox box_;
    int n_ = 1;
    double tx_ = 0, ty_ = 0;  // handle position in layer space
    double hx_ = 0, hy_ = 0;
    // Layer offset from the handle -> image pixels.
    double uX_ = 0, uY_ = 0, vX_ = 0, vY_ = 0;
    std::array<double, kMaxSamples> offsets_{};
};

bool OutlinesTouch(const PlacedOutline& a, const PlacedOutline& b);

// The direct test of two placed frames; it uses no layer.
bool FramesTouch(const SolidMask& a, const Placement& pa, const SolidMask& b, const Placement& pb);

// The 32 collision layers. An outline written into several layers is stored
// once with the set of its layers, so a test through several of them reports
// it once.
class CollisionLayers {
  public:
    // What the caller attaches to a written outline; the game passes none (0)
    // and only asks whether a report is empty.
    using Id = int;
    static constexpr Id kNoId = 0;

    // Empties the layers whose bits are set; 0 empties all 32.
    void Reset(std::uint32_t layerMask);

    // Tests first, then writes: reports the id of every stored outline in a
    // collideMask layer that touches this one, in the order they were written,
    // then stores this outline with its id in every writeMask layer. The mask
    // must stay alive and unchanged until those layers are reset. The report
    // is overwritten by the next call, so a touch in the frame allocates
    // nothing once the report has grown to its size.
    const std::vector<Id>& Collide(const SolidMask& mask, const Placement& placement,
                                   std::uint32_t collideMask, std::uint32_t writeMask, Id id);

    // Collide's question alone: whether the outline touches any outline stored
    // in a collideMask layer. Writes nothing and stops at the first touch.
    bool Touches(const SolidMask& mask, const Placement& placement, std::uint32_t collideMask);

    // The direct test of two placed frames: no layer is read or written.
    bool Touch(const SolidMask& a, const Placement& pa, const SolidMask& b, const Placement& pb);

  private:
    struct Stored {
        PlacedOutline outline;
        std::uint32_t layers;
        Id id;
    };
    std::vector<Stored> stored_;
    std::vector<Id> hits_;
};
