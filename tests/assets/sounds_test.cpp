#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/embedded.h"

namespace {

void LoadOnce() {
    static const bool loaded = [] {
        RegisterEmbeddedFiles();
        LoadSounds();
        return true;
    }();
    (void)loaded;
}

TEST(SoundCatalogue, LoadsEveryFileInItsFormat) {
    LoadOnce();
    struct Case {
        const char* name;
        const Sound& sound;
        int rate, channels, bits, frames;
        bool looping;
    };
    const Case cases[] = {
        {"RadialSnd", RadialSnd, 44100, 1, 16, 88200, true},
        {"MachGun", MachGun, 11025, 1, 16, 1981, false},
        {"Popping", Popping, 11025, 1, 16, 647, false},
        {"Explode", Explode, 11025, 1, 8, 6334, false},
        {"Gun50cal", Gun50cal, 22050, 1, 8, 3272, false},
        {"CrashSnd", CrashSnd, 22050, 1, 16, 44101, false},
        {"MotorG", MotorG, 7354, 1, 8, 22052, true},
        {"MotorF", MotorF, 11025, 1, 8, 33078, true},
        {"ExploShip", ExploShip, 11025, 2, 16, 44100, false},
        {"Teletype", Teletype, 22050, 1, 16, 38587, true},
    };
    for (const Case& c : cases) {
        const SoundStatus s = InspectSound(c.sound);
        EXPECT_EQ(s.rate, c.rate) << c.name;
        EXPECT_EQ(s.channels, c.channels) << c.name;
        EXPECT_EQ(s.bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(s.frames, c.frames) << c.name;
        EXPECT_EQ(s.looping, c.looping) << c.name;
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
        EXPECT_EQ(s.sound.id, c.sound ? c.sound->id : -1) << c.name;
        EXPECT_FLOAT_EQ(s.volume, c.volume) << c.name;
        EXPECT_FLOAT_EQ(s.rate, c.rate) << c.name;
        EXPECT_FLOAT_EQ(s.pan, 0) << c.name;
    }
    EXPECT_EQ(ids.size(), 11u) << "every channel is a channel of its own";
}

}  // namespace
