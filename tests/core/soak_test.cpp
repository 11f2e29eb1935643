// The whole flight under random play: every sortie flown through the real
// frame loop, drawn by a driver that draws nothing but checks what it is
// given, timed by a scripted clock and steered by a seeded stream of pilot
// input (pointer, wheel, gun button, every command key, the options menu,
// zoom and pause). After every frame the game's state must still make
// sense: finite numbers, indexes inside their arrays, counters and flags
// inside their ranges, and nothing drawn at a non-finite place. The
// sanitizer build runs the same flights.
//
// BREZLIN_SOAK_FRAMES sets the frames per sortie (make soak flies ten times
// the usual 3000).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/screen.h"
#include "core/startup.h"
#include "core/state.h"
#include "flight/flight_harness.h"
#include "game_state.h"
#include "platform/draw2d.h"
#include "platform/drawing_driver.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/input_source.h"
#include "platform/random.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

int SoakFrames() {
    const char* frames = std::getenv("BREZLIN_SOAK_FRAMES");
    return frames != nullptr ? std::max(1, std::atoi(frames)) : 3000;
}

// ---------------------------------------------------------------------------
// The work images. Flight entry paints them on the screen and grabs them
// back, which the test's driver cannot do (its grabs read black), so they
// get the pixels that painting leaves, drawn here by hand; the player's
// sprite, which the title window grabs from the designer's side view, is a
// plain fuselage.
// ---------------------------------------------------------------------------

template <typename Inside>
Pixmap Painted(int width, int height, std::uint32_t rgb, Inside inside) {
    Pixmap p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(p.Pitch()) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y)) continue;
            std::uint8_t* px = p.Row(y) + 4 * x;
            px[0] = rgb >> 16;
            px[1] = (rgb >> 8) & 255;
            px[2] = rgb & 255;
            px[3] = 255;
        }
    }
    return p;
}

bool InDisc(int x, int y, double cx, double cy, double r) {
    return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r;
}

void PaintWorkImages() {
    const auto all = [](int, int) { return true; };
    constexpr std::uint32_t kSurface[6] = {0xe4e4e4, 0xbe1313, 0x138513,
                                           0x4c4c13, 0x133913, 0x4c5fbe};
    for (int f = 0; f < 6; ++f) {
        Surface->SetPixels(
            f, Painted(34, 12, kSurface[f], [](int, int y) { return y >= 1 && y <= 10; }));
    }
    UnderG->SetPixels(0, Painted(UnderG->width, UnderG->height, 0xf2f2f2, all));
    Waves->SetPixels(0, Painted(32, 64, 0xf2f2f2, all));
    BarrierT->SetPixels(0, Painted(32, 256, 0xf2f2f2, all));
    Hooks->SetPixels(0,
                     Painted(8, 8, 0xd11313, [](int x, int y) { return InDisc(x, y, 4, 4, 3); }));
    Skid->SetPixels(0, Painted(225, 16, 0xf21313, [](int, int y) { return y >= 12 && y <= 13; }));
    Needle->SetPixels(0, Painted(128, 20, 0xf2f2f2, [](int x, int y) {
                          return InDisc(x, y, 64, 10, 7.5) || (x < 64 && y >= 9 && y <= 11);
                      }));
    Smoke->SetPixels(
        0, Painted(128, 128, 0xf2f2f2, [](int x, int y) { return InDisc(x, y, 64, 64, 64); }));
    NavPlane->SetPixels(0, Painted(512, 128, 0x8080ff, [](int x, int y) {
                            const double dx = (x + 0.5 - 256) / 200, dy = (y + 0.5 - 64) / 22;
                            return dx * dx + dy * dy <= 1;
                        }));
}

void StartUpOnce() {
    static const bool done = [] {
        RegisterEmbeddedFiles();
        LoadCatalogue();
        return true;
    }();
    (void)done;
}

// ---------------------------------------------------------------------------
// The pilot: a seeded stream of input, a frame's worth at each poll.
// ---------------------------------------------------------------------------

