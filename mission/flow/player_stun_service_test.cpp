/*
 * Runs one stun per perk and checks its sound, slow motion and view effects together. A stub
 * loadout supplies the perk, and the slow motion setting is given a step by hand so that it can
 * trigger. Each case builds its own headset and session and destroys the headset at the end, so no
 * blink or fade carries over.
 */
#include "mission/flow/player_stun_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/cool_shot_config.h"
#include "core/config/wise_ids.h"
#include "mission/session/loadout_service.h"
#include "mission/session/session_test_support.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay {
namespace {

namespace Events = WiseIds::EVENTS;

// A loadout wearing one perk.
class OnePerkLoadout final : public Save::ILoadout {
  public:
    explicit OnePerkLoadout(Config::PerkType perk) : perk(perk) {}
    bool HasPrimaryWeapon() const override { return false; }
    bool HasSecondaryWeapon() const override { return false; }
    int PrimaryWeaponGunId() const override { return 0; }
    int SecondaryWeaponGunId() const override { return 0; }
    Config::PerkType Perk1() const override { return perk; }
    Config::PerkType Perk2() const override { return Config::PerkType::None; }
    std::vector<Config::PerkType> ArcadePerks() const override { return {}; }
    // This has to agree with Perk1, since a perk can be asked for either way. With a perk of None,
    // asking for None answers true.
    bool HasPerkEquipped(Config::PerkType type) const override { return type == perk; }

  private:
    Config::PerkType perk;
};

// The stun's slow motion needs a step: the session's record has none without the content library.
void GiveStunAStep(Config::CoolShotConfig& config) {
    // Same route as a typed access, but by field name: the address is untyped, and the casts must
    // match the fields' declared types.
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
    auto* css = static_cast<Config::BasicCssConfig*>(type->FindField("playerStunConfig")->address(&config));
    const Smeltry::TypeInfo* basic = Smeltry::TypeRegistry::Instance().Find<Config::BasicCssConfig>();
    *static_cast<std::vector<Config::TimeScaleConfig>*>(basic->FindField("timeScaleChain")->address(css)) = {
        Config::TimeScaleConfig(0.2f, 0.0f, 0.5f, 0.0f, 0.3f, 0.5f)};
}

class PlayerStunServiceTest : public Testing::SessionFixture {};

TEST_F(PlayerStunServiceTest, AStunFlashesAndSlowsTimeUnlessTheProjectileProtectionDeflectsIt) {
    struct Case {
        const char* name;
        Config::PerkType perk;
        std::uint32_t sound;
        int coolShots;
        bool blinks;
    };
    // The second case shows that wearing just any perk is not enough to deflect.
    const Case cases[] = {
        {"no perk", Config::PerkType::None, Events::PLAY_IMPACT_PLAYER, 1, true},
        {"another perk", Config::PerkType::DunderkinTime, Events::PLAY_IMPACT_PLAYER, 1, true},
        {"projectile protection", Config::PerkType::ProjectileProtection, Events::PLAY_IMPACT_PLAYER_DEFLECT,
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's session goes before the new headset is made and the rig is moved.
        session.reset();
        Smeltry::AudioEngine::ClearRecord();
        auto* headset = MakeHeadset();
        // A place away from the origin, so a position left at zero would fail the check below.
        player->SetPosition({1.0f, 0.0f, 2.0f});
        MakeSession(GameMode::Mission);
        // The loadout service belongs to the session, so the perk can only be set once the session
        // exists.
        Service<LoadoutService>()->SetLoadout(std::make_shared<OnePerkLoadout>(c.perk));
        auto* coolShots = Service<CoolShots::CoolShotService>();
        GiveStunAStep(*coolShots->Config());
        std::vector<glm::vec3> slowedAt;
        auto listener = coolShots->OnCssTriggered.Add(
            [&](const CoolShots::CoolShotInfo& info) { slowedAt.push_back(info.Position); });
        // Cleared a second time, so sounds from building the session do not count as the stun's.
        Smeltry::AudioEngine::ClearRecord();

        Service<PlayerStunService>()->Stun();

        // With null the list is not narrowed to one object, so this also rules out a second sound
        // elsewhere.
        EXPECT_EQ(PostedOn(nullptr), std::vector<std::uint32_t>{c.sound});
        EXPECT_EQ(PostedOn(player->GetTrellin()), std::vector<std::uint32_t>{c.sound});
        EXPECT_EQ(static_cast<int>(slowedAt.size()), c.coolShots);
        // The deflected case has no entry to index.
        if (c.coolShots > 0) {
            EXPECT_EQ(slowedAt[0], glm::vec3(1.0f, 0.0f, 2.0f));
        }
        Core::Cameras::CameraBlackout* blackout = headset->CameraBlackout();
        EXPECT_EQ(blackout->IsBlinking(), c.blinks);
        // The blinks show at once, but the red needs a frame to raise the opacity above zero.
        RunFrames(1);
        EXPECT_EQ(blackout->OtherOpacity() > 0.0f, c.blinks);
        // Destroyed last, since `blackout` is reached through it.
        Smeltry::Object::DestroyImmediate(headset->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
