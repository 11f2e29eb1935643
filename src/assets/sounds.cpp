/*
 * Loads the ten recordings and sets up the eleven channels. Looping recordings are each cued on
 * their own channel. The engine drone is cued twice, once for the player and once for the other
 * aircraft. Most one-shot recordings get an empty allocated channel with a set volume. ExploShip
 * is the exception: it is cued like the looping sounds.
 */
#include "assets/sounds.h"

Sound RadialSnd, MachGun, Popping, Explode, Gun50cal, CrashSnd, MotorG, MotorF, ExploShip, Teletype;

Channel ChanOne, ChanTwo, ChanThree, ChanFour, ChanFive, ChanSix, ChanSeven, ChanEight, ChanNine,
    ChanTen, ChanEleven;

namespace {

// The flags the game loads with; only bit 0 (kSoundLoop) means anything.
constexpr int kLooping = 3;
// Bit 0 is clear, so these recordings play once.
constexpr int kOneShot = 2;

}  // namespace

void LoadSounds() {
    RadialSnd = LoadSound("Incbin::Grafix/RadialTwo+.wav", kLooping);
    // Two cues of one recording give two channels that can be paused and adjusted apart.
    ChanOne = CueSound(RadialSnd);
    ChanTwo = CueSound(RadialSnd);

    // Nothing is cued here, so the volume set below belongs to the empty channel.
    ChanThree = AllocChannel();
    MachGun = LoadSound("Incbin::Grafix/MachineG.wav", kOneShot);
    SetChannelVolume(ChanThree, 0.5f);

    ChanFour = AllocChannel();
    Popping = LoadSound("Incbin::Grafix/Pop.wav", kOneShot);
    SetChannelVolume(ChanFour, 0.5f);

    ChanFive = AllocChannel();
    Explode = LoadSound("Incbin::Grafix/Explode.wav", kOneShot);
    SetChannelVolume(ChanFive, 0.4f);

    ChanSix = AllocChannel();
    Gun50cal = LoadSound("Incbin::Grafix/Gun50cal.wav", kOneShot);
    SetChannelVolume(ChanSix, 0.2f);

    ChanSeven = AllocChannel();
    CrashSnd = LoadSound("Incbin::Grafix/PlaneCrash.wav", kOneShot);
    SetChannelVolume(ChanSeven, 0.125f);

    MotorG = LoadSound("Incbin::Grafix/MotorG.wav", kLooping);
    ChanEight = CueSound(MotorG);
    SetChannelVolume(ChanEight, 0.575f);

    MotorF = LoadSound("Incbin::Grafix/MotorF.wav", kLooping);
    ChanNine = CueSound(MotorF);
    SetChannelVolume(ChanNine, 0.425f);

    ExploShip = LoadSound("Incbin::Grafix/ExploShip.wav", kOneShot);
    ChanTen = CueSound(ExploShip);
    SetChannelVolume(ChanTen, 0.975f);
    // The rate is set on the cued channel before it first plays.
    SetChannelRate(ChanTen, 0.625f);

    Teletype = LoadSound("Incbin::Grafix/Teletype2.wav", kLooping);
    ChanEleven = CueSound(Teletype);
    SetChannelVolume(ChanEleven, 0.375f);
}
