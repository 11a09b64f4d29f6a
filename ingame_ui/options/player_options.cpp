/*
 * Implements the rows for sound, comfort, hands, body and weapon options. A selector row fills its
 * selector with values and a callback once, then selects the stored value; a player's step runs
 * the callback, which writes the options record and saves it. Selecting the stored value does not
 * run the callback, so opening a menu writes nothing. Slider rows instead supply a getter and a
 * setter for their base class. Some rows also enable or fade another row that depends on them.
 */
#include "ingame_ui/options/player_options.h"

#include <cmath>

#include <fmt/format.h>

#include "core/config/content_library.h"
#include "core/config/wise_ids.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/localization/localization_manager.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ingame_ui/options/option_selector.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

using Platform::HandType;
using Save::BodyPosition;
using Save::MixMode;
using Save::SecondaryWeaponSide;
using Save::WeaponTiltMode;

namespace {
// Makes a config that shows text only, for values named by a plain function. GetTranslation keeps
// its default here, unlike in the height boost row, which switches it off for text that is already
// final.
template <class T>
OptionSelector::GuiConfig<T> NamedTexts(std::string (*name)(const T&)) {
    OptionSelector::GuiConfig<T> config;
    config.ShowText = true;
    config.GetText = name;
    return config;
}

// Takes its bool by reference only to fit the function pointer type that NamedTexts expects.
std::string OnOff(const bool& on) {
    return on ? "On" : "Off";
}

// A row for one bool of the options record: On first, then Off.
void BuildOnOff(OptionSelector& selector, void (Save::OptionsData::*store)(bool)) {
    // The setter arrives as a member pointer and is captured by value, so one function serves
    // every on/off row. The record is fetched anew at each click and not held by the callback.
    selector.Init<bool>(NamedTexts<bool>(&OnOff),
                        [store](bool on) {
                            (StoredOptions().*store)(on);
                            SaveOptions();
                        },
                        {true, false});
}

std::string MixModeName(const MixMode& mode) {
    // Whatever is not Headphones reads as Speakers, so an unlisted stored value still gets a name.
    return mode == MixMode::Headphones ? "Headphones" : "Speakers";
}
std::string HandName(const HandType& hand) {
    return hand == HandType::Left ? "Left" : "Right";
}
std::string SideName(const SecondaryWeaponSide& side) {
    switch (side) {
        case SecondaryWeaponSide::Left:
            return "Left";
        case SecondaryWeaponSide::Right:
            return "Right";
        // Covers Default itself and any number that matches no side.
        default:
            return "Default";
    }
}
std::string BodyPositionName(const BodyPosition& position) {
    return position == BodyPosition::Sitting ? "Sitting" : "Standing";
}
std::string TiltModeName(const WeaponTiltMode& mode) {
    switch (mode) {
        case WeaponTiltMode::Relative:
            return "Relative";
        case WeaponTiltMode::Absolute:
            return "Absolute";
        default:
            return "Default";
    }
}

constexpr float kAvailableAlpha = 1.0f;
// An unavailable row is faded but stays visible, so the player can see that the option exists.
constexpr float kUnavailableAlpha = 0.1f;

void SetGroupAvailable(Smeltry::CanvasGroup* group, bool available) {
    // The group is optional: a row without one simply has no fading.
    if (group == nullptr) return;
    group->SetInteractable(available);
    group->SetAlpha(available ? kAvailableAlpha : kUnavailableAlpha);
}
}  // namespace

// Sets the group and each button separately, so the buttons are blocked even when the row has no
// group. Empty refs in the list are skipped.
void SetRowAvailable(Smeltry::CanvasGroup* canvasGroup,
                     const std::vector<Smeltry::Ref<Smeltry::Button>>& buttons, bool available) {
    SetGroupAvailable(canvasGroup, available);
    for (const Smeltry::Ref<Smeltry::Button>& button : buttons) {
        if (Smeltry::Button* b = button.Get()) b->SetInteractable(available);
    }
}

void SelectorOptionRow::Describe(Smeltry::TypeBuilder<SelectorOptionRow>& t) {
    t.Field("optionSelector", &SelectorOptionRow::optionSelector);
}

// Does nothing on the first activation, because the selector is not built until Start. On later
// activations it selects the stored value again, which picks up changes made elsewhere while the
// row was hidden. Rows can turn this off through RefreshesOnActivation.
void SelectorOptionRow::OnEnable() {
    OptionSelector* selector = optionSelector.Get();
    if (selector == nullptr || !isBuilt || !RefreshesOnActivation()) return;
    SelectStored(*selector);
    AfterRefresh();
}

