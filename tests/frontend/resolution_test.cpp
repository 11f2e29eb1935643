#include "frontend/resolution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Entry {
    int w, h, depth;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// The arrays as start-up makes them (one element per offered mode, all zero)
// with sentinels in the scalars, so a refusal that touches them shows.
struct Lists {
    explicit Lists(std::size_t capacity) : WID(capacity), HGT(capacity), DEP(capacity) {}
    std::vector<int> WID, HGT;
    std::vector<std::uint8_t> DEP;
    std::uint8_t NUM = 77;
    int GW = -1, GH = -1;
    std::uint8_t Gdepth = 99;

    bool Build(int desktopWidth, const std::vector<OfferedMode>& modes) {
        return BuildModeList(desktopWidth, modes, {WID, HGT, DEP, NUM, GW, GH, Gdepth});
    }
    std::vector<Entry> Listed() const {
        std::vector<Entry> out;
        for (int k = 0; k <= NUM; ++k) out.push_back({WID[k], HGT[k], DEP[k]});
        return out;
    }
};

TEST(ModeList, KeepsFirstOfEachSizeAndSortsLargestFirst) {
    // Three depths of one size, one size at two refresh rates, a narrow mode
    // and one too wide to list though it is the widest reported.
    const std::vector<OfferedMode> modes = {
        {1024, 768, 16}, {1024, 768, 24}, {1024, 768, 32}, {1280, 800, 32},
        {1280, 800, 32}, {1280, 1024, 32}, {800, 600, 32}, {2560, 1600, 32}};
    Lists l(modes.size());
    ASSERT_TRUE(l.Build(1920, modes));
    EXPECT_EQ(l.NUM, 2);
    EXPECT_EQ(l.Listed(), (std::vector<Entry>{{1280, 1024, 32}, {1280, 800, 32}, {1024, 768, 24}}));
    EXPECT_EQ(l.GW, 1280);
    EXPECT_EQ(l.GH, 1024);
    EXPECT_EQ(l.Gdepth, 32);
}

TEST(ModeList, WidthAndDepthLimitsAreStrict) {
    const std::vector<OfferedMode> modes = {{1000, 700, 32}, {1001, 701, 32}, {1999, 1001, 32},
                                            {2000, 1000, 32}, {1500, 900, 20}, {1500, 901, 24}};
    Lists l(modes.size());
    ASSERT_TRUE(l.Build(1920, modes));
    EXPECT_EQ(l.Listed(), (std::vector<Entry>{{1999, 1001, 32}, {1500, 901, 24}, {1001, 701, 32}}));
}

TEST(ModeList, RefusesNarrowDisplaysWithoutTouchingTheList) {
    struct Case {
        const char* what;
        int desktopWidth;
        std::vector<OfferedMode> modes;
        bool accepted;
    };
    const Case cases[] = {
        {"desktop 1019 with wide modes", 1019, {{1280, 1024, 32}}, false},
        {"desktop 1020", 1020, {{1280, 1024, 32}}, true},
        {"widest mode 1010 though listable", 1920, {{800, 600, 32}, {1010, 760, 32}}, false},
        {"widest mode 1020", 1920, {{1020, 760, 32}}, true},
        {"no modes at all", 1920, {}, false},
        // Wide enough, but nothing passes the filter: no entry 0 to fly at.
        {"only too wide or too shallow", 1920, {{2560, 1440, 32}, {1280, 1024, 16}}, false},
        {"only entries 20 pixels high", 1920, {{1200, 20, 32}, {1100, 10, 32}}, false},
    };
    for (const Case& c : cases) {
        Lists l(c.modes.size());
        EXPECT_EQ(l.Build(c.desktopWidth, c.modes), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(l.NUM, 77) << c.what;
            EXPECT_EQ(l.GW, -1) << c.what;
            EXPECT_EQ(l.Gdepth, 99) << c.what;
        }
    }
}

TEST(ModeList, ListEndsBeforeTheFirstEntryTwentyPixelsHigh) {
    const std::vector<OfferedMode> modes = {{1100, 800, 32}, {1200, 20, 32}, {1300, 900, 32}};
    Lists l(modes.size());
    ASSERT_TRUE(l.Build(1920, modes));
    EXPECT_EQ(l.NUM, 0);
    EXPECT_EQ(l.Listed(), (std::vector<Entry>{{1300, 900, 32}}));
}

TEST(ModeList, NeverWritesBeyondTheArraysOrWhatNumCanIndex) {
    std::vector<OfferedMode> modes;
    for (int k = 0; k < 300; ++k) modes.push_back({1001 + k, 700 + k, 32});

    // Arrays shorter than the list (sized by an 8-bit count): the first
    // modes that fit are kept.
    Lists shortArrays(3);
    ASSERT_TRUE(shortArrays.Build(1920, modes));
    EXPECT_EQ(shortArrays.Listed(),
              (std::vector<Entry>{{1003, 702, 32}, {1002, 701, 32}, {1001, 700, 32}}));

    // Arrays as long as the list: NUM can name 256 entries at most.
    Lists full(modes.size());
    ASSERT_TRUE(full.Build(1920, modes));
    EXPECT_EQ(full.NUM, 255);
    EXPECT_EQ(full.GW, 1256);
    EXPECT_EQ(full.WID[255], 1001);
}

}  // namespace
