/*
 * Decides whether two placed solid masks share an output pixel, and keeps written outlines for
 * later tests. A PlacedOutline maps each output pixel back into frame pixels through the inverse
 * of its rotation and scale, sampling several points per pixel when the frame is shrunk. Covers
 * tests one pixel, RowSpan bounds the pixels a row can hold, and Classify judges a whole box from
 * cached 8x8 block summaries of the mask. OutlinesTouch intersects the two bounding boxes and
 * either scans the overlap directly or halves it recursively, pruning parts by Classify.
 * CollisionLayers stores outlines tagged with layer bits and ids and runs these tests against
 * them.
 */
#include "platform/collision_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Right angles come out exact, so a quarter turn moves pixels onto pixels
// instead of leaving them a rounding error away from a source pixel's edge.
void SinCosDegrees(double degrees, double& s, double& c) {
    // fmod keeps the sign of its first argument, so a negative remainder is moved into [0, 360)
    // before the exact angles are matched; -90 becomes 270 and gives s = -1, c = 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0.0) {
        s = 0, c = 1;
    } else if (r == 90.0) {
        s = 1, c = 0;
    } else if (r == 180.0) {
        s = 0, c = -1;
    } else if (r == 270.0) {
        s = -1, c = 0;
    } else {
        const double rad = r * std::numbers::pi / 180.0;
        s = std::sin(rad), c = std::cos(rad);
    }
}

// Outlines beyond this many pixels from the layer origin have no pixels: their
// boxes could not be held in an int.
constexpr double kLayerLimit = 1 << 30;

// Samples per axis: enough that samples 1/n of an output pixel apart land at most one frame pixel
// apart. A smallest scale of 0.3 gives ceil(3.33) = 4, raised to an odd 5 so one sample sits at
// the pixel centre, (2 + 0.5) / 5 = 0.5.
int SamplesFor(double smallestScale) {
    if (smallestScale >= 1.0) return 1;
    const double wanted = std::ceil(1.0 / smallestScale);
    if (wanted >= PlacedOutline::kMaxSamples) return PlacedOutline::kMaxSamples;
    const int n = static_cast<int>(wanted);
    return n % 2 == 1 ? n : n + 1;
}

// Narrows [t0, t1] to the t with lo <= a + b t <= hi.
void Narrow(double a, double b, double lo, double hi, double& t0, double& t1) {
    // A zero slope makes a + b t constant: every t passes, or none does and the range is emptied
    // by pushing t1 to minus infinity.
    if (b == 0.0) {
        if (a < lo || a > hi) t1 = -std::numeric_limits<double>::infinity();
        return;
    }
    double p = (lo - a) / b, q = (hi - a) / b;
    // Dividing by a negative b reverses the bounds.
    if (p > q) std::swap(p, q);
    t0 = std::max(t0, p);
    t1 = std::min(t1, q);
}

// Overlaps up to this many pixels are scanned pixel by pixel at once; larger
// ones are split until a part is empty in one outline, solid in both, or this
// small.
constexpr long kDirectScanArea = 2048;
constexpr long kLeafArea = 64;

}  // namespace

// Summarises a mask in 8x8 pixel blocks, recording for each whether any pixel is solid and whether
// all are, as summed-area tables, so Count answers any rectangle of blocks in four lookups.
struct MaskBlocks {
    static constexpr int kSize = 8;
    int columns = 0, rows = 0;
    std::vector<int> solid, full;  // (rows + 1) x (columns + 1) summed tables

