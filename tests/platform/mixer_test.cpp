/*
 * Tests the software Mixer by rendering interleaved stereo float frames at 44100 Hz and measuring
 * them. Sounds are built as 8- or 16-bit PCM in SoundData and added with a loop flag, then played
 * on channels that keep their volume, pan and rate from one sound to the next. Helpers measure
 * per-side RMS, peak level and the largest step between frames. With these the tests check
 * position tracking under pause, resume and rate, the channel state machine, equal-power panning,
 * 8-bit centring, looping, clipping, and that unknown ids are ignored.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kOut = 44100;
// About 0.7071, the gain on each side of a centred channel under equal-power panning; every level
// check at pan 0 includes it.
const float kCentre = std::cos(static_cast<float>(std::numbers::pi / 4));  // -3 dB

// Each value is written low byte first, so samples are little-endian; for two channels the values
// alternate left, right.
SoundData Sound16(const std::vector<std::int16_t>& values, int rate, int channels = 1) {
    SoundData d;
    d.rate = rate;
    d.channels = channels;
    d.bitsPerSample = 16;
    for (std::int16_t v : values) {
        d.samples.push_back(static_cast<std::uint8_t>(v & 0xff));
        d.samples.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    return d;
}

SoundData Sound8(const std::vector<std::uint8_t>& values, int rate) {
    SoundData d;
    d.rate = rate;
    d.channels = 1;
    d.bitsPerSample = 8;
    d.samples = values;
    return d;
}

// Sample i holds i (scaled): every position in the recording is recognisable
// from the output.
SoundData Ramp(int frames, int rate = kOut) {
    std::vector<std::int16_t> v(frames);
    // The values wrap at 30000 to stay inside int16; no sound built here has more than 30000
    // frames, so no value repeats.
    for (int i = 0; i < frames; ++i) v[i] = static_cast<std::int16_t>(i % 30000);
    return Sound16(v, rate);
}

// With the default amplitude 0.5 the peak is about 16384.
SoundData Sine(int frames, int period, int rate, float amplitude = 0.5f) {
    std::vector<std::int16_t> v(frames);
    for (int i = 0; i < frames; ++i) {
        v[i] = static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * i / period)));
    }
    return Sound16(v, rate);
}

SoundData Constant(int frames, std::int16_t value, int rate = kOut) {
    return Sound16(std::vector<std::int16_t>(frames, value), rate);
}

std::vector<float> Render(Mixer& m, int frames) {
    // Two floats per frame, left then right.
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    m.Render(out.data(), frames);
    return out;
}

// side 0 is left and 1 is right; from counts frames, not floats.
float Rms(const std::vector<float>& stereo, int side, int from = 0) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 2 * from + side; i < stereo.size(); i += 2, ++n)
        sum += stereo[i] * stereo[i];
    // An empty range gives 0 instead of dividing by zero.
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

float MaxAbs(const std::vector<float>& stereo, int from = 0) {
    float m = 0;
    for (std::size_t i = 2 * from; i < stereo.size(); ++i) m = std::max(m, std::abs(stereo[i]));
    return m;
}

// Compares each sample with the same side one frame earlier (index i - 2), so a sudden jump such
// as a click shows up as a large value.
float MaxStep(const std::vector<float>& stereo) {
    float m = 0;
    for (std::size_t i = 2; i < stereo.size(); ++i) {
        m = std::max(m, std::abs(stereo[i] - stereo[i - 2]));
    }
    return m;
}

// Frames after which a ramp (volume, pan, pause, resume, cut) has settled.
constexpr int kSettled = 200;

// The reference plays straight through 3000 frames. The other mixer plays 1000, holds 700 and then
// plays 1000 more, so after resuming its frame n must equal the reference's frame 1000 + n.
TEST(Mixer, PauseHoldsThePlaceAndResumeContinuesFromIt) {
    Mixer reference(kOut), paused(kOut);
    for (Mixer* m : {&reference, &paused}) {
        const int s = m->AddSound(Ramp(20000), false);
        m->Play(m->AddChannel(), s);
    }
    const auto ref = Render(reference, 3000);

    Render(paused, 1000);
    paused.Pause(0);
    paused.Pause(0);  // pausing a paused channel changes nothing
    const auto held = Render(paused, 700);
    EXPECT_EQ(paused.Inspect(0).state, ChannelState::Paused);
    // The position does not move during the 700 paused frames, even while the output fades.
    EXPECT_DOUBLE_EQ(paused.Inspect(0).position, 1000);
    EXPECT_EQ(MaxAbs(held, kSettled), 0.0f) << "a paused channel is silent";

    paused.Resume(0);
    const auto resumed = Render(paused, 1000);
    EXPECT_DOUBLE_EQ(paused.Inspect(0).position, 2000);
    // The first kSettled frames are skipped because the resume fades in there.
    for (int n = kSettled; n < 1000; ++n) {
        ASSERT_FLOAT_EQ(resumed[2 * n], ref[2 * (1000 + n)]) << "frame " << n;
    }
}

TEST(Mixer, PauseAndResumeFadeInsteadOfClicking) {
    Mixer m(kOut);
    // At 32000 each side sits near 32000/32768 × 0.7071 ≈ 0.69, so an instant cut would step by
    // about 0.69; staying under 0.02 needs the change spread over many frames.
    m.Play(m.AddChannel(), m.AddSound(Constant(40000, 32000), true));
    auto out = Render(m, 500);
    m.Pause(0);
    auto tail = Render(m, 500);
    m.Resume(0);
    auto back = Render(m, 500);
    out.insert(out.end(), tail.begin(), tail.end());
    out.insert(out.end(), back.begin(), back.end());
    EXPECT_LT(MaxStep(out), 0.02f);
}

TEST(Mixer, ResumeOfAPlayingChannelChangesNothing) {
    Mixer plain(kOut), resumed(kOut);
    for (Mixer* m : {&plain, &resumed}) {
        // At rate 1.3 on a 22050 Hz sound the position moves in fractional steps, so the blocks
        // only match if Resume on a playing channel leaves the position and level exactly as they
        // were.
        m->Play(m->AddChannel(), m->AddSound(Sine(4410, 441, 22050), true));
        m->SetRate(0, 1.3f);
    }
    for (int block = 0; block < 20; ++block) {
        resumed.Resume(0);
        // Float vectors are compared exactly, not within a tolerance.
        EXPECT_EQ(Render(plain, 333), Render(resumed, 333)) << "block " << block;
    }
}

TEST(Mixer, PlayRestartsFromTheBeginning) {
    Mixer m(kOut);
    const int s = m.AddSound(Ramp(20000), false);
    m.Play(m.AddChannel(), s);
    const auto first = Render(m, 1000);
    // The first kSettled frames are skipped where the restart fades, and after that the output
    // must repeat the first run.
    m.Play(0, s);
    EXPECT_EQ(m.Inspect(0).state, ChannelState::Playing);
    EXPECT_DOUBLE_EQ(m.Inspect(0).position, 0);
    const auto again = Render(m, 1000);
    for (int n = kSettled; n < 1000; ++n) ASSERT_FLOAT_EQ(again[2 * n], first[2 * n]) << n;
}

TEST(Mixer, StateTransitions) {
    enum Setup { Idle, Cued, Playing, Paused, Ended, Stopped };
    enum Op { Pause, Resume, Play, Stop, Cue };
    struct Case {
        Setup from;
        Op op;
        ChannelState want;
    };
    // In this table Pause and Resume leave Idle and Ended channels alone, and Resume starts a Cued
    // one. Play restarts Ended and Paused channels, but Stopped stays Stopped under both Play and
    // Resume.
    const Case cases[] = {
        {Idle, Pause, ChannelState::Idle},        {Idle, Resume, ChannelState::Idle},
        {Idle, Play, ChannelState::Playing},      {Cued, Pause, ChannelState::Cued},
        {Cued, Resume, ChannelState::Playing},    {Paused, Resume, ChannelState::Playing},
        {Playing, Cue, ChannelState::Cued},       {Ended, Resume, ChannelState::Ended},
        {Ended, Pause, ChannelState::Ended},      {Ended, Play, ChannelState::Playing},
        {Paused, Play, ChannelState::Playing},    {Stopped, Play, ChannelState::Stopped},
        {Stopped, Resume, ChannelState::Stopped}, {Idle, Stop, ChannelState::Stopped},
        {Cued, Stop, ChannelState::Stopped},      {Playing, Stop, ChannelState::Stopped},
        {Paused, Stop, ChannelState::Stopped},    {Ended, Stop, ChannelState::Stopped},
    };
    for (const Case& c : cases) {
        Mixer m(kOut);
        const int s = m.AddSound(Ramp(100), false);
        const int ch = m.AddChannel();
        switch (c.from) {
            case Idle:
                break;
            case Cued:
                m.Cue(ch, s);
                break;
            case Playing:
                m.Play(ch, s);
                break;
            case Paused:
                m.Play(ch, s);
                m.Pause(ch);
                break;
            case Ended:
                m.Play(ch, s);
                // Ramp(100) lasts 100 frames at the output rate, so 200 rendered frames run past
                // its end and the channel reaches Ended.
                Render(m, 200);
                break;
            case Stopped:
                m.Play(ch, s);
                m.Stop(ch);
                break;
        }
        switch (c.op) {
            case Pause:
                m.Pause(ch);
                break;
            case Resume:
                m.Resume(ch);
                break;
            case Play:
                m.Play(ch, s);
                break;
            case Stop:
                m.Stop(ch);
                break;
            case Cue:
                m.Cue(ch, s);
                break;
        }
        // The enums stream as integers, which names the failing row.
        EXPECT_EQ(m.Inspect(ch).state, c.want) << "from " << c.from << " op " << c.op;
    }
}

TEST(Mixer, StoppedAndEndedChannelsAreSilent) {
    Mixer m(kOut);
    const int s = m.AddSound(Constant(1000, 20000), false);
    m.Play(m.AddChannel(), s);
    // This looping sound would play for ever, so only the Stop on channel 1 silences it. The
    // 1000-frame one-shot has ended by frame 1500, so the next 500 frames must be silent.
    m.Play(m.AddChannel(), m.AddSound(Constant(40000, 20000), true));
    m.Stop(1);
    Render(m, 1500);
    EXPECT_EQ(m.Inspect(0).state, ChannelState::Ended);
    EXPECT_EQ(MaxAbs(Render(m, 500)), 0.0f);
}

TEST(Mixer, RateScalesTheAdvanceAndZeroHoldsStill) {
    struct Case {
        int sourceRate;
        float rate;
        double wantPosition;  // after 4410 output frames
    };
    // Each output frame advances the position by rate × sourceRate / 44100. For example 4410 ×
    // 11025 / 44100 = 1102.5, 4410 × 7354 / 44100 = 735.4, and 0.625 × 4410 = 2756.25.
    const Case cases[] = {
        {44100, 1, 4410},   {44100, 2, 8820}, {44100, 0.625f, 2756.25},
        {11025, 1, 1102.5}, {7354, 1, 735.4}, {22050, 0, 0},
    };
    for (const Case& c : cases) {
        Mixer m(kOut);
        const int ch = m.AddChannel();
        m.SetRate(ch, c.rate);
        m.Play(ch, m.AddSound(Ramp(30000, c.sourceRate), false));
        Render(m, 4410);
        EXPECT_NEAR(m.Inspect(ch).position, c.wantPosition, 1e-6)
            << c.sourceRate << " Hz at rate " << c.rate;
    }
}

TEST(Mixer, RateTwoEndsAOneShotInHalfTheTime) {
    Mixer m(kOut);
    const int ch = m.AddChannel();
    m.SetRate(ch, 2);
    m.Play(ch, m.AddSound(Constant(1000, 10000), false));
    // At 2 source frames per output frame the position is 998 after 499 frames, still inside the
    // 1000-frame sound. Two more frames take it to 1002, past the end.
    Render(m, 499);
    EXPECT_EQ(m.Inspect(ch).state, ChannelState::Playing);
    Render(m, 2);
    EXPECT_EQ(m.Inspect(ch).state, ChannelState::Ended);
}

TEST(Mixer, RateZeroIsSilentAndTheChannelGoesOnWhereItStood) {
    Mixer m(kOut);
    const int ch = m.AddChannel();
    m.Play(ch, m.AddSound(Constant(40000, 20000), true));
    Render(m, 1000);
    // At rate 0 the output fades to silence without a click, and the position stays at 1000. Back
    // at rate 1, 500 frames bring it to 1500.
    m.SetRate(ch, 0);
    const auto held = Render(m, 1000);
    EXPECT_EQ(MaxAbs(held, kSettled), 0.0f);
    EXPECT_LT(MaxStep(held), 0.02f);
    EXPECT_DOUBLE_EQ(m.Inspect(ch).position, 1000);
    m.SetRate(ch, 1);
    Render(m, 500);
    EXPECT_DOUBLE_EQ(m.Inspect(ch).position, 1500);
}

TEST(Mixer, PanIsEqualPowerAndVolumeScalesLinearly) {
    struct Case {
        float pan, volume, wantLeft, wantRight;
    };
    // Half the centre gain, for volume 0.5 at pan 0.
    const float half = 0.5f * kCentre;
    // Pan p maps to the angle (p + 1) × π/4, with cos on the left and sin on the right: -1 gives
    // 0, 0 gives π/4, 0.5 gives 3π/8 and 1 gives π/2.
    const Case cases[] = {
        {-1, 1, 1, 0},
        {1, 1, 0, 1},
        {0, 1, kCentre, kCentre},
        {0, 0.5f, half, half},
        {0.5f, 1, std::cos(3 * std::numbers::pi_v<float> / 8),
         std::sin(3 * std::numbers::pi_v<float> / 8)},
        {-1, 0, 0, 0},
        {0, 0, 0, 0},
    };
    // The sample 16384 becomes 16384 / 32768 = 0.5, and the RMS of a constant is its absolute
    // value.
    const float level = 16384 / 32768.0f;
    for (const Case& c : cases) {
        Mixer m(kOut);
        const int ch = m.AddChannel();
        m.SetPan(ch, c.pan);
        m.SetVolume(ch, c.volume);
        m.Play(ch, m.AddSound(Constant(4000, 16384), true));
        const auto out = Render(m, 2000);
        EXPECT_NEAR(Rms(out, 0, kSettled), c.wantLeft * level, 1e-5) << "pan " << c.pan;
        EXPECT_NEAR(Rms(out, 1, kSettled), c.wantRight * level, 1e-5) << "pan " << c.pan;
        for (int n = 0; n < 2000; ++n) {
            // A side whose expected level is 0 must be exactly 0 in every frame, including the
            // first kSettled.
            if (c.wantLeft == 0) {
                ASSERT_EQ(out[2 * n], 0.0f) << "pan " << c.pan;
            }
            if (c.wantRight == 0) {
                ASSERT_EQ(out[2 * n + 1], 0.0f) << "pan " << c.pan;
            }
        }
    }
}

TEST(Mixer, SettingsStayWithTheChannelAcrossSounds) {
    Mixer m(kOut);
    const int ch = m.AddChannel();
    const int a = m.AddSound(Constant(4000, 16384), false);
    // Sound b is recorded at 22050 Hz, so at rate 0.5 it advances 0.5 × 22050 / 44100 = 0.25 per
    // frame: 250 after 1000 frames. The left side is 0.25 × 0.5 at full left gain.
    const int b = m.AddSound(Constant(4000, 16384, 22050), false);
    m.SetVolume(ch, 0.25f);
    m.SetPan(ch, -1);
    m.SetRate(ch, 0.5f);
    m.Play(ch, a);
    Render(m, 100);
    m.Play(ch, b);
    const auto out = Render(m, 1000);
    EXPECT_NEAR(Rms(out, 0, kSettled), 0.25f * 0.5f, 1e-5);
    EXPECT_EQ(Rms(out, 1, kSettled), 0.0f);
    EXPECT_DOUBLE_EQ(m.Inspect(ch).position, 250);
}

TEST(Mixer, ChannelsOnOneRecordingPlayIndependently) {
    Mixer m(kOut);
    const int s = m.AddSound(Ramp(20000), true);
    // Both channels are started by Resume from Cued. Channel 0 pauses at 100. Channel 1 moves 100
    // at rate 1, then 200 at rate 2, reaching 300.
    m.Cue(m.AddChannel(), s);
    m.Cue(m.AddChannel(), s);
    m.Resume(0);
    m.Resume(1);
    Render(m, 100);
    m.Pause(0);
    m.SetRate(1, 2);
    Render(m, 100);
    EXPECT_DOUBLE_EQ(m.Inspect(0).position, 100);
    EXPECT_DOUBLE_EQ(m.Inspect(1).position, 300);
}

TEST(Mixer, EightBitSamplesAreCentredOnZero) {
    Mixer m(kOut);
    const int silent = m.AddChannel();
    // 128 is the 8-bit midpoint, so it must render as exactly 0.
    m.Play(silent, m.AddSound(Sound8(std::vector<std::uint8_t>(2000, 128), kOut), true));
    EXPECT_EQ(MaxAbs(Render(m, 1000)), 0.0f);

    Mixer square(kOut);
    std::vector<std::uint8_t> v(2000);
    // The sound switches between 1 and 255 every ten frames. These become -127/128 and 127/128,
    // equal and opposite, so the mean is 0; frame 0 is low and frame 10 (index 20) is high.
    for (int i = 0; i < 2000; ++i) v[i] = (i / 10) % 2 ? 255 : 1;
    square.Play(square.AddChannel(), square.AddSound(Sound8(v, kOut), true));
    const auto out = Render(square, 2000);
    double mean = 0;
    for (int n = 0; n < 2000; ++n) mean += out[2 * n];
    EXPECT_NEAR(mean / 2000, 0.0, 1e-6);
    EXPECT_NEAR(out[0], -127.0f / 128 * kCentre, 1e-6);
    EXPECT_NEAR(out[20], 127.0f / 128 * kCentre, 1e-6);
}

TEST(Mixer, StereoRecordingKeepsItsSidesAndIsPannedLikeMono) {
    Mixer m(kOut);
    std::vector<std::int16_t> v;
    // The left side holds 16384 and the right 0, so at centre pan the left gives 0.5 × kCentre and
    // the right stays 0.
    for (int i = 0; i < 2000; ++i) {
        v.push_back(16384);
        v.push_back(0);
    }
    const int s = m.AddSound(Sound16(v, kOut, 2), true);
    m.Play(m.AddChannel(), s);
    const auto out = Render(m, 1000);
    EXPECT_NEAR(Rms(out, 0), 0.5f * kCentre, 1e-6);
    EXPECT_EQ(Rms(out, 1), 0.0f);

    m.SetPan(0, 1);
    const auto right = Render(m, 1000);
    // Panned hard right, the left output must be exactly silent once the ramp has settled.
    EXPECT_EQ(Rms(right, 0, kSettled), 0.0f) << "the left side panned away";
}

TEST(Mixer, LoopWrapsWithoutADiscontinuity) {
    // Ten whole periods in the loop, played at an uneven rate so that the
    // wrap falls between samples.
    const int period = 110, frames = 1100;
    // The step is 1.37 × 22050 / 44100 = 0.685 source frames per output frame, so 20000 frames
    // cover 13700 source frames. The loop holds whole periods, so the ideal sine carries straight
    // on across each wrap and any jump there would break the 2e-3 bound.
    const float rate = 1.37f;
    Mixer m(kOut);
    const int ch = m.AddChannel();
    m.SetRate(ch, rate);
    m.Play(ch, m.AddSound(Sine(frames, period, 22050, 0.9f), true));
    const int rendered = 20000;  // about 12 wraps
    const auto out = Render(m, rendered);
    const double step = rate * 22050.0 / kOut;
    double worst = 0;
    for (int n = 0; n < rendered; ++n) {
        // The ideal output is amplitude 0.9 times the centre gain, with the phase taken from the
        // fractional source position n × step.
        const double want = 0.9 * kCentre * std::sin(2 * std::numbers::pi * n * step / period);
        worst = std::max(worst, std::abs(out[2 * n] - want));
    }
    EXPECT_LT(worst, 2e-3);
}

TEST(Mixer, OutputIsClipped) {
    Mixer m(kOut);
    // Four channels at 32767/32768 × 0.7071 per side sum to about 2.83, and the clipped output
    // must be exactly 1.0.
    const int s = m.AddSound(Constant(1000, 32767), true);
    for (int i = 0; i < 4; ++i) m.Play(m.AddChannel(), s);
    const auto out = Render(m, 100);
    EXPECT_EQ(MaxAbs(out), 1.0f);
}

TEST(Mixer, UnknownIdsAreIgnored) {
    Mixer m(kOut);
    // None of these channel or sound ids exist yet: the mixer has no channels or sounds at this
    // point.
    m.Play(-1, 0);
    m.Play(0, 5);
    m.Pause(3);
    m.Resume(-1);
    m.SetVolume(7, 1);
    const int ch = m.AddChannel();
    // Channel 0 now exists but sound 2 does not, so the call does nothing and the channel stays
    // Idle.
    m.Play(ch, 2);
    EXPECT_EQ(m.Inspect(ch).state, ChannelState::Idle);
    EXPECT_EQ(MaxAbs(Render(m, 10)), 0.0f);
}

}  // namespace
