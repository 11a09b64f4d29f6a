/*
 * Hands pellets straight to HandleBulletHit, without physics, and counts the impact events posted.
 */
#include "combat/weapons/bullet_impact_sfx.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_test_support.h"
#include "combat/weapons/bullet_test_support.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

using BulletImpactSfxTest = Testing::GunFixture;

TEST_F(BulletImpactSfxTest, ATargetSoundsOncePerShotWhateverNumberOfPelletsStrikeIt) {
    Testing::TestBullets bullets;
    auto* target = Smeltry::Trellin::Create("Barrel")->AddComponent<BulletImpactSfx>();
    const Config::GunStats stats;
    // The eight pellets share this one id, which is what makes them a single shot to the target.
    const std::uint32_t shell = BulletHelper::NextDetonateID();
    // Drops what was recorded up to here, so only the hits below are examined.
    Smeltry::AudioEngine::ClearRecord();
    for (int pellet = 0; pellet < 8; ++pellet)
        target->HandleBulletHit(bullets.Fire(stats, shell), Smeltry::RaycastHit{});
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 1);
    // No shell id is passed this time, and the second post shows that the round counted as a new
    // detonation.
    target->HandleBulletHit(bullets.Fire(stats), Smeltry::RaycastHit{});
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 2) << "the next shot sounds again";
    const auto posted = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted);
    ASSERT_FALSE(posted.empty());
    EXPECT_NE(posted.back().objectId, target->GetTrellin()->GetInstanceID()) << "on the bullet's own object";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
