// The whole flight frame (controls, dynamics, the world pass, the instruments
// and the text over them) in the busiest sorties, at the widest and the
// narrowest zoom on 1920 x 1080, ten seconds of flight with the gun firing:
//   dogfight     code 23, the player in a low formation with three others;
//   torpedo_run  the same formation 1000 ft over the sea, 3000 ft short of the
//                first battleship;
//   balloons     code 26, the patrol, 1500 ft short of a balloon at its height;
//   carrier      code 14, the approach to the carrier deck.
// The null case times the game's own CPU: the same driver stack over the null
// driver, which submits nothing. The OpenGL case (under Xvfb) draws for real
// and counts the draw calls it sends; the flip, which is the rasteriser's
// work, is left out of the time, but the CPU the whole process spends on a
// frame, flip and rasteriser threads included, is counted beside it. Both
// count the heap allocations a frame makes, which should be none.
//
// The work images are painted on the OpenGL display as flight entry paints
// them, and the player's sprite as the title window's preview grabs it, so
// the frame draws what the game draws.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>

#include "../tests/world/player_sprite.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "gl_display.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_drawing_driver.h"
#include "platform/input.h"
#include "platform/input_source.h"
#include "platform/null_drawing_driver.h"
#include "platform/random.h"
#include "render/glodd2d.h"

// GCC pairs the replaced operator new below with the library's delete when it
// inlines them, and warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

// Every allocation of the program is counted, so a frame's can be read off.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;
constexpr int kFrameMs = 16;

enum class Scene { Dogfight, TorpedoRun, Balloons, Carrier };

// The clock moves by a 60 Hz frame whenever the bench says so.
class BenchClock final : public ClockSource {
  public:
    int MilliSecs() override { return now; }
    void Delay(int ms) override { now += ms; }
    int now = 1000;
};

// The pilot keeps the gun firing and touches nothing else.
class GunOnly final : public InputSource {
  public:
    void Pump(InputState& state) override {
        if (!pressed_) state.KeyPressed(Key::Space, false);
        pressed_ = true;
        state.PointerMoved(bench::kWidth / 2, bench::kHeight / 2);
    }
    void MovePointer(int, int) override {}

  private:
    bool pressed_ = false;
};

void StartUpOnce() {
    static const bool done = [] {
        RegisterEmbeddedFiles();
        LoadCatalogue();
        PE0 = PB0 = PW0 = PT0 = 100;
        WINGS = 1;
        COLB = {200, 60, 40};
        return true;
    }();
    (void)done;
}

// Flight entry on the OpenGL display: the work images are painted there and
// grabbed back, and the player's sprite with them.
void EnterOnDisplay(Scene scene, float zoom) {
    SetGraphicsDriver(GLDrawingDriver(), 2);
    SyncGraphics();
    // The sprite's background is the cleared screen, which the mask takes
    // out only while it is black, as in a fresh program.
    SetClsColor(0, 0, 0);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    player_sprite::PaintNavPlane();

    GW = bench::kWidth;
    GH = bench::kHeight;
    Gdepth = 24;
    GG = zoom;
    WINDS = 0;
    SCRON = 1;
    START = scene == Scene::Balloons ? 26 : scene == Scene::Carrier ? 14 : 23;
    // Past the frame at which a fresh program's first flight opens the menu.
    Count = 1000;
    QUITS = 0;
    PAUSE = 0;
    MENUS = 0;
    SeedRnd(28);
    SetUpFlight();
    if (scene == Scene::TorpedoRun) {
        constexpr float kShipOneX = 63360;
        // The formation keeps its shape, brought down to 1000 ft over the sea.
        const float shift = kShipOneX - 3000 - XX[0];
        const float lower = -1000 - YY[0];
        for (int i = 0; i <= 3; ++i) {
            XX[i] += shift;
            YY[i] += lower;
        }
    } else if (scene == Scene::Balloons) {
        XX[0] = XBL[0] - 1500;
        YY[0] = YBL[0];
    }
}

// The same drawing state on the null driver's context, which flight entry
// left on the display's.
void MoveToNullDriver() {
    bench::UseNullDriver();
    SyncGraphics();
    SetBlend(ALPHABLEND);
    SetAlpha(0.95f);
    SetOrigin(0, 0);
    SetScale(1, 1);
    SetLineWidth(1);
    SetColor(255, 255, 255);
    SetClsColor(175, 185, 245);
}

// Every thread's CPU, the rasteriser's among them.
double ProcessCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void NextFrame(BenchClock& clock) {
    clock.now += kFrameMs;
    PollInput();
}

void RunFrames(benchmark::State& state, Scene scene, bool null) {
    bench::GLDisplay& display = bench::TheGLDisplay();
    display.Current();
    if (display.serial == 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    StartUpOnce();
    auto clockOwner = std::make_unique<BenchClock>();
    BenchClock& clock = *clockOwner;
    SetClockSource(std::move(clockOwner));
    SetInputSource(std::make_unique<GunOnly>());
    ClearInput();
    EnterOnDisplay(scene, static_cast<float>(state.range(0)) / 10000);
    if (null) MoveToNullDriver();
    TBatchDrawingDriver* driver =
        null ? static_cast<TBatchDrawingDriver*>(NullDrawingDriver()) : GLDrawingDriver();

    // Every picture the sortie shows gets its texture before timing.
    for (int f = 0; f < kWarmUpFrames; ++f) {
        NextFrame(clock);
        FlightFrame();
    }
    const std::uint64_t calls = driver->DrawCallCount();
    const std::uint64_t allocations = g_allocations.load();
    const double cpuBefore = ProcessCpuMicroseconds();
    for (auto _ : state) {
        NextFrame(clock);
        DrawFlightFrame();
        driver->Flush();
        state.PauseTiming();
        Flip(1);
        state.ResumeTiming();
    }
    const double processCpu = ProcessCpuMicroseconds() - cpuBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters[null ? "batches" : "draw_calls"] =
        static_cast<double>(driver->DrawCallCount() - calls) / frames;
    state.counters["allocs"] = static_cast<double>(g_allocations.load() - allocations) / frames;
    state.counters["process_cpu_us"] = processCpu / frames;
    state.counters["crashed"] = CRASH != 0 ? 1 : 0;

    SetInputSource(nullptr);
    SetClockSource(nullptr);
    display.Current();
}

void BM_FrameNull(benchmark::State& state, Scene scene) {
    RunFrames(state, scene, true);
}
void BM_FrameOpenGL(benchmark::State& state, Scene scene) {
    RunFrames(state, scene, false);
}

void Zooms(benchmark::internal::Benchmark* b) {
    b->ArgName("zoom")
        ->Arg(12500)
        ->Arg(1875)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_FrameNull, dogfight, Scene::Dogfight)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameNull, torpedo_run, Scene::TorpedoRun)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameNull, balloons, Scene::Balloons)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameNull, carrier, Scene::Carrier)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameOpenGL, dogfight, Scene::Dogfight)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameOpenGL, torpedo_run, Scene::TorpedoRun)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameOpenGL, balloons, Scene::Balloons)->Apply(Zooms);
BENCHMARK_CAPTURE(BM_FrameOpenGL, carrier, Scene::Carrier)->Apply(Zooms);

}  // namespace
