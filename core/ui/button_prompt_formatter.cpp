/*
 * Fills a text template with the markup of controller buttons and shows it on the text component
 * of the same object. Start waits for the platform, since the markup depends on the controller in
 * the dominant hand, and then calls Refresh; RefreshTranslation repeats that for localised
 * templates. Hand, controller and icons are looked up anew for each prompt, so a refresh picks up
 * changes.
 */
#include "core/ui/button_prompt_formatter.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "core/config/button_prompts.h"
#include "core/config/content_library.h"
#include "core/config/icon_library.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/debug.h"
#include "engine/ui/text.h"

namespace Grimhollow::Core::UI {

namespace {

// The controller model in the player's dominant hand; Unknown while that hand has no device.
Platform::ControllerType DominantHandControllerType(Platform::HandType dominantHand) {
    const Smeltry::Ref<Platform::XrDeviceInfoService>& service =
        Platform::PlatformUtility::DeviceInfoService();
    // Without the service, or without a device in that hand, the prompt is still built, with
    // Unknown as the controller.
    if (!service) return Platform::ControllerType::Unknown;
    const auto info = service->GetInfoForDevice(dominantHand);
    return info ? info->ControllerType() : Platform::ControllerType::Unknown;
}

std::string Markup(Config::ButtonPromptType type) {
    const Platform::HandType dominantHand = Save::SaveGameData::Instance()->OptionsData().DominantHand();
    const Platform::ControllerType controllerType = DominantHandControllerType(dominantHand);
    if (Config::ContentLibrary* library = CoreScene::ContentLibrary()) {
        return Config::ButtonPrompts::GetMarkup(library->IconLibrary(), controllerType, dominantHand, type);
    }
    // Without a content library no controller has prompts: the player sees the missing-prompt text.
    const Config::IconLibrary noIcons;
    return Config::ButtonPrompts::GetMarkup(noIcons, controllerType, dominantHand, type);
}

}  // namespace

void ButtonPromptFormatter::Describe(Smeltry::TypeBuilder<ButtonPromptFormatter>& t) {
    t.Field("tmpText", &ButtonPromptFormatter::tmpText);
    t.Field("templateString", &ButtonPromptFormatter::templateString);
    t.Field("buttonPromptTypes", &ButtonPromptFormatter::buttonPromptTypes);
    t.Field("localizeTemplateString", &ButtonPromptFormatter::localizeTemplateString);
}

void ButtonPromptFormatter::Start() {
    TakeTextComponent();
    RefreshWhenPlatformIsReady(Smeltry::Ref<ButtonPromptFormatter>(this)).Forget(this);
}

// Static and holding a reference, because the component may be destroyed during the wait; the
// refresh is then dropped.
Smeltry::Task<> ButtonPromptFormatter::RefreshWhenPlatformIsReady(Smeltry::Ref<ButtonPromptFormatter> self) {
    co_await Platform::PlatformUtility::AwaitInitialized();
    if (ButtonPromptFormatter* formatter = self.Get()) formatter->Refresh();
}

void ButtonPromptFormatter::TakeTextComponent() {
    tmpText = Smeltry::Ref<Smeltry::Text>(GetComponent<Smeltry::Text>());
}

void ButtonPromptFormatter::Refresh() {
    fmt::dynamic_format_arg_store<fmt::format_context> markups;
    // Order matters: the first prompt type fills {0}, the second {1}.
    for (Config::ButtonPromptType type : buttonPromptTypes) markups.push_back(Markup(type));
    const std::string format = localizeTemplateString
                                   ? Smeltry::LocalizationManager::GetTranslation("Menus/" + templateString)
                                   : templateString;
    std::string text;
    // A broken template, or one that uses {1} with a single prompt type, makes fmt throw. The
    // error is logged and the raw template shown.
    try {
        text = fmt::vformat(format, markups);
    } catch (const fmt::format_error& e) {
        Smeltry::Debug::LogError(
            fmt::format("Button prompt template \"{0}\" could not be formatted: {1}", format, e.what()),
            this);
        text = format;
    }
    if (Smeltry::Text* label = tmpText.Get()) label->SetText(std::move(text));
}

void ButtonPromptFormatter::RefreshTranslation() {
    // Before the platform is ready nothing is drawn here, as the flow begun in Start will do it.
    // An unlocalised template does not depend on the language.
    if (!Platform::PlatformUtility::IsInitialized() || !localizeTemplateString) return;
    // This can be called before Start has taken the text component.
    if (!tmpText) TakeTextComponent();
    Refresh();
}

}  // namespace Grimhollow::Core::UI
