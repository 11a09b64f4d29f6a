/*
 * Exercises the gun upgrade panel through its own button: the fixture builds a panel by hand, sets
 * the wallet and the gun's level, holds the button for a number of frames, then reads the saved
 * level, the balance, the texts and the count of disk writes. Changes made behind the panel's
 * back, to the wallet, the level or the perks, are followed by another Show before the screen is
 * checked. A second fixture needs no panel and checks only the rounding of the critical damage
 * gain.
 */
#include "hub/loadout/loadout_info_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/config_test_support.h"
#include "core/config/gun_config.h"
#include "core/config/perk_type.h"
#include "core/save/currency_wallet.h"
#include "core/save/gun_data.h"
#include "core/save/save_content.h"
#include "engine/data/json_utility.h"
#include "engine/ui/pointer_event_data.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/widgets/hold_charge_button.h"
#include "foundation/widgets/hover_button.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

// The panel with the parts the upgrade reads and writes; the example gun has five levels priced
// 0, 300, 600, 900 and 1500 TP.
class LoadoutInfoPanelTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("InfoPanel");
        // Kept inactive while the parts are added and wired, so that the panel first becomes
        // active with its references already set.
        object->SetActive(false);
        panel = object->AddComponent<LoadoutInfoPanel>();
        Smeltry::Trellin* upgradeObject = Object(object, "Upgrade");
        upgradeObject->AddComponent<Smeltry::Image>();
        panel->upgradeButton = upgradeObject->AddComponent<Utils::HoldChargeButton>();
        panel->upgradeFill = Part<Smeltry::Image>(upgradeObject, "Fill");
        panel->lockedUpgradeButton = Part<Utils::HoverButton>(object, "Locked");
        panel->lockedUpgradeReason = Part<Smeltry::Text>(object, "Reason");
        panel->upgradeCostText = Part<Smeltry::Text>(object, "Cost");
        panel->upgradeButtonTextsHolder = Object(object, "Texts");
        panel->upgradePreviewer = Part<UpgradePreviewer>(object, "Previewer");
        panel->upgradePreviewer->damageUpgrade = Part<Smeltry::Text>(object, "DamageGain");
        panel->upgradePreviewer->totalAmmoUpgrade = Part<Smeltry::Text>(object, "AmmoGain");
        panel->totalAmmoStatView = Part<GunStatView>(object, "TotalAmmo");
        panel->totalAmmoStatView->statValueText = Part<Smeltry::Text>(object, "TotalAmmoValue");
        panel->magInfoStatView = Part<GunStatView>(object, "Magazine");
        panel->magInfoStatView->statValueText = Part<Smeltry::Text>(object, "MagazineValue");
        for (int i = 0; i < 5; ++i) {
            auto* star = Part<UpgradeStarColorChanger>(object, "Star" + std::to_string(i));
            star->targetImage = star->GetTrellin()->AddComponent<Smeltry::Image>();
            panel->stars.emplace_back(star);
        }
        object->SetActive(true);
        RunSessionFrames(1);
        SetWallet(1000);
    }

    static void SetWallet(int amount) {
        // The wallet takes differences, not totals: going from 1000 to 100 adjusts it by -900.
        Save::CurrencyWallet& wallet = Inventory().CurrencyWallet();
        wallet.Adjust(amount - wallet.Amount());
    }
    static int Level() { return SaveData().GunData().GetGunLevel(kThornback); }
    static void SetLevel(int level) {
        // Levels count from 0, so the example gun's last level is 4. A failed assertion here
        // leaves only this helper, and the test that called it runs on.
        ASSERT_TRUE(SaveData().GunData().TrySetGunLevel(
            kThornback, level, Save::SaveContent::From(*Core::CoreScene::ContentLibrary())));
    }
    // Draws the gun's present state and drops the writes counted so far, so a later Take reports
    // only what happened after this call.
    void Show() {
        panel->UpdateGunStats(Gun(kThornback));
        writes->Take();
    }
    // Points at the upgrade button and holds it for `seconds` (frames of 1/8 s).
    void Hold(float seconds) {
        panel->upgradeButton->OnPointerEnter(pointer);
        panel->upgradeButton->OnPointerDown(pointer);
        // The extra frame carries the hold past the asked time: 1.25 s gives 10 + 1 = 11 frames,
        // 1.0 s gives 9. The pointer never leaves the button afterwards, so it stays hovered once
        // the hold is over.
        RunSessionFrames(static_cast<int>(seconds * 8.0f) + 1);
        panel->upgradeButton->OnPointerUp(pointer);
    }
    bool LockedShown() const { return panel->lockedUpgradeButton->GetTrellin()->ActiveSelf(); }

    Smeltry::PointerEventData pointer{nullptr};
    Smeltry::Ref<LoadoutInfoPanel> panel;
};

TEST_F(LoadoutInfoPanelTest, AFullHoldBuysTheNextLevelForItsPriceAndSavesOnce) {
    Show();
    EXPECT_FALSE(LockedShown());
    EXPECT_EQ(panel->upgradeCostText->text(), "300");
    // Level 1 costs 300, so 1000 becomes 700. The cost text then moves on to level 2's 600 without
    // another Show, which means the purchase itself redraws the panel.
    Hold(1.25f);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Inventory().CurrencyAmount(), 700);
    EXPECT_EQ(writes->Take(), 1);
    EXPECT_EQ(panel->upgradeCostText->text(), "600");
    EXPECT_EQ(panel->upgradePreviewer->damageUpgrade->text(), " + 3")
        << "the following level's gain on screen";
}