struct KeyHabit {
    int code;
    double pressChance;             // per frame, while the key is up
    int shortestHold, longestHold;  // frames
};

// Every key the flight listens to except Esc and Q, which would end it.
constexpr KeyHabit kFlightKeys[] = {
    {Key::Up, 0.02, 1, 40},       {Key::Down, 0.02, 1, 40},    {Key::Left, 0.012, 1, 60},
    {Key::Right, 0.015, 1, 60},   {Key::Space, 0.01, 10, 120}, {Key::Keypad0, 0.002, 1, 3},
    {'Z', 0.002, 1, 20},          {'G', 0.003, 1, 8},          {'F', 0.004, 1, 8},
    {'R', 0.003, 1, 8},           {'H', 0.003, 1, 8},          {'B', 0.003, 1, 8},
    {'T', 0.002, 1, 8},           {'D', 0.004, 1, 8},          {'W', 0.002, 1, 8},
    {'S', 0.001, 1, 8},           {'P', 0.002, 1, 8},          {'L', 0.001, 5, 60},
    {'C', 0.002, 1, 8},           {'O', 0.001, 1, 8},          {Key::PageUp, 0.003, 1, 8},
    {Key::PageDown, 0.003, 1, 8},
};

// Keys of the options menu: the cursor, Enter to fly the sortie under it,
// O to close it.
constexpr KeyHabit kMenuKeys[] = {
    {Key::Up, 0.05, 1, 30},   {Key::Down, 0.05, 1, 30},  {Key::Left, 0.03, 1, 8},
    {Key::Right, 0.03, 1, 8}, {Key::Enter, 0.015, 1, 4}, {'O', 0.02, 1, 8},
};

class RandomPilot final : public InputSource {
  public:
    explicit RandomPilot(unsigned seed) : random_(seed) {}

    // After this, Esc every frame until the flight is left.
    void Leave() { leaving_ = true; }

    void Pump(InputState& state) override {
        if (leaving_) {
            Tap(state, Key::Escape);
            return;
        }
        ReleaseDueKeys(state);
        // A pause the pilot made does not last long, and a pilot who has
        // crashed soon asks for the menu to fly again rather than sit in the
        // wreck (a closed menu leaves the wreck until the end-of-sortie
        // counter comes round again).
        if (PAUSE != 0 && MENUS == 0 && LIVES == 0 && Chance(0.02))
            Tap(state, CRASH != 0 ? 'O' : 'P');
        if (MENUS != 0) {
            PressSome(state, kMenuKeys);
        } else {
            PressSome(state, kFlightKeys);
            Pointer(state);
        }
    }
    void MovePointer(int x, int y) override { pointerX_ = x, pointerY_ = y; }

  private:
    struct Held {
        int code;
        int framesLeft;
    };

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }

    static void Tap(InputState& state, int code) {
        state.KeyPressed(code, false);
        state.KeyReleased(code);
    }

    void ReleaseDueKeys(InputState& state) {
        for (Held& h : held_) {
            if (--h.framesLeft <= 0) state.KeyReleased(h.code);
        }
        std::erase_if(held_, [](const Held& h) { return h.framesLeft <= 0; });
    }

    template <std::size_t N>
    void PressSome(InputState& state, const KeyHabit (&keys)[N]) {
        for (const KeyHabit& k : keys) {
            const bool down = std::any_of(held_.begin(), held_.end(),
                                          [&](const Held& h) { return h.code == k.code; });
            if (down || !Chance(k.pressChance)) continue;
            state.KeyPressed(k.code, false);
            held_.push_back({k.code, Between(k.shortestHold, k.longestHold)});
        }
    }

    void Pointer(InputState& state) {
        if (Chance(0.3)) {
            pointerY_ = std::clamp(pointerY_ + Between(-25, 25), 0, kScreenHeight - 1);
        } else if (Chance(0.002)) {
            pointerY_ = Between(0, kScreenHeight - 1);
        }
        state.PointerMoved(pointerX_, pointerY_);
        if (Chance(0.01)) state.WheelTurned(Between(-3, 3));
        if (!button_ && Chance(0.01)) {
            state.ButtonPressed(1);
            button_ = true;
        } else if (button_ && Chance(0.03)) {
            state.ButtonReleased(1);
            button_ = false;
        }
    }

    std::mt19937 random_;
    std::vector<Held> held_;
    int pointerX_ = kScreenWidth / 2;
    int pointerY_ = kScreenHeight / 2;
    bool button_ = false;
    bool leaving_ = false;
};

