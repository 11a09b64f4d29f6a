/*
 * Checks the debug actions against a working save: what the unlocks leave in the inventory,
 * loadout and mission list, what skipping the onboarding changes, how the wallet is clamped, and
 * whether the switches are independent. The fixture gives each test a fresh data directory, loads
 * the bundled content library and starts a new game from it, so the save is in a known state
 * before the body runs. Tests hand that library to the actions that accept one and read the
 * results back through Save().
 */
#include "debug/grimhollow_debug_actions.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/config/content_library.h"
#include "core/register_types.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_game_data.h"
#include "engine/data/asset_database.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Debug {
namespace {

// A new game of the bundled content in a data directory of the test's own.
class GrimhollowDebugActionsTest : public Smeltry::Testing::EngineFixture {
  protected:
    // Points persistent data at the test's own directory, so a save written by an action lands
    // where the test can delete it and look for it.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = DataDirectory().string();
        return s;
    }
    // The directory is emptied and made before the engine's own setup. Types are registered before
    // the library asset is loaded, and the save is reset before NewGame fills it, so nothing from
    // an earlier test in the process carries over.
    void SetUp() override {
        std::filesystem::remove_all(DataDirectory());
        std::filesystem::create_directories(DataDirectory());
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Save::SaveGameData::ResetInstance();
        // The cast gives null for an asset of another type; the assertion then leaves SetUp before
        // the library is dereferenced.
        library = dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        ASSERT_NE(library, nullptr);
        Save().NewGame(*library);
    }
    // The save instance is dropped while the engine is still up, and the directory goes only after
    // the engine is down.
    void TearDown() override {
        Save::SaveGameData::ResetInstance();
        EngineFixture::TearDown();
        std::filesystem::remove_all(DataDirectory());
    }
    // The process id and the test name keep parallel runs and neighbouring tests out of each
    // other's files. The name comes from the running test, so this may be called only during one,
    // SetUp and TearDown included.
    std::filesystem::path DataDirectory() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               (std::string("grimhollow_debug_actions_") + std::to_string(::getpid()) + "_" + info->name());
    }
    static Save::SaveGameData& Save() { return *Save::SaveGameData::Instance(); }

    // Counts the items whose dynamic type is T or derives from it.
    template <class T>
    static int CountItems() {
        int count = 0;
        for (const auto& item : Save().Inventory().Items())
            count += std::dynamic_pointer_cast<T>(item) ? 1 : 0;
        return count;
    }

    Config::ContentLibrary* library = nullptr;
};

TEST_F(GrimhollowDebugActionsTest, UnlockAllTwiceAddsNoSecondItemAndMarksEveryLevelNewAgain) {
    GrimhollowDebugActions::UnlockAll(*library);
    const int guns = CountItems<Save::GunInventoryItem>();
    const int perks = CountItems<Save::PerkInventoryItem>();
    EXPECT_EQ(guns, static_cast<int>(library->GunLibrary().Guns().size()));
    for (const auto& gun : library->GunLibrary().Guns()) EXPECT_TRUE(Save().Inventory().HasGun(gun.GunId()));
    for (const auto& perk : Save().PerksData().PerkDataEntries()) EXPECT_TRUE(perk.IsUnlocked());
    for (const auto& slot : Save().Loadout().Slots()) EXPECT_TRUE(slot->IsUnlocked());
    EXPECT_TRUE(Save().Inventory().HasUnlockedExUpgrades());
    EXPECT_TRUE(Save().OptionsData().HasUnlockedZombieHands());
    ASSERT_FALSE(Save().MissionData().MissionDataEntries().empty());
    const std::string played = Save().MissionData().MissionDataEntries().front().Guid();
    // Playing one mission between the two unlocks gives the second something to mark as new again.
    Save().MissionData().TryGetMissionDataEntry(played)->MissionPlayed();

    GrimhollowDebugActions::UnlockAll(*library);
    EXPECT_EQ(CountItems<Save::GunInventoryItem>(), guns);
    EXPECT_EQ(CountItems<Save::PerkInventoryItem>(), perks);
    for (const auto& entry : Save().MissionData().MissionDataEntries()) {
        EXPECT_TRUE(entry.IsUnlocked()) << entry.Guid();
        EXPECT_TRUE(entry.IsNew()) << entry.Guid();
    }
}

