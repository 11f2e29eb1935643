/*
 * Gives every caller the same default-built Pixmap as the title picture.
 */
#include "frontend/title_picture_standin.h"

namespace standin {
const Pixmap& TitlePicture() {
    // Built on the first call; later calls return this same object.
    static const Pixmap picture;
    return picture;
}
}  // namespace standin
