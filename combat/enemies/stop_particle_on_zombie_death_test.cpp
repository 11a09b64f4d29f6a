/*
 * Hangs a flame with the stopping component on a zombie's model and wounds the zombie step by
 * step, checking that the flame outlasts the first blast and ends with the death.
 */
#include "combat/enemies/stop_particle_on_zombie_death.h"

#include <gtest/gtest.h>

#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/render/particle_system.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

class StopParticleOnZombieDeathTest : public Testing::ZombieFixture {};

TEST_F(StopParticleOnZombieDeathTest, TheEffectBurnsWhileTheZombieLivesAndStopsAtItsDeath) {
    Testing::Zombie z = Testing::MakeFullZombie("Walker");
    Smeltry::Trellin* root = z.rig->GetTrellin();
    // Switched off until the flame is assigned and the zombie is complete; BringIntoPlay comes
    // last.
    root->SetActive(false);
    Testing::AddPool(*z.health, Damage::BodyPartType::Torso);
    Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
    model->AddComponent<ZombieVisual>();
    Smeltry::Trellin* torch = Smeltry::Trellin::Create("Torch", model->GetTransform());
    auto* flame = torch->AddComponent<Smeltry::ParticleSystem>();
    auto* stop = torch->AddComponent<StopParticleOnZombieDeath>();
    stop->targetParticleSystem = flame;
    BringIntoPlay(z);
    ASSERT_TRUE(flame->isPlaying());

    Damage::ExplosionImpactInfo blast;
    // Equal limits leave no spread in the damage, so each blast is worth 40 and the steps are
    // repeatable.
    blast.MaxDamage = blast.MinDamage = 40.0f;
    z.health->ReceiveExplosion(blast);
    EXPECT_TRUE(flame->isPlaying()) << "wounded, not dead";
    z.health->ReceiveExplosion(blast);
    z.health->ReceiveExplosion(blast);
    ASSERT_TRUE(z.rig->Data().IsDead());
    // The check is on emission, which Stop ends, and not on isPlaying as above.
    EXPECT_FALSE(flame->isEmitting());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
