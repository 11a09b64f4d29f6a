/*
 * Drives a real bar, number controller and cool-shot words through the events they listen to, then
 * reads the resulting sprites and texts. Hit stands in for the health model: it lowers the rig's
 * health and raises OnDamaged, in that order, because the bar reads what is left when the event
 * arrives. Pellet supplies bullets whose detonation id says which shell they belong to. Time moves
 * only through RunFrames at 0.125 s a frame, so the frame counts below are chosen against the
 * bar's and the numbers' durations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_test_support.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/allocation_counter.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "ingame_ui/hud/zombie_health_bar.h"
#include "ingame_ui/hud/zombie_health_damage_text.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"

namespace Grimhollow::Gameplay::UI::Gameplay {
namespace {

using Damage::ZombieDamageInfo;

// A parked zombie of 100 health with a bar of three numbers, as the zombie templates carry it.
class ZombieHealthBarTest : public Testing::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        rig = MakeInactive("Zombie")->AddComponent<Enemies::ZombieRig>();
        health = Smeltry::Trellin::Create("Health")->AddComponent<Enemies::ZombieHealth>();
        health->Initialize(rig);
    }
    void TearDown() override {
        // The bullets go before the base fixture takes down the rest.
        bullets.Release();
        HudFixture::TearDown();
    }

    // Objects start inactive so that their references are wired before they wake. Children are
    // switched on first and the bar's own object last, which wakes the whole tree at once;
    // injection follows. The controller member is overwritten on each call, so Number refers to
    // the newest bar.
    ZombieHealthBar* MakeBar(int poolSize = 3) {
        Smeltry::Trellin* object = MakeInactive("HealthBar", Smeltry::Trellin::Create("Zombie Root"));
        Smeltry::Trellin* frame = MakeInactive("Frame", object);
        auto* made = object->AddComponent<ZombieHealthBar>();
        made->health = health;
        made->barFrame = frame->AddComponent<Smeltry::SpriteRenderer>();
        made->barFrame->SetSize({0.62f, 0.05f});
        made->barFill =
            Smeltry::Trellin::Create("Fill", frame->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        made->barChase =
            Smeltry::Trellin::Create("Chase", frame->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        Smeltry::Trellin* numbers = MakeInactive("Numbers", object);
        controller = numbers->AddComponent<ZombieHealthDamageTextController>();
        for (int i = 0; i < poolSize; ++i) {
            Smeltry::Trellin* slot = MakeInactive("Number", numbers);
            auto* text = slot->AddComponent<ZombieHealthDamageText>();
            text->targetText = MakeText("Text", slot);
            controller->damageTextPool.emplace_back(text);
            slot->SetActive(true);
        }
        numbers->SetActive(true);
        Smeltry::Trellin* wordObject = MakeInactive("Word", object);
        made->cssText = wordObject->AddComponent<CssText>();
        made->cssText->targetText = MakeText("Text", wordObject);
        wordObject->SetActive(true);
        made->damageTextController = controller;
        frame->SetActive(true);
        object->SetActive(true);
        Inject(made);
        return made;
    }

    // One pellet of shell `detonation`, fired and parked.
    Weapons::Bullet* Pellet(std::uint32_t detonation) { return bullets.Fire(Config::GunStats(), detonation); }
    // One hit as the health model raises it: the core health first, then the damage event.
    void Hit(float dealt, const Weapons::Bullet* source, bool critical = false, bool dodged = false) {
        ZombieDamageInfo info(nullptr, Smeltry::RaycastHit{}, source, source != nullptr, glm::vec3(0.0f));
        info.IsDodged = dodged;
        // A dodged hit keeps a default DamageInfo and costs no health, but the event is still
        // raised.
        if (!dodged) {
            info.DamageInfo = Damage::DamageInfo(dealt, dealt, critical);
            rig->Data().SetCurrentHealth(rig->Data().CurrentHealth() - dealt);
        }
        health->OnDamaged.Invoke(info);
    }
    ZombieHealthDamageText* Number(int index) const {
        return controller->damageTextPool[static_cast<std::size_t>(index)].Get();
    }
    static const std::string& Shown(const ZombieHealthDamageText* number) {
        return number->targetText->text();
    }

    Enemies::ZombieRig* rig = nullptr;
    Enemies::ZombieHealth* health = nullptr;
    Weapons::Testing::TestBullets bullets;
    ZombieHealthDamageTextController* controller = nullptr;
};

TEST_F(ZombieHealthBarTest, ThePelletsOfOneShellMakeOneNumberAndTheNextShellANewOneBelowTheFirst) {
    ZombieHealthBar* bar = MakeBar();
    EXPECT_FALSE(bar->IsFrameVisible());
    const Weapons::Bullet* first = Pellet(7);
    // The sum is 15.5; the text floors it to 15 while the controller keeps the fraction for the
    // next pellet. The first shot lands in slot 1 because the index advances before use.
    for (float dealt : {4.0f, 5.5f, 6.0f}) Hit(dealt, first);
    EXPECT_TRUE(bar->IsFrameVisible());
    EXPECT_EQ(Shown(Number(1)), "15");
    EXPECT_FLOAT_EQ(controller->CurrentDamage(), 15.5f);

    RunFrames(1);
    const Weapons::Bullet* second = Pellet(8);
    Hit(3.0f, second);
    // The second pellet alone is critical, yet the whole number, 3 + 2 = 5, takes the critical
    // colour and size.
    Hit(2.0f, second, true);
    EXPECT_EQ(Shown(Number(2)), "5");
    EXPECT_EQ(Number(2)->targetText->color(), controller->criticalDamageColor);
    EXPECT_EQ(Number(2)->targetText->fontSize(), controller->criticalFontSize);
    RunFrames(3);  // the lift takes 0.25 s
    EXPECT_FLOAT_EQ(Number(1)->GetTransform()->LocalPosition().y, controller->bumpOffsetY);
    EXPECT_FLOAT_EQ(Number(2)->GetTransform()->LocalPosition().y, 0.0f);

    // The fill shows what is left of the 100 health.
    EXPECT_FLOAT_EQ(bar->barFill->size().x, bar->fillRange.Lerp((100.0f - 20.5f) / 100.0f));
}

TEST_F(ZombieHealthBarTest, NumbersAreWholeAndClampedAndAnEmptyPoolShowsNone) {
    ZombieHealthBar* bar = MakeBar();
    // Hits without a bullet belong to no shell, so each gets its own number: slot 1 here and slot
    // 2 for the next.
    Hit(1234.7f, nullptr);
    EXPECT_EQ(Shown(Number(1)), "999");
    Hit(0.6f, nullptr);
    EXPECT_EQ(Shown(Number(2)), "0");
    // The first bar has to go before the next is made, since both would listen to the same health.
    Smeltry::Object::DestroyImmediate(bar->GetTrellin());

    ZombieHealthBar* bare = MakeBar(0);
    // With no texts to show, the bar itself must still appear.
    Hit(10.0f, Pellet(3));
    EXPECT_TRUE(bare->IsFrameVisible());
}

TEST_F(ZombieHealthBarTest, AWarmBarTakesShellsWithoutAllocatingAndItsNumbersGoAfterTheirDelay) {
    ZombieHealthBar* bar = MakeBar();
    std::vector<const Weapons::Bullet*> shells;
    // All shells are fired up front so that making bullets stays outside the counted span. Eight
    // shells of eight pellets at 0.5 deal 32 of the 100 health, so the zombie lives throughout.
    for (std::uint32_t id = 1; id <= 8; ++id) shells.push_back(Pellet(id));
    auto shoot = [&](const Weapons::Bullet* shell) {
        for (int pellet = 0; pellet < 8; ++pellet) Hit(0.5f, shell, pellet == 0);
    };
    // Four warm-up shells use slots 1, 2, 0 and 1, so each of the three texts has been shown once
    // before counting begins.
    for (int i = 0; i < 4; ++i) {
        shoot(shells[static_cast<std::size_t>(i)]);
        RunFrames(1);
    }
    {
        Smeltry::Testing::AllocationCounter allocations;
        // No frames run inside the counted span; it covers the handling of the hits alone.
        for (int i = 4; i < 8; ++i) shoot(shells[static_cast<std::size_t>(i)]);
        EXPECT_EQ(allocations.Allocations(), 0u);
    }
    EXPECT_TRUE(bar->IsFrameVisible());
    RunFrames(7);  // 0.875 s: past the pop, the 0.4 s hold and the fade
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Number(i)->GetTrellin()->ActiveSelf()) << i;
}

TEST_F(ZombieHealthBarTest, ADodgeShowsOnlyMiss) {
    ZombieHealthBar* bar = MakeBar();
    Hit(10.0f, Pellet(2), false, true);
    EXPECT_FALSE(bar->IsFrameVisible());
    EXPECT_EQ(bar->cssText->targetText->text(), "Miss");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Number(i)->GetTrellin()->ActiveSelf());
}

TEST_F(ZombieHealthBarTest, HitsKeepTheBarUpUntilTheTimeoutAfterTheLast) {
    ZombieHealthBar* bar = MakeBar();
    for (std::uint32_t shot = 1; shot <= 3; ++shot) {
        Hit(1.0f, Pellet(shot));
        // Eight frames are 1 s. The last check comes 3 s after the first hit, beyond the 2.25 s
        // timeout, so it passes only if each hit restarts the timer.
        RunFrames(8);
        EXPECT_TRUE(bar->IsFrameVisible()) << shot;
    }
    RunFrames(14);  // 2.75 s after the last hit: 2.25 s, then 0.45 s of hiding
    EXPECT_FALSE(bar->IsFrameVisible());
}

TEST_F(ZombieHealthBarTest, AKillWithTheBarHiddenPopsItAtEmptyThenHidesItWhereTheZombieFell) {
    ZombieHealthBar* bar = MakeBar();
    // Moving the parent gives the bar a world position that must survive the detaching.
    bar->GetTransform()->Parent()->SetPosition({2.0f, 0.0f, 5.0f});
    // No hit came before, so the death has to bring up the bar by itself.
    health->ForceKill();
    EXPECT_EQ(bar->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(bar->GetTransform()->Position(), glm::vec3(2.0f, 0.0f, 5.0f));
    EXPECT_TRUE(bar->IsFrameVisible());
    EXPECT_FLOAT_EQ(bar->barFill->size().x, bar->fillRange.From());
    // One second is less than the 2.25 s timeout, so a kill must hide the bar sooner than a hit
    // does.
    RunFrames(8);
    EXPECT_FALSE(bar->IsFrameVisible());
}

TEST_F(ZombieHealthBarTest, CoolShotWordsAppearOnlyOverTheirOwnZombie) {
    ZombieHealthBar* bar = MakeBar();
    CoolShots::CoolShotInfo info;
    info.CssAbility = Config::CoolShotAbility::Execution;
    // The info names no zombie yet, so the word must stay hidden.
    CoolShots()->OnCssTriggered.Invoke(info);
    EXPECT_FALSE(bar->cssText->GetTrellin()->ActiveSelf());
    info.ZombieRig = rig;
    CoolShots()->OnCssTriggered.Invoke(info);
    EXPECT_EQ(bar->cssText->targetText->text(), "Execution");
    // The seconds are shown with a sign and one decimal on a second line.
    CoolShots()->OnDunderkinPenalty.Invoke(rig, 2.0f);
    EXPECT_EQ(bar->cssText->targetText->text(), "Penalty\n+2.0 Sec");
}

TEST_F(ZombieHealthBarTest, HardModeShowsNoBarNumberOrWord) {
    // The perk is worn before the bar is made and injected, so the bar meets it from the start.
    WearPerks({Config::PerkType::HardMode});
    ZombieHealthBar* bar = MakeBar();
    Hit(10.0f, Pellet(1));
    CoolShots::CoolShotInfo info;
    info.CssAbility = Config::CoolShotAbility::HeadHunt;
    info.ZombieRig = rig;
    CoolShots()->OnCssTriggered.Invoke(info);
    EXPECT_FALSE(bar->IsFrameVisible());
    // Slot 1 is the one a first shot would use, so checking it is enough.
    EXPECT_FALSE(Number(1)->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(bar->cssText->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::Gameplay
