#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/decode.h"

// The software mixer's core: channels that play decoded recordings, rendered
// on demand into interleaved stereo float frames. It owns no device and no
// lock; the audio front (audio.cpp) serialises the game thread's calls with
// the device's pulls.
//
// Every recording plays at (channel rate x its own sample rate), resampled
// by linear interpolation to the output rate. Volume and pan changes, pauses,
// stops and cut-off plays are faded over a couple of milliseconds so that the
// game can issue them every frame without clicks.

class Mixer {
  public:
    explicit Mixer(int outputRate);

    int OutputRate() const { return outputRate_; }

    // Converts the recording to float once; returns the sound's id.
    int AddSound(const SoundData& data, bool looping);
    // A new idle channel with volume 1, pan 0 and rate 1; returns its id.
    int AddChannel();

    // The operations below ignore an unknown channel or sound id.
    void Cue(int channel, int sound);   // sound at its start, paused
    void Play(int channel, int sound);  // cut, then play from the start
    void Pause(int channel);            // playing -> paused, holding the place
    void Resume(int channel);           // cued or paused -> playing
    void Stop(int channel);             // silent for good
    void SetVolume(int channel, float volume);
    void SetRate(int channel, float rate);
    void SetPan(int channel, float pan);

    // Mixes `frames` stereo frames into `out` (overwriting it), advancing
    // every playing channel. Output is clipped to [-1, 1].
    void Render(float* out, int frames);

    struct ChannelView {
        ChannelState state;
        int sound;        // -1 when none
        double position;  // in frames of the recording
        float volume, rate, pan;
    };
    ChannelView Inspect(int channel) const;

    struct SoundView {
        int rate, channels, bitsPerSample, frames;
        bool looping;
    };
    SoundView InspectSound(int sound) const;

    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    int SoundCount() const { return static_cast<int>(sounds_.size()); }

  private:
    struct Recording {
        std::vector<float> samples;  // interleaved; one guard frame past the end
        int channels = 1;
        int bitsPerSample = 0;
        int rate = 0;
        int frames = 0;
        bool looping = false;
    };

    // One strand of playback: a recording, a place in it and the gains it is
    // heard with, ramping linearly toward a target.
    struct Voice {
        int sound = -1;
        double position = 0;
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
        float stepL = 0, stepR = 0;
        int rampLeft = 0;
        bool fadingOut = false;  // the voice ends when its ramp does
        bool active = false;
    };

    struct Channel {
        ChannelState state = ChannelState::Idle;
        float volume = 1, rate = 1, pan = 0;
        Voice voice;  // the channel's own play, paused or not
        Voice tail;   // what was cut off, fading out
    };

    bool Valid(int channel) const;
    void RampToTarget(Channel& c);
    void StartTail(Channel& c);
    double Step(const Channel& c, const Voice& v) const;
    // Returns false when the voice fell silent for good (a one-shot ran out
    // or a fade-out finished).
    bool RenderVoice(Voice& v, double step, float* out, int frames) const;

    int outputRate_;
    int rampFrames_;
    std::vector<Recording> sounds_;
    std::vector<Channel> channels_;
};
