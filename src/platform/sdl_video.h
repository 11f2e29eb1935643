#pragma once

#include <string>

// Starts SDL's video subsystem once; false with a message when there is no
// display to talk to.
bool StartSdlVideo(std::string* error = nullptr);
