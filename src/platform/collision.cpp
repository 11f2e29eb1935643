/*
 * Connects the drawing layer's collision calls to one shared CollisionLayers store. Each call
 * first turns an image, position and frame into the frame's solid mask and a Placement, the way
 * DrawImage would, reading the current origin. CollideImage and ImageCollides also read the
 * current rotation and scale, while ImagesCollide2 takes both from its arguments. A frame that
 * cannot be placed reports no collision and stores nothing.
 */
#include "platform/collision.h"

#include <optional>

#include "platform/collision_core.h"
#include "platform/draw2d.h"

namespace {

// A function-local static, so the layers are made on first use and shared by every call here.
CollisionLayers& Layers() {
    static CollisionLayers layers;
    return layers;
}

// The frame's mask and placement as DrawImage would draw it, or nothing when
// DrawImage would draw nothing: no image, no such frame, or a scale of zero
// or below.
std::optional<std::pair<const SolidMask*, Placement>> Place(ImageRef image, int x, int y, int frame,
                                                            float rotation, float scaleX,
                                                            float scaleY) {
    // Checked before image->Solid(frame) is reached, so a bad index never gets that far.
    if (!image || frame < 0 || frame >= image->FrameCount()) return std::nullopt;
    // A negative scale is rejected too, so a mirrored draw yields no collision.
    if (scaleX <= 0 || scaleY <= 0) return std::nullopt;
    float originX = 0, originY = 0;
    GetOrigin(originX, originY);
    Placement p;
    // DrawImage adds the position to the origin in single precision.
    p.originX = static_cast<float>(x) + originX;
    p.originY = static_cast<float>(y) + originY;
    p.handleX = image->handle_x;
    p.handleY = image->handle_y;
    p.rotation = rotation;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return std::make_pair(&image->Solid(frame), p);
}

}  // namespace

void ResetCollisions(std::uint32_t mask) {
    Layers().Reset(mask);
}

const std::vector<CollisionId>& CollideImage(ImageRef image, int x, int y, int frame,
                                             std::uint32_t collidemask, std::uint32_t writemask,
                                             CollisionId id) {
    // The failure result is returned by reference, so it must outlive the call; a static empty
    // vector does.
    static const std::vector<CollisionId> kNothing;
    float scaleX = 1, scaleY = 1;
    GetScale(scaleX, scaleY);
    const auto placed = Place(image, x, y, frame, GetRotation(), scaleX, scaleY);
    if (!placed) return kNothing;
    // The reference points at the layers' hit list, which the next Collide call clears and
    // refills.
    return Layers().Collide(*placed->first, placed->second, collidemask, writemask, id);
}

bool ImageCollides(ImageRef image, int x, int y, int frame, std::uint32_t collidemask) {
    float scaleX = 1, scaleY = 1;
    GetScale(scaleX, scaleY);
    const auto placed = Place(image, x, y, frame, GetRotation(), scaleX, scaleY);
    if (!placed) return false;
    return Layers().Touches(*placed->first, placed->second, collidemask);
}

bool ImagesCollide2(ImageRef image1, int x1, int y1, int frame1, float rotation1, float scaleX1,
                    float scaleY1, ImageRef image2, int x2, int y2, int frame2, float rotation2,
                    float scaleX2, float scaleY2) {
    const auto a = Place(image1, x1, y1, frame1, rotation1, scaleX1, scaleY1);
    const auto b = Place(image2, x2, y2, frame2, rotation2, scaleX2, scaleY2);
    // Both frames must place; if either cannot, the answer is no contact.
    if (!a || !b) return false;
    return Layers().Touch(*a->first, a->second, *b->first, b->second);
}
