/*
 * Converts degrees to radians before each std call, and the inverse tangents' radians back to
 * degrees.
 */
#include "platform/bmath.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
}  // namespace

double Sin(double degrees) {
    return std::sin(degrees * kRadiansPerDegree);
}
double Cos(double degrees) {
    return std::cos(degrees * kRadiansPerDegree);
}
double Tan(double degrees) {
    return std::tan(degrees * kRadiansPerDegree);
}
double ATan(double x) {
    return std::atan(x) * kDegreesPerRadian;
}
// std::atan2 uses the signs of both arguments, so ATan2(1, -1) gives 135 where ATan(-1) gives -45.
double ATan2(double y, double x) {
    return std::atan2(y, x) * kDegreesPerRadian;
}
