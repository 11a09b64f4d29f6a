/*
 * Builds a row of numbered, coloured buttons from a template, pages through them and waits for one
 * to be clicked. Highlight events travel from the menu button through SkinToneButton, which adds
 * its index, to Preview, which recolours the hands without recording a choice. A click goes to
 * Select, whose flag releases the coroutine in PerformCalibrationStep; the index is then written
 * to the save's options and the hands go back to the preferred tone. The buttons must exist before
 * click listeners are attached, so Start and PerformCalibrationStep both call BuildButtons and
 * either may come first.
 */
#include "hub/calibration/skin_tone_calibration_step.h"

#include <algorithm>
#include <string>

#include "core/config/content_library.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/ui/grimhollow_menu_button.h"
#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/async/waits.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/game_utils/localization_utils.h"
#include "mission/player/skin_tone_behaviour.h"

namespace Grimhollow::Hub::Calibration {

void SkinToneButton::Describe(Smeltry::TypeBuilder<SkinToneButton>& t) {
    t.Field("button", &SkinToneButton::button);
    t.Field("skintoneIndex", &SkinToneButton::skintoneIndex);
}

void SkinToneButton::Start() {
    Core::UI::GrimhollowMenuButton* menuButton = button.Get();
    if (menuButton == nullptr) return;
    // The index is read when the event fires, not when it is subscribed, so a number given by
    // SetSkintoneIndex after Start is still the one reported.
    buttonStates.Add(menuButton->OnHighlighted.Add(this, [this] { OnHighlighted.Invoke(skintoneIndex); }));
    buttonStates.Add(menuButton->OnNormal.Add(this, [this] { OnNormal.Invoke(skintoneIndex); }));
}

void SkinToneButton::OnDestroy() {
    buttonStates.Clear();
}

// Hands out the menu button's own event, so `button` must be set; PerformCalibrationStep checks
// that before it subscribes.
Smeltry::Event<>& SkinToneButton::OnClick() {
    return button->onClick;
}

void SkinToneButton::SetText() {
    std::string text = Utils::LocalizationUtils::GetTranslation(OPTION_TEXT_LOCALIZATION_ID);
    // The three characters of the placeholder give way to the one-based number: index 0 reads 1,
    // index 4 reads 5. A translation without the placeholder is shown as it stands.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(skintoneIndex + 1));
    Core::UI::GrimhollowMenuButton* menuButton = button.Get();
    Core::UI::GrimhollowMenuButtonVisualizer* visualizer =
        menuButton != nullptr ? menuButton->Visualizer() : nullptr;
    if (visualizer == nullptr) return;
    visualizer->SetDefaultText(text);
    visualizer->SetHoverText(text);
    visualizer->ToNormal();
}

void SkinToneButton::SetColor(const Smeltry::Color& color) {
    Core::UI::GrimhollowMenuButton* menuButton = button.Get();
    Core::UI::GrimhollowMenuButtonVisualizer* visualizer =
        menuButton != nullptr ? menuButton->Visualizer() : nullptr;
    if (visualizer == nullptr) return;
    if (Smeltry::Image* frame = visualizer->frame.Get()) frame->SetColor(color);
}

void SkinToneCalibrationStep::Describe(Smeltry::TypeBuilder<SkinToneCalibrationStep>& t) {
    t.Field("skinToneButtonTemplate", &SkinToneCalibrationStep::skinToneButtonTemplate);
    t.Field("skinToneBehaviours", &SkinToneCalibrationStep::skinToneBehaviours);
    t.Field("leftButton", &SkinToneCalibrationStep::leftButton);
    t.Field("rightButton", &SkinToneCalibrationStep::rightButton);
    t.Field("buttonsPerPage", &SkinToneCalibrationStep::buttonsPerPage);
    t.Field("buttonSpacing", &SkinToneCalibrationStep::buttonSpacing);
}

void SkinToneCalibrationStep::Start() {
    BuildButtons();
}

void SkinToneCalibrationStep::BuildButtons() {
    // Later calls return here, so the tones are not copied a second time when the sequence, Start
    // and the question itself all ask.
    if (built) return;
    built = true;
    SkinToneButton* original = skinToneButtonTemplate.Get();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Config::SkinToneLibrary* tones = library != nullptr ? library->SkinToneLibrary() : nullptr;
    if (original == nullptr) return;
    if (tones != nullptr) {
        Smeltry::Transform* parent = original->GetTrellin()->GetTransform()->Parent();
        const glm::vec3 centre = original->GetTrellin()->GetTransform()->LocalPosition();
        const int perPage = std::max(1, buttonsPerPage);
        for (int i = 0; i < tones->SkinToneCount(); ++i) {
            SkinToneButton* copy = Smeltry::Instantiate(original, parent);
            // Slots are counted from the middle of the page. With 3 per page, tones 0, 1 and 2 get
            // -1, 0 and 1, which at a spacing of 0.45 is -0.45, 0 and 0.45 from the template. Tone
            // 3 wraps to slot -1 again: pages overlap in space, and RefreshButtonPage decides
            // which one is seen.
            const float slot = static_cast<float>(i % perPage) - 0.5f * static_cast<float>(perPage - 1);
            copy->GetTrellin()->GetTransform()->SetLocalPosition(centre +
                                                                 glm::vec3(slot * buttonSpacing, 0.0f, 0.0f));
            copy->SetSkintoneIndex(i);
            copy->SetColor(tones->GetSkinToneColorFromIndex(i));
            copy->GetTrellin()->SetName("Option" + std::to_string(i + 1) + "Button");
            copy->SetText();
            toneListeners.Add(copy->OnHighlighted.Add(this, [this](int index) { Preview(index); }));
            skinToneButtons.emplace_back(copy);
        }
    }
    // The template is a pattern and not an option, so it is hidden even when there is no tone
    // library to copy it for.
    original->GetTrellin()->SetActive(false);
    RefreshButtonPage();
}

void SkinToneCalibrationStep::RefreshButtonPage() {
    const int count = static_cast<int>(skinToneButtons.size());
    for (int i = 0; i < count; ++i) {
        // With 7 tones and 3 per page, index 3 shows buttons 3 to 5 and both paging buttons; index
        // 6 shows button 6 alone and hides the right one, as 6 + 3 is not below 7.
        if (SkinToneButton* button = skinToneButtons[i].Get())
            button->GetTrellin()->SetActive(currentIndex <= i && i < currentIndex + buttonsPerPage);
    }
    if (Smeltry::Button* left = leftButton.Get()) left->GetTrellin()->SetActive(currentIndex > 0);
    if (Smeltry::Button* right = rightButton.Get())
        right->GetTrellin()->SetActive(currentIndex + buttonsPerPage < count);
}

void SkinToneCalibrationStep::PageLeft() {
    currentIndex = std::max(0, currentIndex - buttonsPerPage);
    RefreshButtonPage();
}

void SkinToneCalibrationStep::PageRight() {
    // Refuses a page that would start past the last button, so the view cannot become empty by
    // paging right.
    if (currentIndex + buttonsPerPage >= static_cast<int>(skinToneButtons.size())) return;
    currentIndex += buttonsPerPage;
    RefreshButtonPage();
}

void SkinToneCalibrationStep::Preview(int index) {
    for (const Smeltry::Ref<Gameplay::SkinToneBehaviour>& hand : skinToneBehaviours) {
        if (Gameplay::SkinToneBehaviour* behaviour = hand.Get()) behaviour->SetSkinTone(index, false);
    }
}

void SkinToneCalibrationStep::Select(int index) {
    selectedSkinToneIndex = index;
    hasSkinToneBeenSelected = true;
    // Highlight and click listeners share toneListeners, so this drops both: the first click is
    // final, and pointing elsewhere afterwards no longer recolours the hands.
    RemoveListeners();
}

void SkinToneCalibrationStep::RemoveListeners() {
    toneListeners.Clear();
}

Smeltry::Task<> SkinToneCalibrationStep::PerformCalibrationStep() {
    BuildButtons();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Config::SkinToneLibrary* tones = library != nullptr ? library->SkinToneLibrary() : nullptr;
    for (const Smeltry::Ref<SkinToneButton>& held : skinToneButtons) {
        SkinToneButton* button = held.Get();
        if (button == nullptr || button->button.Get() == nullptr) continue;
        const int index = button->SkintoneIndex();
        if (tones != nullptr) button->SetColor(tones->GetSkinToneColorFromIndex(index));
        // The index is captured by value because the click arrives long after this loop has ended.
        toneListeners.Add(button->OnClick().Add(this, [this, index] { Select(index); }));
    }
    // Emptied first, so that running the question again does not leave two handlers on a paging
    // button and turn two pages per click.
    pagingListeners.Clear();
    if (Smeltry::Button* left = leftButton.Get())
        pagingListeners.Add(left->onClick.Add(this, [this] { PageLeft(); }));
    if (Smeltry::Button* right = rightButton.Get())
        pagingListeners.Add(right->onClick.Add(this, [this] { PageRight(); }));
    co_await Smeltry::WaitUntil([this] { return hasSkinToneBeenSelected; });
    // The choice is stored before the hands are asked for the preferred tone; the other way round
    // they would be asked while the old index still stood in the options.
    Save::SaveGameData::Instance()->OptionsData().SetSkinToneIndex(selectedSkinToneIndex);
    for (const Smeltry::Ref<Gameplay::SkinToneBehaviour>& hand : skinToneBehaviours) {
        if (Gameplay::SkinToneBehaviour* behaviour = hand.Get()) behaviour->SetSkinToneToPreferred();
    }
}

}  // namespace Grimhollow::Hub::Calibration