// ---------------------------------------------------------------------------
// What must hold after every frame.
// ---------------------------------------------------------------------------

class Checks {
  public:
    void Finite(const char* name, float v) {
        if (!std::isfinite(v)) Fail() << name << " = " << v;
    }
    template <std::size_t N>
    void Finite(const char* name, const std::array<float, N>& a) {
        for (std::size_t i = 0; i < N; ++i) {
            if (!std::isfinite(a[i])) Fail() << name << "[" << i << "] = " << a[i];
        }
    }
    template <std::size_t N, std::size_t M>
    void Finite(const char* name, const std::array<std::array<float, M>, N>& a) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < M; ++j) {
                if (!std::isfinite(a[i][j]))
                    Fail() << name << "[" << i << "][" << j << "] = " << a[i][j];
            }
        }
    }
    void Within(const char* name, double v, double low, double high) {
        if (!(v >= low && v <= high))
            Fail() << name << " = " << v << " outside " << low << ".." << high;
    }
    template <typename T, std::size_t N>
    void EachWithin(const char* name, const std::array<T, N>& a, double low, double high) {
        for (std::size_t i = 0; i < N; ++i) {
            if (!(a[i] >= low && a[i] <= high)) {
                Fail() << name << "[" << i << "] = " << +a[i] << " outside " << low << ".." << high;
            }
        }
    }
    void Flag(const char* name, Byte v) { Within(name, v, 0, 1); }
    void Holds(bool ok, const std::string& what) {
        if (!ok) Fail() << what;
    }

    bool Failed() const { return !failures_.empty(); }
    std::string Report() const {
        std::string all;
        for (const auto& f : failures_) all += "  " + f + "\n";
        return all;
    }

  private:
    // A stream whose text becomes one failure when the statement ends.
    class Failure {
      public:
        explicit Failure(std::vector<std::string>& to) : to_(to) {}
        ~Failure() { to_.push_back(text_.str()); }
        template <typename T>
        Failure& operator<<(const T& v) {
            text_ << v;
            return *this;
        }

      private:
        std::vector<std::string>& to_;
        std::ostringstream text_;
    };
    Failure Fail() { return Failure(failures_); }

    std::vector<std::string> failures_;
};

bool OfferedSortie(int code) {
    return (code >= 1 && code <= 9) || (code >= 11 && code <= 19) || (code >= 21 && code <= 26);
}

// A score message ends in its points field, four characters: blanks, an
// optional sign and the digits ("RUNWAY LANDING +40", "COLLISION   0").
bool ScoreText(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() < 4) return false;
    std::string field = text.substr(text.size() - 4);
    field.erase(0, field.find_first_not_of(' '));
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) field.erase(0, 1);
    return !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
}

