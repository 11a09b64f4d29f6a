#pragma once

#include <vector>

#include "core/save/options_data.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class AbstractPresetOption;
class OptionSelector;

// The graphics preset row: a level writes all six graphics settings at once, and a change of any of
// them by hand while this row is shown turns the preset into Custom.
class PresetGraphicsOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(PresetGraphicsOption, Smeltry::Cogwork)

  public:
    static constexpr const char* CUSTOM_TEXT = "Custom";

    static void Describe(Smeltry::TypeBuilder<PresetGraphicsOption>& t);

    // Writes a level's settings (nothing for Custom or a level without a table) and applies what is
    // stored; neither stores the level nor saves.
    static void ApplySettings(Save::PresetGraphicsLevel level);
    static void ApplyAllCurrentGraphicsSettings();
    // What start-up applies in a PC build: with "-graphics-safe-mode" among the arguments the lowest
    // level, stored and saved; otherwise everything stored as it is.
    static void ApplyAtStartup(const std::vector<std::string>& commandLineArgs);

    void SetToCustom();

    Smeltry::Ref<OptionSelector> optionSelector;
    std::vector<Smeltry::Ref<AbstractPresetOption>> presetOptions;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void ShowStoredLevel();
    void ApplyLevel(Save::PresetGraphicsLevel level);

    bool isInitialised = false;
    // A row the player changes by hand makes the preset custom, while the page is shown.
    Smeltry::Subscriptions rowSubscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
