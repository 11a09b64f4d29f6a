/*
 * Replaces chosen lines of a dialogue holder on the same object with variants that suit the
 * controller in use and the dominant hand. Awake registers for the scene broadcast;
 * HandleSceneInitialized then finds the holder, subscribes to hand changes and applies the current
 * hand. Refresh does the choosing, and runs again on each hand change with the hand it is given.
 */
#include "hub/npc/set_dialogues_for_correct_context.h"

#include "core/config/content_library.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "story/dialogue/i_dialogue_lines_holder.h"

namespace Grimhollow::Hub {

void SetDialoguesForCorrectContext::ControllerDialogueConfig::Describe(
    Smeltry::TypeBuilder<ControllerDialogueConfig>& t) {
    t.Field("controller", &ControllerDialogueConfig::controller);
    t.Field("left", &ControllerDialogueConfig::left);
    t.Field("right", &ControllerDialogueConfig::right);
}

void SetDialoguesForCorrectContext::DialogueLineSwitchConfig::Describe(
    Smeltry::TypeBuilder<DialogueLineSwitchConfig>& t) {
    t.Field("index", &DialogueLineSwitchConfig::index);
    t.Field("controllerDialogueConfigs", &DialogueLineSwitchConfig::controllerDialogueConfigs);
    t.Field("mainDialogueLine", &DialogueLineSwitchConfig::mainDialogueLine);
    t.Field("altDialogueLine", &DialogueLineSwitchConfig::altDialogueLine);
}

void SetDialoguesForCorrectContext::Describe(Smeltry::TypeBuilder<SetDialoguesForCorrectContext>& t) {
    t.Field("dialoguesToSwitch", &SetDialoguesForCorrectContext::dialoguesToSwitch);
}

void SetDialoguesForCorrectContext::Awake() {
    // Without this registration HandleSceneInitialized would not be reached through the
    // broadcaster, and no line would be switched.
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void SetDialoguesForCorrectContext::HandleSceneInitialized() {
    // The search covers this object's own components and stops at the first that implements the
    // interface, so a second holder beside it is left alone.
    for (Smeltry::Cogwork* component : GetTrellin()->GetComponents<Smeltry::Cogwork>()) {
        if (auto* holder = dynamic_cast<Dialogue::IDialogueLinesHolder*>(component)) {
            dialogueLinesHolder = holder;
            break;
        }
    }
    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    // Guards against a second subscription if the scene is announced again; the refresh below
    // still runs each time.
    if (dominantHandSubscriptions.Empty())
        dominantHandSubscriptions.Add(
            options.OnDominantHandChanged.Subscribe(this, &SetDialoguesForCorrectContext::Refresh));
    // The event reports changes only, so the hand already stored has to be applied once by hand.
    Refresh(options.DominantHand());
}

void SetDialoguesForCorrectContext::Refresh(Platform::HandType hand) {
    Dialogue::IDialogueLinesHolder* holder = dialogueLinesHolder.Get();
    if (holder == nullptr) return;
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    // The controller type is read afresh on each call; nothing here subscribes to its changes, so
    // a new controller takes effect at the next Refresh.
    const auto& device = Platform::PlatformUtility::DeviceInfoService();
    const Platform::ControllerType controller =
        device.Get() != nullptr ? device->ControllerType() : Platform::ControllerType::Unknown;
    for (const DialogueLineSwitchConfig& slot : dialoguesToSwitch) {
        const ControllerDialogueConfig* chosen = nullptr;
        for (const ControllerDialogueConfig& config : slot.controllerDialogueConfigs) {
            // An exact match wins over the Unknown fallback wherever it stands in the list, and
            // the first exact match is taken.
            if (config.controller == controller) {
                chosen = &config;
                break;
            }
        }
        // Unknown serves as the entry for controllers without one of their own. A missing device
        // service also gives Unknown, which the exact pass above has then already matched.
        if (chosen == nullptr) {
            for (const ControllerDialogueConfig& config : slot.controllerDialogueConfigs) {
                if (config.controller == Platform::ControllerType::Unknown) chosen = &config;
            }
        }
        // With neither an exact entry nor a fallback, the holder keeps the line it has at this
        // index.
        if (chosen == nullptr) continue;
        // Any hand other than Right takes the left setting. For example, an entry with left Main
        // and right Alt gives altDialogueLine for Right and mainDialogueLine otherwise.
        const DialogueLineType type = hand == Platform::HandType::Right ? chosen->right : chosen->left;
        const auto& line = type == DialogueLineType::Alt ? slot.altDialogueLine : slot.mainDialogueLine;
        holder->SetDialogueLine(slot.index, library->DialogueLibrary().GetDialogueFromId(line.Value()));
    }
}

}  // namespace Grimhollow::Hub
