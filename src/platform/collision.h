#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"

// Pixel-exact collision layers of the 2D drawing layer: 32 layers, one bit
// each of a mask. An outline is a frame's solid pixels (alpha 128 or more)
// placed exactly as DrawImage places the frame, in the drawing layer's own
// coordinates and clipped to nothing. Rasterisation rule: collision_core.h.

// What a written outline carries back to the tests that meet it.
using CollisionId = int;
constexpr CollisionId kNoCollisionId = 0;

// Empties the layers whose bits are set; 0 empties all 32.
void ResetCollisions(std::uint32_t mask = 0);

// Places the frame as DrawImage(image, x, y, frame) would with the drawing
// state in force (origin, rotation, scale, the image's handle), draws nothing
// and changes no drawing state. First reports the id of every outline stored
// in a collidemask layer that shares a pixel with it (an entry per outline,
// kNoCollisionId included), then stores it with `id` in every writemask layer.
// The report holds until the next call.
const std::vector<CollisionId>& CollideImage(ImageRef image, int x, int y, int frame,
                                             std::uint32_t collidemask, std::uint32_t writemask,
                                             CollisionId id = kNoCollisionId);

// CollideImage's answer as a yes or no, for tests that write nothing: whether
// the placed frame shares a pixel with an outline stored in a collidemask
// layer. Stops at the first such outline and allocates nothing.
bool ImageCollides(ImageRef image, int x, int y, int frame, std::uint32_t collidemask);

// True when the two frames, each at its whole-pixel position from the current
// origin with its own rotation and scale about its image's handle, share a
// pixel. Reads and writes no layer; the drawing state stays as it was.
bool ImagesCollide2(ImageRef image1, int x1, int y1, int frame1, float rotation1, float scaleX1,
                    float scaleY1, ImageRef image2, int x2, int y2, int frame2, float rotation2,
                    float scaleX2, float scaleY2);
