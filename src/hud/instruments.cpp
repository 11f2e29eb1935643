#include "assets/images.h"
#include "core/state.h"
#include "hud/decimal.h"
#include "hud/overlays.h"
#include "hud/position_display.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"

namespace {

constexpr int kStripRows = 168;
// The panel picture covers 1025 columns; wider screens get the side fills.
constexpr int kPanelWidth = 1024;

// Dial pivots from the strip origin, the middle of the screen's bottom edge.
struct Point {
    float x, y;
};
constexpr Point kElevatorPivot{-424, -86.5f};
constexpr Point kAltimeterPivot{-266.5f, -86.5f};
constexpr Point kAirspeedPivot{268.5f, -86.5f};
constexpr Point kThrottlePivot{425, -86.5f};
// The thousands of feet, just above the altimeter's red "1000s FT".
constexpr Point kThousandsText{-276, -77};

// The needle points to 9 o'clock unturned: the elevator's and the throttle's
// zero. The altimeter and the airspeed dial read from 12 o'clock.
constexpr float kElevatorTurn = -2;        // degrees of needle per degree of command
constexpr float kAltimeterTurn = -0.36f;   // one turn per 1000 ft; y is down
constexpr float kAirspeedTurn = 0.53324f;  // 0.9 degrees per knot, per ft/s
constexpr float kThrottleTurn = 1.8f;      // half a turn for full throttle
constexpr float kQuarterTurn = 90;

void DrawNeedle(Point pivot, float degrees) {
    SetRotation(degrees);
    DrawImage(Needle, pivot.x, pivot.y);
}

void InstrumentStrip() {
    SetViewport(0, GH - kStripRows, GW, kStripRows);
    // The alpha holds for the whole strip and the position display: an eighth
    // of the sky colour shows through the panel.
    SetAlpha(0.875f);
    SetColor(10, 10, 10);
    SetScale(1, 1);
    SetOrigin(0, 0);
    SetRotation(0);
    DrawRect(0, static_cast<float>(GH - kStripRows), static_cast<float>(GW), kStripRows);

    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH));
    SetColor(222, 222, 222);
    if (GW > kPanelWidth) {
        DrawImage(InstruW, 768, -82);
        DrawImage(InstruW, -768, -82);
    }
    DrawImage(Instru, 0, -82);

    SetColor(160, 20, 20);
    DrawNeedle(kElevatorPivot, kElevatorTurn * REC[0]);
    SetRotation(0);
    // Below sea level the thousands read 0, never a minus sign.
    DrawText(Decimal(Int(-0.001f * YY[0])), kThousandsText.x, kThousandsText.y);

    SetColor(20, 20, 200);
    DrawNeedle(kAltimeterPivot, kQuarterTurn + kAltimeterTurn * YY[0]);
    SetColor(10, 80, 10);
    DrawNeedle(kAirspeedPivot, kQuarterTurn + kAirspeedTurn * XAd[0]);
    SetColor(20, 20, 20);
    DrawNeedle(kThrottlePivot, kThrottleTurn * THROT[0]);
    SetRotation(0);

    // The turbo lamp blinks with FLASH; a closed throttle keeps it dark.
    if (FLASH != 0 && THROT[0] > 0.1f) {
        SetColor(200, 100, 20);
        DrawRect(483, -164, 20, 25);
    }
}

}  // namespace

void DrawMid() {
    InstrumentStrip();
    PositionDisplay();
}
