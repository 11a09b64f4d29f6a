#pragma once

#include <any>
#include <string>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Slider;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Save {
class OptionsData;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class OptionSelector;

// The stored options every row edits.
Save::OptionsData& StoredOptions();
// Writes the whole save file, as every option change does at once.
void SaveOptions();

// A row that a graphics preset also sets: it tells the preset row when the player changed it by hand.
class AbstractPresetOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractPresetOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractPresetOption>&) {}

    // Shows the stored value without applying or storing anything.
    virtual void RefreshUiElement() = 0;
    void NotifyUserChangedValue() { OnUserChangedValue.Invoke(); }

    Smeltry::Event<> OnUserChangedValue;
};

// A row over a slider with left and right step buttons.
class AbstractOptionSlider : public AbstractPresetOption {
    SMELTRY_TYPE(AbstractOptionSlider, AbstractPresetOption)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractOptionSlider>& t);

    void RefreshUiElement() override;
    virtual float TheValue() const = 0;
    // Stores, applies and saves a value the player chose.
    virtual void SetTheValue(float value) = 0;
    virtual void SetValueText(float value);

    Smeltry::Ref<Smeltry::Slider> slider;
    float buttonIncrement = 0.1f;
    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    Smeltry::Ref<Smeltry::Text> valueText;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShowValueText(const std::string& text);

  private:
    void HandleSliderChanged(float value);

    Smeltry::Subscription leftClicked;
    Smeltry::Subscription rightClicked;
    Smeltry::Subscription sliderChanged;
};

// A row over an option selector whose value a preset also sets.
class AbstractPresetSelectorOption : public AbstractPresetOption {
    SMELTRY_TYPE(AbstractPresetSelectorOption, AbstractPresetOption)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractPresetSelectorOption>& t);

    void RefreshUiElement() override;
    virtual std::any OptionValue() const = 0;

    Smeltry::Ref<OptionSelector> optionSelector;

  protected:
    void OnEnable() override;
    void Start() override;
    // Builds the selector, once, when the row is first shown.
    virtual void InitSelector() = 0;

  private:
    bool isSelectorBuilt = false;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
