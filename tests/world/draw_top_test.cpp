// The world pass as a whole: which of its stages draw in which situations of
// a sortie, in what order, and the drawing state the gun sight meets. The
// stages' own tests drive them one by one; here the real DrawTop decides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "world/recorded_pass.h"
#include "world/world_fixture.h"

namespace {

// What the player sees of each stage from 3 to 12: the pictures only that
// stage draws, and for the guide lines their red or green lines.
struct Mark {
    const std::unique_ptr<TImage>* image;
    const char* name;
};

const std::vector<Mark>& Marks() {
    static const std::vector<Mark> marks = {
        {&Nelson, "Backdrop"},  {&Volcano, "Backdrop"},   {&GunSight, "GunSight"},
        {&Balloon, "Balloons"}, {&Carrier, "Ships"},      {&BattleShip, "Ships"},
        {&Bullets, "Ships"},    {&PalmTree, "PalmTrees"}, {&BOMB, "Bomb"},
        {&FroWheel, "Wheels"},  {&BakWheel, "Wheels"},    {&Hooks, "Hook"},
        {&Bullet, "Gunfire"},
    };
    return marks;
}

// A gun sight as drawn: where its centre landed and the state it met.
struct Sight {
    float x, y;
    float scaleX, scaleY, rotation;
    float alpha;
};

// What the situations below set by hand, and what a crash sets, put back
// for the tests that follow.
class Kept {
  public:
    Kept()
        : pause_(PAUSE),
          crash_(CRASH),
          ocean_(OCEAN),
          gears_(GEARS),
          tailh_(TAILH),
          nogear_(NOGEAR),
          rg_(RG),
          rh_(RH),
          xad_(XAd),
          fire_(FIRE),
          nbul_(Nbul),
          xbul_(Xbul),
          ybul_(Ybul),
          xbuld_(Xbuld),
          ybuld_(Ybuld),
          rbul_(Rbul) {}
    ~Kept() {
        PAUSE = pause_;
        CRASH = crash_;
        OCEAN = ocean_;
        GEARS = gears_;
        TAILH = tailh_;
        NOGEAR = nogear_;
        RG = rg_;
        RH = rh_;
        XAd = xad_;
        FIRE = fire_;
        Nbul = nbul_;
        Xbul = xbul_;
        Ybul = ybul_;
        Xbuld = xbuld_;
        Ybuld = ybuld_;
        Rbul = rbul_;
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

  private:
    Byte pause_, crash_, ocean_, gears_, tailh_, nogear_;
    float rg_, rh_;
    AircraftF xad_;
    AircraftB fire_, nbul_;
    BulletRing xbul_, ybul_, xbuld_, ybuld_, rbul_;
};

class DrawTopStages : public world_test::WorldPassTest {
  protected:
    void SetUp() override {
        kept_ = std::make_unique<Kept>();
        WorldPassTest::SetUp();
        // The work images as this test wants them, whatever earlier tests
        // painted: the hook disc that flight entry paints, so a hook drawn
        // shows, and an aircraft and skid without pixels, so no contact test
        // finds a crash the situation does not set.
        for (TImage* image : {Hooks.get(), NavPlane.get(), Skid.get()}) {
            workPixels_.push_back(image->Pixels(0));
            recorded_pass::Paint(*image, 0, 0, 0, [](int, int) { return false; });
        }
        recorded_pass::Paint(*Hooks, 220, 20, 20, [](int x, int y) {
            return (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) <= 9.0;
        });
    }
    void TearDown() override {
        Hooks->SetPixels(0, workPixels_[0]);
        NavPlane->SetPixels(0, workPixels_[1]);
        Skid->SetPixels(0, workPixels_[2]);
        WorldPassTest::TearDown();
        kept_.reset();
    }