void CheckState(Checks& c) {
    for (const auto& [name, a] : std::initializer_list<std::pair<const char*, const AircraftF*>>{
             {"XX", &XX},         {"XXd", &XXd},       {"YY", &YY},         {"YYd", &YYd},
             {"RR", &RR},         {"RRd", &RRd},       {"RA", &RA},         {"XAd", &XAd},
             {"YHT", &YHT},       {"Sin_RR", &Sin_RR}, {"Cos_RR", &Cos_RR}, {"REC", &REC},
             {"RE", &RE},         {"THROT", &THROT},   {"RP", &RP},         {"RPd", &RPd},
             {"THRold", &THRold}, {"MPG", &MPG},       {"JPG", &JPG},       {"MPI", &MPI},
             {"JPI", &JPI},       {"RHOH", &RHOH},     {"LM", &LM},         {"DXX", &DXX},
             {"DYY", &DYY},       {"DRR", &DRR},       {"DDD", &DDD}}) {
        c.Finite(name, *a);
    }
    c.Finite("XO", XO);
    c.Finite("YO", YO);
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, float>>{
             {"TT", TT},       {"dT", dT},   {"RRA", RRA}, {"RM", RM},   {"RMd", RMd},
             {"FM", FM},       {"FR", FR},   {"FB", FB},   {"FC", FC},   {"YA", YA},
             {"YAd", YAd},     {"YB", YB},   {"YBd", YBd}, {"RF", RF},   {"RG", RG},
             {"RB", RB},       {"RH", RH},   {"XBM", XBM}, {"YBM", YBM}, {"XBMd", XBMd},
             {"YBMd", YBMd},   {"RBM", RBM}, {"XOS", XOS}, {"YOS", YOS}, {"YOA", YOA},
             {"YOV", YOV},     {"YG", YG},   {"GD", GD},   {"XWd", XWd}, {"YWd", YWd},
             {"NOKEY", NOKEY}, {"FMA", FMA}}) {
        c.Finite(name, v);
    }
    c.Finite("XBL", XBL);
    c.Finite("YBL", YBL);
    c.Finite("XSP", XSP);
    c.Finite("YSP", YSP);
    c.Finite("XSM", XSM);
    c.Finite("YSM", YSM);
    c.Finite("XCL", XCL);
    c.Finite("YCL", YCL);
    c.Finite("XC", XC);

    // Indexes and the values indexes are made from.
    c.Within("JL", JL, 0, TerrainColumns - 1);
    c.Within("XX[0]", XX[0], 0, LapLength + 40);
    for (int i = 1; i <= std::min<int>(PLANS, 3); ++i) {
        c.Within("XX[i] - XX[0]", XX[i] - XX[0], -LapLength / 2 - 1000, LapLength / 2 + 1000);
    }
    c.Within("PLANS", PLANS, 0, 3);
    c.Within("NSP", NSP, 0, 127);
    c.EachWithin("NSM", NSM, 0, 63);
    c.EachWithin("Nbul", Nbul, 0, 3);
    c.Within("NBL", NBL, 0, 7);
    c.Within("Cont6", Cont6, 0, 6);
    c.Within("Cont9", Cont9, 0, 9);
    c.Holds(OfferedSortie(START), "START " + std::to_string(START) + " is no sortie");
    c.Within("OPTS", OPTS, (START + 9) / 10, (START + 9) / 10);
    c.Within("OPkey", OPkey, 1, 3);

    // Levers, flags and small codes.
    c.EachWithin("THROT", THROT, 0, 100);
    // The other aircraft's autopilot may command more near the ground.
    c.Within("REC[0]", REC[0], -45, 45);
    c.EachWithin("HITS", HITS, 0, 20);
    c.EachWithin("BALON", BALON, 0, 2);
    c.EachWithin("DOWN", DOWN, 0, 1);
    c.EachWithin("STALL", STALL, 0, 1);
    c.EachWithin("FIRE", FIRE, 0, 1);
    c.Within("BATTL[1]", BATTL[1], 0, 1);
    c.Within("BATTL[2]", BATTL[2], 0, 1);
    c.Within("CRASH", CRASH, 0, 2);
    c.Within("BOMBS", BOMBS, 0, 2);
    c.Within("CABLE", CABLE, 0, 4);
    c.Holds(FLAPS % 10 == 0 && FLAPS <= 30, "FLAPS " + std::to_string(FLAPS));
    for (const auto& [name, v] :
         std::initializer_list<std::pair<const char*, Byte>>{{"PAUSE", PAUSE},
                                                             {"MENUS", MENUS},
                                                             {"CNTRL", CNTRL},
                                                             {"LIVES", LIVES},
                                                             {"GEARS", GEARS},
                                                             {"BRAKE", BRAKE},
                                                             {"TAILH", TAILH},
                                                             {"CATPUL", CATPUL},
                                                             {"TURBO", TURBO},
                                                             {"STOPT", STOPT},
                                                             {"OCEAN", OCEAN},
                                                             {"SCRON", SCRON},
                                                             {"BOOMB", BOOMB},
                                                             {"NODAMG", NODAMG},
                                                             {"NOENGN", NOENGN},
                                                             {"NOPROP", NOPROP},
                                                             {"NOGEAR", NOGEAR},
                                                             {"NOFLAP", NOFLAP},
                                                             {"NOELEV", NOELEV}}) {
        c.Flag(name, v);
    }
    c.Within("CntTU", CntTU, 0, 1000);
    // The world pass draws its first clouds with the rotation it finds.
    c.Within("rotation left by the frame", GetRotation(), 0, 0);
    c.Within("GG", GG, 0.1875, 1.25);
    if (PAUSE == 0 && MENUS == 0) c.Within("dT", dT, 0.002f, 0.05f);

    // The score: messages carry their points, and no flight earns or loses a
    // score the ticker could not have counted in the frames flown.
    c.Within("SCORE", SCORE, -1'000'000, 1'000'000);
    c.Holds(ScoreText(ScoreMSG), "ScoreMSG \"" + ScoreMSG + "\"");
    c.Holds(ScoreText(ScoreTMP), "ScoreTMP \"" + ScoreTMP + "\"");
}

