#pragma once

#include <vector>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/button.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"

namespace Grimhollow::Core::UI {
class GrimhollowMenuButton;
}

namespace Grimhollow::Gameplay {
class SkinToneBehaviour;
}

namespace Grimhollow::Hub::Calibration {

// One tone of the skin-tone question: a numbered button framed in its tone's colour, which says
// which tone the pointer is on and which it has left.
class SkinToneButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(SkinToneButton, Smeltry::Cogwork)

  public:
    static constexpr const char* OPTION_TEXT_LOCALIZATION_ID = "Menus/Option {0}";

    static void Describe(Smeltry::TypeBuilder<SkinToneButton>& t);

    void SetSkintoneIndex(int index) { skintoneIndex = index; }
    int SkintoneIndex() const { return skintoneIndex; }
    // "Option N", N counting from 1, as the button's normal and hover text, shown in its normal look.
    void SetText();
    void SetColor(const Smeltry::Color& color);
    Smeltry::Event<>& OnClick();

    Smeltry::Ref<Core::UI::GrimhollowMenuButton> button;
    int skintoneIndex = 0;
    Smeltry::Event<int> OnHighlighted;
    Smeltry::Event<int> OnNormal;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Subscriptions buttonStates;
};

// The skin-tone question: one button per tone of the content library, a page of them at a time;
// pointing at a tone shows it on the preview hands at once (and leaves it there), clicking one keeps it.
class SkinToneCalibrationStep : public AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(SkinToneCalibrationStep, AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<SkinToneCalibrationStep>& t);

    // One button per tone, copied from the template; once. The questions' sequence asks for them
    // as its scene loads, so the question's first frame builds nothing.
    void BuildButtons();
    // Shows the page of buttons from `currentIndex` and the paging buttons that lead anywhere.
    void RefreshButtonPage();
    void PageLeft();
    void PageRight();

    int CurrentIndex() const { return currentIndex; }
    const std::vector<Smeltry::Ref<SkinToneButton>>& SkinToneButtons() const { return skinToneButtons; }

    Smeltry::Ref<SkinToneButton> skinToneButtonTemplate;
    std::vector<Smeltry::Ref<Gameplay::SkinToneBehaviour>> skinToneBehaviours;
    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    int buttonsPerPage = 3;
    // Metres between neighbouring buttons of a page, laid out in a row centred on the template.
    float buttonSpacing = 0.45f;

  protected:
    void Start() override;
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    void Preview(int index);
    void Select(int index);
    void RemoveListeners();

    std::vector<Smeltry::Ref<SkinToneButton>> skinToneButtons;
    Smeltry::Subscriptions toneListeners;
    Smeltry::Subscriptions pagingListeners;
    bool built = false;
    bool hasSkinToneBeenSelected = false;
    int selectedSkinToneIndex = 0;
    int currentIndex = 0;
};

}  // namespace Grimhollow::Hub::Calibration
