#pragma once

// Trigonometry in degrees, and the conversion of a real number to a whole
// number that the game uses everywhere.
double Sin(double degrees);
double Cos(double degrees);
double Tan(double degrees);
double ATan(double x);             // degrees, −90 to 90
double ATan2(double y, double x);  // degrees, −180 to 180

// Truncates toward zero: Int(2.7) = 2, Int(−2.7) = −2.
constexpr int Int(double value) {
    return static_cast<int>(value);
}

// −1, 0 or 1.
constexpr float Sgn(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}
