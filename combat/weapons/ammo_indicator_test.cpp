/*
 * Checks the ammo counter on a test gun by firing, ejecting and reloading, then reading the text,
 * its colour and the prompt. Counter builds the gun and a counter wired to it, and has to be
 * called first in each test, as the other helpers use the pointers it sets. Because the counter
 * polls at intervals, the tests run several frames before looking at it.
 */
#include "combat/weapons/ammo_indicator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/guns/gun_test_support.h"
#include "core/config/perk_type.h"
#include "engine/object/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class AmmoIndicatorTest : public Testing::GunFixture {
  protected:
    // A counter on a gun of seven rounds a magazine with `magazines` magazines in all.
    AmmoIndicator* Counter(int magazines, bool checkReloading = false) {
        gun = MakeGun(GunConfig(3, MagazineTemplate(7), magazines));
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Counter", gun->GetTransform());
        // Kept inactive while the fields are set, so that Awake finds the gun to subscribe to and
        // OnEnable queues a fully wired counter.
        object->SetActive(false);
        indicator = object->AddComponent<AmmoIndicator>();
        indicator->targetGun = gun;
        indicator->checkReloadingState = checkReloading;
        text = Smeltry::Trellin::Create("Text", object->GetTransform())->AddComponent<Smeltry::Text>();
        indicator->ammoText = text;
        indicator->spriteRenderer = Smeltry::Trellin::Create("Prompt", object->GetTransform())
                                        ->AddComponent<Smeltry::SpriteRenderer>();
        object->SetActive(true);
        RunFrames(6);
        return indicator;
    }
    void FireAll() {
        while (gun->RemainingAmmo() > 0) Press(gun);
        // Gives the counter time to notice the empty gun.
        RunFrames(6);
    }
    bool Warned() const { return text->color() == indicator->warningColor; }

    Testing::TestGun* gun = nullptr;
    AmmoIndicator* indicator = nullptr;
    Smeltry::Text* text = nullptr;
};

TEST_F(AmmoIndicatorTest, ShowsTheGunsRoundsWithTheReserveInGreyEveryFewFrames) {
    Counter(3);
    // Read from the reloader, so the expected text does not depend on how the loaded magazine is
    // counted.
    const int reserve = gun->Reloader()->TotalAmmoLeft();
    EXPECT_EQ(text->text(),
              std::to_string(gun->RemainingAmmo()) + "<#606060>(" + std::to_string(reserve) + ")");
    Press(gun);
    // rfind from position 0 yields 0 only if the text starts with the number. The "<" closes the
    // number, so 6 would not match 60.
    EXPECT_NE(text->text().rfind(std::to_string(gun->RemainingAmmo()) + "<", 0), 0u)
        << "not within the frame";
    RunFrames(5);
    EXPECT_EQ(text->text().rfind(std::to_string(gun->RemainingAmmo()) + "<", 0), 0u);
    EXPECT_FALSE(Warned());

    gun->Reloader()->EnableInfiniteAmmoPerk();
    // The perk alone does not redraw the text; a shot changes the count and makes the counter
    // write again.
    Press(gun);
    RunFrames(5);
    EXPECT_EQ(text->text(), std::to_string(gun->RemainingAmmo())) << "an endless reserve shows no reserve";
}

TEST_F(AmmoIndicatorTest, AnEmptyGunWithReservePromptsAfterTheHintDelayUnlessItIsOpenedFirst) {
    Counter(3);
    FireAll();
    EXPECT_TRUE(Warned());
    EXPECT_FALSE(indicator->IsPromptShown());
    const float emptiedAt = Smeltry::Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return indicator->IsPromptShown(); }, 400));
    // FireAll runs six frames after the last shot, so the delay may already be under way when
    // emptiedAt is read. The 0.2 s allowance covers that head start: at least 1.3 s must pass.
    EXPECT_GE(Smeltry::Time::unscaledTime() - emptiedAt, 1.5f - 0.2f);

    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(6);
    EXPECT_FALSE(indicator->IsPromptShown()) << "the open gun hides it at the next update";

    // Emptied and opened before the hint comes: no prompt at all.
    ASSERT_TRUE(RunUntil([&] { return gun->Reloader()->CanBeReloaded(); }, 120));
    ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
    RunUntil([&] { return !gun->IsReloading(); }, 120);
    FireAll();
    ASSERT_TRUE(gun->RequestEjectMagazine());
    // A long wait, so that a hint left running would have time to end and show itself.
    RunFrames(200);
    EXPECT_FALSE(indicator->IsPromptShown());
}

TEST_F(AmmoIndicatorTest, TheLastMagazineEmptiedReadsOutOfAmmoAndStaysSo) {
    Counter(1);
    FireAll();
    EXPECT_EQ(text->text(), AmmoIndicator::kOutOfAmmoText);
    EXPECT_TRUE(Warned());
    // Many further updates see zero rounds here; none may put the count back over the message.
    RunFrames(200);
    EXPECT_EQ(text->text(), AmmoIndicator::kOutOfAmmoText);
    EXPECT_FALSE(indicator->IsPromptShown()) << "nothing to reload with";
}

TEST_F(AmmoIndicatorTest, AReloadReadsReloadingWhenTheCounterIsAskedTo) {
    // The second argument turns on checkReloadingState, which is off by default.
    Counter(3, true);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(6);
    EXPECT_EQ(text->text(), AmmoIndicator::kReloadingText);
    EXPECT_TRUE(Warned());
}

TEST_F(AmmoIndicatorTest, HardModeHasNoCounter) {
    Counter(3);
    Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
    auto container = std::make_unique<Sockwell::DependencyContainer>();
    Gameplay::Testing::TestLoadout hard(3, 0, Config::PerkType::HardMode);
    // The service borrows the loadout, which is declared earlier and therefore destroyed later.
    auto loadout = std::make_unique<LoadoutService>(LoadoutService::Borrow(hard));
    container->Add(loadout.get());
    // Injected once the counter is already running, so it is the injection handler that must
    // switch it off.
    container->InjectTo(indicator);
    EXPECT_FALSE(indicator->GetTrellin()->ActiveSelf());
    // Torn down while the service is still alive, since the container was given only a raw pointer
    // to it.
    container->Destroy();
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
