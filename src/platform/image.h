#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pixmap.h"
#include "platform/solid_mask.h"

// Images of the 2D drawing layer: frames of RGBA8 pixels kept in memory, a
// handle, flags and the mask colour recorded at creation. Loading and grabbing
// involve no driver; a frame becomes drawable the first time it is drawn in a
// graphics context (see draw2d.h), and each context builds its own. A frame's
// place in the atlas pages (texture_atlas.h) is decided when the image is made.

// Image flags.
constexpr int MASKEDIMAGE = 1;    // pixels of the mask colour become transparent
constexpr int FILTEREDIMAGE = 2;  // linear filtering
constexpr int MIPMAPPEDIMAGE = 4; // mipmaps when minified
constexpr int DYNAMICIMAGE = 8;   // added by CreateImage; no effect of its own

// A drawable frame made by a drawing driver from one image frame's pixels.
// The corners are in the image's local units relative to the handle, before
// the layer's matrix; (tx, ty) is where the local point (0, 0) lands.
class TImageFrame {
public:
    virtual ~TImageFrame() = default;
    virtual void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float src_x,
                      float src_y, float src_w, float src_h) = 0;
    // False once the context the frame was built in has gone.
    virtual bool Alive() const { return true; }
};

class TImage {
public:
    int width = 0;   // of one frame, pixels
    int height = 0;
    int flags = 0;
    int mask_r = 0, mask_g = 0, mask_b = 0;  // the mask colour in force at creation
    float handle_x = 0;
    float handle_y = 0;

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The frame's RGBA8 pixels; empty until the frame has received pixels.
    const Pixmap& Pixels(int frame) const { return frames_[frame].pixels; }
    // Solid pixels (alpha 128 or more) of the frame, for the collision layers.
    const SolidMask& Solid(int frame) const { return frames_[frame].solid; }
    // Replaces a frame's pixels (RGBA8, the image's size): rebuilds its solid
    // mask and drops the drawable frames made from the old pixels.
    void SetPixels(int frame, Pixmap rgba);

    // The drawable frame for the current graphics context and drawing driver,
    // made on first use; null for a frame out of range, a frame without
    // pixels, or when no graphics are current.
    TImageFrame* Frame(int frame);
    // Joins each frame to the frames beside, above and below it in the
    // picture it was cut from: see JoinImageFrames.
    void JoinFrames();

    TImage(int width, int height, int frames, int flags);
    ~TImage();
    // Frames are known to the atlas layout by their address.
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

private:
    friend std::unique_ptr<TImage> LoadAnimImage(const Pixmap& picture, int cell_width,
                                                 int cell_height, int first, int count, int flags);

    struct Drawable {
        std::uint64_t serial = 0;
        const void* driver = nullptr;
        std::unique_ptr<TImageFrame> frame;
    };
    struct FrameData {
        Pixmap pixels;
        SolidMask solid;
        std::vector<Drawable> drawables;
    };
    std::vector<FrameData> frames_;
    // How the frames lay in the picture they were cut from: so many cells to
    // a row, frame 0 in cell firstCell_. A made image counts as one row.
    int cellsAcross_ = 0;
    int firstCell_ = 0;
    bool joined_ = false;
};

// A non-owning, nullable reference to an image, accepted from a raw pointer
// or from the owner the catalogue keeps, so callers need no .get().
class ImageRef {
public:
    ImageRef(std::nullptr_t) {}
    ImageRef(TImage* image) : image_(image) {}
    ImageRef(const std::unique_ptr<TImage>& image) : image_(image.get()) {}
    TImage* get() const { return image_; }
    TImage* operator->() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }

private:
    TImage* image_ = nullptr;
};

// A new image of `frames` empty frames; the flags are stored with DYNAMICIMAGE
// added. Sizes or frame counts below 1 give no image.
std::unique_ptr<TImage> CreateImage(int width, int height, int frames = 1,
                                    int flags = MASKEDIMAGE | FILTEREDIMAGE);

// One frame of the picture's size from an "Incbin::" url or a decoded
// picture; null when the url names no file or the file does not decode.
std::unique_ptr<TImage> LoadImage(std::string_view url, int flags = MASKEDIMAGE | FILTEREDIMAGE);
std::unique_ptr<TImage> LoadImage(const Pixmap& picture, int flags = MASKEDIMAGE | FILTEREDIMAGE);

// `count` frames cut from whole cells of the picture, numbered left to right
// and then downward, starting at cell `first`; null when the picture holds
// fewer than first + count whole cells.
std::unique_ptr<TImage> LoadAnimImage(std::string_view url, int cell_width, int cell_height,
                                      int first, int count,
                                      int flags = MASKEDIMAGE | FILTEREDIMAGE);
std::unique_ptr<TImage> LoadAnimImage(const Pixmap& picture, int cell_width, int cell_height,
                                      int first, int count,
                                      int flags = MASKEDIMAGE | FILTEREDIMAGE);

// For frames cut from one picture that are drawn side by side as they lay in
// it (a panorama cut in strips): each frame's edges are filtered with the
// pixels of the frames beside, above and below it, as the whole picture's
// would be, so the joints do not show; only the picture's own edges repeat
// their pixels. A frame drawn alone would show its neighbours' edge pixels at
// its own edges, so frames drawn one at a time (an animation) stay apart.
void JoinImageFrames(ImageRef image);

// The decoded picture itself: no flags, no handle, no masking.
std::optional<Pixmap> LoadPixmap(std::string_view url);

void SetImageHandle(ImageRef image, float x, float y);
int ImageWidth(ImageRef image);
int ImageHeight(ImageRef image);
int ImageFrameCount(ImageRef image);

// Mask colour for later loads and grabs; images already made keep their pixels.
void SetMaskColor(int red, int green, int blue);
void GetMaskColor(int& red, int& green, int& blue);
// Centres the handle of every image made afterwards.
void AutoMidHandle(bool on);
bool AutoMidHandleEnabled();

// The masking rule: pixels of exactly (r, g, b) become transparent and take
// the truncated mean colour of their non-mask neighbours inside the pixmap
// (black when there is none); every other pixel becomes opaque. Returns RGBA8.
Pixmap MaskPixmap(const Pixmap& source, int red, int green, int blue);

// RGB8 or RGBA8 to RGBA8; RGB pixels become opaque.
Pixmap ToRGBA(const Pixmap& source);
