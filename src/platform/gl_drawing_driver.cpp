/*
 * Implements the OpenGL backend of the batching driver with fixed-function GL. Mode listing,
 * attaching and creating graphics are forwarded to the graphics driver, while NewTexture,
 * FillTexture, DeleteTextures and Submit serve the base class's batches. Each state change that
 * would alter queued geometry (blending, scissor, projection, clearing, pixel drawing or reading)
 * first calls Flush, so queued triangles are drawn under the old state. Most methods that touch GL
 * return early while serial_ is 0.
 */
#include "platform/gl_drawing_driver.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/gl_graphics.h"

std::vector<TGraphicsMode> TGLDrawingDriver::GraphicsModes() {
    return GLGraphicsDriver()->GraphicsModes();
}

std::optional<TGraphics> TGLDrawingDriver::AttachGraphics(std::intptr_t widget, int flags) {
    return GLGraphicsDriver()->AttachGraphics(widget, flags);
}

std::optional<TGraphics> TGLDrawingDriver::CreateGraphics(int width, int height, int depth,
                                                          int hertz, int flags) {
    return GLGraphicsDriver()->CreateGraphics(width, height, depth, hertz, flags);
}

// The base class is updated first so serial_, width_ and height_ belong to the new graphics; then
// the fixed state this driver relies on is set again, since the newly current context may hold
// different state.
void TGLDrawingDriver::SetGraphics(const TGraphics* graphics) {
    TBatchDrawingDriver::SetGraphics(graphics);
    if (serial_ == 0) return;
    // Forces the next SetBlend to program blending even when it asks for the mode cached from
    // another context.
    blend_ = -1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // The scissor test stays on so the rectangle set by SetViewport is what clips drawing.
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The client arrays are enabled once here; Submit only repoints them.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

// FILTEREDIMAGE picks linear filtering, otherwise nearest; MIPMAPPEDIMAGE switches the minifying
// filter to its mipmap form, so flags 6 give GL_LINEAR_MIPMAP_LINEAR and flags 4 give
// GL_NEAREST_MIPMAP_NEAREST.
unsigned TGLDrawingDriver::NewTexture(int width, int height, int flags, const Pixmap* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = filtered ? GL_LINEAR : GL_NEAREST;
    if (mipmapped) minFilter = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set before glTexImage2D so the upload itself builds the mip levels.
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With no pixels the texture only gets storage, to be filled later through FillTexture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels ? pixels->pixels.data() : nullptr);
    // The pending batch binds its own texture when it is sent.
    return tex;
}

// Overwrites a sub-rectangle at (x, y) of level 0 with the pixmap's RGBA bytes; the texture is
// left bound.
void TGLDrawingDriver::FillTexture(unsigned texture, int x, int y, const Pixmap& pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels.data());
}

