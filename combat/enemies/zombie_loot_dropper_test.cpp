/*
 * Kills walkers that carry a dropper and counts the currency pickups that appear at their heads.
 * SetUp puts a real loot service into the container, MakeZombie assembles a walker around the
 * dropper, and DroppedAtTheHead does the counting. The cases of one test share the service and its
 * pickups, so each case clears its traces before the next begins.
 */
#include "combat/enemies/zombie_loot_dropper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/perk_type.h"
#include "core/startup/core_scene.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

// The game's own content library (the core scene's) and the real loot service with its pool of
// currency pickups; a walker stands at (3, 0, 5) with its head 1.7 m up, the dropper on its logic.
class ZombieLootDropperTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        Smeltry::SceneManager::LoadScene("Game/Scenes/System/Core", Smeltry::LoadSceneMode::Additive);
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
        Smeltry::TypeRegistry::Instance().Register<LootService>();
        loot = std::make_unique<LootService>();
        container->Add(loot.get());
        container->InjectTo(loot.get());
    }

    // The container was given a bare pointer to the loot service, so it is destroyed while that
    // service still exists.
    void TearDown() override {
        if (container) container->Destroy();
        container.reset();
        loot.reset();
        Core::CoreScene::Reset();
        ZombieFixture::TearDown();
    }

    Testing::Zombie MakeZombie(float chance) {
        Testing::Zombie z = Testing::MakeFullZombie("Walker");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The walker is built switched off because the dropper reads the visual and its head once,
        // in Awake. Waking before the head is set would leave it dropping at its own position.
        root->SetActive(false);
        root->GetTransform()->SetPosition({3.0f, 0.0f, 5.0f});
        Testing::AddPool(*z.health, Damage::BodyPartType::Torso);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        Smeltry::Trellin* head = Smeltry::Trellin::Create("Head", model->GetTransform());
        head->GetTransform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
        visual->zombieHeadTransform = head->GetTransform();
        dropper = z.logic->GetTrellin()->AddComponent<ZombieLootDropper>();
        dropper->currencyDropChance = chance;
        BringIntoPlay(z);
        return z;
    }

    // Pickups the service handed out to the spot above the head where a drop starts.
    static int DroppedAtTheHead() {
        int count = 0;
        for (const Loot::CurrencyLootNode* node : Smeltry::FindObjectsOfType<Loot::CurrencyLootNode>(true)) {
            const glm::vec3 at = node->GetTransform()->Position();
            // Comparing floats exactly works because 3 and 5 have exact values. Pickups elsewhere,
            // such as those moved to the origin after a case, fail on x and z.
            count += at.x == 3.0f && at.z == 5.0f && at.y > 1.7f ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<LootService> loot;
    ZombieLootDropper* dropper = nullptr;
};

TEST_F(ZombieLootDropperTest, AKilledZombieDropsCurrencyAtItsHeadOnceByItsChance) {
    struct Case {
        const char* what;
        float chance;
        std::vector<Config::PerkType> perks;
        int dropped;
    };
    // The chances come out as 0 or 1, so no case hangs on a random roll: 0.5 doubled by the perk
    // is 1.0.
    const Case cases[] = {
        {"a sure drop", 1.0f, {}, 1},
        {"no chance", 0.0f, {}, 0},
        {"an even chance doubled by the loot perk", 0.5f, {Config::PerkType::LootScavenger}, 1},
    };
    for (const Case& c : cases) {
        loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(c.perks));
        Testing::Zombie z = MakeZombie(c.chance);
        EXPECT_EQ(DroppedAtTheHead(), 0) << c.what << ": nothing while it lives";
        z.health->ForceKill();
        Damage::ExplosionImpactInfo blast;
        blast.MaxDamage = blast.MinDamage = 50.0f;
        z.health->ReceiveExplosion(blast);  // the corpse drops nothing more
        EXPECT_EQ(DroppedAtTheHead(), c.dropped) << c.what;
        // The pickups go back to the origin, or the next case would count this one's drop before
        // its own kill.
        for (Loot::CurrencyLootNode* node : Smeltry::FindObjectsOfType<Loot::CurrencyLootNode>(true))
            node->GetTransform()->SetPosition({});
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

TEST_F(ZombieLootDropperTest, ADropperGoneBeforeTheKillDropsNothing) {
    Testing::Zombie z = MakeZombie(1.0f);
    // The kill subscription is a member of the dropper and goes with it. With a chance of 1.0, a
    // handler that still listened would surely drop something.
    Smeltry::Object::Destroy(dropper);
    RunFrames(1);
    z.health->ForceKill();
    EXPECT_EQ(DroppedAtTheHead(), 0);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
