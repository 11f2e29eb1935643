/*
 * Tests the settings file record. SettingsRecordBytes writes the game globals as an eight-byte tag
 * line followed by the fields, 46 bytes in all. ReadSettingsRecord reads a record in the Legacy1A
 * or Current1B layout, holds each field to its range and returns false when the record is short or
 * untagged; the tests then expect nothing changed. Each test starts from kStartSettings through
 * PutSettings, and TakeSettings gives a snapshot to compare. With patches one field of kExample,
 * writing four-byte fields in little-endian order.
 */
#include "frontend/settings_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "core/state.h"
#include "frontend/settings_snapshot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The worked example: 1280 x 800 and every other field at its start value.
const Bytes kExample = {'[',  'B',  'R',  'Z',  'N',  ']',  13,   10,   0x00, 0x05, 0x00, 0x00,
                        0x20, 0x03, 0x00, 0x00, 0x01, 0x64, 0x64, 0x64, 0x64, 0x02, 0x02, 0xFF,
                        0x01, 0x01, 0x0B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x04, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00};

// Offsets of the integer fields in a file; every other field is one byte.
bool IsIntField(std::size_t offset) {
    // Width at 8, height at 12, wind at 28 and score at 32 are four bytes each. In kExample the
    // width is 0x0500 = 1280 and the height 0x0320 = 800.
    return offset == 8 || offset == 12 || offset == 28 || offset == 32;
}

