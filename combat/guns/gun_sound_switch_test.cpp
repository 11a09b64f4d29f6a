/*
 * Runs three perk and attachment pairs through real dependency injection and reads back the switch
 * set on the gun object. Only the first pair meets both conditions; each of the others lacks one,
 * which shows that neither is enough alone.
 */
#include "combat/guns/gun_sound_switch.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun_test_support.h"
#include "core/config/perk_type.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

using GunSoundSwitchTest = Testing::GunFixture;

TEST_F(GunSoundSwitchTest, TheMuffledVariantOnlyWithRockSteadyOnAGunWithTheAttachment) {
    // Any group the sample bank declares.
    constexpr std::uint32_t kGroup = 1794036521u;
    constexpr std::uint32_t kPlain = 3350126712u;
    constexpr std::uint32_t kMuffled = 2601578110u;
    struct Case {
        Config::PerkType perk;
        bool attachment;
        std::uint32_t expected;
    };
    Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
    for (const Case c : {Case{Config::PerkType::RockSteady, true, kMuffled},
                         Case{Config::PerkType::RockSteady, false, kPlain},
                         Case{Config::PerkType::Apprentice, true, kPlain}}) {
        // The trace number packs both inputs: the perk's value times ten, plus 1 when the
        // attachment exists.
        SCOPED_TRACE(static_cast<int>(c.perk) * 10 + c.attachment);
        auto* sound = Smeltry::Trellin::Create("Gun")->AddComponent<GunSoundSwitch>();
        // The switches and the flag are filled in before InjectTo, because the component reads
        // them as soon as injection completes.
        sound->normalGunSwitch.wiseSwitchPair = {kGroup, kPlain};
        sound->modifiedMuzzleGunSwitch.wiseSwitchPair = {kGroup, kMuffled};
        sound->muzzleAttachmentExist = c.attachment;
        Gameplay::Testing::TestLoadout loadout(3, 0, c.perk);
        // The service borrows the loadout, which is declared first and so is destroyed after it.
        auto service = std::make_unique<LoadoutService>(LoadoutService::Borrow(loadout));
        auto container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
        container->InjectTo(sound);
        EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kGroup, sound->GetTrellin()), c.expected);
        container->Destroy();
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