// The order matters: SetCurrent has no effect on a selector before Init, so building must come
// before selecting. AfterRefresh comes last, for work that depends on the row being filled.
void SelectorOptionRow::Start() {
    OptionSelector* selector = optionSelector.Get();
    if (selector == nullptr || isBuilt) return;
    // Set even if BuildSelector finds nothing to offer, as the skin tone row can; such a row is
    // not tried again on later activations.
    isBuilt = true;
    BuildSelector(*selector);
    SelectStored(*selector);
    AfterRefresh();
}

// The callback runs only when the player steps, so showing the row does not set the audio state by
// itself.
void MixModeOption::BuildSelector(OptionSelector& selector) {
    selector.Init<MixMode>(NamedTexts<MixMode>(&MixModeName),
                           [](MixMode mode) {
                               namespace MasterMix = WiseIds::STATES::MASTERMIX;
                               // The mix is heard before the choice is kept.
                               Smeltry::AudioEngine::SetState(MasterMix::GROUP,
                                                              mode == MixMode::Headphones
                                                                  ? MasterMix::STATE::HEADPHONES
                                                                  : MasterMix::STATE::SPEAKER);
                               StoredOptions().SetMixMode(mode);
                               SaveOptions();
                           },
                           {MixMode::Speakers, MixMode::Headphones});
}
void MixModeOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().MixMode());
}

void SubtitlesOption::BuildSelector(OptionSelector& selector) {
    // Only the setter differs between the on/off rows; the text, the order and the saving come
    // from BuildOnOff.
    BuildOnOff(selector, &Save::OptionsData::SetSubtitlesEnabled);
}
void SubtitlesOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().AreSubtitlesEnabled());
}

void VibrationEnabledOption::BuildSelector(OptionSelector& selector) {
    BuildOnOff(selector, &Save::OptionsData::SetVibrationEnabled);
}
void VibrationEnabledOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().IsVibrationEnabled());
}

void BloodEnabledOption::Describe(Smeltry::TypeBuilder<BloodEnabledOption>& t) {
    t.Field("canvasGroup", &BloodEnabledOption::canvasGroup);
    t.Field("buttons", &BloodEnabledOption::buttons);
}
// Lets other code block or free the row; the stored choice is left as it is.
void BloodEnabledOption::SetOptionActive(bool active) {
    SetRowAvailable(canvasGroup.Get(), buttons, active);
}
void BloodEnabledOption::BuildSelector(OptionSelector& selector) {
    BuildOnOff(selector, &Save::OptionsData::SetBloodEnabled);
    // This happens once, when the row is built in Start. A SetOptionActive(false) made before that
    // is overwritten, so callers should block the row afterwards.
    SetOptionActive(true);
}
void BloodEnabledOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().IsBloodEnabled());
}

void ZombieHandsEnabledOption::Describe(Smeltry::TypeBuilder<ZombieHandsEnabledOption>& t) {
    t.Field("canvasGroup", &ZombieHandsEnabledOption::canvasGroup);
    t.Field("buttons", &ZombieHandsEnabledOption::buttons);
}
void ZombieHandsEnabledOption::BuildSelector(OptionSelector& selector) {
    BuildOnOff(selector, &Save::OptionsData::SetZombieHandsEnabled);
}
void ZombieHandsEnabledOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().IsZombieHandsEnabled());
}
// The unlock is read each time the stored value is shown and not just at build, so hands unlocked
// later free the row when it next refreshes.
void ZombieHandsEnabledOption::AfterRefresh() {
    SetRowAvailable(canvasGroup.Get(), buttons, StoredOptions().HasUnlockedZombieHands());
}

void PreferredHandOption::BuildSelector(OptionSelector& selector) {
    // The order of the list is the order of the steps: Right comes first, and a step from Left
    // wraps round to it.
    selector.Init<HandType>(NamedTexts<HandType>(&HandName),
                            [](HandType hand) {
                                StoredOptions().SetDominantHand(hand);
                                SaveOptions();
                            },
                            {HandType::Right, HandType::Left});
}
void PreferredHandOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().DominantHand());
}

void SecondaryWeaponSideOption::BuildSelector(OptionSelector& selector) {
    // Default comes first and is a choice of its own; stepping right goes Default, Right, Left and
    // back to Default.
    selector.Init<SecondaryWeaponSide>(
        NamedTexts<SecondaryWeaponSide>(&SideName),
        [](SecondaryWeaponSide side) {
            StoredOptions().SetSecondaryWeaponSide(side);
            SaveOptions();
        },
        {SecondaryWeaponSide::Default, SecondaryWeaponSide::Right, SecondaryWeaponSide::Left});
}
void SecondaryWeaponSideOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().SecondaryWeaponSide());
}