    explicit MaskBlocks(const SolidMask& mask) {
        // Partial blocks at the right and bottom edges count as whole ones: a width of 20 gives 3
        // columns.
        columns = (mask.width + kSize - 1) / kSize;
        rows = (mask.height + kSize - 1) / kSize;
        std::vector<std::uint8_t> any(static_cast<std::size_t>(columns) * rows, 0);
        std::vector<std::uint8_t> all(any.size(), 0);
        std::vector<std::uint64_t> ored(mask.wordsPerRow), anded(mask.wordsPerRow);
        for (int by = 0; by < rows; ++by) {
            std::fill(ored.begin(), ored.end(), 0);
            std::fill(anded.begin(), anded.end(), ~std::uint64_t{0});
            for (int y = by * kSize; y < std::min(mask.height, (by + 1) * kSize); ++y) {
                const std::uint64_t* row =
                    mask.bits.data() + static_cast<std::size_t>(y) * mask.wordsPerRow;
                // OR and AND the band's rows word by word, so a bit of ored is set when that pixel
                // column has any solid pixel in the band, and a bit of anded when all rows do.
                for (int w = 0; w < mask.wordsPerRow; ++w) ored[w] |= row[w], anded[w] &= row[w];
            }
            for (int bx = 0; bx < columns; ++bx) {
                const int first = bx * kSize;
                const int count = std::min(kSize, mask.width - first);
                // The last column may hold fewer than 8 pixels, and valid keeps the padding bits
                // out: width 20 gives count 4 and valid 0xF in the third column.
                const std::uint64_t valid = (std::uint64_t{1} << count) - 1;
                // Since 8 divides 64, a block's bits never straddle two words, so one shift
                // reaches them all.
                const int word = first / 64, shift = first % 64;
                const std::size_t at = static_cast<std::size_t>(by) * columns + bx;
                any[at] = ((ored[word] >> shift) & valid) != 0;
                all[at] = ((anded[word] >> shift) & valid) == valid;
            }
        }
        solid = Summed(any);
        full = Summed(all);
    }

    // Entry (y + 1, x + 1) counts the set cells in rows 0..y and columns 0..x, built by
    // inclusion–exclusion from its upper and left neighbours; row and column 0 stay zero, so Count
    // needs no edge cases.
    std::vector<int> Summed(const std::vector<std::uint8_t>& cells) const {
        std::vector<int> sum(static_cast<std::size_t>(columns + 1) * (rows + 1), 0);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                sum[(y + 1) * (columns + 1) + x + 1] =
                    cells[y * columns + x] + sum[y * (columns + 1) + x + 1] +
                    sum[(y + 1) * (columns + 1) + x] - sum[y * (columns + 1) + x];
            }
        }
        return sum;
    }

    // Blocks [x0, x1) x [y0, y1) counted in a summed table.
    int Count(const std::vector<int>& sum, int x0, int y0, int x1, int y1) const {
        const int w = columns + 1;
        return sum[y1 * w + x1] - sum[y0 * w + x1] - sum[y1 * w + x0] + sum[y0 * w + x0];
    }
};

namespace {

// Built on a mask's first large test and kept with the mask, so a large
// outline tested every frame is summarised once, not once a frame.
const MaskBlocks& BlocksOf(const SolidMask& mask) {
    if (!mask.blocks) mask.blocks = std::make_shared<const MaskBlocks>(mask);
    return *mask.blocks;
}

}  // namespace

