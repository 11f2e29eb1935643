/*
 * Converts decoded recordings to float once and mixes channels of them into clipped, interleaved
 * stereo float frames. Each channel holds a voice, its current play, and a tail, a cut-off play
 * fading to silence. Play, Cue, Pause and Stop hand a playing voice to the tail through StartTail,
 * while volume, rate and pan changes retarget gains through RampToTarget, so every change is a
 * linear ramp of rampFrames_ frames. Render zeroes the buffer, then adds each channel's tail and
 * voice through RenderVoice, which picks the mono or stereo MixVoice.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Long enough to hide the step of a pause, cut or volume change, short
// enough that a gunshot restarted every frame still starts crisply.
constexpr double kRampSeconds = 0.002;

// Unsigned 8-bit samples centre on 128: 0 gives -1, 128 gives 0, 255 gives about 0.992.
float Sample8(std::uint8_t b) {
    return (static_cast<float>(b) - 128.0f) / 128.0f;
}

// Little-endian signed 16-bit: bytes 0x00 0x80 give -32768, which scales to exactly -1.
float Sample16(const std::uint8_t* p) {
    const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    return static_cast<float>(v) / 32768.0f;
}

// Equal-power pan: -3 dB on each side at the centre, full on one side and
// silent on the other at the ends. A stereo recording gets the same gains
// on its two sides, so that mono and stereo recordings of equal level sound
// equally loud.
void PanGains(float pan, float* left, float* right) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const float angle = (p + 1.0f) * static_cast<float>(std::numbers::pi / 4);
    // The ends are exact: a side panned away is silent, not nearly so.
    const float l = p >= 1.0f ? 0.0f : std::cos(angle);
    const float r = p <= -1.0f ? 0.0f : std::sin(angle);
    *left = l;
    *right = r;
}

}  // namespace

// At 44100 Hz the ramp is lround(88.2) = 88 frames; the floor of 1 keeps RampToTarget and
// StartTail from dividing by zero.
Mixer::Mixer(int outputRate)
    : outputRate_(outputRate),
      rampFrames_(std::max(1, static_cast<int>(std::lround(outputRate * kRampSeconds)))) {}

int Mixer::AddSound(const SoundData& data, bool looping) {
    Recording r;
    r.channels = data.channels == 2 ? 2 : 1;
    r.bitsPerSample = data.bitsPerSample;
    r.rate = data.rate;
    r.frames = data.FrameCount();
    r.looping = looping;
    const int values = r.frames * r.channels;
    // The guard frame lets interpolation read one frame past the last: the
    // first frame again for a loop, silence for a one-shot.
    r.samples.resize(static_cast<std::size_t>(values + r.channels), 0.0f);
    // Other depths set frames to 0, so the id still exists but RenderVoice renders nothing for it.
    if (data.bitsPerSample == 8) {
        for (int i = 0; i < values; ++i) r.samples[i] = Sample8(data.samples[i]);
    } else if (data.bitsPerSample == 16) {
        for (int i = 0; i < values; ++i) r.samples[i] = Sample16(&data.samples[2 * i]);
    } else {
        r.frames = 0;
    }
    if (looping && r.frames > 0) {
        for (int c = 0; c < r.channels; ++c) r.samples[values + c] = r.samples[c];
    }
    sounds_.push_back(std::move(r));
    return static_cast<int>(sounds_.size()) - 1;
}

int Mixer::AddChannel() {
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

bool Mixer::Valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size());
}

// Recording frames per output frame: at rate 1, a 22050 Hz recording on 44100 Hz output steps 0.5.
// A rate of 0 or below, or no sound, gives 0 and freezes the position.
double Mixer::Step(const Channel& c, const Voice& v) const {
    if (c.rate <= 0 || v.sound < 0) return 0;
    return static_cast<double>(c.rate) * sounds_[v.sound].rate / outputRate_;
}

// Targets are pan gains times volume (a negative volume counts as 0), reached from the present
// gains in rampFrames_ equal steps; it also runs on paused or cued voices, which Resume restarts
// from zero gain.
void Mixer::RampToTarget(Channel& c) {
    Voice& v = c.voice;
    if (v.sound < 0) return;
    PanGains(c.pan, &v.targetL, &v.targetR);
    // A channel held at rate 0 would only sound its frozen sample as an
    // offset, so it is faded out instead.
    const float volume = c.rate > 0 ? std::max(0.0f, c.volume) : 0.0f;
    v.targetL *= volume;
    v.targetR *= volume;
    v.stepL = (v.targetL - v.gainL) / rampFrames_;
    v.stepR = (v.targetR - v.gainR) / rampFrames_;
    v.rampLeft = rampFrames_;
}

// The tail copies the voice, place and gains included, and ramps from those gains to 0; any tail
// still fading is replaced. The voice is left inactive.
void Mixer::StartTail(Channel& c) {
    Voice& t = c.tail;
    t = c.voice;
    t.targetL = t.targetR = 0;
    t.stepL = -t.gainL / rampFrames_;
    t.stepR = -t.gainR / rampFrames_;
    t.rampLeft = rampFrames_;
    t.fadingOut = true;
    c.voice.active = false;
}

void Mixer::Cue(int channel, int sound) {
    if (!Valid(channel) || sound < 0 || sound >= SoundCount()) return;
    Channel& c = channels_[channel];
    if (c.state == ChannelState::Stopped) return;
    if (c.state == ChannelState::Playing) StartTail(c);
    c.voice = Voice{};
    c.voice.sound = sound;
    c.state = ChannelState::Cued;
}

void Mixer::Play(int channel, int sound) {
    if (!Valid(channel) || sound < 0 || sound >= SoundCount()) return;
    Channel& c = channels_[channel];
    if (c.state == ChannelState::Stopped) return;
    if (c.state == ChannelState::Playing) StartTail(c);
    c.voice = Voice{};
    c.voice.sound = sound;
    c.voice.active = true;
    // The recording's own attack starts the play: no fade-in.
    RampToTarget(c);
    // Starting at the target gains with no ramp left, the play is at full level from its first
    // frame.
    c.voice.gainL = c.voice.targetL;
    c.voice.gainR = c.voice.targetR;
    c.voice.rampLeft = 0;
    c.state = ChannelState::Playing;
}

void Mixer::Pause(int channel) {
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    if (c.state != ChannelState::Playing) return;
    // The tail carries the fade-out; the voice keeps the place where it paused, since Render moves
    // only the tail.
    StartTail(c);
    c.state = ChannelState::Paused;
}

void Mixer::Resume(int channel) {
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    if (c.state != ChannelState::Paused && c.state != ChannelState::Cued) return;
    c.voice.active = true;
    // Fades in from silence, from the paused place or, for a cued sound, from position 0. An Ended
    // channel is not resumed.
    c.voice.gainL = c.voice.gainR = 0;
    RampToTarget(c);
    c.state = ChannelState::Playing;
}

void Mixer::Stop(int channel) {
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    if (c.state == ChannelState::Playing) StartTail(c);
    c.state = ChannelState::Stopped;
}

void Mixer::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    channels_[channel].volume = volume;
    RampToTarget(channels_[channel]);
}

// Step reads the channel rate for the tail too, so a new rate also changes the pitch of what is
// still fading out.
void Mixer::SetRate(int channel, float rate) {
    if (!Valid(channel)) return;
    channels_[channel].rate = rate;
    RampToTarget(channels_[channel]);
}

void Mixer::SetPan(int channel, float pan) {
    if (!Valid(channel)) return;
    channels_[channel].pan = pan;
    RampToTarget(channels_[channel]);
}

namespace {

template <int N>
struct Frame;

template <>
struct Frame<1> {
    static void Mix(const float* s, int i, float f, float gL, float gR, float* out) {
        // The guard frame keeps s[i + 1] readable at the last frame. Position 3.25 gives i = 3, f
        // = 0.25 and x = s[3] + 0.25 * (s[4] - s[3]).
        const float x = s[i] + (s[i + 1] - s[i]) * f;
        out[0] += x * gL;
        out[1] += x * gR;
    }
};

template <>
struct Frame<2> {
    static void Mix(const float* s, int i, float f, float gL, float gR, float* out) {
        const float* a = s + 2 * i;
        out[0] += (a[0] + (a[2] - a[0]) * f) * gL;
        out[1] += (a[1] + (a[3] - a[1]) * f) * gR;
    }
};

// Mixes up to `frames` frames of one voice, stopping early when a one-shot
// recording runs out.
template <int N>
void MixVoice(const float* s, int length, bool looping, double step, float* out, int frames,
              double& position, float& gL, float& gR, float stepL, float stepR, float targetL,
              float targetR, int& rampLeft) {
    const double end = length;
    double pos = position;
    for (int n = 0; n < frames; ++n) {
        if (rampLeft > 0) {
            gL += stepL;
            gR += stepR;
            // The last ramp frame snaps to the target so rounding in the steps never leaves a gain
            // slightly off.
            if (--rampLeft == 0) {
                gL = targetL;
                gR = targetR;
            }
        }
        const int i = static_cast<int>(pos);
        Frame<N>::Mix(s, i, static_cast<float>(pos - i), gL, gR, out + 2 * n);
        pos += step;
        // A one-shot stops with pos at or past length, which RenderVoice reads as its end. A loop
        // wraps keeping the fraction: length 100 and pos 100.5 give 0.5, and fmod also covers a
        // step longer than the recording.
        if (pos >= end) {
            if (!looping) break;
            pos = std::fmod(pos, end);
        }
    }
    position = pos;
}

}  // namespace

bool Mixer::RenderVoice(Voice& v, double step, float* out, int frames) const {
    const Recording& r = sounds_[v.sound];
    if (r.frames == 0) return false;
    int todo = frames;
    // A fade-out renders only the frames left in its ramp, so the tail ends where its gain reaches
    // 0.
    if (v.fadingOut) todo = std::min(todo, v.rampLeft);
    const auto mix = r.channels == 2 ? MixVoice<2> : MixVoice<1>;
    mix(r.samples.data(), r.frames, r.looping, step, out, todo, v.position, v.gainL, v.gainR,
        v.stepL, v.stepR, v.targetL, v.targetR, v.rampLeft);
    if (!r.looping && v.position >= r.frames) return false;
    return !(v.fadingOut && v.rampLeft == 0);
}

void Mixer::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    for (Channel& c : channels_) {
        // Tail and voice add into the same buffer; a finished tail is only deactivated, while a
        // finished voice moves the channel to Ended.
        if (c.tail.active && !RenderVoice(c.tail, Step(c, c.tail), out, frames)) {
            c.tail.active = false;
        }
        if (c.state == ChannelState::Playing && c.voice.active &&
            !RenderVoice(c.voice, Step(c, c.voice), out, frames)) {
            c.voice.active = false;
            c.state = ChannelState::Ended;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

Mixer::ChannelView Mixer::Inspect(int channel) const {
    // An unknown channel reads as idle, with no sound and default volume, rate and pan.
    if (!Valid(channel)) return {ChannelState::Idle, -1, 0, 1, 1, 0};
    const Channel& c = channels_[channel];
    return {c.state, c.voice.sound, c.voice.position, c.volume, c.rate, c.pan};
}

Mixer::SoundView Mixer::InspectSound(int sound) const {
    if (sound < 0 || sound >= SoundCount()) return {0, 0, 0, 0, false};
    const Recording& r = sounds_[sound];
    return {r.rate, r.channels, r.bitsPerSample, r.frames, r.looping};
}