void SittingModeHeightBoostOption::Describe(Smeltry::TypeBuilder<SittingModeHeightBoostOption>& t) {
    t.Field("optionSelector", &SittingModeHeightBoostOption::optionSelector);
    t.Field("canvasGroup", &SittingModeHeightBoostOption::canvasGroup);
    t.Field("rangeInInches", &SittingModeHeightBoostOption::rangeInInches);
}

// Shows both units, with the metres derived at 0.0254 per inch and rounded to two places: 10
// inches is 0.254 and reads 0.25m.
std::string SittingModeHeightBoostOption::BoostText(float inches) {
    return fmt::format("{0}\" / {1:.2f}m", inches, inches * 0.0254f);
}

// Only the group is switched here; this row keeps no list of buttons.
void SittingModeHeightBoostOption::SetOptionAvailable(bool available) {
    SetGroupAvailable(canvasGroup.Get(), available);
}

// Builds the selector anew on every activation, so the list follows the current range. Init may
// leave the selection on an old index, and SetCurrent then moves it to the stored height.
void SittingModeHeightBoostOption::OnEnable() {
    OptionSelector* selector = optionSelector.Get();
    if (selector != nullptr) {
        // Whole inches from the range's start; a range too wide for a menu is cut at a thousand entries.
        std::vector<float> inches;
        // Truncation goes toward zero, so every entry is a whole number: a range from -2.5 to 1
        // gives -2, -1, 0 and 1.
        const float from = std::trunc(rangeInInches.from);
        for (float value = from; value <= rangeInInches.to && inches.size() < 1000; value += 1.0f) {
            inches.push_back(value);
        }
        // A range that ends before it starts, such as 5 to 3, yields no entries above; the
        // selector then gets the single value 5 and is never empty.
        if (inches.empty()) inches.push_back(from);
        OptionSelector::GuiConfig<float> config;
        config.ShowText = true;
        // The text is made of numbers and units, so it is not looked up as a term.
        config.GetTranslation = false;
        config.GetText = [](const float& value) { return BoostText(value); };
        selector->Init<float>(
            config,
            [](float value) {
                StoredOptions().SetSittingModeHeightBoostInches(value);
                SaveOptions();
            },
            std::move(inches));
        // A stored height that is not in the list leaves the selection where Init put it, and the
        // record keeps its value.
        selector->SetCurrent(StoredOptions().SittingModeHeightBoostInches());
    }
    // Read from the record, so the row is right on opening even if the body position row has not
    // been used. It runs without a selector too.
    SetOptionAvailable(StoredOptions().BodyPosition() == BodyPosition::Sitting);
}

void SittingModeHeightBoostOption::OnDisable() {
    if (OptionSelector* selector = optionSelector.Get()) {
        // Puts the display back on the stored height as the row closes; nothing is applied or
        // saved by this.
        selector->SetCurrent(StoredOptions().SittingModeHeightBoostInches());
    }
}

void BodyPositionOption::Describe(Smeltry::TypeBuilder<BodyPositionOption>& t) {
    t.Field("sittingModeHeightBoostOption", &BodyPositionOption::sittingModeHeightBoostOption);
}
void BodyPositionOption::BuildSelector(OptionSelector& selector) {
    // After storing the position, the callback tells the height boost row directly. That row
    // checks the position only when it is enabled, so without this call it would keep its old
    // state while both are on screen.
    selector.Init<BodyPosition>(
        NamedTexts<BodyPosition>(&BodyPositionName),
        [this](BodyPosition position) {
            StoredOptions().SetBodyPosition(position);
            SaveOptions();
            if (SittingModeHeightBoostOption* boost = sittingModeHeightBoostOption.Get()) {
                boost->SetOptionAvailable(position == BodyPosition::Sitting);
            }
        },
        {BodyPosition::Sitting, BodyPosition::Standing});
}
void BodyPositionOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().BodyPosition());
}

