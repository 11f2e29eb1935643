#include "frontend/prefs.h"

// Stand-in until the preferences file lands: the start values stay, and
// saving does nothing.
void InitBZprefs() {}
void ReadBZprefs() {}
void WritBZprefs() {}