TEST_F(GrimhollowDebugActionsTest, SkipOnboardingWithGunTwoOwnedChangesNeitherSlotNorInventoryButSaves) {
    GrimhollowDebugActions::UnlockAllGuns(*library);
    ASSERT_TRUE(Save().Inventory().HasGun(2));
    // The items are shared pointers, so the comparison below is by identity: an equal item put in
    // the place of another would fail it.
    const auto items = Save().Inventory().Items();
    const auto secondary = Save().Loadout().SecondaryWeaponSlot();
    const auto equipped = secondary->CurrentItem();
    const bool secondaryUnlocked = secondary->IsUnlocked();
    // With any earlier save deleted, the file can exist at the end only if SkipOnboarding wrote
    // it.
    std::filesystem::remove(DataDirectory() / "save.json");

    GrimhollowDebugActions::SkipOnboarding(*library);
    EXPECT_EQ(Save().Inventory().Items(), items);
    EXPECT_EQ(secondary->CurrentItem(), equipped);
    EXPECT_EQ(secondary->IsUnlocked(), secondaryUnlocked);
    EXPECT_EQ(Save().OnboardingData().OnboardingState(), Save::OnboardingState::State5_Done);
    EXPECT_TRUE(Save().ShootingRangeData().IsUnlocked());
    EXPECT_TRUE(std::filesystem::exists(DataDirectory() / "save.json"));
}

TEST_F(GrimhollowDebugActionsTest, AddCurrencyNeverTakesTheWalletBelowNothing) {
    struct Case {
        int amount;
        int expected;
    };
    const int start = Save().Inventory().CurrencyAmount();
    // The cases run on one wallet and build on each other: 250 added, then 100 taken, leaves start
    // + 150, and taking a million from that stops at 0.
    for (const Case& c : {Case{250, start + 250}, Case{-100, start + 150}, Case{-1'000'000, 0}}) {
        GrimhollowDebugActions::AddCurrency(c.amount);
        EXPECT_EQ(Save().Inventory().CurrencyAmount(), c.expected) << c.amount;
    }
}

TEST_F(GrimhollowDebugActionsTest, EveryToggleFlipsItsOwnSwitchOnly) {
    struct Case {
        const char* name;
        void (*toggle)();
        bool (*read)();
    };
    const Case cases[] = {
        {"slow motion", &GrimhollowDebugActions::ToggleDisableSlowMotion,
         &GrimhollowDebugActions::DisableAllSlowMotion},
        {"time scale text", &GrimhollowDebugActions::ToggleTimeScaleText,
         &GrimhollowDebugActions::ShowTimeScaleText},
        {"free movement", &GrimhollowDebugActions::ToggleFreeMovement,
         &GrimhollowDebugActions::AllowFreeMovement},
        {"immortality", &GrimhollowDebugActions::ToggleImmortality, &GrimhollowDebugActions::IsImmortal},
        {"auto move", &GrimhollowDebugActions::ToggleDisableAutoMove,
         &GrimhollowDebugActions::DisableAutoMove},
    };
    for (const Case& c : cases) {
        std::vector<bool> others;
        for (const Case& o : cases) others.push_back(o.read());
        const bool before = c.read();
        c.toggle();
        EXPECT_NE(c.read(), before) << c.name;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The row under test is recognised by its reader; the other rows must still match the
            // values read before the toggle.
            if (cases[i].read != c.read) {
                EXPECT_EQ(cases[i].read(), others[i]) << c.name << " moved " << cases[i].name;
            }
        }
        // The switches are static and outlive the test, so a second toggle puts each back.
        c.toggle();
    }
}

}  // namespace
}  // namespace Grimhollow::Debug
