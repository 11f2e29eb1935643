#pragma once

// The game's pictures as a test suite found them, put back when it ends. A
// suite that loads the aircraft parts, the work images or the world's
// pictures for itself holds one from before its loading: the pictures it
// found are kept aside meanwhile (a load would otherwise free them), and the
// suites after it see the program's pictures as they were, loaded or not.

#include <array>
#include <memory>
#include <optional>

#include "assets/images.h"
#include "assets/world_images.h"
#include "platform/image.h"

class SavedPictures {
  public:
    SavedPictures() : title_(std::move(Title)) {
        Title.reset();
        for (std::size_t i = 0; i < kImages.size(); ++i) kept_[i] = std::move(*kImages[i]);
    }
    ~SavedPictures() {
        Title = std::move(title_);
        for (std::size_t i = 0; i < kImages.size(); ++i) *kImages[i] = std::move(kept_[i]);
    }
    SavedPictures(const SavedPictures&) = delete;
    SavedPictures& operator=(const SavedPictures&) = delete;

  private:
    static constexpr std::array kImages = {
        // Work images and the player's sprite.
        &NavPlane, &Hooks, &Skid, &UnderG, &Waves, &Needle, &Surface, &BarrierT, &Smoke,
        // Aircraft parts, wheels, sight and instruments.
        &WING, &WING2, &WING2B, &WING_S, &WING2_S, &TAIL, &TAIL_S, &BODY, &BODY_S, &REAR, &REAR_S,
        &RUDR_S, &CANO, &CANO_S, &ENGN, &ENGN_S, &FroWheel, &BakWheel, &GunSight, &Instru, &InstruW,
        // Menus.
        &Options, &Missions, &Control,
        // The world's pictures.
        &Nelson, &PalmTree, &AirPlane, &Volcano, &Balloon, &Carrier, &BattleShip, &XYdspLH,
        &XYdspLF, &XYdspSH, &XYdspSF, &XYdspAH, &XYdspAF, &Bullet, &Bullets, &BOMB, &WindAW,
        &Cloudy, &PropAnim};
    std::array<std::unique_ptr<TImage>, kImages.size()> kept_;
    std::optional<Pixmap> title_;
};