Bytes With(Bytes file, std::size_t offset, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    const int size = IsIntField(offset) ? 4 : 1;
    // Writes byte i from bits 8i upward, so -1 at offset 8 becomes FF FF FF FF, and 300 in a
    // one-byte field keeps only its low byte, 44.
    for (int i = 0; i < size; ++i) file[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return file;
}

class SettingsRecord : public ::testing::Test {
  protected:
    // Every test begins from the start values, so kExample with 1280 x 800 matches the globals
    // apart from GW and GH.
    void SetUp() override { PutSettings(kStartSettings); }
};

TEST_F(SettingsRecord, TheWorkedExampleIsWrittenByteForByteAndReadBack) {
    GW = 1280;
    GH = 800;
    EXPECT_EQ(SettingsRecordBytes(), kExample);

    WINDS = -20;
    SCORE = -120;
    const Bytes signedOnes = SettingsRecordBytes();
    // Signed fields are written in two's complement: -20 is 0xFFFFFFEC, stored EC FF FF FF, and
    // -120 is 0xFFFFFF88.
    EXPECT_EQ(Bytes(signedOnes.begin() + 28, signedOnes.begin() + 36),
              (Bytes{0xEC, 0xFF, 0xFF, 0xFF, 0x88, 0xFF, 0xFF, 0xFF}));

    PutSettings(kStartSettings);
    ASSERT_TRUE(ReadSettingsRecord(kExample, RecordLayout::Current1B));
    SettingsSnapshot want = kStartSettings;
    want.gw = 1280;
    want.gh = 800;
    EXPECT_EQ(TakeSettings(), want);
    // Check keeps the tag line as read, without its line ending.
    EXPECT_EQ(Check, "[BRZN]");
}

TEST_F(SettingsRecord, EveryFieldIsHeldToItsRangeOnReading) {
    struct Hold {
        const char* what;
        std::size_t offset;
        std::int64_t stored;
        double want;
        double (*now)();
    };
    const auto gg = [] { return double(GG); };
    const auto sloper = [] { return double(SLOPER); };
    const auto slopel = [] { return double(SLOPEL); };
    const auto pb0 = [] { return double(PB0); };
    const auto pt0 = [] { return double(PT0); };
    const auto start = [] { return double(START); };
    const auto winds = [] { return double(WINDS); };
    const auto scron = [] { return double(SCRON); };
    const auto wings = [] { return double(WINGS); };
    const auto score = [] { return double(SCORE); };
    const auto gw = [] { return double(GW); };
    const auto gh = [] { return double(GH); };
    const auto blue = [] { return double(COLB[2]); };
    const auto keys = [] { return double(Kkeyrp); };
    const auto mouse = [] { return double(Kmouse); };
    const auto wheel = [] { return double(Kscrol); };
    const Hold holds[] = {
        {"zoom", 27, 0, 0.1875, gg},
        {"zoom", 27, 2, 0.1875, gg},
        {"zoom", 27, 3, 0.1875, gg},
        {"zoom", 27, 5, 0.3125, gg},
        {"zoom", 27, 20, 1.25, gg},
        {"zoom", 27, 21, 1.25, gg},
        {"zoom", 27, 255, 1.25, gg},
        {"peaks 43 right", 26, 43, 4, sloper},
        {"peaks 43 left", 26, 43, 3, slopel},
        {"peaks 11 right", 26, 11, 1, sloper},
        {"peaks 11 left", 26, 11, 1, slopel},
        {"peaks 10 right", 26, 10, 1, sloper},
        {"peaks 10 left", 26, 10, 1, slopel},
        {"peaks 3 right", 26, 3, 3, sloper},
        {"peaks 3 left", 26, 3, 3, slopel},
        {"peaks 0 right", 26, 0, 0, sloper},
        {"peaks 0 left", 26, 0, 1, slopel},
        {"peaks 99 right", 26, 99, 9, sloper},
        {"peaks 99 left", 26, 99, 4, slopel},
        {"peaks 7 right", 26, 7, 7, sloper},
        {"peaks 7 left", 26, 7, 4, slopel},
        {"body", 17, 0, 64, pb0},
        {"body", 17, 63, 64, pb0},
        {"body", 17, 100, 100, pb0},
        {"body", 17, 137, 136, pb0},
        {"tail", 20, 200, 136, pt0},
        {"sortie", 24, 0, 1, start},
        {"sortie", 24, 10, 10, start},
        {"sortie", 24, 20, 20, start},
        {"sortie", 24, 26, 26, start},
        {"sortie", 24, 27, 26, start},
        {"sortie", 24, 255, 26, start},
        {"wind", 28, -51, -50, winds},
        {"wind", 28, -20, -20, winds},
        {"wind", 28, 101, 100, winds},
        {"wind", 28, INT32_MIN, -50, winds},
        {"score display", 25, 0, 0, scron},
        {"score display", 25, 2, 1, scron},
        {"score display", 25, 255, 1, scron},
        {"wings", 16, 0, 1, wings},
        {"wings", 16, 2, 2, wings},
        {"wings", 16, 3, 2, wings},
        {"wings", 16, 255, 2, wings},
        {"score", 32, 10'000'000, 10'000'000, score},
        {"score", 32, -10'000'000, -10'000'000, score},
        {"score", 32, 10'000'001, 0, score},
        {"score", 32, -10'000'001, 0, score},
        {"score", 32, INT32_MIN, 0, score},
        {"score", 32, INT32_MAX, 0, score},
        {"width as read", 8, -1, -1, gw},
        {"height as read", 12, 100'000, 100'000, gh},
        {"blue as read", 23, 0, 0, blue},
        {"arrow keys as read", 39, 0, 0, keys},
        {"mouse as read", 40, 10, 10, mouse},
        {"wheel as read", 41, 255, 255, wheel},
    };
    for (const Hold& h : holds) {
        PutSettings(kStartSettings);
        ASSERT_TRUE(ReadSettingsRecord(With(kExample, h.offset, h.stored), RecordLayout::Current1B))
            << h.what;
        EXPECT_EQ(h.now(), h.want) << h.what << " stored as " << h.stored;
    }
}

TEST_F(SettingsRecord, TheLegacyLayoutEndsAfterTheScoreAndKeepsTheSensitivities) {
    // Sets the arrow-key byte (36 + 3) to 9, the score to 1234 and the sortie to 21. The legacy
    // copy is then cut to 36 bytes, ending right after the four-byte score at 32.
    Bytes legacy = With(With(kExample, 36 + 3, 9), 32, 1234);
    legacy = With(legacy, 24, 21);
    Bytes current = legacy;
    legacy.resize(36);
    Kkeyrp = 6;
    Kmouse = 7;
    Kscrol = 3;

    ASSERT_TRUE(ReadSettingsRecord(legacy, RecordLayout::Legacy1A));
    EXPECT_EQ(SCORE, 1234);
    EXPECT_EQ(START, 21);
    EXPECT_EQ(GW, 1280);
    EXPECT_EQ(Kkeyrp, 6);
    EXPECT_EQ(Kmouse, 7);
    EXPECT_EQ(Kscrol, 3);

    // 36 bytes is too short for Current1B, so the read fails and Kkeyrp keeps 6.
    EXPECT_FALSE(ReadSettingsRecord(legacy, RecordLayout::Current1B)) << "short for layout 1B";
    EXPECT_EQ(Kkeyrp, 6);

    // Legacy1A reads only the first 36 bytes of the full record, so the sensitivity bytes after
    // them are ignored.
    ASSERT_TRUE(ReadSettingsRecord(current, RecordLayout::Legacy1A)) << "the rest is not read";
    EXPECT_EQ(Kkeyrp, 6);
    ASSERT_TRUE(ReadSettingsRecord(current, RecordLayout::Current1B));
    EXPECT_EQ(Kkeyrp, 9);
    // Current1B reads 9 for the arrow keys from the patched byte, and 4 for the mouse from
    // kExample.
    EXPECT_EQ(Kmouse, 4);
}

TEST_F(SettingsRecord, TheFieldsFollowTheFirstLineHoweverItEnds) {
    const Bytes fields(kExample.begin() + 8, kExample.end());
    struct Ending {
        const char* what;
        Bytes line;
    };
    // A line feed alone, a zero byte or two carriage returns before the line feed may end the tag
    // line; the fields start right after it.
    const Ending endings[] = {
        {"line feed alone", {'[', 'B', 'R', 'Z', 'N', ']', 10}},
        {"zero byte", {'[', 'B', 'R', 'Z', 'N', ']', 0}},
        {"two carriage returns", {'[', 'B', 'R', 'Z', 'N', ']', 13, 13, 10}},
    };
    for (const Ending& e : endings) {
        PutSettings(kStartSettings);
        Bytes file = e.line;
        file.insert(file.end(), fields.begin(), fields.end());
        ASSERT_TRUE(ReadSettingsRecord(file, RecordLayout::Current1B)) << e.what;
        EXPECT_EQ(GW, 1280) << e.what;
        EXPECT_EQ(GH, 800) << e.what;
        EXPECT_EQ(Kscrol, 4) << e.what;
    }
}

TEST_F(SettingsRecord, OnlyTheExactTagLineCounts) {
    struct Line {
        const char* text;
        bool tagged;
    };
    // Only "[BRZN]" at the very start counts, with no spaces or case change; a CR LF, a lone LF or
    // nothing at all may follow it. An empty file and a blank first line are untagged.
    const Line lines[] = {{"[BRZN]\r\n", true}, {"[BRZN]\n", true},   {"[BRZN]", true},
                          {" [BRZN]\n", false}, {"[BRZN] \n", false}, {"[brzn]\n", false},
                          {"[BRZN\n", false},   {"", false},          {"\n[BRZN]\n", false}};
    for (const Line& l : lines) {
        const std::string text = l.text;
        EXPECT_EQ(Tagged(Bytes(text.begin(), text.end())), l.tagged) << '"' << text << '"';
    }
    // A first line that runs on past the limit is not looked at, even when
    // what it holds besides carriage returns is the tag.
    Bytes longLine = {'[', 'B', 'R', 'Z', 'N', ']'};
    // kFirstLineLimit carriage returns push the line feed past the limit, so the tag before them
    // is not accepted.
    longLine.insert(longLine.end(), kFirstLineLimit, '\r');
    longLine.push_back('\n');
    EXPECT_FALSE(Tagged(longLine));
}

TEST_F(SettingsRecord, AFileCutShortOrUntaggedChangesNothing) {
    GW = 1920;
    Kmouse = 7;
    const SettingsSnapshot before = TakeSettings();
    // Every prefix of kExample shorter than 46 fails as Current1B, and one shorter than 36 also
    // fails as Legacy1A. After each failure the snapshot still shows GW 1920 and Kmouse 7.
    for (std::size_t length = 0; length < kExample.size(); ++length) {
        const Bytes cut(kExample.begin(), kExample.begin() + length);
        EXPECT_FALSE(ReadSettingsRecord(cut, RecordLayout::Current1B)) << length;
        EXPECT_EQ(TakeSettings(), before) << "cut to " << length << " bytes";
        if (length < 36) {
            EXPECT_FALSE(ReadSettingsRecord(cut, RecordLayout::Legacy1A)) << length;
        }
        EXPECT_EQ(TakeSettings(), before) << "cut to " << length << " bytes, legacy";
    }
    Bytes untagged = kExample;
    untagged[1] = 'b';
    EXPECT_FALSE(ReadSettingsRecord(untagged, RecordLayout::Current1B));
    EXPECT_EQ(TakeSettings(), before);
    // Check takes the line even though the record is rejected.
    EXPECT_EQ(Check, "[bRZN]");
}

TEST_F(SettingsRecord, WritingThenReadingGivesBackEveryFieldInItsRange) {
    // Fixed seed, so every run checks the same 500 records.
    std::mt19937 random(25);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 500; ++round) {
        GW = pick(0, 4000);
        GH = pick(-10, 3000);
        WINGS = static_cast<Byte>(pick(1, 2));
        PB0 = static_cast<Byte>(pick(64, 136));
        PE0 = static_cast<Byte>(pick(64, 136));
        PW0 = static_cast<Byte>(pick(64, 136));
        PT0 = static_cast<Byte>(pick(64, 136));
        COLB = {static_cast<Byte>(pick(0, 255)), static_cast<Byte>(pick(0, 255)),
                static_cast<Byte>(pick(0, 255))};
        START = static_cast<Byte>(pick(1, 26));
        SCRON = static_cast<Byte>(pick(0, 1));
        SLOPEL = static_cast<Byte>(pick(1, 4));
        SLOPER = static_cast<Byte>(pick(1, 4));
        // Zoom values are whole sixteenths from 3 to 20, the only values that survive the one-byte
        // field unchanged.
        GG = static_cast<float>(pick(3, 20)) / 16.0f;
        WINDS = pick(-50, 100);
        SCORE = pick(-10'000'000, 10'000'000);
        Kkeyrp = static_cast<Byte>(pick(2, 8));
        Kmouse = static_cast<Byte>(pick(2, 8));
        Kscrol = static_cast<Byte>(pick(2, 8));
        const SettingsSnapshot written = TakeSettings();
        const Bytes file = SettingsRecordBytes();
        // 46 bytes: the 8-byte tag line and 38 bytes of fields.
        ASSERT_EQ(file.size(), 46u);
        PutSettings(kStartSettings);
        ASSERT_TRUE(ReadSettingsRecord(file, RecordLayout::Current1B));
        ASSERT_EQ(TakeSettings(), written) << "round " << round;
    }
}

