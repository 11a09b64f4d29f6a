/*
 * Checks the icon library's lookups, the prompt text built on top of them, tips loading, the layer
 * masks, the identifier tables and the slot kinds. The fixture registers the reflected types,
 * writes small prompt and tips assets, fills the public lists of one library and then calls Init,
 * so its tests start from the same finished lookups. Output arguments often carry a value from an
 * earlier call or a deliberate stale one, so a failed lookup has to reset them to pass. The layer
 * mask, identifier and slot tests use no fixture.
 */
#include "core/config/icon_library.h"

#include <gtest/gtest.h>

#include "core/config/button_prompts.h"
#include "core/config/identifiers.h"
#include "core/config/layer_masks.h"
#include "core/config/slot_type.h"
#include "core/config/tips_config.h"
#include "core/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Config {
namespace {

using Platform::ControllerType;
using Platform::HandType;
// Controller models are made from their numbers, which must agree with the "controllerTypes" lists
// written in SetUp. Touch is 1, Vive is 2 and shares its file with model 3, and no file claims 4,
// so kIndex stands for a model without a collection.
constexpr auto kUnknown = static_cast<ControllerType>(0);
constexpr auto kTouch = static_cast<ControllerType>(1);
constexpr auto kVive = static_cast<ControllerType>(2);
constexpr auto kIndex = static_cast<ControllerType>(4);
constexpr auto kLeft = static_cast<HandType>(0);
constexpr auto kRight = static_cast<HandType>(1);
// Only kVeskara gets an entry in the library; kDravik is the character whose lookups must miss.
constexpr auto kVeskara = static_cast<Npc>(2);
constexpr auto kDravik = static_cast<Npc>(4);

class IconLibraryTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // The order matters: types are registered before any asset is loaded by its type name, the
    // files are written before Prompts reads them, and the lists are filled before Init turns them
    // into maps.
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        // The prompt errors print controller and hand names, which the platform layer registers.
        auto& registry = Smeltry::TypeRegistry::Instance();
        // A value that prints as its own number has no registered name yet. The registry is one
        // shared instance and SetUp runs before each test, so this check keeps the names from
        // being registered again.
        if (registry.EnumName(kIndex) == "4") {
            registry.RegisterEnum<ControllerType>(
                {{kUnknown, "Unknown"}, {kTouch, "OculusTouch"}, {kVive, "HtcVive"}, {kIndex, "ValveIndex"}});
        }
        // The same check for hands: kLeft is 0, so it prints as "0" until the names are in.
        if (registry.EnumName(kLeft) == "0")
            registry.RegisterEnum<HandType>({{kLeft, "Left"}, {kRight, "Right"}});

