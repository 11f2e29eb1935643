#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The files built into the executable, registered by name ("Grafix/WING.png")
// and opened by url: "Incbin::" (compared without regard to case) followed by
// a registered name. Everything else names no embedded file.

// Registers every built-in file; called once at start-up.
void RegisterEmbeddedFiles();

// The bytes of a registered file by its exact name; empty when unknown.
std::span<const std::uint8_t> EmbeddedFile(std::string_view name);

// The bytes behind an "Incbin::" url; empty for any other url or an unknown name.
std::span<const std::uint8_t> EmbeddedFileFromUrl(std::string_view url);