// A driver that keeps nothing of what it is given but whether every place,
// size and transform was a finite number: recording each call would cost the
// sanitizer build several times the frame itself. Its grabs read black, and
// its flip ends the frame: the frame is checked, the clock moves on and the
// pilot's next input arrives, as the display's presentation would gather it.
class CheckingDriver final : public TDrawingDriver {
  public:
    std::function<void()> frameEnded;
    // The first call of the frame with a non-finite argument, if any.
    std::string nonFinite;

    std::vector<TGraphicsMode> GraphicsModes() override {
        return {{kScreenWidth, kScreenHeight, 32, 60}};
    }
    std::optional<TGraphics> AttachGraphics(std::intptr_t, int) override { return std::nullopt; }
    std::optional<TGraphics> CreateGraphics(int, int, int, int, int) override {
        return std::nullopt;
    }
    void SetGraphics(const TGraphics*) override {}
    void Flip(int) override {
        // A context seen for the first time is flipped before any frame.
        if (frameEnded) frameEnded();
        nonFinite.clear();
    }
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap&, int) override {
        return std::make_unique<Frame>(*this);
    }
    void SetBlend(int) override {}
    void SetAlpha(float a) override { Check("SetAlpha", a); }
    void SetColor(int, int, int) override {}
    void SetClsColor(int, int, int) override {}
    void SetViewport(int, int, int, int) override {}
    void SetTransform(float ix, float iy, float jx, float jy) override {
        Check("SetTransform", ix, iy, jx, jy);
    }
    void SetLineWidth(float w) override { Check("SetLineWidth", w); }
    void Cls() override {}
    void Plot(float x, float y) override { Check("Plot", x, y); }
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override {
        Check("DrawLine", x0, y0, x1, y1, tx, ty);
    }
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override {
        Check("DrawRect", x0, y0, x1, y1, tx, ty);
    }
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override {
        Check("DrawOval", x0, y0, x1, y1, tx, ty);
    }
    void DrawPoly(std::span<const float> xy, float hx, float hy, float ox, float oy) override {
        for (float v : xy) Check("DrawPoly", v);
        Check("DrawPoly", hx, hy, ox, oy);
    }
    void DrawPixmap(const Pixmap&, int, int) override {}
    Pixmap GrabPixmap(int, int, int w, int h) override {
        Pixmap out;
        out.width = w;
        out.height = h;
        out.format = PixelFormat::RGB8;
        out.pixels.assign(static_cast<std::size_t>(out.Pitch()) * h, 0);
        return out;
    }
    void SetResolution(float w, float h) override { Check("SetResolution", w, h); }

  private:
    class Frame final : public TImageFrame {
      public:
        explicit Frame(CheckingDriver& driver) : driver_(driver) {}
        void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
                  float sw, float sh) override {
            driver_.Check("DrawFrame", x0, y0, x1, y1, tx, ty, sx, sy, sw, sh);
        }

      private:
        CheckingDriver& driver_;
    };

    template <typename... Floats>
    void Check(const char* op, Floats... args) {
        if ((std::isfinite(args) && ...) || !nonFinite.empty()) return;
        // Appended piece by piece: GCC 12 misreads a temporary string's
        // concatenation here as a copy past its end (-Warray-bounds).
        nonFinite.assign(op).append(" drawn at");
        ((nonFinite.append(" ").append(std::to_string(args))), ...);
    }
};