        // Confirm has a sprite for both hands, while Cancel has only a left one. That gap lets a
        // test ask for the right hand's Cancel and get the missing-sprite text.
        Write("Game/Configs/Prompts/Touch.asset.json", R"({"type": "ButtonPromptCollection", "fields": {
          "controllerTypes": [1],
          "buttonPrompts": [
            {"type": "Confirm", "leftHandSprite": {"name": "touch_x"}, "rightHandSprite": {"name": "touch_a"}},
            {"type": "Cancel", "leftHandSprite": {"name": "touch_y"}}
          ]}})");
        // One collection serves models 2 and 3 and holds only a right-hand Confirm, so it supplies
        // a shared collection, a missing prompt type and a missing left sprite.
        Write("Game/Configs/Prompts/Vive.asset.json", R"({"type": "ButtonPromptCollection", "fields": {
          "controllerTypes": [2, 3], "buttonPrompts": [{"type": "Confirm", "rightHandSprite": {"name": "vive_pad"}}]}})");
        Write("Game/Configs/Tips.asset.json",
              R"({"type": "TipsConfig", "fields": {"tips": ["Tip_Reload", "Tip_Aim"]}})");
        // Gun 2 appears here but not in the arcade list below, so a lookup that read the wrong map
        // would be noticed.
        library.gunIconSprites = {{5, {"gun_5"}}, {2, {"gun_2"}}};
        library.arcadeGunIconSprites = {{5, {"arcade_gun_5"}}};
        // Both perk lists use key 3 with different sprite names, which tells the icon map from the
        // image map.
        library.perkIconSprites = {{static_cast<PerkType>(3), {"perk_icon_3"}}};
        library.perkImagesSprites = {{static_cast<PerkType>(3), {"perk_image_3"}}};
        // The green of 0.25 differs from white, so a found color can't be confused with the
        // fallback.
        library.npcIconInfos = {{kVeskara, {"veskara"}, Smeltry::Color{0.5f, 0.25f, 1, 1}}};
        library.buttonPrompts = {Prompts("Touch"), Prompts("Vive")};
        library.Init();
    }
    // Builds the path from the bare name, so "Touch" becomes
    // Game/Configs/Prompts/Touch.asset.json. The cast gives null when the asset is of another
    // type, and a file that fails to load throws from here.
    static Smeltry::Ref<ButtonPromptCollection> Prompts(const char* name) {
        return Smeltry::Ref<ButtonPromptCollection>(dynamic_cast<ButtonPromptCollection*>(
            Smeltry::AssetDatabase::LoadAtPath(std::string("Game/Configs/Prompts/") + name + ".asset.json")));
    }
    // GoogleTest makes a new fixture object for each test, so changes to this library don't carry
    // over.
    IconLibrary library;
};

TEST_F(IconLibraryTest, SpriteLookupsFindTheirEntryOrNone) {
    // Starts out set, so the name checks below can't pass on an empty reference.
    SpriteReference sprite{"stale"};
    EXPECT_TRUE(library.TryGetGunIcon(2, sprite));
    EXPECT_EQ(sprite.Name(), "gun_2");
    EXPECT_TRUE(library.TryGetArcadeGunIcon(5, sprite));
    EXPECT_EQ(sprite.Name(), "arcade_gun_5");
    // Gun 2 has a normal icon but no arcade one. The sprite still holds "arcade_gun_5" from the
    // hit above, so the next check proves that a miss clears it.
    EXPECT_FALSE(library.TryGetArcadeGunIcon(2, sprite));
    EXPECT_FALSE(sprite.IsSet());
    EXPECT_TRUE(library.TryGetPerkImage(static_cast<PerkType>(3), sprite));
    EXPECT_EQ(sprite.Name(), "perk_image_3");
    EXPECT_FALSE(library.TryGetPerkIcon(static_cast<PerkType>(4), sprite));
    EXPECT_TRUE(library.TryGetNpcIcon(kVeskara, sprite));
    EXPECT_EQ(sprite.Name(), "veskara");
    EXPECT_FALSE(library.TryGetNpcIcon(kDravik, sprite));
    EXPECT_FALSE(sprite.IsSet());
}

TEST_F(IconLibraryTest, NpcColorIsWhiteForACharacterWithoutEntry) {
    // Neither of the expected colors, so both results must have been written by the calls.
    Smeltry::Color color{0, 0, 0, 0};
    EXPECT_TRUE(library.TryGetNpcColor(kVeskara, color));
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_FALSE(library.TryGetNpcColor(kDravik, color));
    EXPECT_EQ(color, Smeltry::Color::white());
}

TEST_F(IconLibraryTest, DuplicateKeysFailInit) {
    // Separate libraries are used so that a failed Init leaves the fixture's own library alone.
    IconLibrary guns;
    // The sprites differ but the key is the same; Init must refuse the pair instead of letting one
    // entry win.
    guns.gunIconSprites = {{5, {"a"}}, {5, {"b"}}};
    EXPECT_THROW(guns.Init(), Smeltry::ArgumentException);

    IconLibrary controllers;
    // Listing the same collection twice claims controller model 1 twice, which is a duplicate key
    // even though the prompts are identical.
    controllers.buttonPrompts = {Prompts("Touch"), Prompts("Touch")};
    EXPECT_THROW(controllers.Init(), Smeltry::ArgumentException);

    // Here the repeated key is a prompt type inside one file, so the failure comes while loading,
    // before any library sees the collection.
    Write("Game/Configs/Prompts/Twice.asset.json", R"({"type": "ButtonPromptCollection", "fields": {
      "buttonPrompts": [{"type": "Cancel"}, {"type": "Cancel"}]}})");
    EXPECT_THROW(Prompts("Twice"), Smeltry::ContentException) << "a file's own lookup fails the file's load";
}

