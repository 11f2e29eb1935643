#include "frontend/sensitivity.h"

#include <gtest/gtest.h>

namespace {

TEST(SensitivityText, IsTwentyFiveTimesTheSettingInPercent) {
    struct Case {
        int setting;
        const char* text;
    };
    // 2 to 8 from the sliders; 0 and 10 can come in from a saved file.
    const Case cases[] = {{2, "50 %"},  {3, "75 %"},  {4, "100 %"}, {5, "125 %"}, {6, "150 %"},
                          {7, "175 %"}, {8, "200 %"}, {0, "0 %"},   {10, "250 %"}};
    for (const Case& c : cases) EXPECT_EQ(SensitivityText(c.setting), c.text) << c.setting;
}

}  // namespace
