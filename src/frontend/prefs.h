#pragma once

// Finds or creates the preferences folder and picks the preferences file.
void InitBZprefs();

// Reads the settings record when the file starts with its tag line.
void ReadBZprefs();

// Writes the settings record to the preferences file; SAVE on the title
// window is its only caller.
void WritBZprefs();
