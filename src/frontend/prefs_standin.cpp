#include "frontend/prefs.h"

// Stand-in until the preferences file is written for real: saving does nothing.
void WritBZprefs() {}
