/*
 * Reads and writes the preferences record. ReadFirstLine splits off the first line; Tagged and
 * ReadSettingsRecord compare it with the tag, and ReadSettingsRecord then walks the fixed fields
 * in order with FieldReader, holding each before it sets a global. SettingsRecordBytes writes the
 * same fields in the same order in layout 1B, so its output reads back field for field.
 */
#include "frontend/settings_record.h"

#include <algorithm>

#include "core/state.h"

namespace {

constexpr int kLeastSize = 64;  // one beyond the designer's 65..135 each side
constexpr int kMostSize = 136;
constexpr int kLastSortie = 26;
constexpr int kLeastZoomByte = 3;  // zoom 0.1875
constexpr int kMostZoomByte = 20;  // zoom 1.25
constexpr int kLeastWind = -50;
constexpr int kMostWind = 100;
constexpr std::int32_t kMostScore = 10'000'000;
constexpr int kHighestPeak = 4;
constexpr std::size_t kReserved1B = 3;  // between the score and the sensitivities
constexpr std::size_t kReservedTail = 4;

// Takes the fields of a record in their order.
class FieldReader {
  public:
    explicit FieldReader(std::span<const std::uint8_t> fields) : fields_(fields) {}
    // No bounds check: the caller hands over exactly the record's bytes and reads no more than
    // they hold.
    Byte Byte8() { return fields_[at_++]; }
    // Little-endian, low byte first: bytes 10 27 00 00 (hex) give 10000.
    std::int32_t Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{fields_[at_++]} << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    void Skip(std::size_t count) { at_ += count; }

  private:
    std::span<const std::uint8_t> fields_;
    std::size_t at_ = 0;
};

// Clamps in int, then narrows: Held(200, 64, 136) gives 136.
Byte Held(int value, int least, int most) {
    return static_cast<Byte>(std::clamp(value, least, most));
}

// The mirror of Int32: -1 writes four 0xFF bytes.
void PushInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<FirstLine> ReadFirstLine(std::span<const std::uint8_t> start) {
    FirstLine line;
    const std::size_t look = std::min(start.size(), kFirstLineLimit);
    for (std::size_t i = 0; i < look; ++i) {
        const std::uint8_t byte = start[i];
        // For "[BRZN]\r\n" the carriage return is dropped, the text is the tag and fieldsFrom is
        // 8.
        if (byte == '\n' || byte == 0) {
            line.fieldsFrom = i + 1;
            return line;
        }
        if (byte != '\r') line.text.push_back(static_cast<char>(byte));
    }
    // Nothing ended the line within 64 bytes: a longer file is refused, while a shorter one is all
    // first line.
    if (start.size() > kFirstLineLimit) return std::nullopt;
    line.fieldsFrom = start.size();  // ended by the end of the file
    return line;
}

bool Tagged(std::span<const std::uint8_t> start) {
    const auto line = ReadFirstLine(start);
    return line && line->text == kTagLine;
}

bool ReadSettingsRecord(std::span<const std::uint8_t> file, RecordLayout layout) {
    const auto line = ReadFirstLine(file);
    // Check takes the line even when the record is then refused.
    Check = line ? line->text : std::string();
    if (!line || line->text != kTagLine) return false;
    const std::size_t count = layout == RecordLayout::Current1B ? kFields1B : kFields1A;
    // fieldsFrom never exceeds the size, so the subtraction cannot wrap; layout 1B needs 38 bytes
    // after the tag line.
    if (file.size() - line->fieldsFrom < count) return false;

    FieldReader in(file.subspan(line->fieldsFrom, count));
    const std::int32_t width = in.Int32();
    const std::int32_t height = in.Int32();
    const Byte wings = in.Byte8();
    const Byte body = in.Byte8();
    const Byte engine = in.Byte8();
    const Byte wing = in.Byte8();
    const Byte tail = in.Byte8();
    const Byte red = in.Byte8();
    const Byte green = in.Byte8();
    const Byte blue = in.Byte8();
    const Byte sortie = in.Byte8();
    const Byte scoreShown = in.Byte8();
    const Byte peaks = in.Byte8();
    const Byte zoom = in.Byte8();
    const std::int32_t wind = in.Int32();
    const std::int32_t score = in.Int32();

    // The display mode list replaces the size at every start.
    GW = width;
    GH = height;
    WINGS = Held(wings, 1, 2);
    PB0 = Held(body, kLeastSize, kMostSize);
    PE0 = Held(engine, kLeastSize, kMostSize);
    PW0 = Held(wing, kLeastSize, kMostSize);
    PT0 = Held(tail, kLeastSize, kMostSize);
    COLB = {red, green, blue};
    START = Held(sortie, 1, kLastSortie);
    SCRON = Held(scoreShown, 0, 1);
    // Bytes 3 to 20 in sixteenths give zoom 0.1875 to 1.25; 16 gives 1.0.
    GG = static_cast<float>(Held(zoom, kLeastZoomByte, kMostZoomByte)) / 16.0f;
    WINDS = std::clamp(wind, kLeastWind, kMostWind);
    // A score beyond ten million either way becomes 0 rather than being clamped.
    SCORE = score < -kMostScore || score > kMostScore ? 0 : score;
    // Two digits: the right peak in the tens, the left in the units; a single
    // digit sets both.
    if (peaks > 9) {
        // Peaks 32 gives right 3, left 2.
        SLOPER = static_cast<Byte>(peaks / 10);
        SLOPEL = static_cast<Byte>(peaks % 10);
    } else {
        SLOPER = SLOPEL = peaks;
    }
    // Only SLOPEL is held, to 1..4; SLOPER keeps its digit or byte as read.
    SLOPEL = Held(SLOPEL, 1, kHighestPeak);

    if (layout == RecordLayout::Current1B) {
        in.Skip(kReserved1B);
        // Taken as stored, not held to 2..8.
        Kkeyrp = in.Byte8();
        Kmouse = in.Byte8();
        Kscrol = in.Byte8();
    }
    return true;
}

std::vector<std::uint8_t> SettingsRecordBytes() {
    std::vector<std::uint8_t> out(kTagLine.begin(), kTagLine.end());
    out.push_back('\r');
    out.push_back('\n');
    PushInt(out, GW);
    PushInt(out, GH);
    for (Byte b : {WINGS, PB0, PE0, PW0, PT0, COLB[0], COLB[1], COLB[2], START, SCRON}) {
        out.push_back(b);
    }
    // Packs the peaks as the reader splits them: right 3, left 2 writes 32.
    out.push_back(static_cast<std::uint8_t>(SLOPEL + 10 * SLOPER));
    // The small addition keeps a sixteenth that float arithmetic left just
    // below its whole number from dropping a step.
    out.push_back(static_cast<std::uint8_t>(static_cast<int>(16 * GG + 0.01)));
    PushInt(out, WINDS);
    PushInt(out, SCORE);
    // Zero bytes fill the gap that the reader skips.
    out.insert(out.end(), kReserved1B, 0);
    for (Byte b : {Kkeyrp, Kmouse, Kscrol}) out.push_back(b);
    // Four more zeros bring the fields to 38.
    out.insert(out.end(), kReservedTail, 0);
    return out;
}
