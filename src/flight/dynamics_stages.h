#pragma once

// The stages of the flight step, in the order Dynamics runs them. They share
// the step's work values through FlightWork; tests drive them one by one.

#include "core/state.h"

// Values that live for one flight step only, one entry per aircraft (AOF is
// the player's alone). Fresh, all zero, at the start of every step.
struct FlightWork {
    AircraftF DENS{}, QDYN{}, AOA{}, AOT{}, FW{}, FT{}, FD{}, FX{};
    float AOF = 0;
    AircraftF XXdd{}, YYdd{}, RRdd{}, RPdd{}, RAold{}, DRA{};
};

// Measures dT from the clock, 0.002 to 0.05 s, and adds it to TT.
void TimeStep();

// The player's ground reactions FM, FR and friction FB from the spring states
// the previous frame's world pass left; wheel spin and the turbo refill.
void Undercarriage();

// The one wind of the world: random walk and build-up of WINDS on phase 3,
// easing of XWd, slope lift and gusts in YWd.
void Wind();

// A lost engine or propeller holds the player's throttle at 0.
void EngineCutOut();

// Density ratio, dynamic pressure and the sine and cosine of the pitch.
void AirData(FlightWork& w, int i);

// Throttle and elevator command of other aircraft i, on phase-0 frames.
void Autopilot(int i);

// Elevator deflection, angles of attack, stall flag and the forces.
void Forces(FlightWork& w, int i);

// Accelerations and semi-implicit integration of aircraft i.
void Motion(FlightWork& w, int i);

// Keeps the player's x within one lap, moving every flying aircraft with him.
void LapWrap();

// OCEAN while the player is over the sea part of the lap.
void OverSea();
