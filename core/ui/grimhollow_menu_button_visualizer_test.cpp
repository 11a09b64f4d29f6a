/*
 * Runs the menu button visualizer against a small English and French table, checking which label
 * and colour each state shows. Make builds a button in code with its fields set before it wakes;
 * the last test loads one from scene JSON instead. The tests then drive the state changes by hand,
 * calling ToNormal, ToHighlighted and ToPressed, and read the result back from the Text or Image
 * component. Translation happens on waking or in RefreshTranslation, so the order of those calls
 * decides which text is expected.
 */
#include "core/ui/grimhollow_menu_button_visualizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/register_types.h"
#include "core/ui/grimhollow_menu_button.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"

namespace Grimhollow::Core::UI {
namespace {

// Localization state is reached through static calls, so it is reset both before and after each
// test; otherwise the switch to French in one test could change the labels expected in the next.
class GrimhollowMenuButtonVisualizerTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // The scene test names its components by type string, so the types are registered before
        // content is read.
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::LocalizationManager::Reset();
        Write("Localization/Menus.csv",
              "Term,English,French\n"
              "Menus/Play,Play,Jouer\n"
              "Menus/Play now,Play now!,Jouer maintenant\n");
    }
    void TearDown() override {
        Smeltry::LocalizationManager::Reset();
        ContentRootFixture::TearDown();
    }

    // Woken with the authored labels, as content would wake it.
    GrimhollowMenuButtonVisualizer* Make(bool localiseTextOnAwake) {
        // The object stays inactive while its fields are filled in, because waking is what reads
        // localiseTextOnAwake and the authored texts. Activating it earlier would wake the
        // visualizer with no label and empty strings.
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Button");
        object->SetActive(false);
        label = Smeltry::Trellin::Create("Label", object->GetTransform())->AddComponent<Smeltry::Text>();
        auto* visualizer = object->AddComponent<GrimhollowMenuButtonVisualizer>();
        visualizer->buttonText = label;
        visualizer->defaultText = "Play";
        visualizer->hoverText = "Play now";
        visualizer->localiseTextOnAwake = localiseTextOnAwake;
        object->SetActive(true);
        return visualizer;
    }

    // Set by Make and null before it; a second Make in one test would point it at the newer
    // button's label.
    Smeltry::Text* label = nullptr;
};

// Both ids name the default label, so a localised button reads the same when pointed at.
TEST_F(GrimhollowMenuButtonVisualizerTest, CreationNamesBothLabelsAfterTheDefaultText) {
    GrimhollowMenuButtonVisualizer* visualizer = Make(true);
    EXPECT_EQ(visualizer->defaultTextLocalizedId, "Play");
    EXPECT_EQ(visualizer->hoverTextLocalizedId, "Play");
    EXPECT_EQ(visualizer->DefaultText(), "Play");
    EXPECT_EQ(visualizer->HoverText(), "Play");
    EXPECT_EQ(label->text(), "Play");

    // The id "Play" resolves to the row Menus/Play, so French gives "Jouer". Highlighting must not
    // give "Jouer maintenant", since the hover id names that same row.
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    visualizer->RefreshTranslation();
    EXPECT_EQ(label->text(), "Jouer");
    visualizer->ToHighlighted();
    EXPECT_EQ(label->text(), "Jouer");
}

TEST_F(GrimhollowMenuButtonVisualizerTest, WithoutLocalisingOnAwakeTheHoverTextStaysUntilRefreshed) {
    GrimhollowMenuButtonVisualizer* visualizer = Make(false);
    EXPECT_EQ(label->text(), "Play");
    visualizer->ToHighlighted();
    EXPECT_EQ(label->text(), "Play now") << "the authored hover text, untranslated";

    visualizer->RefreshTranslation();
    EXPECT_EQ(label->text(), "Play") << "a refresh shows the default label";
    visualizer->ToHighlighted();
    EXPECT_EQ(label->text(), "Play") << "the hover label is now the translated default text";

    // Labels a caller writes show from the next state change on.
    visualizer->SetDefaultText("English");
    // Both labels get the same new text, so the unchanged "Play" below shows that the setters
    // alone do not touch the Text component.
    visualizer->SetHoverText("English");
    EXPECT_EQ(label->text(), "Play");
    visualizer->ToNormal();
    EXPECT_EQ(label->text(), "English");
}

// A visualizer without ids (made in code) keeps its labels through a refresh; one without a main
// graphic or frame still shows its label.
TEST_F(GrimhollowMenuButtonVisualizerTest, MissingIdsOrPartsAreLeftAlone) {
    GrimhollowMenuButtonVisualizer* visualizer = Make(false);
    // Only the hover id is cleared, and that is enough for the refresh to leave the default label
    // "Custom" in place.
    visualizer->hoverTextLocalizedId.clear();
    visualizer->SetDefaultText("Custom");
    visualizer->ToNormal();
    visualizer->RefreshTranslation();
    EXPECT_EQ(label->text(), "Custom");

    // The test owns the sprite and the image is given a plain pointer to it, so the sprite has to
    // live until the last check.
    auto mainSprite = std::make_unique<Smeltry::Sprite>();
    auto* main = Smeltry::Trellin::Create("Main")->AddComponent<Smeltry::Image>();
    visualizer->mainGraphic = main;
    visualizer->ToHighlighted();
    EXPECT_FALSE(main->Enabled()) << "a main graphic without a sprite stays hidden";
    main->SetSprite(mainSprite.get());
    // Highlighting is repeated because the image's visibility is expected to follow a state
    // change, not the setting of a sprite.
    visualizer->ToHighlighted();
    EXPECT_TRUE(main->Enabled());
    // The sprite is still set here, so it is the pressed state itself that hides the main graphic.
    visualizer->ToPressed();
    EXPECT_FALSE(main->Enabled());
}

// A menu button as a scene file writes it: the button finds the visualizer beside it.
TEST_F(GrimhollowMenuButtonVisualizerTest, AButtonReadFromContentShowsItsTranslatedLabel) {
    // The exclamation mark tells the two texts apart: "Play now" is authored, "Play now!" comes
    // from the table. The label reference points forward to a component declared further down,
    // among the children.
    Write("Game/Scenes/Menu.smeltry", R"({"objects": [{"name": "Button", "components": [
      {"type": "GrimhollowMenuButtonVisualizer", "fields": {"buttonText": {"ref": "label"},
        "defaultTextColor": [1, 1, 1, 1], "hoverTextColor": [1, 0.5, 0, 1],
        "defaultText": "Play now", "hoverText": "ignored", "localiseTextOnAwake": true}},
      {"type": "GrimhollowMenuButton", "fields": {"visualizer": null}}],
      "children": [{"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}]})");
    Smeltry::SceneManager::LoadScene("Game/Scenes/Menu");
    RunFrames(1);
    auto* button = Smeltry::FindObjectOfType<GrimhollowMenuButton>();
    // An assertion that ends the test is needed here, as the pointer is dereferenced next.
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Visualizer(), nullptr);
    const Smeltry::Text* text = button->Visualizer()->buttonText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Play now!");
    button->Visualizer()->ToHighlighted();
    EXPECT_EQ(text->text(), "Play now!");
    // The text is the same in both states, so the colour is what proves the hover state was
    // applied.
    EXPECT_EQ(text->color(), (Smeltry::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace Grimhollow::Core::UI
