#pragma once

// Clips and a player for the animation tests (included by *_test.cpp only).

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/data/asset_database.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

#include <gtest/gtest.h>

namespace Smeltry::AnimationTest {

// Clips the test owns; a player on an object of its own that only Evaluate advances.
class AnimationFixture : public Testing::EngineFixture {
  protected:
    AnimationClip* Clip(const std::string& name, float length, bool loop = false,
                        const glm::vec3& rootVelocity = glm::vec3(0.0f), float rootAngularVelocity = 0.0f) {
        auto clip = std::make_unique<AnimationClip>();
        clip->SetName(name);
        clip->SetLength(length);
        clip->SetLooping(loop);
        clip->SetRootVelocity(rootVelocity);
        clip->SetRootAngularVelocity(rootAngularVelocity);
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }
    AnimationPlayer* Player(const std::string& name = "character") {
        auto* player = Trellin::Create(name)->AddComponent<AnimationPlayer>();
        player->SetManualAdvance(true);
        return player;
    }
    // Advances in steps of `step` seconds.
    static void Advance(AnimationPlayer* player, int steps, float step) {
        for (int i = 0; i < steps; ++i) player->Evaluate(step);
    }

    // The clips are engine objects: they go before the fixture checks that the run left none.
    void TearDown() override {
        clips_.clear();
        Testing::EngineFixture::TearDown();
    }

  private:
    std::vector<std::unique_ptr<AnimationClip>> clips_;
};

// A record's fields and what the refusal of them must name.
struct RefusedRecord {
    const char* fields;
    const char* names;
};

// Loads each case with `load` (which writes and loads a record file), expecting a refusal whose
// text names the case's words; what loaded is unloaded between cases.
template <std::size_t N, class Load>
void ExpectRefused(const RefusedRecord (&cases)[N], Load&& load) {
    for (const RefusedRecord& c : cases) {
        try {
            load(c.fields);
            ADD_FAILURE() << c.fields << " loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        AssetDatabase::UnloadAll();
    }
}

}  // namespace Smeltry::AnimationTest
