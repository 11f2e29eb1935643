// The aircraft gun sight: in the sorties with other aircraft, the sight and a
// faint red dot for every one of them near enough to aim at.
#include "world/gun_sight.h"

#include "assets/images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

constexpr int kInstrumentStripRows = 168;
constexpr float kSightAlpha = 0.625f;
constexpr float kDotAlpha = 0.15f;
constexpr float kDotDiameter = 20;
constexpr float kDotOffsetPerDegreeFoot = 0.01f;

}  // namespace

float AimAngle(float towardPlayer, float pitch) {
    const float sum = towardPlayer + pitch;
    const float sign = towardPlayer > 0 ? 1.0f : towardPlayer < 0 ? -1.0f : 0.0f;
    return sum - 180 * sign;
}

void CentreOnSight() {
    SetOrigin(static_cast<float>(GWH), 0.5f * static_cast<float>(GH - kInstrumentStripRows));
}

void DrawAimDot(float aim, float distance) {
    const float radius = 0.5f * kDotDiameter;
    DrawOval(-radius, -kDotOffsetPerDegreeFoot * aim * distance - radius, kDotDiameter,
             kDotDiameter);
}

void GunSightStage(PassValues&) {
    if (PLANS == 0) return;
    CentreOnSight();
    SetRotation(0);
    SetAlpha(kSightAlpha);
    // Drawn in the guide lines' colour, which its black lines do not show.
    DrawImage(GunSight, 0, 0, 0);
    SetColor(180, 20, 20);
    SetAlpha(kDotAlpha);
    for (int i = 1; i <= PLANS; ++i) {
        // One-sided on purpose: a target any way below the nose line gets a
        // dot, however far down it lands.
        const float aim = AimAngle(DRR[i], RR[0]);
        if (DDD[i] < kAimDotReach && aim < kAimDotCeiling) DrawAimDot(aim, DDD[i]);
    }
}