TEST_F(IconLibraryTest, ButtonPromptNeedsTheControllersCollectionAndItsType) {
    const ButtonPrompt* prompt = nullptr;
    EXPECT_TRUE(library.TryGetButtonPrompt(kVive, ButtonPromptType::Confirm, prompt));
    EXPECT_EQ(prompt->RightHandSpriteName(), "vive_pad");
    // Model 3 is reached through the second number in the Vive file's list.
    EXPECT_TRUE(
        library.TryGetButtonPrompt(static_cast<ControllerType>(3), ButtonPromptType::Confirm, prompt));
    // The collection exists but lacks Cancel. The pointer is still set from the hit above, so the
    // null check after this shows that it was reset.
    EXPECT_FALSE(library.TryGetButtonPrompt(kVive, ButtonPromptType::Cancel, prompt));
    EXPECT_EQ(prompt, nullptr);
    EXPECT_FALSE(library.TryGetButtonPrompt(kIndex, ButtonPromptType::Confirm, prompt));
}

TEST_F(IconLibraryTest, ButtonPromptsPickTheGlyphOrTheErrorText) {
    struct Case {
        ControllerType controller;
        HandType dominant;
        ButtonPromptType type;
        const char* markup;
    };
    // The first three rows find a sprite by dominant hand. A model without a collection and a
    // collection without the prompt type give the same kind of text, naming the controller. A
    // prompt that exists without a sprite for the hand names the hand instead: Touch Cancel holds
    // only "touch_y" on the left, so a right-handed player gets the Right text.
    const Case cases[] = {
        {kTouch, kRight, ButtonPromptType::Confirm, "<sprite name=\"touch_a\"/>"},
        {kTouch, kLeft, ButtonPromptType::Confirm, "<sprite name=\"touch_x\"/>"},
        {kUnknown, kRight, ButtonPromptType::Confirm, "<sprite name=\"touch_a\"/>"},  // read as Touch
        {kIndex, kRight, ButtonPromptType::Confirm, "[MISSING_BTN_PROMPT_FOR_CONTROLLER_ValveIndex]"},
        {kTouch, kRight, ButtonPromptType::ReloadFrame1, "[MISSING_BTN_PROMPT_FOR_CONTROLLER_OculusTouch]"},
        {kTouch, kRight, ButtonPromptType::Cancel, "[MISSING_BTN_PROMPT_SPRITE_Right]"},
        {kVive, kLeft, ButtonPromptType::Confirm, "[MISSING_BTN_PROMPT_SPRITE_Left]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonPrompts::GetMarkup(library, c.controller, c.dominant, c.type), c.markup);
    }
}

TEST_F(IconLibraryTest, AnUnknownControllerIsReportedEvenWhenItsPromptIsFound) {
    const ButtonPrompt* prompt = nullptr;
    std::string error = "stale";
    // The unknown model is read as Touch, which has Cancel, so the call succeeds and still sets
    // the error. Callers can't take a true result to mean an empty error.
    EXPECT_TRUE(
        ButtonPrompts::TryGetButtonPrompt(library, kUnknown, ButtonPromptType::Cancel, prompt, error));
    EXPECT_EQ(error, "UNKNOWN_CONTROLLER_TYPE");
    // A known model must clear the error text left by the previous call.
    EXPECT_TRUE(ButtonPrompts::TryGetButtonPrompt(library, kTouch, ButtonPromptType::Cancel, prompt, error));
    EXPECT_EQ(error, "");
    // The two sprite getters take their last arguments in opposite order: this one wants the
    // prompt type and then the hand, the next one the hand and then the type.
    EXPECT_EQ(ButtonPrompts::GetSpriteForHand(library, kTouch, ButtonPromptType::Confirm, kLeft).Name(),
              "touch_x");
    EXPECT_EQ(ButtonPrompts::GetDominantHandSprite(library, kTouch, kRight, ButtonPromptType::Confirm).Name(),
              "touch_a");
    // With no collection for the model the result is an unset sprite, not an exception.
    EXPECT_FALSE(ButtonPrompts::GetSpriteForHand(library, kIndex, ButtonPromptType::Confirm, kRight).IsSet());
}

TEST_F(IconLibraryTest, TipsLoadInOrder) {
    auto* tips =
        dynamic_cast<TipsConfig*>(Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Tips.asset.json"));
    // ASSERT ends the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Tips(), (std::vector<std::string>{"Tip_Reload", "Tip_Aim"}));
}

TEST(LayerMasksTest, MasksHoldExactlyTheirNamedLayers) {
    namespace L = Smeltry::Layers;
    // Builds the expected mask from layer numbers, one bit per layer: layers 0 and 3 would give 1
    // | 8 = 9. The comparisons are for equality, so an extra layer fails just as a missing one
    // does.
    auto bits = [](std::initializer_list<int> layers) {
        std::uint32_t v = 0;
        for (int l : layers) v |= 1u << l;
        return v;
    };
    EXPECT_EQ(LayerMasks::BulletLayer().value,
              bits({L::Default, L::Enemy, L::Hitbox, L::Floor, L::Wall, L::IgnoreNavMesh}));
    EXPECT_EQ(LayerMasks::MagazineLayer().value, bits({L::Player}));
    EXPECT_EQ(LayerMasks::NavMeshLayer().value, bits({L::Default, L::Floor, L::Wall}));
    EXPECT_EQ(LayerMasks::AbstractSpaceCullingMask().value, bits({L::AbstractSpace, L::Player}));
}

TEST(IdentifiersTest, IdentifiersAreDistinctWithinEachTable) {
    // Takes the table by value because the constants can't be sorted in place. Sorting puts equal
    // values side by side, which is the only arrangement adjacent_find detects.
    auto distinct = [](auto all) {
        std::sort(all.begin(), all.end());
        return std::adjacent_find(all.begin(), all.end()) == all.end();
    };
    EXPECT_TRUE(distinct(Identifiers::AnimationCallbacks::All));
    EXPECT_TRUE(distinct(Identifiers::ZombieAnimationLayers::All));
    EXPECT_TRUE(distinct(Identifiers::ZombieAnimations::All));
    // The boss transform is both a callback and a state; the tables keep them apart.
    EXPECT_NE(Identifiers::AnimationCallbacks::BOSS_TRANSFORM, Identifiers::ZombieAnimations::BOSS_TRANSFORM);
}

TEST(SlotTypeExtensionsTest, GunAndPerkSlots) {
    using Hub::UI::Loadout::SlotType;
    using Hub::UI::Loadout::SlotTypeExtensions;
    // Each row holds a slot, whether it is a gun slot and whether it is a perk slot; both answers
    // are checked so that no slot counts as both.
    const std::tuple<SlotType, bool, bool> cases[] = {{SlotType::PrimaryGunSlot, true, false},
                                                      {SlotType::SecondaryGunSlot, true, false},
                                                      {SlotType::PerkSlot1, false, true},
                                                      {SlotType::PerkSlot2, false, true}};
    for (const auto& [slot, gun, perk] : cases) {
        EXPECT_EQ(SlotTypeExtensions::IsGunSlot(slot), gun);
        EXPECT_EQ(SlotTypeExtensions::IsPerkSlot(slot), perk);
    }
}

}  // namespace
}  // namespace Grimhollow::Config
