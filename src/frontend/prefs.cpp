#include "frontend/prefs.h"

#include <array>
#include <optional>
#include <vector>

#include "core/state.h"
#include "frontend/settings_record.h"
#include "platform/files.h"

namespace {

constexpr const char* kFolderName = "/Pellomar/";
constexpr const char* kWrittenName = "BZPrefs1B";
constexpr const char* kLegacyName = "BZPrefs1A";
// The current file is looked at first, so the first SAVE retires the legacy one.
constexpr std::array<const char*, 2> kCandidates = {kWrittenName, kLegacyName};

// The start of a preferences file, as much as the reader ever needs; none
// when it cannot be opened. The stream goes through File, which it closes.
std::optional<std::vector<std::uint8_t>> ReadStart(const std::string& name) {
    File = ReadStream(Path + name);
    if (!File) return std::nullopt;
    std::vector<std::uint8_t> bytes(kMostBytesRead);
    bytes.resize(File->Read(bytes.data(), bytes.size()));
    CloseStream(File);
    return bytes;
}

}  // namespace

void InitBZprefs() {
    const std::string settings = UserSettingsFolder();
    if (settings.empty()) return;
    Path = settings + kFolderName;
    Dirc = ListFolder(Path) ? 1 : 0;
    if (Dirc == 0 && !CreatePrivateFolder(Path)) return;
    for (const char* candidate : kCandidates) {
        if (!ReadStream(Path + candidate)) CreateNewFile(Path + candidate);
        const auto start = ReadStart(candidate);
        if (start && Tagged(*start)) {
            Name = candidate;
            return;
        }
    }
}

void ReadBZprefs() {
    if (Path.empty()) return;
    const auto start = ReadStart(Name);
    if (!start) return;
    ReadSettingsRecord(*start,
                       Name == kLegacyName ? RecordLayout::Legacy1A : RecordLayout::Current1B);
}

bool WritBZprefs() {
    // The folder is made again in case it went away, or could not be made at
    // start-up, since then.
    if (Path.empty() || !CreatePrivateFolder(Path)) return false;
    const std::vector<std::uint8_t> bytes = SettingsRecordBytes();
    File = ReplaceStream(Path + kWrittenName);
    if (!File) return false;
    File->Write(bytes.data(), bytes.size());
    return CommitStream(File);
}

std::string SavedSettingsFile() {
    return Path.empty() ? std::string() : Path + kWrittenName;
}
