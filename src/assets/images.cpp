/*
 * Defines every picture global of the catalogue and fills them in three steps. CreateWorkImages
 * makes blank images whose pixels the flight set-up paints and grabs later. LoadAircraftImages
 * reads the embedded aircraft parts, wheels, sight and instrument strips through LoadAll, which
 * walks a table and sets a handle right after each load that lists one. LoadMenuImages loads the
 * menu pictures, and loads the title as a pixel map rather than an image.
 */
#include "assets/images.h"

std::unique_ptr<TImage> NavPlane;
std::unique_ptr<TImage> Hooks;
std::unique_ptr<TImage> Skid;
std::unique_ptr<TImage> UnderG;
std::unique_ptr<TImage> Waves;
std::unique_ptr<TImage> Needle;
std::unique_ptr<TImage> Surface;
std::unique_ptr<TImage> BarrierT;
std::unique_ptr<TImage> Smoke;

std::unique_ptr<TImage> WING;
std::unique_ptr<TImage> WING2;
std::unique_ptr<TImage> WING2B;
std::unique_ptr<TImage> WING_S;
std::unique_ptr<TImage> WING2_S;
std::unique_ptr<TImage> TAIL;
std::unique_ptr<TImage> TAIL_S;
std::unique_ptr<TImage> BODY;
std::unique_ptr<TImage> BODY_S;
std::unique_ptr<TImage> REAR;
std::unique_ptr<TImage> REAR_S;
std::unique_ptr<TImage> RUDR_S;
std::unique_ptr<TImage> CANO;
std::unique_ptr<TImage> CANO_S;
std::unique_ptr<TImage> ENGN;
std::unique_ptr<TImage> ENGN_S;

std::unique_ptr<TImage> FroWheel;
std::unique_ptr<TImage> BakWheel;
std::unique_ptr<TImage> GunSight;
std::unique_ptr<TImage> Instru;
std::unique_ptr<TImage> InstruW;

std::unique_ptr<TImage> Options;
std::unique_ptr<TImage> Missions;
std::unique_ptr<TImage> Control;
std::optional<Pixmap> Title;

namespace {

constexpr int kMasked = MASKEDIMAGE | FILTEREDIMAGE;                 // 3
constexpr int kDynamic = MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE;  // 11

// Parts that join a neighbour or turn about a point other than their centre
// get that point as handle right after their load.
struct Handle {
    // Passed unchanged to SetImageHandle after the load.
    float x, y;
};

// One table row for LoadAll. With no handle, an image keeps the handle its load gave it. That
// handle is centred when AutoMidHandle is on, as start-up sets it.
struct Picture {
    // Points at the global itself, so LoadAll assigns the loaded image straight into the
    // catalogue.
    std::unique_ptr<TImage>* image;
    const char* url;
    int flags;
    std::optional<Handle> handle;
};

// Loads in list order. Each listed handle replaces the load's handle before the next picture is
// read.
void LoadAll(std::initializer_list<Picture> pictures) {
    for (const Picture& p : pictures) {
        *p.image = LoadImage(p.url, p.flags);
        if (p.handle) SetImageHandle(*p.image, p.handle->x, p.handle->y);
    }
}

}  // namespace

// Surface has six frames; all the others have one. PaintWorkImages replaces UnderG with a
// screen-tall image when the screen is taller than its 1440 rows.
void CreateWorkImages() {
    // NavPlane is not among the eight work images that PaintWorkImages paints and grabs.
    NavPlane = CreateImage(512, 128, 1, 15);
    Hooks = CreateImage(8, 8, 1, kMasked);
    Skid = CreateImage(225, 16, 1, kDynamic);
    UnderG = CreateImage(32, 1440, 1, kDynamic);
    Waves = CreateImage(32, 64, 1, kDynamic);
    Needle = CreateImage(128, 20, 1, kMasked);
    Surface = CreateImage(34, 12, 6, kDynamic);
    BarrierT = CreateImage(32, 256, 1, kDynamic);
    Smoke = CreateImage(128, 128, 1, kDynamic);
}

void LoadAircraftImages() {
    // The parts that are drawn joined to a neighbour or turned about a hinge carry explicit
    // handles. The other parts stay centred.
    LoadAll({
        {&WING, "Incbin::Grafix/WING.png", kDynamic, {}},
        {&WING2, "Incbin::Grafix/WING2.png", kDynamic, {}},
        {&WING2B, "Incbin::Grafix/WING2B.png", kDynamic, {}},
        {&WING_S, "Incbin::Grafix/WING_S.png", kDynamic, Handle{205, 64}},   // underside, mid-chord
        {&WING2_S, "Incbin::Grafix/WING2_S.png", kDynamic, Handle{210, 46}},  // below the underside
        {&TAIL, "Incbin::Grafix/TAIL.png", kDynamic, Handle{27, 57}},         // hinge, mid-span
        {&TAIL_S, "Incbin::Grafix/TAIL_S.png", kDynamic, Handle{128, 33.5f}},  // the hinge
        {&BODY, "Incbin::Grafix/BODY.png", kDynamic, {}},
        {&BODY_S, "Incbin::Grafix/BODY_S.png", kDynamic, {}},
        {&REAR, "Incbin::Grafix/REAR.png", kDynamic, Handle{82, 20}},      // joint with the body
        {&REAR_S, "Incbin::Grafix/REAR_S.png", kDynamic, Handle{114, 44}},  // joint with the body
        {&RUDR_S, "Incbin::Grafix/RUDR_S.png", kDynamic, Handle{38, 44}},
        {&CANO, "Incbin::Grafix/CANO.png", kDynamic, {}},
        {&CANO_S, "Incbin::Grafix/CANO_S.png", kDynamic, {}},
        {&ENGN, "Incbin::Grafix/ENGN.png", kDynamic, Handle{23, 22}},       // front face
        {&ENGN_S, "Incbin::Grafix/ENGN_S.png", kDynamic, Handle{224, 44}},  // front face
    });
    // None of these has a handle, so each stays centred. The two instrument strips load with
    // kMasked rather than kDynamic.
    LoadAll({
        {&FroWheel, "Incbin::Grafix/MainHalf.png", kDynamic, {}},
        {&BakWheel, "Incbin::Grafix/RearHalf.png", kDynamic, {}},
        {&GunSight, "Incbin::Grafix/GunSight.png", kDynamic, {}},
        {&Instru, "Incbin::Grafix/Instruments.png", kMasked, {}},
        {&InstruW, "Incbin::Grafix/InstruWide.png", kMasked, {}},
    });
}

void LoadMenuImages() {
    Options = LoadImage("Incbin::Grafix/Options.png", kMasked);
    // 6 frames of 220 x 400, starting at frame 0, one frame per mission briefing.
    Missions = LoadAnimImage("Incbin::Grafix/Missions.jpg", 220, 400, 0, 6, kMasked);
    Control = LoadImage("Incbin::Grafix/Controls.png", kMasked);
    // Title stays empty until this line runs.
    Title = LoadPixmap("Incbin::Grafix/Title.png");
}
