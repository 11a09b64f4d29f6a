#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_occlusion_emitter.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;

class ZombieRigContentTest : public Testing::ZombieFixture {
  protected:
    std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) const {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            if (entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        }
        return ids;
    }
    static std::uint32_t EventId(const char* name) { return *Smeltry::AudioEngine::EventId(name); }
};

TEST_F(ZombieRigContentTest, QuarrysWalkersParkThenWaitFollowAndAttackOnTheirOwnLayers) {
    const Smeltry::Scene scene = Smeltry::SceneManager::LoadScene(
        "Game/Scenes/Missions/Quarry_Phase1_Zombies", Smeltry::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    std::vector<ZombieRig*> rigs;
    for (const char* name : {"Walker_01", "Walker_02", "Walker_03"}) {
        Smeltry::Trellin* object = Smeltry::Trellin::Find(name);
        ASSERT_NE(object, nullptr) << name;
        rigs.push_back(object->GetComponent<ZombieRig>());
    }
    ASSERT_TRUE(RunUntil(
        [&rigs] {
            for (ZombieRig* rig : rigs) {
                if (rig->GetTrellin()->ActiveSelf()) return false;
            }
            return true;
        },
        60))
        << "parked once the sound engine is up";
    Inject();
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());

    ZombieRig* rig = rigs[0];
    ZombieAudio* voice = rig->Audio();
    ASSERT_NE(voice, nullptr);
    const auto* emitter = voice->GetTrellin()->GetComponent<Smeltry::AudioOcclusionEmitter>();
    ASSERT_NE(emitter, nullptr) << "the voice adds its occlusion emitter";
    EXPECT_EQ(emitter->layerMask().value, 1u);
    EXPECT_EQ(emitter->maxDistance(), 40.0f);
    ASSERT_NE(rig->AnimationMap(), nullptr) << "the model chose a map";

    player->SetPosition({0.0f, 0.0f, 0.0f});
    rig->SetActive();
    EXPECT_TRUE(rig->GetTrellin()->ActiveSelf());
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Wait");
    EXPECT_EQ(PostedOn(voice->GetTrellin()),
              (std::vector<std::uint32_t>{EventId("PLAY_ZOMBIE_WALKER_EMOTE_LOOP")}));
    RunFrames(1);
    const Animation::AnimationLayer& base = rig->AnimationSystem()->LayerLookup(Layers::BASE_LAYER);
    EXPECT_TRUE(base.IsActive());
    EXPECT_EQ(base.CurrentAnimationGroup()->Name(), "Walker_Movement");
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Wait") << "no target before activation";

    rig->Activate();
    EXPECT_FLOAT_EQ(rig->TimeScale()->CssFadeInTimer(), 2.0f);
    RunFrames(1);
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Follow");
    auto* navigator = rig->Logic()->GetComponent<NavMeshNavigator>();
    EXPECT_TRUE(navigator->IsNavigating());
    EXPECT_EQ(navigator->Destination(), player.Get());

    player->SetPosition(rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    RunFrames(2);
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Attack");
    EXPECT_TRUE(rig->Logic()->GetComponent<ZombieAttackBehaviour>()->IsAttacking());
    EXPECT_FALSE(navigator->IsNavigating());
    const Animation::AnimationLayer& action = rig->AnimationSystem()->LayerLookup(Layers::ACTION_LAYER);
    EXPECT_EQ(action.CurrentAnimationGroup()->Name(), "Walker_Attack_Group");
    RunFrames(3);
    EXPECT_TRUE(action.IsActive());
    EXPECT_FALSE(base.IsActive()) << "the full-body attack covers the walk";
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<std::uint32_t> posted = PostedOn(voice->GetTrellin());
            return std::find(posted.begin(), posted.end(), EventId("PLAY_ZOMBIE_WALKER_ATTACK")) !=
                   posted.end();
        },
        40))
        << "the attack's voice event reached the zombie's voice";

    int killed = 0;
    auto heard = rig->Logic()->Health()->OnKilled.Add([&killed](Damage::ZombieDamageInfo&) { ++killed; });
    rig->Logic()->Health()->ForceKill();
    EXPECT_TRUE(rig->Data().IsDead());
    EXPECT_EQ(killed, 1);
    rig->Cleanup();
    rig->GetTrellin()->SetActive(false);
    EXPECT_EQ(PostedOn(voice->GetTrellin()).back(), EventId("STOP_ZOMBIE_EMOTE_LOOP"));
}

TEST_F(ZombieRigContentTest, WarmFramesOfWalkersInPlayAllocateNothing) {
    Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1_Zombies",
                                     Smeltry::LoadSceneMode::Additive);
    std::vector<ZombieRig*> rigs;
    for (const char* name : {"Walker_01", "Walker_02", "Walker_03"}) {
        rigs.push_back(Smeltry::Trellin::Find(name)->GetComponent<ZombieRig>());
    }
    RunFrames(30);
    Inject();
    player->SetPosition({0.0f, 0.0f, -20.0f});
    for (ZombieRig* rig : rigs) {
        rig->SetActive();
        rig->Activate();
    }
    // Past the voices' first emote loop: the sound engine's stand-in allocates while a sound plays.
    RunFrames(800);
    for (ZombieRig* rig : rigs) ASSERT_EQ(rig->StateController()->State()->StateName(), "Follow");
    Smeltry::Testing::AllocationCounter allocations;
    RunFrames(144);
    EXPECT_EQ(allocations.Allocations(), 0u);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