// Offers one entry for each tone in the content library, shown as a background colour and not as
// text.
void SkinToneOption::BuildSelector(OptionSelector& selector) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Config::SkinToneLibrary* tones = library != nullptr ? library->SkinToneLibrary() : nullptr;
    const int count = tones != nullptr ? tones->SkinToneCount() : 0;
    // No library, no tone list or an empty one all end here with the selector unbuilt, and the
    // later SetCurrent then does nothing.
    if (count <= 0) return;
    std::vector<int> indices;
    // The values are the tone indices themselves: a count of 3 gives 0, 1 and 2. The saved number
    // is thus a place in the library, and reordering the tones would change what saved games show.
    for (int i = 0; i < count; ++i) indices.push_back(i);
    OptionSelector::GuiConfig<int> config;
    config.ShowBackground = true;
    config.ChangeBackgroundColor = true;
    // Holds a plain pointer to the tone list, so the library must outlive the selector's config.
    config.GetBackgroundColor = [tones](const int& index) { return tones->GetSkinToneColorFromIndex(index); };
    selector.Init<int>(
        config,
        [](int index) {
            StoredOptions().SetSkinToneIndex(index);
            SaveOptions();
        },
        std::move(indices));
}
void SkinToneOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().SkinToneIndex());
}

void WeaponTiltAngleOption::Describe(Smeltry::TypeBuilder<WeaponTiltAngleOption>& t) {
    t.Field("canvasGroup", &WeaponTiltAngleOption::canvasGroup);
}
// Called by the tilt mode row, which decides whether an angle has any use.
void WeaponTiltAngleOption::SetOptionAvailable(bool available) {
    SetGroupAvailable(canvasGroup.Get(), available);
}
float WeaponTiltAngleOption::TheValue() const {
    return StoredOptions().WeaponTiltAngle();
}
// Saves on each call, so the file always holds the last angle that was set.
void WeaponTiltAngleOption::SetTheValue(float value) {
    StoredOptions().SetWeaponTiltAngle(value);
    SaveOptions();
}
// Halves round to the even neighbour: 2.5 shows "+2°" and 3.5 shows "+4°". Only the text is
// rounded; the stored angle keeps its fraction.
void WeaponTiltAngleOption::SetValueText(float value) {
    const int degrees = Smeltry::Mathf::RoundToIntHalfToEven(value);
    // A negative number brings its own sign, so the plus is added just for zero and above; -0.4
    // rounds to 0 and shows "+0°".
    ShowValueText(degrees >= 0 ? fmt::format("+{0}\u00b0", degrees) : fmt::format("{0}\u00b0", degrees));
}

void WeaponTiltModeOption::Describe(Smeltry::TypeBuilder<WeaponTiltModeOption>& t) {
    t.Field("weaponTiltAngleOption", &WeaponTiltModeOption::weaponTiltAngleOption);
}
// Relative and Absolute free the angle row and Default fades it. The mode is stored and saved
// first, so a missing angle row does not affect the choice.
void WeaponTiltModeOption::BuildSelector(OptionSelector& selector) {
    selector.Init<WeaponTiltMode>(
        NamedTexts<WeaponTiltMode>(&TiltModeName),
        [this](WeaponTiltMode mode) {
            StoredOptions().SetWeaponTiltMode(mode);
            SaveOptions();
            if (WeaponTiltAngleOption* angle = weaponTiltAngleOption.Get()) {
                angle->SetOptionAvailable(mode != WeaponTiltMode::Default);
            }
        },
        {WeaponTiltMode::Default, WeaponTiltMode::Relative, WeaponTiltMode::Absolute});
}
void WeaponTiltModeOption::SelectStored(OptionSelector& selector) {
    selector.SetCurrent(StoredOptions().WeaponTiltMode());
}

float SecondaryWeaponHeight::TheValue() const {
    return StoredOptions().SecondaryWeaponHeightOffset();
}
// Writes the slider's value into the record unchanged; any limits come from the slider or the
// record.
void SecondaryWeaponHeight::SetTheValue(float value) {
    StoredOptions().SetSecondaryWeaponHeightOffset(value);
    SaveOptions();
}

float BeltHeightOption::TheValue() const {
    return StoredOptions().BeltHeightOffset();
}
// Follows the same pattern as the weapon height row, with an offset of its own in the record.
void BeltHeightOption::SetTheValue(float value) {
    StoredOptions().SetBeltHeightOffset(value);
    SaveOptions();
}

void LanguageOption::Describe(Smeltry::TypeBuilder<LanguageOption>& t) {
    t.Field("optionSelector", &LanguageOption::optionSelector);
    t.Field("canvasGroup", &LanguageOption::canvasGroup);
}

// Hides the row by making it fully transparent and blocking input, while its object stays active.
// Without a group the row is left as it is.
void LanguageOption::OnEnable() {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
    }
    // The selector is never built, so selecting the current language does nothing.
    if (OptionSelector* selector = optionSelector.Get()) {
        selector->SetCurrent(Smeltry::LocalizationManager::CurrentLanguage());
    }
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