// ---------------------------------------------------------------------------
// The flight.
// ---------------------------------------------------------------------------

class Soak : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { StartUpOnce(); }

    void SetUp() override {
        SetCurrentGLContext({NewGLContextSerial(), kScreenWidth, kScreenHeight, nullptr});
        SetGraphicsDriver(&driver_);
        SyncGraphics();
    }
    void TearDown() override {
        SetInputSource(nullptr);
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    SavedGameState savedState_;
    CheckingDriver driver_;
};

TEST_P(Soak, EverySortieFliesThousandsOfFramesOfRandomPlayAndStaysSane) {
    const int sortie = GetParam();
    const int frames = SoakFrames();
    const unsigned seed = 7919u * static_cast<unsigned>(sortie);

    flight_test::ClockScript clock;
    std::mt19937 frameTimes(seed + 1);
    SeedRnd(static_cast<int>(seed));
    auto pilotOwner = std::make_unique<RandomPilot>(seed);
    RandomPilot& pilot = *pilotOwner;
    SetInputSource(std::move(pilotOwner));
    ClearInput();

    // As PLAY after a fresh title window enters flight: the options menu
    // opens by itself on frame 33.
    GW = kScreenWidth;
    GH = kScreenHeight;
    Gdepth = 24;
    GG = 0.5f;
    WINDS = 0;
    START = static_cast<Byte>(sortie);
    QUITS = 0;
    Count = 0;
    PAUSE = 0;
    SetUpFlight();
    PaintWorkImages();

    int flown = 0, unpaused = 0;
    std::int32_t lastCount = Count;
    std::string failure;
    driver_.frameEnded = [&] {
        ++flown;
        if (PAUSE == 0) ++unpaused;
        Checks checks;
        CheckState(checks);
        checks.Holds(driver_.nonFinite.empty(), driver_.nonFinite);
        checks.Holds(Count == lastCount + 1, "Count went from " + std::to_string(lastCount) +
                                                 " to " + std::to_string(Count));
        lastCount = Count;
        if (checks.Failed() && failure.empty()) {
            std::ostringstream what;
            what << "sortie " << sortie << " (now " << +START << "), frame " << flown << ":\n"
                 << checks.Report();
            failure = what.str();
        }
        if (flown >= frames || !failure.empty()) pilot.Leave();

        // Mostly steady 60 Hz, now and then a frame much shorter or a stall.
        const int kind = std::uniform_int_distribution<int>(0, 99)(frameTimes);
        const int ms = kind < 90   ? 16 + kind % 2
                       : kind < 95 ? 1
                                   : 50 + 10 * (kind - 95) * (kind - 95);
        clock.Advance(ms);
        PollInput();
    };

    EXPECT_EQ(MainLoop(), Screen::Title);
    ASSERT_EQ(failure, "");
    // Esc is looked at on frame phase 0 only: at most a cycle of frames more.
    EXPECT_GE(flown, frames);
    EXPECT_LE(flown, frames + 7);
    // The pilot pauses now and then, but mostly flies.
    EXPECT_GT(unpaused, flown / 2);
}

std::vector<int> OfferedSorties() {
    std::vector<int> codes;
    for (int code = 1; code <= 26; ++code) {
        if (OfferedSortie(code)) codes.push_back(code);
    }
    return codes;
}

INSTANTIATE_TEST_SUITE_P(EverySortie, Soak, ::testing::ValuesIn(OfferedSorties()),
                         [](const auto& info) { return "Sortie" + std::to_string(info.param); });

}  // namespace
