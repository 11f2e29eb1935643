#pragma once

// The stages of the world pass, in the order DrawTop runs them. They share the
// pass's working values through PassValues; tests drive them one by one.

#include <array>
#include <cstdint>

// What the terrain strip's pixel tests found in one pass: which parts of the
// player's aircraft touch the ground or the sea, and whether the body struck
// the ground, another aircraft, the carrier barrier or a battleship.
struct ContactFlags {
    bool body = false;
    bool skid = false;
    bool frontWheel = false;
    bool frontWheelInWater = false;
    bool tailWheel = false;
    bool hook = false;
    bool bodyInWater = false;
};

// Values that live for one pass only and carry results from one stage to a
// later one. DrawTop starts every pass from a fresh, all-zero record; none of
// them reaches the next frame.
struct PassValues {
    // Nearby live other aircraft to the right of the player against those to
    // its left, and below against above; the cameras lean toward them.
    std::int32_t trafficBiasX = 0;
    std::int32_t trafficBiasY = 0;
    // Alpha factor of every far and near cloud, fading them with altitude.
    // The far cloud layer works it out afresh before any cloud reads it.
    float cloudFade = 0;
    // Screen x of the battleship in view (400000 when none is afloat near the
    // view) and the roll it is drawn with; 0 in a pass without the ship branch.
    float shipScreenX = 0;
    float shipRoll = 0;
    // Pixels by which the drawn battleship stands below the sea line while it
    // sinks; 0 when no battleship is drawn. The hull is tested there too.
    std::int32_t shipSink = 0;
    // Signed rates of the flap and the gear legs toward their levers, deg/s;
    // the motor sounds run while they are not near 0.
    float flapRate = 0;
    float gearRate = 0;
    // Distance (ft) and bearing (deg) from the player to each flying balloon,
    // written by the balloon stage before it reads them.
    std::array<float, 8> balloonDistance{};
    std::array<float, 8> balloonBearing{};
    // The terrain strip's contact flags and the lowest and highest terrain
    // column it drew, for the contact response's terrain horizon.
    ContactFlags contact;
    std::int32_t lowestStripColumn = 0;
    std::int32_t highestStripColumn = 0;
};

// Stage 1, the camera: other aircraft placement and the traffic bias, the
// horizontal camera with the world scroll, then the vertical camera, which
// sets the drawing origin and the white drawing colour.
void PlaceOtherAircraft(PassValues& pass);
void HorizontalCamera(PassValues& pass);
void VerticalCamera(PassValues& pass);

// Stage 2: the far cloud layer, clouds 0 to 15.
void FarClouds(PassValues& pass);

// Stage 3: the mountain skyline over land near home, or the volcano groups
// over the sea, or no backdrop; Backdrop makes the choice.
void Backdrop();
void Skyline();
void Volcanoes();

// Stage 4: the red approach lines and the green height line at a battleship.
void GuideLines(PassValues& pass);

// Stage 5: the gun sight and the aim dots at the other aircraft.
void GunSightStage(PassValues& pass);

// Stage 6: the balloon sorties' balloons: drift, strikes and popping, then
// the balloon gun sight with its aim dots.
void Balloons(PassValues& pass);

// Stage 7: the catapult line, carrier, battleships and their flak; or, over
// the atoll, the palm trees.
void Ships(PassValues& pass);
void PalmTrees(PassValues& pass);

// Stage 8: the bomb carried, falling and striking, and a ship sinking.
void Bomb(PassValues& pass);

// Stage 9: the flaps and the flap motor.
void FlapsStage(PassValues& pass);

// Stage 10: the landing gear and wheels; the gear motor follows the gear rate
// in every pass, whether the gear stage ran or not.
void LandingGear(PassValues& pass);
void GearMotor(const PassValues& pass);

// Stage 11: the tail hook and the arrestor cables.
void TailHook(PassValues& pass);

// Stage 12: air-to-air hit tests and the bullet rings.
void Gunfire(PassValues& pass);

// Stage 13: every aircraft with its propeller and tailplane, the flak tests,
// hit-point labels and engine sounds.
void AllAircraft(PassValues& pass);

// Stage 14: the near clouds, clouds 16 to 23.
void NearClouds(PassValues& pass);

// Stage 15: the terrain strip and the pixel contact tests against it.
void TerrainStrip(PassValues& pass);

// Stage 16: what the contacts mean: height above ground, crash, suspension,
// hook, cable, catapult and water forces.
void ContactResponse(PassValues& pass);

// Stage 17: the particle effects each running condition calls for.
void EffectCalls(PassValues& pass);

// Stage 18: the low cloud bank near world x 85806.
void CloudBank(PassValues& pass);
