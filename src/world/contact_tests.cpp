#include "world/contact_tests.h"

#include <cmath>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/draw2d.h"

namespace {

constexpr int kSeaFrame = 5;
// Bare ground and hills (surface codes 3 and 4) leave the aircraft dirty.
constexpr Byte kLastCleanSurface = 2;

// The belly is only looked for near the ground and roughly along its slope.
constexpr float kSkidHeightLimit = 60;
constexpr float kSkidSlopeLimit = 20;
constexpr Byte kScrapeFrames = 31;
// A touching belly lifts the aircraft by a quarter foot in every frame.
constexpr float kSkidLift = 0.25f;
// The ground force's moment arm, in feet, while the belly is clear.
constexpr float kFreeMomentArm = 4;

// The carrier's barrier hangs under this column in every sortie group.
constexpr int kBarrierColumn = 10567;
// More propeller strikes than this break the propeller.
constexpr Byte kPropStrikeLimit = 23;

bool Touches(ImageRef image, float x, float y, int frame, std::uint32_t layer) {
    return ImageCollides(image, Int(x), Int(y), frame, layer);
}

bool Near(float a, float b, float reach) {
    return std::fabs(a - b) < reach;
}

void SkidTest(PassValues& pass, const StripColumn& c) {
    ContactFlags& f = pass.contact;
    if (f.skid || YHT[0] >= kSkidHeightLimit || !Near(XO[0], c.screenX, GG_125) ||
        !Near(RR[0], RT[c.index], kSkidSlopeLimit)) {
        return;
    }
    JL = c.index;
    if (!Touches(Surface, c.screenX, c.landY, CT[c.index], LAYER_SKID)) {
        LM[0] = kFreeMomentArm;
        return;
    }
    f.skid = true;
    SCRAPE = kScrapeFrames;
    LM[0] = (c.screenX - XO[0]) / GG_8;
    if (CT[c.index] > kLastCleanSurface) DIRT = 1;
    YY[0] -= kSkidLift;
}

void WheelAndHookTests(PassValues& pass, const StripColumn& c) {
    ContactFlags& f = pass.contact;
    if (!f.frontWheel && !f.frontWheelInWater && !f.skid && Near(XM, c.screenX, GG_32)) {
        JL = c.index;
        if (Touches(Surface, c.screenX, c.landY, CT[c.index], LAYER_FRONT_WHEEL)) {
            f.frontWheel = true;
            if (CT[c.index] > kLastCleanSurface) DIRT = 1;
        }
        if (Touches(Surface, c.screenX, c.seaY, kSeaFrame, LAYER_FRONT_WHEEL)) {
            f.frontWheelInWater = true;
        }
    }
    if (!f.tailWheel && !f.skid && Near(XR, c.screenX, GG_16) &&
        Touches(Surface, c.screenX, c.landY, CT[c.index], LAYER_TAIL_WHEEL)) {
        f.tailWheel = true;
    }
    if (!f.hook && Near(XH, c.screenX, GG_24) &&
        Touches(Surface, c.screenX, c.landY, CT[c.index], LAYER_HOOK)) {
        f.hook = true;
    }
}

void BodyOnGroundAndSea(PassValues& pass, const StripColumn& c) {
    ContactFlags& f = pass.contact;
    if (f.body || f.skid || f.bodyInWater || !Near(XO[0], c.screenX, GG_125)) return;
    if (Touches(Surface, c.screenX, c.landY, CT[c.index], LAYER_BODY)) f.body = true;
    if (Touches(Surface, c.screenX, c.seaY, kSeaFrame, LAYER_BODY)) f.bodyInWater = true;
}

void MidAirCollision(PassValues& pass) {
    const Byte planes = PLANS;
    for (int k = 1; k <= planes && !pass.contact.body; ++k) {
        if (!Near(XO[0], XO[k], GG_220) || !Near(YO[0], YO[k], GG_220)) continue;
        if (ImagesCollide2(NavPlane, Int(XO[0]), Int(YO[0]), 0, RR[0], GG, GG, AirPlane, Int(XO[k]),
                           Int(YO[k]), 0, RR[k], GG, GG)) {
            pass.contact.body = true;
            DOWN[0] = 1;
            DOWN[k] = 1;
            BUMP = 1;
        }
    }
}

void BarrierAndPropeller(PassValues& pass, const StripColumn& c) {
    ContactFlags& f = pass.contact;
    if (OCEAN == 1 && !f.body && c.index == kBarrierColumn &&
        Touches(BarrierT, c.screenX, c.landY, 0, LAYER_BODY)) {
        f.body = true;
    }
    if (Near(XO[0], c.screenX, GG_96) && f.skid && CRASH == 0 && RR[0] > 0) {
        ColProp = static_cast<Byte>(ColProp + 1);
    }
}

void BattleshipHull(PassValues& pass, bool firstColumn) {
    if (OPTS <= 1 || OCEAN != 1 || pass.contact.body || !Near(XO[0], pass.shipScreenX, GG_220)) {
        return;
    }
    SetTransform(pass.shipRoll, GG_18, GG_18);
    if (!firstColumn) return;
    // The hull is tested where the ships stage drew it in this pass, sinking
    // included; the bomb stage has moved the sinking counter on since.
    if (ImageCollides(BattleShip, Int(pass.shipScreenX), pass.shipSink, 0, LAYER_BODY)) {
        pass.contact.body = true;
    }
}

}  // namespace

void ContactTests(PassValues& pass, const StripColumn& column, bool firstColumn) {
    SkidTest(pass, column);
    WheelAndHookTests(pass, column);
    switch (Cont6) {
        case 0:
            BodyOnGroundAndSea(pass, column);
            break;
        case 1:
            if (firstColumn) MidAirCollision(pass);
            break;
        case 2:
            BarrierAndPropeller(pass, column);
            break;
        case 3:
            BattleshipHull(pass, firstColumn);
            break;
        case 5:
            // The propeller breaks once: the strike count stays high until the
            // next sortie, and breaking it again would hold the damage counter
            // at 1, freezing the lost propeller's flight and the DAMAGE blink.
            if (ColProp > kPropStrikeLimit && NOPROP == 0) {
                NOPROP = 1;
                ContD = 1;
            }
            break;
        default:
            break;
    }
}
