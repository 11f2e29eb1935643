#pragma once

// Writes the settings record to the preferences file; SAVE on the title
// window is its only caller.
void WritBZprefs();