    // The sortie entered as flight entry sets it up and flown for one frame,
    // so the flight step has said whether the aircraft is over the sea; then
    // the situation is set and one pass recorded. The player's bullets lie
    // still in flight, so the gunfire stage shows whether it ran.
    void Record(int sortie, const std::function<void()>& arrange) {
        EnterSortie(sortie);
        Frame();
        for (auto* ring : {&Xbul, &Ybul, &Xbuld, &Ybuld, &Rbul}) {
            for (auto& slots : *ring) slots.fill(0);
        }
        FIRE.fill(0);
        Xbul[0][0] = 200;
        Xbuld[0][0] = 10;
        Cont6 = 1;
        arrange();
        Pass();
        calls_ = driver.calls;
    }

    // The stages that drew, in order, each named once per run of draws.
    std::string Stages() const {
        std::string out;
        std::string last;
        int red = 0, green = 0, blue = 0;
        for (const auto& call : calls_) {
            std::string name;
            if (call.op == "SetColor") {
                red = static_cast<int>(call.args[0]);
                green = static_cast<int>(call.args[1]);
                blue = static_cast<int>(call.args[2]);
            } else if (call.op == "DrawLine") {
                const bool approach = red == 225 && green == 20 && blue == 20;
                const bool ceiling = red == 20 && green == 220 && blue == 20;
                if (approach || ceiling) name = "GuideLine";
            } else if (call.op == "DrawFrame") {
                name = MarkOf(call.frame);
            }
            if (name.empty() || name == last) continue;
            out += out.empty() ? name : " " + name;
            last = name;
        }
        return out;
    }

    // Every gun sight the pass drew.
    std::vector<Sight> Sights() const {
        std::vector<Sight> out;
        float alpha = 0;
        for (const auto& call : calls_) {
            if (call.op == "SetAlpha") alpha = call.args[0];
            if (call.op != "DrawFrame" || MarkOf(call.frame) != "GunSight") continue;
            const auto& a = call.args;
            out.push_back({a[4], a[5], std::hypot(a[10], a[12]), std::hypot(a[11], a[13]),
                           static_cast<float>(std::atan2(a[12], a[10]) * 180 / std::numbers::pi),
                           alpha});
        }
        return out;
    }

  private:
    static std::string MarkOf(const TImageFrame* frame) {
        for (const Mark& mark : Marks()) {
            TImage& image = **mark.image;
            for (int f = 0; f < image.FrameCount(); ++f) {
                if (image.Frame(f) == frame) return mark.name;
            }
        }
        return "";
    }

