// The mixer through a real SDL audio device: the disk driver writes what the
// device pulls to a file, which is read back here.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPeriod = 100;  // 441 Hz
constexpr float kAmplitude = 0.8f;

SoundData Tone() {
    SoundData d;
    d.rate = kRate;
    d.channels = 1;
    d.bitsPerSample = 16;
    for (int i = 0; i < 44 * kPeriod; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(32767 * kAmplitude * std::sin(2 * std::numbers::pi * i / kPeriod)));
        d.samples.push_back(static_cast<std::uint8_t>(v & 0xff));
        d.samples.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    return d;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Runs in a child process so that the device is closed, and its file
// flushed, by the ordinary exit of a program.
[[noreturn]] void PlayToDisk(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    const Sound tone = LoadSound(Tone(), kSoundLoop);
    if (!AudioOutputOpen()) std::exit(3);
    const Channel channel = CueSound(tone);
    SetChannelVolume(channel, 0.5f);
    // Each stretch is long enough that a device thread started or woken late
    // on a loaded machine still pulls well over the 512 frames checked.
    Sleep(400);  // cued: nothing sounds yet
    ResumeChannel(channel);
    Sleep(600);
    StopChannel(channel);
    Sleep(400);
    std::exit(0);
}

TEST(AudioDevice, PlaysThroughTheDiskDriver) {
    const std::string path = testing::TempDir() + "brezlin_disk_audio.raw";
    std::remove(path.c_str());
    EXPECT_EXIT(PlayToDisk(path), testing::ExitedWithCode(0), "");

    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(path.c_str());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    const int frames = static_cast<int>(out.size() / 2);
    ASSERT_GT(frames, kRate / 2) << "the device pulled for the whole run";

    int first = -1, last = -1;
    for (int n = 0; n < frames; ++n) {
        if (std::abs(out[2 * n]) > 1e-4f) {
            if (first < 0) first = n;
            last = n;
        }
    }
    ASSERT_GE(first, 0) << "the resumed channel was heard";
    EXPECT_GT(first, 512) << "the cued channel stayed silent";
    EXPECT_LT(last, frames - 512) << "the stopped channel fell silent";

    // Between its fades the tone comes out at volume 0.5, centred, unchanged.
    const float want = kAmplitude * 0.5f * std::cos(static_cast<float>(std::numbers::pi / 4));
    float peak = 0;
    int crossings = 0;
    for (int n = first + 500; n < last - 500; ++n) {
        EXPECT_EQ(out[2 * n], out[2 * n + 1]) << "frame " << n;
        peak = std::max(peak, std::abs(out[2 * n]));
        if ((out[2 * n - 2] < 0) != (out[2 * n] < 0)) ++crossings;
    }
    EXPECT_NEAR(peak, want, 0.01f);
    const double seconds = (last - first - 1000.0) / kRate;
    EXPECT_NEAR(crossings / 2.0 / seconds, 441.0, 5.0);
}

// No device: an audio system that cannot start, or one whose device cannot
// open (SDL's disk driver writing into a folder that does not exist).
[[noreturn]] void PlayWithoutADevice(bool driverStarts) {
    setenv("SDL_AUDIODRIVER", driverStarts ? "disk" : "no-such-driver", 1);
    setenv("SDL_DISKAUDIOFILE", "/no-such-folder/brezlin.raw", 1);
    const Sound tone = LoadSound(Tone(), kSoundLoop);
    if (AudioOutputOpen()) std::exit(3);
    const Channel cued = CueSound(tone);
    const Channel shots = AllocChannel();
    SetChannelVolume(cued, 0.5f);
    SetChannelRate(cued, 0.625f);
    SetChannelPan(cued, -1);
    ResumeChannel(cued);
    PlaySound(tone, shots);
    PauseChannel(shots);
    const ChannelStatus a = InspectChannel(cued);
    const ChannelStatus b = InspectChannel(shots);
    StopChannel(cued);
    StopChannel(shots);
    const bool ok = a.state == ChannelState::Playing && a.volume == 0.5f && a.rate == 0.625f &&
                    a.pan == -1 && b.state == ChannelState::Paused &&
                    InspectChannel(cued).state == ChannelState::Stopped &&
                    InspectSound(tone).frames == 44 * kPeriod;
    std::exit(ok ? 0 : 4);
}

TEST(AudioDevice, WithoutADeviceEveryCallStillWorksAndOneLineSaysSo) {
    for (bool driverStarts : {false, true}) {
        EXPECT_EXIT(PlayWithoutADevice(driverStarts), testing::ExitedWithCode(0),
                    "^Brezlin: no audio device, playing silently: [^\n]*\n$")
            << (driverStarts ? "the device cannot open" : "no audio system");
    }
}

}  // namespace