void TGLDrawingDriver::DeleteTextures(std::span<const unsigned> textures) {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

// Texture 0 draws untextured, so only the vertex colours show.
void TGLDrawingDriver::Submit(std::span<const Vertex> vertices, unsigned texture) {
    if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // The three pointers read one interleaved array, each starting at its own field of the first
    // vertex and stepping a whole Vertex; the draw happens at once, so the span only needs to live
    // for this call.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexPointer(2, GL_FLOAT, stride, &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &vertices[0].r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Swaps only when the current context is the one this driver draws into, so a flip made after
// another context became current does not present that context.
void TGLDrawingDriver::Flip(int sync) {
    Flush();
    const GLContextInfo& ctx = CurrentGLContext();
    if (ctx.serial == serial_ && ctx.swap) ctx.swap(sync != 0);
}

// Modes: 1 draws pixels of alpha 0.5 or more opaquely and drops the rest, 2 is opaque, 3 alpha
// blending, 4 additive, 5 multiplies by the destination; any other value is opaque. An unchanged
// mode costs nothing.
void TGLDrawingDriver::SetBlend(int blend) {
    if (blend == blend_ || serial_ == 0) return;
    Flush();
    blend_ = blend;
    switch (blend) {
        case 1:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            break;
        case 2:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            break;
        case 3:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_ALPHA_TEST);
            break;
        case 4:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDisable(GL_ALPHA_TEST);
            break;
        case 5:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            glDisable(GL_ALPHA_TEST);
            break;
        default:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            break;
    }
}

void TGLDrawingDriver::BlendModulate2X() {
    if (serial_ == 0) return;
    Flush();
    glEnable(GL_BLEND);
    // The result is dst times src plus src times dst, twice their product, so a source of mid-grey
    // leaves the destination about unchanged.
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glDisable(GL_ALPHA_TEST);
}

// Only stored; Cls applies the colour.
void TGLDrawingDriver::SetClsColor(int red, int green, int blue) {
    clsRed_ = red;
    clsGreen_ = green;
    clsBlue_ = blue;
}

void TGLDrawingDriver::SetViewport(int x, int y, int width, int height) {
    if (serial_ == 0) return;
    Flush();
    // Turns the top-left rectangle into GL's bottom-left origin: with height_ 600, y 100 and
    // height 200 the lower edge is at 300. Negative sizes clamp to 0 and clip everything.
    glScissor(x, height_ - y - height, std::max(width, 0), std::max(height, 0));
}

void TGLDrawingDriver::SetResolution(float width, float height) {
    TBatchDrawingDriver::SetResolution(width, height);
    if (serial_ == 0) return;
    Flush();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom height flip the y axis, so (0, 0) is the top-left corner in resolution
    // units whatever the pixel size.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TGLDrawingDriver::Cls() {
    if (serial_ == 0) return;
    Flush();
    glClearColor(clsRed_ / 255.0f, clsGreen_ / 255.0f, clsBlue_ / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void TGLDrawingDriver::DrawPixmap(const Pixmap& pixmap, int x, int y) {
    if (serial_ == 0 || pixmap.Empty()) return;
    Flush();
    glDisable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run top to bottom in the pixmap and bottom to top in OpenGL.
    glWindowPos2i(x, height_ - y);
    // The raster position is the pixmap's top row in GL window coordinates; a zoom of -1 lays
    // later rows downward from it. The zoom is reset afterwards so other pixel operations are not
    // flipped.
    glPixelZoom(1.0f, -1.0f);
    glDrawPixels(pixmap.width, pixmap.height,
                 pixmap.format == PixelFormat::RGBA8 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 pixmap.pixels.data());
    glPixelZoom(1.0f, 1.0f);
}

Pixmap TGLDrawingDriver::GrabPixmap(int x, int y, int width, int height) {
    Pixmap out;
    out.width = width;
    out.height = height;
    out.format = PixelFormat::RGB8;
    // The result is sized and zero-filled up front, so any early return still gives a black pixmap
    // of the asked size.
    out.pixels.assign(static_cast<std::size_t>(out.Pitch()) * std::max(height, 0), 0);
    if (serial_ == 0 || width <= 0 || height <= 0) return out;
    Flush();
    // Only the part inside the buffer is read; the rest stays black.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Clipped to the drawable: with x -10, width 50 and width_ 800, columns 0 to 40 are read and
    // land at column 10 of the result.
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1) return out;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // height_ - y1 is the bottom edge of the clipped rectangle in GL coordinates.
    glReadPixels(x0, height_ - y1, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int r = 0; r < h; ++r) {
        // OpenGL's first row is the lowest.
        const std::uint8_t* src = rows.data() + static_cast<std::size_t>(h - 1 - r) * w * 3;
        std::memcpy(out.Row(y0 - y + r) + (x0 - x) * 3, src, static_cast<std::size_t>(w) * 3);
    }
    return out;
}

TGLDrawingDriver* GLDrawingDriver() {
    // Never destroyed: images that outlive static destruction still refer to it.
    static TGLDrawingDriver* driver = new TGLDrawingDriver;
    return driver;
}

TGLGraphicsDriver* GLGraphicsDriver() {
    // Never destroyed either, in the same way as the drawing driver.
    static TGLGraphicsDriver* driver = new TGLGraphicsDriver;
    return driver;
}