PlacedOutline::PlacedOutline(const SolidMask& mask, const Placement& p) : mask_(&mask) {
    const double sx = p.scaleX, sy = p.scaleY;
    tx_ = static_cast<double>(p.originX) + p.x;
    ty_ = static_cast<double>(p.originY) + p.y;
    hx_ = p.handleX, hy_ = p.handleY;
    const double rotation = p.rotation;
    // An empty mask, a zero scale or any non-finite input returns here, before the inverse mapping
    // and the box are set up.
    if (mask.Empty() || sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy) ||
        !std::isfinite(tx_) || !std::isfinite(ty_) || !std::isfinite(hx_) || !std::isfinite(hy_) ||
        !std::isfinite(rotation)) {
        return;
    }
    double s, c;
    SinCosDegrees(rotation, s, c);
    // The inverse of rotate-after-scale: an output offset (dx, dy) maps to frame u = hx + uX dx +
    // uY dy, v = hy + vX dx + vY dy. At rotation 0 and scale 2, uX = 0.5, so two output pixels
    // step one frame pixel.
    uX_ = c / sx, uY_ = s / sx;
    vX_ = -s / sy, vY_ = c / sy;

    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    double minY = minX, maxY = -minX;
    // The four frame corners, mapped forward, bound the drawn frame at any rotation.
    for (const double u : {0.0, static_cast<double>(mask.width)}) {
        for (const double v : {0.0, static_cast<double>(mask.height)}) {
            const double ax = sx * (u - hx_), ay = sy * (v - hy_);
            const double px = tx_ + c * ax - s * ay, py = ty_ + s * ax + c * ay;
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    if (!(minX > -kLayerLimit && maxX < kLayerLimit && minY > -kLayerLimit && maxY < kLayerLimit)) {
        return;
    }
    // Half-open box covering every pixel the corners reach: x from 3.2 to 7.0 gives [3, 8).
    box_ = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
            static_cast<int>(std::floor(maxX)) + 1, static_cast<int>(std::floor(maxY)) + 1};
    // The smaller scale sets the sampling density for both axes.
    n_ = SamplesFor(std::min(std::abs(sx), std::abs(sy)));
    for (int i = 0; i < n_; ++i) offsets_[i] = (i + 0.5) / n_;
}

