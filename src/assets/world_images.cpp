#include "assets/world_images.h"

std::unique_ptr<TImage> Nelson;
std::unique_ptr<TImage> PalmTree;
std::unique_ptr<TImage> AirPlane;
std::unique_ptr<TImage> Volcano;
std::unique_ptr<TImage> Balloon;
std::unique_ptr<TImage> Carrier;
std::unique_ptr<TImage> BattleShip;

std::unique_ptr<TImage> XYdspLH;
std::unique_ptr<TImage> XYdspLF;
std::unique_ptr<TImage> XYdspSH;
std::unique_ptr<TImage> XYdspSF;
std::unique_ptr<TImage> XYdspAH;
std::unique_ptr<TImage> XYdspAF;

std::unique_ptr<TImage> Bullet;
std::unique_ptr<TImage> Bullets;
std::unique_ptr<TImage> BOMB;
std::unique_ptr<TImage> WindAW;
std::unique_ptr<TImage> Cloudy;
std::unique_ptr<TImage> PropAnim;

namespace {

constexpr int kDynamic = MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE;      // 11
constexpr int kMipmapped = kDynamic | MIPMAPPEDIMAGE;                     // 15

void LoadScenery() {
    // Strips and sprites placed by a point other than their centre: the
    // skyline and volcano frames stand on a baseline, the carrier on its
    // waterline, the battleship on its stem's waterline. The strips' frames
    // are drawn side by side as they were cut, so they join without a seam.
    Nelson = LoadAnimImage("Incbin::Grafix/NelsonNZ.png", 50, 120, 0, 40, kDynamic);
    JoinImageFrames(Nelson);
    SetImageHandle(Nelson, 25, 120);
    PalmTree = LoadImage("Incbin::Grafix/PalmTree1.png", kDynamic);
    SetImageHandle(PalmTree, 26, 70);
    // The palm's ground is black; everything from here to the propeller
    // stands on white.
    SetMaskColor(255, 255, 255);
    AirPlane = LoadImage("Incbin::Grafix/PlaneHalf.png", kMipmapped);
    Volcano = LoadAnimImage("Incbin::Grafix/Volcano.png", 261, 252, 0, 4, kDynamic);
    JoinImageFrames(Volcano);
    SetImageHandle(Volcano, 0, 252);
    Balloon = LoadImage("Incbin::Grafix/Balloon.png", kDynamic);
    SetImageHandle(Balloon, 128, 128);
    Carrier = LoadAnimImage("Incbin::Grafix/Carrier.png", 101, 180, 0, 8, kDynamic);
    JoinImageFrames(Carrier);
    SetImageHandle(Carrier, 0, 156);
    BattleShip = LoadImage("Incbin::Grafix/BattleShip2.png", kDynamic);
    SetImageHandle(BattleShip, 141, 450);
}

void LoadCharts() {
    // Centred handles: each chart's reference point is its centre.
    XYdspLH = LoadImage("Incbin::Grafix/XYDispLH.png", kDynamic);
    XYdspLF = LoadImage("Incbin::Grafix/XYDispLF.png", kDynamic);
    XYdspSH = LoadImage("Incbin::Grafix/XYDispSH.png", kDynamic);
    XYdspSF = LoadImage("Incbin::Grafix/XYDispSF.png", kDynamic);
    XYdspAH = LoadImage("Incbin::Grafix/XYDispAH.png", kDynamic);
    XYdspAF = LoadImage("Incbin::Grafix/XYDispAF.png", kDynamic);
}

void LoadSprites() {
    Bullet = LoadImage("Incbin::Grafix/Bullet.png", kDynamic);
    SetImageHandle(Bullet, 218, 16);
    // The strip's handle lies below its left end, off the picture.
    Bullets = LoadImage("Incbin::Grafix/Bullets.png", kDynamic);
    SetImageHandle(Bullets, 0, 14);
    BOMB = LoadImage("Incbin::Grafix/BOMB.png", kMipmapped);
    SetImageHandle(BOMB, 108, 32);
    WindAW = LoadImage("Incbin::Grafix/WindArrow.png", kDynamic);
    // The cloud's quarters are drawn side by side; the propeller's frames one
    // at a time, so they stay apart.
    Cloudy = LoadAnimImage("Incbin::Grafix/Cloud.png", 256, 256, 0, 4, kDynamic);
    JoinImageFrames(Cloudy);
    // The propeller turns about the aircraft's centre, 235 pixels behind the frame.
    PropAnim = LoadAnimImage("Incbin::Grafix/PropAnim8.png", 80, 320, 0, 8, kMipmapped);
    SetImageHandle(PropAnim, -235, 160);
    SetMaskColor(0, 0, 0);
}

}  // namespace

void LoadWorldImages() {
    LoadScenery();
    LoadCharts();
    LoadSprites();
}
