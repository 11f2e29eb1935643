#pragma once

// The physical constants of the four aircraft from the plane design; called
// first at every entry into flight.
void Variables();

// One step of the motion of the player's aircraft and the other aircraft,
// with the time step measured from the clock.
void Dynamics();
