// Cost of the software mixer: all eleven channels sounding at once, mixed
// at 44.1 kHz stereo in device-sized buffers. "cpu_per_audio_s" is the
// processor time per second of audio (0.01 would be 1% of a core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/mixer.h"

namespace {

SoundData Noise(int rate, int channels, int bits, double seconds) {
    SoundData d;
    d.rate = rate;
    d.channels = channels;
    d.bitsPerSample = bits;
    const int values = static_cast<int>(rate * seconds) * channels;
    unsigned seed = 12345;
    for (int i = 0; i < values; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int v = static_cast<int>((seed >> 8) & 0xffff) - 32768;
        if (bits == 8) {
            d.samples.push_back(static_cast<std::uint8_t>(128 + v / 512));
        } else {
            d.samples.push_back(static_cast<std::uint8_t>(v & 0xff));
            d.samples.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
        }
    }
    return d;
}

void BM_ElevenChannels(benchmark::State& state) {
    constexpr int kRate = 44100;
    constexpr int kBuffer = 512;
    Mixer mixer(kRate);
    // The game's formats, every channel looping so that none falls silent.
    struct Voice {
        SoundData data;
        float rate, volume, pan;
    };
    const Voice voices[] = {
        {Noise(44100, 1, 16, 2.0), 1.5f, 0.12f, 0},       // player's engine
        {Noise(44100, 1, 16, 2.0), 1.37f, 0.06f, -0.4f},  // other aircraft's engine
        {Noise(11025, 1, 16, 0.18), 1, 0.5f, 0},          // machine gun
        {Noise(11025, 1, 16, 0.059), 1, 0.5f, 0},         // hit
        {Noise(11025, 1, 8, 0.575), 1, 0.4f, 0},          // explosion
        {Noise(22050, 1, 8, 0.148), 1, 0.2f, 0},          // flak gun
        {Noise(22050, 1, 16, 2.0), 1, 0.125f, 0},         // crash
        {Noise(7354, 1, 8, 3.0), 1, 0.575f, 0},           // gear motor
        {Noise(11025, 1, 8, 3.0), 1, 0.425f, 0},          // flap motor
        {Noise(11025, 2, 16, 4.0), 0.625f, 0.975f, 0},    // ship explosion
        {Noise(22050, 1, 16, 1.75), 1, 0.375f, 0},        // teletype
    };
    for (const Voice& v : voices) {
        const int channel = mixer.AddChannel();
        mixer.SetRate(channel, v.rate);
        mixer.SetVolume(channel, v.volume);
        mixer.SetPan(channel, v.pan);
        mixer.Play(channel, mixer.AddSound(v.data, true));
    }
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        mixer.Render(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    const double audioSeconds = static_cast<double>(state.iterations()) * kBuffer / kRate;
    state.counters["cpu_per_audio_s"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ElevenChannels);

}  // namespace
