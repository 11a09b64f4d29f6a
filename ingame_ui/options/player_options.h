/*
 * Declares the option rows for player settings such as the audio mix, the dominant hand, the body
 * position and the weapon tilt. Rows with a list of choices share SelectorOptionRow, which leaves
 * them two steps to supply: filling the selector and selecting the stored value. Slider rows
 * instead derive from AbstractOptionSlider and link the slider to a value through TheValue and
 * SetTheValue. Two rows hold a reference to a dependent row, body position to the height boost and
 * tilt mode to the tilt angle, and those dependents can be made available or not from outside.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/platform/controller_type.h"
#include "core/save/options_data.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"
#include "ingame_ui/options/abstract_preset_option.h"

namespace Smeltry {
// Forward declarations are enough here because the members hold these types through Ref; code that
// calls into a Button or CanvasGroup has to include its header itself.
class Button;
class CanvasGroup;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class OptionSelector;

// What the selector rows share: the selector is built on the row's first frame, and the stored value
// is selected again whenever the row is shown.
class SelectorOptionRow : public Smeltry::Cogwork {
    // Names the type and its direct base. The selector rows below name SelectorOptionRow here
    // rather than Cogwork, so the second name has to follow if a class is given another base.
    SMELTRY_TYPE(SelectorOptionRow, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SelectorOptionRow>& t);

    // Has to be assigned before the row's first frame, since that is when the selector is built.
    Smeltry::Ref<OptionSelector> optionSelector;

  protected:
    void OnEnable() override;
    void Start() override;
    // Kept apart from SelectStored because the choices are filled in once, while the selection is
    // repeated on later showings.
    virtual void BuildSelector(OptionSelector& selector) = 0;
    virtual void SelectStored(OptionSelector& selector) = 0;
    // Runs after every selection of the stored value (availability and the like).
    virtual void AfterRefresh() {}
    // Whether a later showing selects the stored value again.
    virtual bool RefreshesOnActivation() const { return true; }
    // Lets derived rows ask whether the selector exists yet without being able to change the flag,
    // which stays private to the base.
    bool IsBuilt() const { return isBuilt; }

  private:
    bool isBuilt = false;
};

// Sets a row's look and its buttons usable or not: alpha 1 when usable, 0.1 when not.
void SetRowAvailable(Smeltry::CanvasGroup* canvasGroup,
                     const std::vector<Smeltry::Ref<Smeltry::Button>>& buttons, bool available);

// Stepping right from the initial choice stores MixMode::Headphones and also moves the audio
// engine's master mix state to HEADPHONES, so a choice here has an effect beyond the stored
// option.
class MixModeOption : public SelectorOptionRow {
    SMELTRY_TYPE(MixModeOption, SelectorOptionRow)

  public:
    // Empty because the row adds no data members; optionSelector belongs to the base.
    static void Describe(Smeltry::TypeBuilder<MixModeOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

class SubtitlesOption : public SelectorOptionRow {
    SMELTRY_TYPE(SubtitlesOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<SubtitlesOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

class VibrationEnabledOption : public SelectorOptionRow {
    SMELTRY_TYPE(VibrationEnabledOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<VibrationEnabledOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

class BloodEnabledOption : public SelectorOptionRow {
    SMELTRY_TYPE(BloodEnabledOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<BloodEnabledOption>& t);
    // Public so that code outside the row can switch it on or off.
    void SetOptionActive(bool active);

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    // Together with canvasGroup these are the arguments SetRowAvailable takes: the group carries
    // the alpha, the buttons are made usable or not.
    std::vector<Smeltry::Ref<Smeltry::Button>> buttons;

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
    // The one row here that opts out: the stored value is not selected again on a later showing,
    // so a value changed elsewhere in the meantime is not picked up that way.
    bool RefreshesOnActivation() const override { return false; }
};

class ZombieHandsEnabledOption : public SelectorOptionRow {
    SMELTRY_TYPE(ZombieHandsEnabledOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieHandsEnabledOption>& t);

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    std::vector<Smeltry::Ref<Smeltry::Button>> buttons;

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
    // Hooks in after the selection, so whatever depends on the stored value is brought up to date
    // on later showings as well as on the first.
    void AfterRefresh() override;
};

// Changing the hand notifies the listeners of OnDominantHandChanged, once per step.
class PreferredHandOption : public SelectorOptionRow {
    SMELTRY_TYPE(PreferredHandOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<PreferredHandOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

// Three choices in a ring: stepping right from Default gives Right, then Left, then Default again.
class SecondaryWeaponSideOption : public SelectorOptionRow {
    SMELTRY_TYPE(SecondaryWeaponSideOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<SecondaryWeaponSideOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

// The seated height boost in whole inches, rebuilt every time it is shown.
class SittingModeHeightBoostOption : public Smeltry::Cogwork {
    // Derives from Cogwork directly because the build-once scheme of SelectorOptionRow does not
    // fit a selector that is rebuilt on each showing.
    SMELTRY_TYPE(SittingModeHeightBoostOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SittingModeHeightBoostOption>& t);
    // Unavailable means alpha 0.1 and a canvas group that is not interactable; that is the state
    // while the body position is Standing.
    void SetOptionAvailable(bool available);
    // Gives inches and metres together: 14 inches is 14 * 0.0254 = 0.3556 m, shown as 14" / 0.36m.
    static std::string BoostText(float inches);

    Smeltry::Ref<OptionSelector> optionSelector;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    // Both ends are choices, so whole inches from 10 to 26 make 26 - 10 + 1 = 17 entries. Changing
    // an end changes that count and the point where stepping wraps round.
    Tarsk::Utils::RangedValue rangeInInches{10.0f, 26.0f};

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BodyPositionOption : public SelectorOptionRow {
    SMELTRY_TYPE(BodyPositionOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<BodyPositionOption>& t);

    // The dependent row: it becomes usable as soon as Sitting is chosen, without the menu being
    // reopened.
    Smeltry::Ref<SittingModeHeightBoostOption> sittingModeHeightBoostOption;

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

class SkinToneOption : public SelectorOptionRow {
    SMELTRY_TYPE(SkinToneOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<SkinToneOption>&) {}

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

class WeaponTiltAngleOption : public AbstractOptionSlider {
    SMELTRY_TYPE(WeaponTiltAngleOption, AbstractOptionSlider)

  public:
    static void Describe(Smeltry::TypeBuilder<WeaponTiltAngleOption>& t);
    void SetOptionAvailable(bool available);

    float TheValue() const override;
    void SetTheValue(float value) override;
    // Overridden to show whole degrees with a sign: -12.4 reads as -12 degrees and 0 as +0.
    void SetValueText(float value) override;

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
};

class WeaponTiltModeOption : public SelectorOptionRow {
    SMELTRY_TYPE(WeaponTiltModeOption, SelectorOptionRow)

  public:
    static void Describe(Smeltry::TypeBuilder<WeaponTiltModeOption>& t);

    // Gives the mode row access to the angle row, whose SetOptionAvailable is the counterpart of
    // the one on the height boost row.
    Smeltry::Ref<WeaponTiltAngleOption> weaponTiltAngleOption;

  protected:
    void BuildSelector(OptionSelector& selector) override;
    void SelectStored(OptionSelector& selector) override;
};

// Supplies just the value to read and write; unlike the tilt angle it leaves the value text to the
// base class.
class SecondaryWeaponHeight : public AbstractOptionSlider {
    SMELTRY_TYPE(SecondaryWeaponHeight, AbstractOptionSlider)

  public:
    static void Describe(Smeltry::TypeBuilder<SecondaryWeaponHeight>&) {}
    float TheValue() const override;
    void SetTheValue(float value) override;
};

class BeltHeightOption : public AbstractOptionSlider {
    SMELTRY_TYPE(BeltHeightOption, AbstractOptionSlider)

  public:
    static void Describe(Smeltry::TypeBuilder<BeltHeightOption>&) {}
    float TheValue() const override;
    void SetTheValue(float value) override;
};

// Kept invisible and inert: the menu offers no choice of language.
class LanguageOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(LanguageOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LanguageOption>& t);

    Smeltry::Ref<OptionSelector> optionSelector;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;

  protected:
    // Work done here is repeated whenever the object is enabled, so the row does not come back to
    // life when the page is reopened.
    void OnEnable() override;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
