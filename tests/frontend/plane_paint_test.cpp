#include "frontend/plane_paint.h"

#include <gtest/gtest.h>

#include <array>

#include "core/state.h"

namespace {

using Colour = std::array<Byte, 3>;

// Every paint raises the body colour to at least 2 a component and derives
// the wing and tail colour: the complement (never below 1) for a body whose
// red and green stay below 48, otherwise grey, dark on a light body.
TEST(PlanePaint, BodyColourIsRaisedAndWingColourDerived) {
    struct Case {
        Colour body, raised, wings;
    };
    const Case cases[] = {
        {{0, 0, 255}, {2, 2, 255}, {253, 253, 1}},
        {{23, 24, 255}, {23, 24, 255}, {232, 231, 1}},
        {{1, 1, 1}, {2, 2, 2}, {253, 253, 253}},
        {{0, 46, 255}, {2, 46, 255}, {144, 144, 144}},
        {{24, 24, 0}, {24, 24, 2}, {144, 144, 144}},
        {{30, 70, 20}, {30, 70, 20}, {144, 144, 144}},
        {{128, 128, 128}, {128, 128, 128}, {144, 144, 144}},
        {{128, 128, 129}, {128, 128, 129}, {64, 64, 64}},
        {{255, 0, 0}, {255, 2, 2}, {144, 144, 144}},
        {{255, 255, 255}, {255, 255, 255}, {64, 64, 64}},
    };
    for (const Case& c : cases) {
        COLB = c.body;
        COLW = {7, 7, 7};
        BeginPlanePaint();
        EXPECT_EQ(COLB, c.raised) << +c.body[0] << "," << +c.body[1] << "," << +c.body[2];
        EXPECT_EQ(COLW, c.wings) << +c.body[0] << "," << +c.body[1] << "," << +c.body[2];
    }
}

// The tail offset follows the body length: the rudder and the plan view use
// the value derived at the paint's start, flight the one 7.5 further back
// that the tailplane leaves; repeated paints leave the same value.
TEST(PlanePaint, XtailBeforeAndAfterThePaint) {
    struct Case {
        int body;
        float derived, left;
    };
    const Case cases[] = {
        {100, -114.0f, -121.5f}, {65, -86.7f, -94.2f},      {135, -141.3f, -148.8f},
        {64, -85.92f, -93.42f},  {136, -142.08f, -149.58f},
    };
    for (const Case& c : cases) {
        PB0 = static_cast<Byte>(c.body);
        for (int paint = 0; paint < 2; ++paint) {
            BeginPlanePaint();
            EXPECT_NEAR(Xtail, c.derived, 1e-4) << c.body;
            DrawSideView();
            EXPECT_NEAR(Xtail, c.derived, 1e-4) << c.body;
            DrawSideTail();
            EXPECT_NEAR(Xtail, c.left, 1e-4) << c.body;
        }
    }
}

}  // namespace
