#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/decode.h"

// The game's software mixer: recordings loaded once, played on channels that
// keep their own volume, pan and rate from play to play. All calls come from
// the game's thread and take effect for the audio mixed after them; the
// mixer plays on the platform's audio thread. Without an audio device every
// call still succeeds and the game runs silently.

struct Sound {
    int id = -1;  // -1: no sound (a url that named no playable file)
};

struct Channel {
    int id = -1;
};

// LoadSound flags: bit 0 makes a sound loop; other bits change nothing.
inline constexpr int kSoundLoop = 1;

// Loads a WAV recording from an embedded-file url ("Incbin::Grafix/Pop.wav").
// The first load opens the audio output.
Sound LoadSound(std::string_view url, int flags);
// The same from a decoded recording.
Sound LoadSound(const SoundData& data, int flags);

// A new idle channel: volume 1, pan 0, rate 1.
Channel AllocChannel();
// A new channel holding the sound at its start, paused.
Channel CueSound(Sound sound);
// Cuts whatever the channel held and plays the sound from its start with
// the channel's settings. A stopped channel stays silent.
Channel PlaySound(Sound sound, Channel channel);
// Holds a playing channel at its place; any other channel is left as it is.
void PauseChannel(Channel channel);
// A paused or cued channel plays on from its place; a playing channel is
// not restarted.
void ResumeChannel(Channel channel);
// Silent for good, from any state.
void StopChannel(Channel channel);
// Linear gain, 1 = the recording's own level.
void SetChannelVolume(Channel channel, float volume);
// Playback speed as a factor of the recording's own rate; 0 holds still.
void SetChannelRate(Channel channel, float rate);
// -1 full left, 0 centre, 1 full right.
void SetChannelPan(Channel channel, float pan);

// Read-back of the mixer's state, for tests. An ended channel is a one-shot
// that played to its end.
enum class ChannelState : std::uint8_t { Idle, Cued, Playing, Paused, Ended, Stopped };
struct ChannelStatus {
    ChannelState state;
    Sound sound;
    float volume, rate, pan;
};
ChannelStatus InspectChannel(Channel channel);
struct SoundStatus {
    int rate = 0, channels = 0, bitsPerSample = 0, frames = 0;
    bool looping = false;
};
SoundStatus InspectSound(Sound sound);
// Whether an audio device is open and pulling from the mixer.
bool AudioOutputOpen();
