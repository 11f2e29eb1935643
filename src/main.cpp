/*
 * Hands the whole program to RunBrezlin and returns its result as the exit status.
 */
#include "core/startup.h"

int main() { return RunBrezlin(); }
