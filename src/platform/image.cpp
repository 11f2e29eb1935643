/*
 * Implements the image layer. Each new image takes the file-scope mask colour and, when
 * auto-mid-handle is on, a centred handle; loaders convert decoded pictures or cut cells into
 * RGBA8 frames through PrepareFramePixels and SetPixels. Frames are registered with the atlas
 * layout by the address of their pixels at construction and released at destruction, so frames_ is
 * never resized in between. SetPixels and JoinFrames drop the per-context drawables so they are
 * rebuilt from the current pixels.
 */
#include "platform/image.h"

#include <utility>
#include <vector>

#include "platform/texture_atlas.h"

namespace {
int g_maskR = 0, g_maskG = 0, g_maskB = 0;
bool g_autoMidHandle = false;

// Pixels enter a masked image: pictures with their own alpha keep it, all
// others are masked by colour; unmasked images keep their pixels as decoded.
Pixmap PrepareFramePixels(const Pixmap& picture, int flags) {
    // Only RGB8 pictures are colour-masked; an RGBA8 picture keeps its own alpha even with
    // MASKEDIMAGE.
    if ((flags & MASKEDIMAGE) && picture.format == PixelFormat::RGB8) {
        return MaskPixmap(picture, g_maskR, g_maskG, g_maskB);
    }
    return ToRGBA(picture);
}

// Copies h rows, each of cell.Pitch() bytes, starting at column x of the picture; LoadAnimImage
// keeps every cut inside whole cells.
Pixmap CutCell(const Pixmap& picture, int x, int y, int w, int h) {
    Pixmap cell;
    cell.width = w;
    cell.height = h;
    cell.format = picture.format;
    cell.pixels.resize(static_cast<std::size_t>(cell.Pitch()) * h);
    const int bpp = picture.BytesPerPixel();
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = picture.Row(y + row) + static_cast<std::size_t>(x) * bpp;
        std::copy(src, src + cell.Pitch(), cell.Row(row));
    }
    return cell;
}

std::unique_ptr<TImage> NewImage(int width, int height, int frames, int flags) {
    // The mask colour and handle are taken here, so a later SetMaskColor or AutoMidHandle leaves
    // this image as it is.
    auto image = std::make_unique<TImage>(width, height, frames, flags);
    image->mask_r = g_maskR;
    image->mask_g = g_maskG;
    image->mask_b = g_maskB;
    if (g_autoMidHandle) {
        image->handle_x = 0.5f * static_cast<float>(width);
        image->handle_y = 0.5f * static_cast<float>(height);
    }
    return image;
}
}  // namespace

TImage::TImage(int w, int h, int frames, int f) : width(w), height(h), flags(f) {
    // A negative frame count gives no frames.
    frames_.resize(static_cast<std::size_t>(frames > 0 ? frames : 0));
    std::vector<const Pixmap*> pixels;
    pixels.reserve(frames_.size());
    for (const FrameData& data : frames_) pixels.push_back(&data.pixels);
    // All frames are placed as one group before any has pixels; the addresses collected above stay
    // valid because frames_ is not resized afterwards.
    TheAtlasLayout().PlaceTogether(pixels, w, h, f);
}

TImage::~TImage() {
    for (const FrameData& data : frames_) TheAtlasLayout().Release(data.pixels);
}

void TImage::SetPixels(int frame, Pixmap rgba) {
    // A frame out of range is ignored.
    if (frame < 0 || frame >= FrameCount()) return;
    FrameData& data = frames_[frame];
    // The solid mask is built before the pixmap is moved out of rgba.
    data.solid = SolidMask::FromPixmap(rgba);
    data.pixels = std::move(rgba);
    data.drawables.clear();
    // Joined frames hold copies of their neighbours' edges.
    if (joined_) {
        for (FrameData& other : frames_) other.drawables.clear();
    }
    // A frame keeps its place while its pixels change; only pixels of another
    // size need another.
    if (data.pixels.width != width || data.pixels.height != height) {
        // A new place is asked for only when the size differs from the image's, as the header's
        // size rule expects.
        TheAtlasLayout().Place(data.pixels, data.pixels.width, data.pixels.height, flags);
    }
}

void TImage::JoinFrames() {
    const int count = FrameCount();
    // Images not cut from a picture have cellsAcross_ 0 and count as one row of count frames.
    const int across = cellsAcross_ > 0 ? cellsAcross_ : count;
    const auto at = [&](int i) -> const Pixmap* {
        return i >= 0 && i < count ? &frames_[i].pixels : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        // Columns follow the picture, not the frame list: with 4 cells across and firstCell_ 2,
        // frame 1 sits in column 3, so it has no right neighbour and its below neighbour is frame
        // 5, if there is one.
        const int column = (firstCell_ + i) % across;
        FrameNeighbours around;
        around.left = column > 0 ? at(i - 1) : nullptr;
        around.right = column + 1 < across ? at(i + 1) : nullptr;
        // Consecutive frames are consecutive cells, so the frame across positions later is the one
        // directly below.
        around.above = at(i - across);
        around.below = at(i + across);
        TheAtlasLayout().Join(frames_[i].pixels, around);
    }
    joined_ = true;
    // Drawables made before hold the frames' own edges in their gutters.
    for (FrameData& data : frames_) data.drawables.clear();
}

