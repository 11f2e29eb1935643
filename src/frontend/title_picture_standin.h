#pragma once

// Stand-in for the title picture until the picture catalogue provides it:
// an empty picture, so the panel shows only its background.

#include "platform/pixmap.h"

namespace standin {
const Pixmap& TitlePicture();
}  // namespace standin

using namespace standin;
