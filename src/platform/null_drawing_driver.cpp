/*
 * Supplies the null driver's grab and resolution change, and its one process-wide instance,
 * created on first use.
 */
#include "platform/null_drawing_driver.h"

// Returns an all-zero RGB8 picture of the asked size; a negative height gives no rows.
Pixmap TNullDrawingDriver::GrabPixmap(int, int, int width, int height) {
    Flush();
    Pixmap out;
    out.width = width;
    out.height = height;
    out.format = PixelFormat::RGB8;
    out.pixels.assign(static_cast<std::size_t>(out.Pitch()) * (height > 0 ? height : 0), 0);
    return out;
}

void TNullDrawingDriver::SetResolution(float width, float height) {
    TBatchDrawingDriver::SetResolution(width, height);
    Flush();
}

TNullDrawingDriver* NullDrawingDriver() {
    // Never destroyed, like the OpenGL driver: frames may outlive static
    // destruction.
    static TNullDrawingDriver* driver = new TNullDrawingDriver;
    return driver;
}