TEST_F(SettingsRecord, ZoomBytesOfEveryStepOfTheZoomKeys) {
    struct Step {
        float gg;
        int byte;
    };
    const Step steps[] = {{0.1875f, 3}, {0.25f, 4}, {0.5f, 8},
                          {0.75f, 12},  {1.0f, 16}, {1.25f, 20}};
    for (const Step& s : steps) {
        GG = s.gg;
        EXPECT_EQ(SettingsRecordBytes()[27], s.byte) << s.gg;
    }
    // A zoom a hair below its sixteenth still writes that sixteenth.
    GG = 0.75f - 1e-6f;
    // 0.75 − 1e-6 is 11.99998 sixteenths; it is written as 12, not cut down to 11.
    EXPECT_EQ(SettingsRecordBytes()[27], 12);
}

TEST_F(SettingsRecord, RandomRecordsAfterTheTagLineLeaveEveryHeldValueInRange) {
    std::mt19937 random(2025);
    for (int round = 0; round < 2000; ++round) {
        Bytes file(kExample.begin(), kExample.begin() + 8);
        // Random bytes for all kFields1B field bytes after a valid tag line; every read must
        // succeed and leave each held field in range.
        for (std::size_t i = 0; i < kFields1B; ++i) file.push_back(static_cast<Byte>(random()));
        ASSERT_TRUE(ReadSettingsRecord(file, RecordLayout::Current1B));
        ASSERT_TRUE(WINGS >= 1 && WINGS <= 2);
        for (Byte size : {PB0, PE0, PW0, PT0}) ASSERT_TRUE(size >= 64 && size <= 136);
        ASSERT_TRUE(START >= 1 && START <= 26);
        ASSERT_LE(SCRON, 1);
        ASSERT_TRUE(SLOPEL >= 1 && SLOPEL <= 4);
        // GG must also be a whole number of sixteenths, whatever byte was stored.
        ASSERT_TRUE(GG >= 0.1875f && GG <= 1.25f && GG * 16 == static_cast<int>(GG * 16));
        ASSERT_TRUE(WINDS >= -50 && WINDS <= 100);
        ASSERT_TRUE(SCORE >= -10'000'000 && SCORE <= 10'000'000);
    }
}

}  // namespace
