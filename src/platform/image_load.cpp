#include "platform/decode.h"
#include "platform/embedded.h"
#include "platform/image.h"

// The loaders by url live apart from the image rules, so code that only makes
// images from pixels in memory does not pull in the decoders.

std::optional<Pixmap> LoadPixmap(std::string_view url) {
    const auto bytes = EmbeddedFileFromUrl(url);
    if (bytes.empty()) return std::nullopt;
    return DecodePicture(bytes);
}

std::unique_ptr<TImage> LoadImage(std::string_view url, int flags) {
    const auto picture = LoadPixmap(url);
    if (!picture) return nullptr;
    return LoadImage(*picture, flags);
}

std::unique_ptr<TImage> LoadAnimImage(std::string_view url, int cell_width, int cell_height,
                                      int first, int count, int flags) {
    const auto picture = LoadPixmap(url);
    if (!picture) return nullptr;
    return LoadAnimImage(*picture, cell_width, cell_height, first, count, flags);
}
