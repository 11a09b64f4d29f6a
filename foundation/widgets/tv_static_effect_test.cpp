/*
 * Runs the static effect on a real scene object frame by frame and watches the renderer's sprite.
 * It checks that changes keep the interval, stop with game time, and never happen without frames
 * to pick from.
 */
#include "foundation/widgets/tv_static_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Utils {
namespace {

class TvStaticEffectTest : public Smeltry::Testing::EngineFixture {
  protected:
    TvStaticEffect* MakeScreen(int frameCount) {
        auto* screen = Smeltry::Trellin::Create("Screen");
        // Inactive while it is put together, so the effect has its renderer and frames before it
        // becomes active.
        screen->SetActive(false);
        renderer = screen->AddComponent<Smeltry::SpriteRenderer>();
        auto* effect = screen->AddComponent<TvStaticEffect>();
        for (int i = 0; i < frameCount; ++i) {
            frames.push_back(std::make_unique<Smeltry::Sprite>());
            effect->staticImages.emplace_back(frames.back().get());
        }
        effect->image = renderer;
        screen->SetActive(true);
        return effect;
    }
    // The test owns these sprites and the effect only refers to them; they are released before the
    // base fixture tears down.
    void TearDown() override {
        frames.clear();
        EngineFixture::TearDown();
    }

    std::vector<std::unique_ptr<Smeltry::Sprite>> frames;
    Smeltry::SpriteRenderer* renderer = nullptr;
};

TEST_F(TvStaticEffectTest, ChangesThePictureAtMostOncePerIntervalOfGameTime) {
    MakeScreen(4)->interval = 0.25f;  // 18 frames at 72 a second
    RunFrames(1);
    ASSERT_NE(renderer->sprite(), nullptr) << "the first frame shows a picture";
    std::vector<int> changedAt;
    for (int frame = 1; frame < 144; ++frame) {
        const Smeltry::Sprite* before = renderer->sprite();
        RunFrames(1);
        if (renderer->sprite() != before) changedAt.push_back(frame);
    }
    ASSERT_FALSE(changedAt.empty());
    // Gaps may be longer than 18, since a pick can repeat the current sprite and then no change is
    // seen.
    for (std::size_t i = 1; i < changedAt.size(); ++i) EXPECT_GE(changedAt[i] - changedAt[i - 1], 18);

    SetTimeScale(0.0f);
    const Smeltry::Sprite* paused = renderer->sprite();
    // At normal speed these 72 frames would be one second, enough for several changes.
    RunFrames(72);
    EXPECT_EQ(renderer->sprite(), paused) << "paused game time holds the picture";
}

TEST_F(TvStaticEffectTest, WithoutPicturesItLeavesTheImageAlone) {
    MakeScreen(0);
    // At the default interval of 0.1 s, about 8 frames, the deadline passes more than once here.
    RunFrames(20);
    EXPECT_EQ(renderer->sprite(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Grimhollow::Utils
