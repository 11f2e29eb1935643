#pragma once

#include <memory>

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

// Where the numbers come from; tests put a recording generator here. Every
// call above reaches it with its arguments as the game passed them.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void Seed(int seed) = 0;
    virtual int Rand(int a, int b) = 0;
    virtual double Rnd(double a, double b) = 0;
};

// Replaces the generator; nullptr goes back to the game's own, which keeps
// its place in its sequence meanwhile.
void SetRandomSource(std::unique_ptr<RandomSource> source);
