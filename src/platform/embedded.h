#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The files built into the executable, registered by name ("Grafix/WING.png")
// and opened by url: "Incbin::" (compared without regard to case) followed by
// a registered name. Everything else names no embedded file.

// Registers every built-in file; called once at start-up.
void RegisterEmbeddedFiles();

// Adds one file. A name that is registered already keeps its first bytes and
// the call returns false. The bytes must outlive the program's use of them.
bool RegisterEmbeddedFile(std::string_view name, std::span<const std::uint8_t> bytes);

// The bytes of a registered file by its exact name; empty when unknown.
std::span<const std::uint8_t> EmbeddedFile(std::string_view name);

// The bytes behind an "Incbin::" url; empty for any other url or an unknown name.
std::span<const std::uint8_t> EmbeddedFileFromUrl(std::string_view url);

// The name part of an "Incbin::" url, or nothing when the url is not one.
std::optional<std::string_view> EmbeddedNameOfUrl(std::string_view url);
