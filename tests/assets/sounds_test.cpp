/*
 * Checks the sound catalogue after one shared load: each recording's decoded rate, channel count,
 * sample width, frame count and loop flag, and its embedded file size; the state and settings of
 * eleven channels; and the decoded samples themselves. LoadOnce must run before any inspection,
 * and Samples calls it too, so each test can run on its own. The sample tests read only the first
 * channel, scaled to -1..1, and judge offset, peak level and how smoothly each loop's end meets
 * its start.
 */
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/embedded.h"

namespace {

void LoadOnce() {
    // A function-local static is initialised once, so files are registered and sounds loaded on
    // the first call only, whichever test runs first; later calls return at once.
    static const bool loaded = [] {
        RegisterEmbeddedFiles();
        LoadSounds();
        return true;
    }();
    (void)loaded;
}

// Explode.wav's file is longer than its samples: a metadata chunk follows
// them, which loading skips.
TEST(SoundCatalogue, LoadsEveryFileInItsFormat) {
    LoadOnce();
    struct Case {
        const char* name;
        const Sound& sound;
        const char* file;
        int rate, channels, bits, frames;
        bool looping;
        std::size_t bytes;
    };
    // Each byte count is the sample data plus the file's header: RadialSnd's 88200 frames × 1
    // channel × 2 bytes = 176400, plus 44 = 176444; Explode's 6334 one-byte frames leave 118 bytes
    // over.
    const Case cases[] = {
        {"RadialSnd", RadialSnd, "Grafix/RadialTwo+.wav", 44100, 1, 16, 88200, true, 176444},
        {"MachGun", MachGun, "Grafix/MachineG.wav", 11025, 1, 16, 1981, false, 4006},
        {"Popping", Popping, "Grafix/Pop.wav", 11025, 1, 16, 647, false, 1338},
        {"Explode", Explode, "Grafix/Explode.wav", 11025, 1, 8, 6334, false, 6452},
        {"Gun50cal", Gun50cal, "Grafix/Gun50cal.wav", 22050, 1, 8, 3272, false, 3316},
        {"CrashSnd", CrashSnd, "Grafix/PlaneCrash.wav", 22050, 1, 16, 44101, false, 88246},
        {"MotorG", MotorG, "Grafix/MotorG.wav", 7354, 1, 8, 22052, true, 22096},
        {"MotorF", MotorF, "Grafix/MotorF.wav", 11025, 1, 8, 33078, true, 33122},
        {"ExploShip", ExploShip, "Grafix/ExploShip.wav", 11025, 2, 16, 44100, false, 176444},
        {"Teletype", Teletype, "Grafix/Teletype2.wav", 22050, 1, 16, 38587, true, 77218},
    };
    for (const Case& c : cases) {
        const SoundStatus s = InspectSound(c.sound);
        EXPECT_EQ(s.rate, c.rate) << c.name;
        EXPECT_EQ(s.channels, c.channels) << c.name;
        EXPECT_EQ(s.bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(s.frames, c.frames) << c.name;
        EXPECT_EQ(s.looping, c.looping) << c.name;
        EXPECT_EQ(EmbeddedFile(c.file).size(), c.bytes) << c.name;
    }
}

TEST(SoundCatalogue, ChannelsWaitSilentWithTheirSoundsAndSettings) {
    LoadOnce();
    struct Case {
        const char* name;
        const Channel& channel;
        ChannelState state;
        const Sound* sound;  // nullptr: idle, no sound yet
        float volume, rate;
    };
    const Case cases[] = {
        {"ChanOne", ChanOne, ChannelState::Cued, &RadialSnd, 1, 1},
        {"ChanTwo", ChanTwo, ChannelState::Cued, &RadialSnd, 1, 1},
        {"ChanThree", ChanThree, ChannelState::Idle, nullptr, 0.5f, 1},
        {"ChanFour", ChanFour, ChannelState::Idle, nullptr, 0.5f, 1},
        {"ChanFive", ChanFive, ChannelState::Idle, nullptr, 0.4f, 1},
        {"ChanSix", ChanSix, ChannelState::Idle, nullptr, 0.2f, 1},
        {"ChanSeven", ChanSeven, ChannelState::Idle, nullptr, 0.125f, 1},
        {"ChanEight", ChanEight, ChannelState::Cued, &MotorG, 0.575f, 1},
        {"ChanNine", ChanNine, ChannelState::Cued, &MotorF, 0.425f, 1},
        {"ChanTen", ChanTen, ChannelState::Cued, &ExploShip, 0.975f, 0.625f},
        {"ChanEleven", ChanEleven, ChannelState::Cued, &Teletype, 0.375f, 1},
    };
    std::set<int> ids;
    for (const Case& c : cases) {
        const ChannelStatus s = InspectChannel(c.channel);
        ids.insert(c.channel.id);
        EXPECT_EQ(s.state, c.state) << c.name;
        // An idle channel is expected to report sound id -1, which is why its case carries
        // nullptr.
        EXPECT_EQ(s.sound.id, c.sound ? c.sound->id : -1) << c.name;
        EXPECT_FLOAT_EQ(s.volume, c.volume) << c.name;
        EXPECT_FLOAT_EQ(s.rate, c.rate) << c.name;
        EXPECT_FLOAT_EQ(s.pan, 0) << c.name;
    }
    // Two globals sharing an id would collapse into one set element, so fewer than 11 entries
    // means a shared channel.
    EXPECT_EQ(ids.size(), 11u) << "every channel is a channel of its own";
}

// The recordings' samples as -1 to 1, the first channel only.
std::vector<float> Samples(const std::string& name) {
    LoadOnce();
    const auto data = DecodeWAV(EmbeddedFile("Grafix/" + name));
    std::vector<float> out;
    // A failed decode returns an empty vector, which the callers' size assertions turn into
    // failures.
    if (!data) return out;
    const int frames = data->FrameCount();
    for (int i = 0; i < frames; ++i) {
        // Byte offset of frame i's first sample: for 16-bit stereo, frame 3 starts at 3 × 2 × 16 /
        // 8 = 12; the frame's other channels are skipped.
        const int at = i * data->channels * data->bitsPerSample / 8;
        if (data->bitsPerSample == 8) {
            // 8-bit samples are unsigned with 128 as silence: 0 maps to -1 and 255 to 0.9921875.
            out.push_back((data->samples[at] - 128) / 128.0f);
        } else {
            // 16-bit samples are little-endian and signed; the cast to int16_t restores the sign,
            // so bytes 0x00, 0x80 give -32768, which scales to -1.0.
            const auto v =
                static_cast<std::int16_t>(data->samples[at] | data->samples[at + 1] << 8);
            out.push_back(v / 32768.0f);
        }
    }
    return out;
}

TEST(SoundCatalogue, RecordingsAreCentredAndUnclipped) {
    for (const char* name :
         {"RadialTwo+.wav", "MachineG.wav", "Pop.wav", "Explode.wav", "Gun50cal.wav",
          "PlaneCrash.wav", "MotorG.wav", "MotorF.wav", "ExploShip.wav", "Teletype2.wav"}) {
        const auto x = Samples(name);
        ASSERT_FALSE(x.empty()) << name;
        double sum = 0;
        float peak = 0;
        for (float v : x) {
            sum += v;
            peak = std::max(peak, std::abs(v));
        }
        // The sum is kept in double so rounding cannot build up over tens of thousands of samples
        // before the mean is compared with 0.002.
        EXPECT_LT(std::abs(sum / x.size()), 0.002) << name << ": offset";
        EXPECT_LT(peak, 0.95f) << name << ": clipped";
        EXPECT_GT(peak, 0.5f) << name << ": too quiet";
    }
}

// Across the seam the wave bends no more sharply than it commonly does
// inside the loop: the second difference at the join is compared with the
// loop's own.
TEST(SoundCatalogue, LoopsJoinWithoutAKink) {
    for (const char* name : {"RadialTwo+.wav", "MotorG.wav", "MotorF.wav", "Teletype2.wav"}) {
        const auto x = Samples(name);
        const std::size_t n = x.size();
        ASSERT_GT(n, 3u) << name;
        std::vector<float> bends;
        for (std::size_t i = 1; i + 1 < n; ++i)
            bends.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
        std::sort(bends.begin(), bends.end());
        // The 99th-percentile bend: RadialSnd's 88200 samples give 88198 bends and index 88198 ×
        // 99 / 100 = 87316, so the seam may be as sharp as all but the sharpest 1% inside the
        // loop.
        const float common = bends[bends.size() * 99 / 100];
        // Two second differences straddle the seam, one centred on the last sample and one on the
        // first, as playback wraps from x[n-1] to x[0].
        EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), common) << name;
        EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), common) << name;
    }
}

}  // namespace
