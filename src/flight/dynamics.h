#pragma once

// The physical constants of the four aircraft from the plane design; called
// first at every entry into flight.
void Variables();

// g over a weight, worked in double and stored in single precision: the
// inverse mass from a weight in lb, or the inverse pitch inertia from an
// inertia in weight units. Every writer of MPI and JPI goes through it, so a
// sortie start or a torpedo drop gives the player exactly what Variables gave.
float InverseMass(float weight);

// The player's weight and pitch inertia with their inverses: at a sortie
// start, with the torpedo slung and after its release.
void SetPlayerWeight(float weight, float inertia);

// One step of the motion of the player's aircraft and the other aircraft,
// with the time step measured from the clock.
void Dynamics();
