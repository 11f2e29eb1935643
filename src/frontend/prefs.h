#pragma once

#include <string>

// The preferences file: the player's saved settings, read once at start-up
// and written by SAVE. It lives in this user's own settings folder,
// $XDG_CONFIG_HOME/Pellomar/ (~/.config/Pellomar/ by default).

// Finds or creates the preferences folder (owner only) and picks the file to
// read: "BZPrefs1B", else the legacy "BZPrefs1A", whichever first starts with
// the tag line. A missing candidate is created empty; an existing one is
// never changed here. Without a usable folder the game runs on its start
// values.
void InitBZprefs();

// Reads the settings record of the chosen file. A missing, unreadable, short
// or untagged file leaves every setting as it stands.
void ReadBZprefs();

// Writes the settings record to "BZPrefs1B" whole, through a new file that
// replaces the old one only once it is complete on the disk. False, with the
// old file kept, when it could not be saved.
bool WritBZprefs();

// The file that SAVE writes, for telling the player; empty when there is no
// settings folder.
std::string SavedSettingsFile();
