// libFuzzer target for the settings record reader: any bytes at all, read as
// either layout, must leave the settings untouched or every held value in its
// range, and a record that was read must write and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/state.h"
#include "frontend/settings_record.h"
#include "frontend/settings_snapshot.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireHeld() {
    Require(WINGS >= 1 && WINGS <= 2);
    for (Byte size : {PB0, PE0, PW0, PT0}) Require(size >= 64 && size <= 136);
    Require(START >= 1 && START <= 26);
    Require(SCRON <= 1);
    Require(SLOPEL >= 1 && SLOPEL <= 4);
    Require(GG >= 0.1875f && GG <= 1.25f);
    Require(WINDS >= -50 && WINDS <= 100);
    Require(SCORE >= -10'000'000 && SCORE <= 10'000'000);
}

void ReadAs(std::span<const std::uint8_t> file, RecordLayout layout) {
    PutSettings(kStartSettings);
    if (!ReadSettingsRecord(file, layout)) {
        Require(TakeSettings() == kStartSettings);
        return;
    }
    RequireHeld();
    SettingsSnapshot read = TakeSettings();
    const auto rewritten = SettingsRecordBytes();
    PutSettings(kStartSettings);
    Require(ReadSettingsRecord(rewritten, RecordLayout::Current1B));
    // A right peak of 0 writes as the single digit of the left peak, which
    // reads back as both.
    if (read.sloper == 0) read.sloper = read.slopel;
    if (layout == RecordLayout::Legacy1A) {
        read.kkeyrp = read.kmouse = read.kscrol = 4;
    }
    Require(TakeSettings() == read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Tagged(file);
    ReadAs(file, RecordLayout::Legacy1A);
    ReadAs(file, RecordLayout::Current1B);
    return 0;
}
