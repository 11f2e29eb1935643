#pragma once

// Stand-in for the title picture until the picture catalogue provides it:
// "Grafix/Title.png" decoded on first use, or an empty picture when the file
// is not built in.

#include "platform/pixmap.h"

namespace standin {
const Pixmap& TitlePicture();
}  // namespace standin

using namespace standin;
