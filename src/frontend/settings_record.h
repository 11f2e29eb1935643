#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The settings record, the whole content of a preferences file: the tag line,
// then the screen size, the plane design, the sortie, the score display, the
// peaks, the zoom, the wind, the score and the three sensitivities as bytes
// and little-endian 32-bit integers. The legacy layout 1A ends after the
// score; the current layout 1B, the only one written, goes on to the
// sensitivities.

enum class RecordLayout { Legacy1A, Current1B };

inline constexpr std::string_view kTagLine = "[BRZN]";

// The fields after the tag line.
constexpr std::size_t kFields1A = 28;
constexpr std::size_t kFields1B = 38;

// A first line must end within this many bytes to be looked at; a file that
// runs on longer is no settings file, however large it is.
constexpr std::size_t kFirstLineLimit = 64;

// The most of a file's bytes that the reader ever needs.
constexpr std::size_t kMostBytesRead = kFirstLineLimit + kFields1B;

struct FirstLine {
    std::string text;        // without its carriage returns
    std::size_t fieldsFrom;  // the byte after its line feed or zero byte
};

// The first line of a file that begins with `start`: the bytes up to a line
// feed, a zero byte or the end, carriage returns left out. None when it does
// not end within kFirstLineLimit bytes.
std::optional<FirstLine> ReadFirstLine(std::span<const std::uint8_t> start);

// Whether a file that begins with `start` has the tag line as its first line.
bool Tagged(std::span<const std::uint8_t> start);

// Takes the first line of `file` into Check. When it is the tag line and the
// whole record of `layout` follows it, sets GW, GH, the plane design, START,
// SCRON, the peaks, GG, WINDS, SCORE and (layout 1B) the sensitivities, each
// held to its range, and gives true. Otherwise no other global changes: a
// record cut short counts for nothing.
bool ReadSettingsRecord(std::span<const std::uint8_t> file, RecordLayout layout);

// The file that SAVE writes: the tag line with CR LF, then the layout 1B
// record of the globals as they stand, no value held.
std::vector<std::uint8_t> SettingsRecordBytes();
