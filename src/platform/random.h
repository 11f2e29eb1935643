#pragma once

// The one random generator of the game. The same seed always gives the same
// sequence, on every machine.
void SeedRnd(int seed);

// A whole number from a to b, both included (either order).
int Rand(int a, int b);
// A whole number from 1 to upper, both included.
int Rand(int upper);

// A real number from a up to, not including, b.
double Rnd(double a, double b);
// A real number from 0 up to, not including, upper.
double Rnd(double upper = 1.0);
