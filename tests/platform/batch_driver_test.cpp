#include "platform/batch_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/draw2d.h"
#include "platform/null_drawing_driver.h"

namespace {

std::unique_ptr<TImage> Picture(int width, int height, int frames, int flags) {
    auto image = CreateImage(width, height, frames, flags);
    Pixmap pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.assign(static_cast<std::size_t>(pic.Pitch()) * height, 255);
    for (int f = 0; f < frames; ++f) image->SetPixels(f, pic);
    return image;
}

// The layer over the null driver, which counts the batches it would send.
class Batches : public ::testing::Test {
  protected:
    void SetUp() override {
        SetCurrentGLContext({serial_, 640, 480, nullptr});
        SetGraphicsDriver(NullDrawingDriver());
        SyncGraphics();
        SetBlend(ALPHABLEND);
    }
    void TearDown() override {
        GLContextDestroyed(serial_);
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }
    // Batches sent for what `draw` draws.
    std::uint64_t Sent(const std::function<void()>& draw) {
        NullDrawingDriver()->Flush();
        const std::uint64_t before = NullDrawingDriver()->DrawCallCount();
        draw();
        NullDrawingDriver()->Flush();
        return NullDrawingDriver()->DrawCallCount() - before;
    }
    std::uint64_t serial_ = NewGLContextSerial();
};

TEST_F(Batches, TheStripsPicturesWithEveryStateChangeGoOutAsOneBatch) {
    // The strip's three pictures, then a cloud and text, under changes of
    // every setting that travels with the vertices.
    auto surface = Picture(34, 12, 6, MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE);
    auto waves = Picture(32, 64, 1, MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE);
    auto under = Picture(32, 1440, 1, MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE);
    auto cloud = Picture(256, 256, 4, MASKEDIMAGE | FILTEREDIMAGE | DYNAMICIMAGE);
    auto plane = Picture(512, 128, 1, MASKEDIMAGE | FILTEREDIMAGE | MIPMAPPEDIMAGE);
    const auto column = [&](int i) {
        SetOrigin(0, 700 + static_cast<float>(i % 3));
        SetTransform(0, 0.1875f, 1);
        SetAlpha(0.875f);
        SetColor(80, 100, 200);
        DrawImage(waves, 6.0f * i, 10);
        SetTransform(static_cast<float>(i % 17) - 8, 0.1875f, 0.1875f);
        SetColor(255, 255, 255);
        DrawImage(surface, 6.0f * i, 10, 5);
        SetTransform(0, 0.1875f, 1);
        SetAlpha(0.995f);
        SetColor(20, 60 + i % 7, 20);
        DrawImage(under, 6.0f * i, 12);
        SetTransform(3.5f, 0.1875f, 0.1875f);
        SetAlpha(0.875f);
        SetColor(255, 255, 255);
        DrawImage(surface, 6.0f * i, 12, i % 5);
    };
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::uint64_t batches;
    };
    const Case cases[] = {
        {"a whole strip",
         [&] {
             for (int i = 0; i < 326; ++i) column(i);
         },
         1},
        {"clouds among the columns",
         [&] {
             for (int i = 0; i < 20; ++i) {
                 column(i);
                 SetScale(1.5f, 2);
                 DrawImage(cloud, 100, 100, i % 4);
             }
         },
         1},
        // A mipmapped picture keeps a texture of its own.
        {"the aircraft between two columns",
         [&] {
             column(0);
             DrawImage(plane, 300, 300);
             column(1);
         },
         3},
        // A shape draws without a texture.
        {"a line between two columns",
         [&] {
             column(0);
             DrawLine(0, 0, 10, 10);
             column(1);
         },
         3},
        {"a change of blend mode",
         [&] {
             column(0);
             SetBlend(LIGHTBLEND);
             column(1);
             SetBlend(ALPHABLEND);
         },
         2},
    };
    for (const Case& c : cases) EXPECT_EQ(Sent(c.draw), c.batches) << c.what;
}

TEST_F(Batches, ARegrabbedFrameTakesBackItsPlace) {
    // Four such frames fill a page; a grab that did not give back the old
    // place would soon move the frame to another page and split the batch.
    auto kept = Picture(1000, 1000, 1, FILTEREDIMAGE);
    auto grabbed = Picture(1000, 1000, 1, FILTEREDIMAGE);
    const auto both = [&] {
        DrawImage(kept, 0, 0);
        DrawImage(grabbed, 0, 0);
    };
    EXPECT_EQ(Sent(both), 1u);
    for (int i = 0; i < 5; ++i) {
        grabbed->SetPixels(0, grabbed->Pixels(0));
        // The first draw fills the place again, sending what the batch held of
        // its old pixels first; the frames share one batch again after it.
        Sent(both);
        EXPECT_EQ(Sent(both), 1u) << "grab " << i;
    }
}

}  // namespace
