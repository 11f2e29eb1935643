/*
 * Keeps a process-wide map from names to the byte spans of files built into the executable, and
 * resolves "incbin::" urls to those spans. The map is filled once from the generated table by
 * RegisterEmbeddedFiles, or one entry at a time by RegisterEmbeddedFile. A url is split at its
 * first "::". The part before it is compared to the protocol without regard to case, and the rest
 * is looked up by exact name. Only spans are stored, so the bytes themselves stay where they are.
 */
#include "platform/embedded.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/embedded_table.h"

namespace {

// A function-local static is built on first use, whatever order other files' statics start in.
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Registry() {
    static std::map<std::string, std::span<const std::uint8_t>, std::less<>> files;
    return files;
}

constexpr std::string_view kSeparator = "::";
constexpr std::string_view kEmbeddedProtocol = "incbin";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool RegisterEmbeddedFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    // emplace leaves an existing entry alone, and .second is then false.
    return Registry().emplace(std::string(name), bytes).second;
}

void RegisterEmbeddedFiles() {
    int count = 0;
    const EmbeddedTableEntry* table = EmbeddedTable(&count);
    // Each entry's size is end minus begin; when the table repeats a name, its first entry wins.
    for (int i = 0; i < count; ++i) {
        RegisterEmbeddedFile(
            table[i].name,
            {table[i].begin, static_cast<std::size_t>(table[i].end - table[i].begin)});
    }
}

std::span<const std::uint8_t> EmbeddedFile(std::string_view name) {
    const auto& files = Registry();
    const auto it = files.find(name);
    return it == files.end() ? std::span<const std::uint8_t>{} : it->second;
}

std::optional<std::string_view> EmbeddedNameOfUrl(std::string_view url) {
    // For "Incbin::Grafix/WING.png" the separator is at 6, the prefix "Incbin" matches, and
    // "Grafix/WING.png" is returned; a path with no "::" is no url.
    const auto separator = url.find(kSeparator);
    if (separator == std::string_view::npos) return std::nullopt;
    if (!EqualsIgnoringCase(url.substr(0, separator), kEmbeddedProtocol)) return std::nullopt;
    return url.substr(separator + kSeparator.size());
}

std::span<const std::uint8_t> EmbeddedFileFromUrl(std::string_view url) {
    const auto name = EmbeddedNameOfUrl(url);
    return name ? EmbeddedFile(*name) : std::span<const std::uint8_t>{};
}
