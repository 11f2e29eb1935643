#pragma once

// The program's entry: the start-up sequence, then the screen dispatcher
// until shut-down. Returns the process exit status.
int RunBrezlin();
