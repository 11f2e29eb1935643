/*
 * Tests what the pause step and the sound toggle do to the two engine channels and to the screen.
 * PauseBrezlin holds both channels in every case shown, but draws its blue PAUSE banner and
 * underline only when CRASH, MENUS and LIVES are all zero. SoundControl clears SOUNDS, resumes
 * ChanOne, and resumes ChanTwo muted only when PLANS is nonzero. Each check reads the recorded
 * draws after a Clear, so only the call under test counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud/sub_overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;
using hud_test::Text;

class Pause : public Overlays {
  protected:
    void SetUp() override {
        Overlays::SetUp();
        // A plain pause is the starting point, and each case sets one of these flags away from it.
        CRASH = MENUS = LIVES = 0;
        // Both engines running.
        ResumeChannel(ChanOne);
        ResumeChannel(ChanTwo);
        SetChannelVolume(ChanTwo, 0.3f);
    }
};

TEST_F(Pause, HoldsTheEnginesAndShowsTheBannerOnlyForAPlainPause) {
    struct Case {
        Byte crash, menus, lives;
        bool banner;
    };
    const Case cases[] = {
        {0, 0, 0, true}, {2, 0, 0, false}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}};
    for (const Case& c : cases) {
        // The trace reads crash, menus and lives as three digits, so {2, 0, 0} shows as 200.
        SCOPED_TRACE(c.crash * 100 + c.menus * 10 + c.lives);
        // The channels are resumed for each case, so the paused state checked below comes from
        // this call and not from the case before.
        ResumeChannel(ChanOne);
        ResumeChannel(ChanTwo);
        CRASH = c.crash;
        MENUS = c.menus;
        LIVES = c.lives;
        Clear();
        PauseBrezlin();
        EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
        EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
        // The banner is one text and one underline. Any flag leaves both counts at zero while the
        // channels still pause.
        EXPECT_EQ(Texts().size(), c.banner ? 1u : 0u);
        EXPECT_EQ(Named("line").size(), c.banner ? 1u : 0u);
    }
}

TEST_F(Pause, BannerSitsOnThePositionDisplayWithThePUnderlined) {
    for (int width : {1024, 1920}) {
        SCOPED_TRACE(width);
        Screen(width, 1080);
        const float mid = width / 2.0f;
        // A line width and a 30-degree rotation are set beforehand, so the checks show the banner
        // setting its own drawing state.
        SetLineWidth(1);
        SetRotation(30);
        Clear();
        PauseBrezlin();
        const std::vector<Text> texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        // " PAUSE " from mid - 56 in 16 x 32 cells: the P in the second cell.
        EXPECT_EQ(texts[0].text, "PAUSE");
        EXPECT_FLOAT_EQ(texts[0].x, mid - 40);
        EXPECT_FLOAT_EQ(texts[0].y, 1080 - 140);
        EXPECT_FLOAT_EQ(texts[0].scale, 2);
        EXPECT_EQ((std::vector{texts[0].red, texts[0].green, texts[0].blue}),
                  (std::vector{10, 10, 176}));
        EXPECT_NEAR(texts[0].alpha, 0.975f, 1e-6);
        const std::vector<Draw> glyphs = Named("glyph");
        // With the P at mid - 40, the cells run A, U, S, E, so the last glyph is the E at mid +
        // 24. Its right edge meets the trailing blank's cell at mid + 40.
        EXPECT_NEAR(glyphs.back().x + 16, mid + 56 - 16, 1e-4) << "ends with the blank's cell";
        EXPECT_NEAR(glyphs.back().rotation, 0, 1e-5);

        const std::vector<Draw> lines = Named("line");
        ASSERT_EQ(lines.size(), 1u);
        // The underline spans 16 pixels under the P's cell (mid - 40 to mid - 24), one pixel
        // further left, and sits 25 pixels below the text's top.
        EXPECT_FLOAT_EQ(lines[0].x, mid - 41);
        EXPECT_FLOAT_EQ(lines[0].y, 1080 - 115);
        EXPECT_FLOAT_EQ(lines[0].w, mid - 25);
        EXPECT_FLOAT_EQ(lines[0].h, 1080 - 115);
        EXPECT_EQ((std::vector{lines[0].red, lines[0].green, lines[0].blue}),
                  (std::vector{10, 10, 176}));

        // The banner's scale of 2 must not outlast the call.
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1);
        EXPECT_EQ(sy, 1);
    }
}

TEST_F(Pause, SoundControlResumesTheOtherEngineOnlyWhenThereAreOthers) {
    for (Byte plans : {0, 3}) {
        SCOPED_TRACE(int{plans});
        // The channels are paused again and ChanTwo's volume is reset each round, so the second
        // case does not start from the first one's result.
        PauseChannel(ChanOne);
        PauseChannel(ChanTwo);
        SetChannelVolume(ChanTwo, 0.3f);
        PLANS = plans;
        SOUNDS = 1;
        SoundControl();
        EXPECT_EQ(SOUNDS, 0);
        EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Playing);
        const ChannelStatus two = InspectChannel(ChanTwo);
        if (plans == 0) {
            EXPECT_EQ(two.state, ChannelState::Paused);
            EXPECT_FLOAT_EQ(two.volume, 0.3f);
        } else {
            EXPECT_EQ(two.state, ChannelState::Playing);
            EXPECT_FLOAT_EQ(two.volume, 0) << "silent until its distance is heard";
        }
    }
}

}  // namespace
