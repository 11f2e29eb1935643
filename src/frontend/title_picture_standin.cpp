#include "frontend/title_picture_standin.h"

#include "platform/decode.h"
#include "platform/embedded.h"

namespace standin {
const Pixmap& TitlePicture() {
    static const Pixmap picture =
        DecodePNG(EmbeddedFile("Grafix/Title.png")).value_or(Pixmap{});
    return picture;
}
}  // namespace standin
