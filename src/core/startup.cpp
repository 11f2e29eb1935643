#include "core/startup.h"

int RunBrezlin() { return 0; }
