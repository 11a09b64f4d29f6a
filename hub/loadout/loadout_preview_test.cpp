/*
 * Tests skin switching through the real button, preview and saved entry together, by invoking the
 * button's click event. The fixture builds both objects, and each test sets the unlocked skins,
 * calls Show and then clicks, checking the saved index, the name text or the posted sounds.
 * Unlocks have to come before Show, as the button counts them only when it is given its gun.
 */
#include "hub/loadout/loadout_preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/config/wise_ids.h"
#include "core/save/gun_data.h"
#include "engine/audio/audio_engine.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

using Sounds = std::vector<std::uint32_t>;

// The selector's preview with its skin button, the preview made first so that it would start
// first; the example gun has four skins.
class GunSkinToggleButtonTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        Smeltry::Trellin* previewObject = Smeltry::Trellin::Create("Preview");
        // Both objects stay inactive until their parts are attached: the button's Awake reads its
        // button reference, and waking before that is set would leave clicks unheard.
        previewObject->SetActive(false);
        preview = previewObject->AddComponent<LoadoutPreview>();
        preview->nameText = Part<Smeltry::Text>(previewObject, "Name");
        preview->typeText = Part<Smeltry::Text>(previewObject, "Type");
        Smeltry::Trellin* buttonObject = Smeltry::Trellin::Create("SkinButton");
        buttonObject->SetActive(false);
        toggle = buttonObject->AddComponent<GunSkinToggleButton>();
        toggle->button = buttonObject->AddComponent<Smeltry::Button>();
        toggle->buttonImage = buttonObject->AddComponent<Smeltry::Image>();
        toggle->disabledColor = {0.25f, 0.25f, 0.25f, 1.0f};
        toggle->skinChangeEvent = WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM;
        toggle->buttonDisabledEvent = WiseIds::EVENTS::PLAY_SFX_UI_REJECT;
        preview->gunSkinToggleButton = toggle.Get();
        previewObject->SetActive(true);
        buttonObject->SetActive(true);
        session->DependencyContainer().InjectToSceneObjects(true);
        // One frame lets the preview's Start run, where it adds its click listener.
        RunSessionFrames(1);
        // Holds the set that the inventory hands out, so that a test can change the unlocks the
        // button will read.
        SaveData().Inventory().TryGetGunSkinSet(kThornback, skins);
        ASSERT_NE(skins, nullptr);
        entry = SaveData().GunData().TryGetGunDataEntry(kThornback);
        ASSERT_NE(entry, nullptr);
    }

    void Show() {
        preview->UpdateWeaponPreview(Core::CoreScene::ContentLibrary()->GunLibrary().GetGunInfo(kThornback),
                                     UI::Loadout::SlotType::SecondaryGunSlot);
        // Drops sounds recorded so far, so the tests count only those of their clicks.
        Smeltry::AudioEngine::ClearRecord();
    }
    int Click() {
        toggle->button->onClick.Invoke();
        RunSessionFrames(1);
        return entry->CurrentGunSkinIndex();
    }
    static std::string Named(const char* skin) {
        return Utils::LocalizationUtils::GetTranslation(std::string("Menus/") + skin);
    }

    Smeltry::Ref<LoadoutPreview> preview;
    Smeltry::Ref<GunSkinToggleButton> toggle;
    std::shared_ptr<Save::GunSkinSetInventoryItem> skins;
    Save::GunDataEntry* entry = nullptr;
};

TEST_F(GunSkinToggleButtonTest, CyclesThroughTheUnlockedSkinsOnlyAndTheNameFollows) {
    // Skin 0 is already unlocked, so this makes two and enables the button.
    skins->UnlockGunSkin(2);
    Show();
    EXPECT_TRUE(toggle->HasSkins());
    EXPECT_EQ(toggle->buttonImage->color(), Smeltry::Color::white());
    // From 0 the search passes the locked 1 and stops at 2; the next click passes 3 and wraps to
    // 0.
    EXPECT_EQ(Click(), 2);
    EXPECT_EQ(preview->nameText->text(), Named("Thornback Ember")) << "the preview reads the new skin";
    EXPECT_EQ(Click(), 0);
    EXPECT_EQ(preview->nameText->text(), Named("Thornback"));
    EXPECT_EQ(PostedOn(toggle->GetTrellin()),
              (Sounds{WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM, WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM}));
}

TEST_F(GunSkinToggleButtonTest, WithOneSkinTheButtonIsGreyedAndOnlyRefuses) {
    Show();
    EXPECT_FALSE(toggle->HasSkins());
    EXPECT_EQ(toggle->buttonImage->color(), toggle->disabledColor);
    EXPECT_EQ(Click(), 0);
    // Comparing the whole list also proves that no confirm sound was posted.
    EXPECT_EQ(PostedOn(toggle->GetTrellin()), Sounds{WiseIds::EVENTS::PLAY_SFX_UI_REJECT});
}

// The set holds two ids, enough to enable the button, but both lie past the gun's four skins. From
// 1 the search tries 2, 3, 0 and 1, finds none unlocked and returns the 1 it began with.
TEST_F(GunSkinToggleButtonTest, ASkinSetOfOnlyUnknownSkinsKeepsTheCurrentSkinInsteadOfSearchingForEver) {
    // A save written by a build with more skins for this gun than the content now has.
    *skins = Save::GunSkinSetInventoryItem(kThornback, {5, 6});
    entry->SetGunSkinIndex(1);
    Show();
    // Makes sure the click reaches the search; a refused click would leave the index at 1 as well.
    ASSERT_TRUE(toggle->HasSkins());
    EXPECT_EQ(Click(), 1);
}

}  // namespace
}  // namespace Grimhollow::Hub