Pixmap ToRGBA(const Pixmap& source) {
    // An RGBA8 source is returned as a copy.
    if (source.format == PixelFormat::RGBA8) return source;
    Pixmap out;
    out.width = source.width;
    out.height = source.height;
    out.format = PixelFormat::RGBA8;
    out.pixels.resize(static_cast<std::size_t>(out.Pitch()) * (out.height > 0 ? out.height : 0));
    const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
    // Reads the source at i * 3, treating its RGB rows as lying end to end.
    for (std::size_t i = 0; i < count; ++i) {
        out.pixels[i * 4 + 0] = source.pixels[i * 3 + 0];
        out.pixels[i * 4 + 1] = source.pixels[i * 3 + 1];
        out.pixels[i * 4 + 2] = source.pixels[i * 3 + 2];
        out.pixels[i * 4 + 3] = 255;
    }
    return out;
}

Pixmap MaskPixmap(const Pixmap& source, int red, int green, int blue) {
    Pixmap out = ToRGBA(source);
    const int w = out.width, h = out.height;
    // Mask tests read the source, so neighbours' colours are always original ones; with an RGBA8
    // source every non-mask pixel is made fully opaque.
    const int bpp = source.BytesPerPixel();
    auto isMask = [&](int x, int y) {
        const std::uint8_t* p = source.Row(y) + static_cast<std::size_t>(x) * bpp;
        return p[0] == red && p[1] == green && p[2] == blue;
    };
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
            if (!isMask(x, y)) {
                px[3] = 255;
                continue;
            }
            // A filtered edge fades toward the neighbouring colour instead of
            // showing a fringe of the mask colour.
            int sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    if (isMask(nx, ny)) continue;
                    const std::uint8_t* q = source.Row(ny) + static_cast<std::size_t>(nx) * bpp;
                    sum[0] += q[0];
                    sum[1] += q[1];
                    sum[2] += q[2];
                    ++n;
                }
            }
            // Truncated mean: neighbours of red 100 and 101 give 100; a mask pixel with only mask
            // neighbours becomes black.
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(n > 0 ? sum[c] / n : 0);
            px[3] = 0;
        }
    }
    return out;
}

std::unique_ptr<TImage> CreateImage(int width, int height, int frames, int flags) {
    if (width < 1 || height < 1 || frames < 1) return nullptr;
    // DYNAMICIMAGE is added to whatever flags were passed.
    return NewImage(width, height, frames, flags | DYNAMICIMAGE);
}

std::unique_ptr<TImage> LoadImage(const Pixmap& picture, int flags) {
    if (picture.Empty()) return nullptr;
    auto image = NewImage(picture.width, picture.height, 1, flags);
    image->SetPixels(0, PrepareFramePixels(picture, flags));
    return image;
}

std::unique_ptr<TImage> LoadAnimImage(const Pixmap& picture, int cell_width, int cell_height,
                                      int first, int count, int flags) {
    if (cell_width < 1 || cell_height < 1 || first < 0 || count < 1) return nullptr;
    // Integer division drops partial cells: a picture 100 pixels wide with 32-pixel cells has 3
    // across.
    const int across = picture.width / cell_width;
    const int down = picture.height / cell_height;
    // With 3 across and 2 down there are 6 cells, so first 4 with count 3 needs cell 6 and gives
    // null.
    if (first + count > across * down) return nullptr;
    auto image = NewImage(cell_width, cell_height, count, flags);
    // Recorded for JoinFrames, which needs the cells' layout in the picture.
    image->cellsAcross_ = across;
    image->firstCell_ = first;
    for (int i = 0; i < count; ++i) {
        const int cell = first + i;
        // Cell 4 with 3 across is column 1, row 1, so it is cut at (cell_width, cell_height).
        const Pixmap pixels = CutCell(picture, (cell % across) * cell_width,
                                      (cell / across) * cell_height, cell_width, cell_height);
        image->SetPixels(i, PrepareFramePixels(pixels, flags));
    }
    return image;
}

void SetImageHandle(ImageRef image, float x, float y) {
    if (!image) return;
    image->handle_x = x;
    image->handle_y = y;
}

void JoinImageFrames(ImageRef image) {
    if (image) image->JoinFrames();
}

// A null image reads as size 0 with no frames.
int ImageWidth(ImageRef image) { return image ? image->width : 0; }
int ImageHeight(ImageRef image) { return image ? image->height : 0; }
int ImageFrameCount(ImageRef image) { return image ? image->FrameCount() : 0; }

void SetMaskColor(int red, int green, int blue) {
    g_maskR = red;
    g_maskG = green;
    g_maskB = blue;
}

void GetMaskColor(int& red, int& green, int& blue) {
    red = g_maskR;
    green = g_maskG;
    blue = g_maskB;
}

void AutoMidHandle(bool on) { g_autoMidHandle = on; }
bool AutoMidHandleEnabled() { return g_autoMidHandle; }