    std::unique_ptr<Kept> kept_;
    std::vector<Pixmap> workPixels_;
    // The pass's own calls: looking up a picture's frames may make drawables,
    // which the driver records after them.
    std::vector<RecordingDriver::Call> calls_;
};

struct Situation {
    const char* name;
    int sortie;
    std::function<void()> arrange;
    const char* stages;
};

const auto kAsEntered = [] {};
const auto kStandingStill = [] { XAd[0] = 0; };

TEST_F(DrawTopStages, EachSituationRunsItsStagesInOrder) {
    const Situation kSituations[] = {
        // Sortie group 1: no gun sight, no gunfire, palm trees on the atoll.
        {"civilian approach over land", 2, kAsEntered, "Backdrop GuideLine Wheels"},
        {"civilian standing on the runway, in the approach window", 1, kStandingStill,
         "Backdrop Wheels"},
        {"civilian standing on the atoll", 6, kStandingStill, "PalmTrees Wheels"},
        {"civilian flying over the sea", 7, kAsEntered, "GuideLine Wheels"},
        // Sortie groups 2 and 3: the sight, the gunfire, the ships over the sea.
        {"military approach over land", 12, kAsEntered,
         "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"military approach at 7 ft/s", 12, [] { XAd[0] = 7; }, "Backdrop Wheels Gunfire"},
        {"military approach at 7.5 ft/s", 12, [] { XAd[0] = 7.5f; },
         "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"military approach paused", 12, [] { PAUSE = 1; }, "Backdrop GuideLine GunSight Wheels"},
        {"military approach crashing", 12, [] { CRASH = 1; }, "Backdrop GuideLine GunSight Wheels"},
        {"military standing on the carrier", 13, kStandingStill, "Ships Wheels Gunfire"},
        {"military over the sea, hook down", 14, kAsEntered,
         "GuideLine GunSight Wheels Hook Gunfire"},
        {"mission standing on the carrier with a bomb", 22, kStandingStill,
         "Ships Bomb Wheels Gunfire"},
        {"mission standing on the runway with a bomb", 21, kStandingStill,
         "Backdrop Bomb Wheels Gunfire"},
        // The balloon sorties: the balloon stage brings its own sight, flying
        // or not, paused or not.
        {"balloons, standing on the runway", 24, kStandingStill,
         "Backdrop Balloons GunSight Wheels Gunfire"},
        {"balloons, standing on the carrier", 25, kStandingStill,
         "Balloons GunSight Ships Wheels Gunfire"},
        {"balloons, taking off", 24, [] { XAd[0] = 100; },
         "Backdrop GuideLine Balloons GunSight Wheels Gunfire"},
        {"balloons, standing paused", 24, [] { XAd[0] = 0, PAUSE = 1; },
         "Backdrop Balloons GunSight Wheels"},
    };
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        Record(s.sortie, s.arrange);
        EXPECT_EQ(Stages(), s.stages);
        // Every sight at the centre of the world view, square and upright, at
        // the scale the guide lines or the balloons set.
        const std::vector<Sight> sights = Sights();
        EXPECT_EQ(sights.size(),
                  std::string(s.stages).find("GunSight") == std::string::npos ? 0u : 1u);
        for (const Sight& sight : sights) {
            EXPECT_FLOAT_EQ(sight.x, 640);
            EXPECT_FLOAT_EQ(sight.y, (1024 - 168) / 2.0f);
            EXPECT_FLOAT_EQ(sight.scaleX, 1);
            EXPECT_FLOAT_EQ(sight.scaleY, 1);
            EXPECT_NEAR(sight.rotation, 0, 1e-4);
            EXPECT_NEAR(sight.alpha, 0.625f, 1e-6);
        }
    }
}

TEST_F(DrawTopStages, TheUndercarriageStagesFollowTheirLeversAndAngles) {
    // On the approach over land, where everything else draws the same in
    // every case; the gear and the hook as each case sets them from all up.
    struct Setting {
        const char* name;
        void (*arrange)();
        const char* stages;
    };
    const Setting kSettings[] = {
        {"gear and hook up", [] {}, "Backdrop GuideLine GunSight Gunfire"},
        {"gear lever down", [] { GEARS = 1; }, "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"gear swinging up", [] { RG = -40; }, "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"gear just short of stowed", [] { RG = -0.3f; },
         "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"gear stowed to within a quarter degree", [] { RG = -0.25f; },
         "Backdrop GuideLine GunSight Gunfire"},
        {"gear lost with the lever up", [] { NOGEAR = 1; },
         "Backdrop GuideLine GunSight Wheels Gunfire"},
        {"hook lever down", [] { TAILH = 1; }, "Backdrop GuideLine GunSight Hook Gunfire"},
        {"hook swinging up", [] { RH = 4.4f; }, "Backdrop GuideLine GunSight Hook Gunfire"},
        {"hook at its stowed angle", [] { RH = 4.5f; }, "Backdrop GuideLine GunSight Gunfire"},
        {"gear and hook down", [] { GEARS = TAILH = 1; },
         "Backdrop GuideLine GunSight Wheels Hook Gunfire"},
    };
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        Record(12, [&s] {
            GEARS = TAILH = 0;
            RG = 0;
            RH = 5;
            s.arrange();
        });
        EXPECT_EQ(Stages(), s.stages);
    }
}

}  // namespace