// A pixel is covered when any of its n x n sample points falls in a solid frame pixel; the box
// test rejects far pixels before any mapping.
bool PlacedOutline::Covers(int X, int Y) const {
    if (X < box_.x0 || X >= box_.x1 || Y < box_.y0 || Y >= box_.y1) return false;
    const double w = mask_->width, h = mask_->height;
    const std::uint64_t* bits = mask_->bits.data();
    const int words = mask_->wordsPerRow;
    for (int j = 0; j < n_; ++j) {
        const double dy = Y + offsets_[j] - ty_;
        // The row part of the mapping is worked out once per sample row, and the column part is
        // added in the inner loop.
        const double ur = hx_ + uY_ * dy, vr = hy_ + vY_ * dy;
        for (int i = 0; i < n_; ++i) {
            const double dx = X + offsets_[i] - tx_;
            const double u = ur + uX_ * dx, v = vr + vX_ * dx;
            // Points outside the frame are skipped before indexing, including negative u or v that
            // truncation to int would turn into 0.
            if (u >= 0 && v >= 0 && u < w && v < h) {
                const int iu = static_cast<int>(u), iv = static_cast<int>(v);
                if ((bits[static_cast<std::size_t>(iv) * words + iu / 64] >> (iu % 64)) & 1u) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Gives [first, last), the pixels of row Y that may be covered, by clipping each sample row's line
// against the frame in t, the output x offset from tx_; an empty result is first == last ==
// box_.x0.
void PlacedOutline::RowSpan(int Y, int& first, int& last) const {
    first = last = box_.x0;
    if (Y < box_.y0 || Y >= box_.y1) return;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int j = 0; j < n_; ++j) {
        const double dy = Y + offsets_[j] - ty_;
        double t0 = -std::numeric_limits<double>::infinity();
        double t1 = std::numeric_limits<double>::infinity();
        Narrow(hx_ + uY_ * dy, uX_, 0, mask_->width, t0, t1);
        Narrow(hy_ + vY_ * dy, vX_, 0, mask_->height, t0, t1);
        // The union over sample rows, since any one of them may hit.
        if (t0 <= t1) lo = std::min(lo, t0), hi = std::max(hi, t1);
    }
    if (lo > hi) return;
    // One pixel of slack either side absorbs rounding; Covers decides exactly.
    const double from = std::max<double>(box_.x0, std::floor(lo + tx_) - 1);
    // A t range of [2.3, 5.6] with tx_ = 10 gives pixels 11 to 17, clipped to the box.
    const double to = std::min<double>(box_.x1, std::floor(hi + tx_) + 2);
    if (from < to) first = static_cast<int>(from), last = static_cast<int>(to);
}

// Judges a whole box without sampling. It returns kNone when no block under the box's image is
// solid, and kAll when that image lies inside the frame over fully solid blocks. Otherwise kSome,
// which only means the box needs a closer look.
PlacedOutline::Share PlacedOutline::Classify(const PixelBox& box) const {
    if (box_.Empty()) return Share::kNone;
    // Every sample of the box lies in its square, so it maps into the square's
    // image in the frame; a millionth of a pixel of margin covers rounding.
    constexpr double kMargin = 1e-6;
    double uMin = std::numeric_limits<double>::infinity(), uMax = -uMin;
    double vMin = uMin, vMax = -uMin;
    // The mapping is affine, so the box's four corners bound its whole image in frame space.
    for (const int X : {box.x0, box.x1}) {
        for (const int Y : {box.y0, box.y1}) {
            const double dx = X - tx_, dy = Y - ty_;
            const double u = hx_ + uX_ * dx + uY_ * dy, v = hy_ + vX_ * dx + vY_ * dy;
            uMin = std::min(uMin, u), uMax = std::max(uMax, u);
            vMin = std::min(vMin, v), vMax = std::max(vMax, v);
        }
    }
    uMin -= kMargin, vMin -= kMargin, uMax += kMargin, vMax += kMargin;
    const int w = mask_->width, h = mask_->height;
    if (uMax < 0 || vMax < 0 || uMin >= w || vMin >= h) return Share::kNone;
    const MaskBlocks& blocks = BlocksOf(*mask_);
    // Clamped to the frame, then turned into block indices with exclusive ends: u from 5.5 to 20.2
    // in a 100-wide mask gives block columns [0, 3).
    const int x0 = static_cast<int>(std::max(0.0, uMin)) / MaskBlocks::kSize;
    const int y0 = static_cast<int>(std::max(0.0, vMin)) / MaskBlocks::kSize;
    const int x1 = static_cast<int>(std::min<double>(w - 1, uMax)) / MaskBlocks::kSize + 1;
    const int y1 = static_cast<int>(std::min<double>(h - 1, vMax)) / MaskBlocks::kSize + 1;
    if (blocks.Count(blocks.solid, x0, y0, x1, y1) == 0) return Share::kNone;
    // kAll also needs the image wholly inside the frame, because points outside it are empty even
    // when the blocks at the edge are full.
    const bool inside = uMin >= 0 && vMin >= 0 && uMax < w && vMax < h;
    if (inside && blocks.Count(blocks.full, x0, y0, x1, y1) == (x1 - x0) * (y1 - y0)) {
        return Share::kAll;
    }
    return Share::kSome;
}

namespace {

long Area(const PixelBox& b) {
    return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
}

// Tests each pixel of the box that lies in both outlines' row spans, stopping at the first pixel
// both cover.
bool Scan(const PlacedOutline& a, const PlacedOutline& b, const PixelBox& box) {
    // The outline with fewer samples per pixel rejects most pixels cheaper.
    const bool aFirst = a.SamplesPerAxis() <= b.SamplesPerAxis();
    const PlacedOutline& first = aFirst ? a : b;
    const PlacedOutline& second = aFirst ? b : a;
    for (int Y = box.y0; Y < box.y1; ++Y) {
        int a0, a1, b0, b1;
        a.RowSpan(Y, a0, a1);
        b.RowSpan(Y, b0, b1);
        const int from = std::max({a0, b0, box.x0}), to = std::min({a1, b1, box.x1});
        for (int X = from; X < to; ++X) {
            if (first.Covers(X, Y) && second.Covers(X, Y)) return true;
        }
    }
    return false;
}

// Stops as soon as either outline is empty in the box and accepts when both are solid throughout.
// Otherwise it scans parts of at most kLeafArea pixels, or halves the longer side and stops at the
// first half that touches.
bool Search(const PlacedOutline& a, const PlacedOutline& b, const PixelBox& box) {
    using Share = PlacedOutline::Share;
    const Share sa = a.Classify(box);
    if (sa == Share::kNone) return false;
    const Share sb = b.Classify(box);
    if (sb == Share::kNone) return false;
    if (sa == Share::kAll && sb == Share::kAll) return true;
    if (Area(box) <= kLeafArea) return Scan(a, b, box);
    PixelBox low = box, high = box;
    if (box.x1 - box.x0 >= box.y1 - box.y0) {
        // A 100 x 40 box splits into two boxes of 50 x 40.
        low.x1 = high.x0 = box.x0 + (box.x1 - box.x0) / 2;
    } else {
        low.y1 = high.y0 = box.y0 + (box.y1 - box.y0) / 2;
    }
    return Search(a, b, low) || Search(a, b, high);
}

}  // namespace

// Only the overlap of the two bounding boxes can hold a shared pixel; small overlaps skip the
// block summaries entirely.
bool OutlinesTouch(const PlacedOutline& a, const PlacedOutline& b) {
    const PixelBox& ba = a.Bounds();
    const PixelBox& bb = b.Bounds();
    const PixelBox box{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1),
                       std::min(ba.y1, bb.y1)};
    if (box.Empty()) return false;
    return Area(box) <= kDirectScanArea ? Scan(a, b, box) : Search(a, b, box);
}

// Builds both outlines for this one test; nothing is stored.
bool FramesTouch(const SolidMask& a, const Placement& pa, const SolidMask& b, const Placement& pb) {
    return OutlinesTouch(PlacedOutline(a, pa), PlacedOutline(b, pb));
}

// Clears the given layer bits from each stored outline and drops outlines left in no layer; a zero
// mask keeps no bits, so everything goes.
void CollisionLayers::Reset(std::uint32_t layerMask) {
    const std::uint32_t keep = layerMask == 0 ? 0u : ~layerMask;
    for (Stored& s : stored_) s.layers &= keep;
    std::erase_if(stored_, [](const Stored& s) { return s.layers == 0; });
}

bool CollisionLayers::Touch(const SolidMask& a, const Placement& pa, const SolidMask& b,
                            const Placement& pb) {
    return FramesTouch(a, pa, b, pb);
}

// Tests before writing, so the new outline never reports itself. Each matching stored outline adds
// its id once, however many of the tested layers it is in.
const std::vector<CollisionLayers::Id>& CollisionLayers::Collide(const SolidMask& mask,
                                                                 const Placement& placement,
                                                                 std::uint32_t collideMask,
                                                                 std::uint32_t writeMask, Id id) {
    const PlacedOutline outline(mask, placement);
    // hits_ is reused, so the reference returned by the previous call now shows this call's
    // result.
    hits_.clear();
    if (collideMask != 0 && !outline.Bounds().Empty()) {
        for (const Stored& s : stored_) {
            if ((s.layers & collideMask) != 0 && OutlinesTouch(outline, s.outline)) {
                hits_.push_back(s.id);
            }
        }
    }
    // An outline with an empty box is not stored, since no test could ever touch it.
    if (writeMask != 0 && !outline.Bounds().Empty()) stored_.push_back({outline, writeMask, id});
    return hits_;
}

// The same test as Collide, but it returns at the first touch and neither fills hits_ nor stores
// anything.
bool CollisionLayers::Touches(const SolidMask& mask, const Placement& placement,
                              std::uint32_t collideMask) {
    const PlacedOutline outline(mask, placement);
    if (collideMask == 0 || outline.Bounds().Empty()) return false;
    for (const Stored& s : stored_) {
        if ((s.layers & collideMask) != 0 && OutlinesTouch(outline, s.outline)) return true;
    }
    return false;
}
