#pragma once

// The instrument strip (the bottom 168 pixels) and the position display.
void DrawMid();

// Text overlays, banners and menus; advances the frame counter Count and the
// frame phases Cont6 and Cont9 once per flight frame.
void TextOver();