TEST_F(LoadoutInfoPanelTest, AShortHoldOrAnEmptyWalletBuysNothing) {
    Show();
    // Nine frames are too few to fill the button, although the wallet could pay the 300.
    Hold(1.0f);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Inventory().CurrencyAmount(), 1000);

    SetWallet(100);
    Show();
    EXPECT_TRUE(LockedShown());
    EXPECT_EQ(panel->lockedUpgradeReason->text(),
              Utils::LocalizationUtils::GetTranslation("Menus/Need More TP"));
    Hold(1.5f);
    // Called directly, past the button, to check that the method itself refuses a purchase the
    // wallet can't cover (100 against 300).
    panel->HandleUpgrade();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Inventory().CurrencyAmount(), 100);
    EXPECT_EQ(writes->Take(), 0);
}

TEST_F(LoadoutInfoPanelTest, TheLastLevelStaysClosedUntilExtraUpgradesAreUnlocked) {
    SetLevel(3);
    Show();
    EXPECT_TRUE(LockedShown());
    // The wallet still holds 1000, less than the 1500 the last level costs, yet the reason given
    // is the maximum level: a closed level takes precedence over a missing balance.
    EXPECT_EQ(panel->lockedUpgradeReason->text(),
              Utils::LocalizationUtils::GetTranslation("Menus/Max Level"));
    EXPECT_EQ(panel->upgradeCostText->text(), "Max level");
    EXPECT_TRUE(panel->upgradeButton->PreventFill());

    Inventory().UnlockExUpgrades();
    // Enough for the 1500 of level 4, leaving 500. Show has to run again before the panel offers
    // the level.
    SetWallet(2000);
    Show();
    EXPECT_FALSE(LockedShown());
    EXPECT_EQ(panel->upgradeCostText->text(), "1500");
    Hold(1.25f);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(Inventory().CurrencyAmount(), 500);
}

TEST_F(LoadoutInfoPanelTest, TheAmmoGainCountsTheLoadedMagazineAndTheTotalCountsTheExtraMagazines) {
    SetLevel(1);
    Show();
    // The number is read back from the screen, so the expectations below follow the configured
    // magazine size instead of repeating it.
    const std::string capacity = panel->magInfoStatView->statValueText->text();
    const int magazine = std::stoi(capacity);
    // With a magazine of 0 the three-fold and four-fold totals would be equal, and the comparisons
    // below would prove nothing.
    ASSERT_GT(magazine, 0);
    EXPECT_EQ(panel->totalAmmoStatView->statValueText->text(), std::to_string(magazine * 3));
    // Level 2 carries a fourth magazine: one more magazine's worth, whatever the perks.
    Loadout().PerkSlot1()->Unlock();
    // The perk raises the total on screen from three magazines to four, but the gain must stay at
    // one magazine. Counting the perk on only one side of the subtraction would show up as a gain
    // of two or none.
    Loadout().PerkSlot1()->Equip(Perk(Config::PerkType::ExtraMag));
    Show();
    EXPECT_EQ(panel->totalAmmoStatView->statValueText->text(), std::to_string(magazine * 4))
        << "three magazines and the perk's extra one";
    panel->ShowUpgradePreview();
    EXPECT_EQ(panel->upgradePreviewer->totalAmmoUpgrade->text(), " + " + std::to_string(magazine));
}

// The game's types registered, for configurations written in the test.
class LoadoutGunFiguresTest : public Config::Testing::ConfigFixture {};

TEST_F(LoadoutGunFiguresTest, TheCriticalGainRoundsHalvesToEven) {
    struct Case {
        float currentDamage, nextDamage;
        int gain;
    };
    // Critical damage at 100 %: the gain is the damage gain.
    for (const Case c :
         {Case{10.0f, 12.5f, 2}, Case{10.0f, 13.5f, 4}, Case{10.0f, 12.4f, 2}, Case{10.0f, 12.6f, 3}}) {
        // Fresh configurations for each case, so nothing carries over from the one before.
        Config::GunConfig current;
        Config::GunConfig next;
        // Gains of 2.5 and 3.5 are exact in a float, so they are true ties: 2.5 goes down to 2 and
        // 3.5 up to 4. Rounding halves away from zero would give 3 for the first. The gains near
        // 2.4 and 2.6 check that other values go to the nearest whole number.
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunStats": {"damage": )" +
                                                    std::to_string(c.currentDamage) +
                                                    R"(, "criticalDamagePercentage": 100}})",
                                                current);
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunStats": {"damage": )" + std::to_string(c.nextDamage) +
                                                    R"(, "criticalDamagePercentage": 100}})",
                                                next);
        EXPECT_EQ(LoadoutGunFigures::CriticalDamageGain(current, next), c.gain) << c.nextDamage;
    }
}

}  // namespace
}  // namespace Grimhollow::Hub
