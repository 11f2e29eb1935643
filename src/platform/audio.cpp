/*
 * Routes every sound call from the game's thread into one Mixer owned by a lazily built
 * AudioFront, while an SDL audio device pulls mixed stereo floats from that same mixer on its own
 * thread. Each public function holds the lock through With for exactly one mixer call, so every
 * call lands wholly before or wholly after the rendering of a buffer. Loading, allocating and
 * cueing open the output on first use; playing, pausing and the setters do not. When no device
 * opens, the mixer still answers every call and simply goes undrained.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "platform/embedded.h"
#include "platform/mixer.h"

namespace {

// The rate asked of the device; SDL may grant another, and OpenOutput adopts it only while the
// mixer is still empty.
constexpr int kOutputRate = 44100;
// 512 frames (about 12 ms) keeps calls that the game spaces in time, such
// as the crash and the explosion 50 ms apart, close to their spacing.
constexpr int kBufferFrames = 512;

// The mixer and the device that pulls from it. The game thread and the
// device's thread meet only under the lock, held for one call or for the
// mixing of one buffer.
class AudioFront {
  public:
    // The mixer exists before any device, so calls made before or without an output still have
    // somewhere to go.
    AudioFront() : mixer_(kOutputRate) {}

    // Members are destroyed after this body, so closing the device here stops the pulls before
    // mixer_ and mutex_ go away.
    ~AudioFront() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioFront(const AudioFront&) = delete;
    AudioFront& operator=(const AudioFront&) = delete;

    // Opens the output once; when there is none the mixer keeps taking
    // calls, nothing pulls from it, and the player is told on standard error.
    void OpenOutput() {
        // One attempt only, failed or not: a silent game neither retries nor repeats its report on
        // every later load.
        if (openTried_) return;
        openTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence();
            return;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &AudioFront::Pull;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate may differ from what was asked, so Pull can always read the stream as
        // interleaved float pairs.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            ReportSilence();
            return;
        }
        {
            // Replacing the mixer once it held sounds or channels would drop the ids already
            // handed out, so a granted rate of, say, 48000 is adopted only while both counts are
            // zero.
            std::lock_guard lock(mutex_);
            if (have.freq != mixer_.OutputRate() && mixer_.SoundCount() == 0 &&
                mixer_.ChannelCount() == 0) {
                mixer_ = Mixer(have.freq);
            }
        }
        // The device starts pulling only after the mixer's rate has been settled.
        SDL_PauseAudioDevice(device_, 0);
    }

    bool OutputOpen() const { return device_ != 0; }

    // Returns whatever f returns; the lock covers that one call and nothing after it.
    template <class F>
    auto With(F&& f) {
        std::lock_guard lock(mutex_);
        return f(mixer_);
    }

  private:
    static void ReportSilence() {
        std::fprintf(stderr, "Brezlin: no audio device, playing silently: %s\n", SDL_GetError());
    }

    // len is in bytes and each frame is two floats: 4096 bytes give 4096 / 8 = 512 frames.
    static void SDLCALL Pull(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<AudioFront*>(userdata);
        std::lock_guard lock(self->mutex_);
        self->mixer_.Render(reinterpret_cast<float*>(stream),
                            len / static_cast<int>(2 * sizeof(float)));
    }

    std::mutex mutex_;
    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool openTried_ = false;
    bool initialised_ = false;
};

// A function-local static is built on the first call and destroyed at program exit.
AudioFront& Front() {
    static AudioFront front;
    return front;
}

}  // namespace

// A url that yields no bytes, or bytes that fail to decode, gives Sound{} with id -1; the output
// is opened even then.
Sound LoadSound(std::string_view url, int flags) {
    Front().OpenOutput();
    const auto bytes = EmbeddedFileFromUrl(url);
    if (bytes.empty()) return {};
    const auto data = DecodeWAV(bytes);
    if (!data) return {};
    return LoadSound(*data, flags);
}

Sound LoadSound(const SoundData& data, int flags) {
    Front().OpenOutput();
    const bool looping = (flags & kSoundLoop) != 0;
    // Only the loop bit of flags is read.
    return {Front().With([&](Mixer& m) { return m.AddSound(data, looping); })};
}

Channel AllocChannel() {
    Front().OpenOutput();
    return {Front().With([](Mixer& m) { return m.AddChannel(); })};
}

// Allocation and cueing share one lock, so the device never renders the new channel before its
// sound is cued.
Channel CueSound(Sound sound) {
    Front().OpenOutput();
    return {Front().With([&](Mixer& m) {
        const int channel = m.AddChannel();
        m.Cue(channel, sound.id);
        return channel;
    })};
}

Channel PlaySound(Sound sound, Channel channel) {
    Front().With([&](Mixer& m) { m.Play(channel.id, sound.id); });
    return channel;
}

void PauseChannel(Channel channel) {
    Front().With([&](Mixer& m) { m.Pause(channel.id); });
}

void ResumeChannel(Channel channel) {
    Front().With([&](Mixer& m) { m.Resume(channel.id); });
}

void StopChannel(Channel channel) {
    Front().With([&](Mixer& m) { m.Stop(channel.id); });
}

void SetChannelVolume(Channel channel, float volume) {
    Front().With([&](Mixer& m) { m.SetVolume(channel.id, volume); });
}

void SetChannelRate(Channel channel, float rate) {
    Front().With([&](Mixer& m) { m.SetRate(channel.id, rate); });
}

void SetChannelPan(Channel channel, float pan) {
    Front().With([&](Mixer& m) { m.SetPan(channel.id, pan); });
}

// The lock is released before the mixer's values are turned into the public types.
ChannelStatus InspectChannel(Channel channel) {
    const auto v = Front().With([&](Mixer& m) { return m.Inspect(channel.id); });
    return {v.state, Sound{v.sound}, v.volume, v.rate, v.pan};
}

SoundStatus InspectSound(Sound sound) {
    const auto v = Front().With([&](Mixer& m) { return m.InspectSound(sound.id); });
    return {v.rate, v.channels, v.bitsPerSample, v.frames, v.looping};
}

bool AudioOutputOpen() {
    return Front().OutputOpen();
}
