/*
 * Gates a player's input behind one active check and chooses which of that player's controller
 * maps are on. Awake fetches the player, enabling applies the map categories, and each button or
 * axis read then repeats the active check, so changes in readiness or exclusivity count from the
 * next read. All consumers share a single exclusive slot. Vibration and event delegates bypass the
 * check and need only the player.
 */
#include "core/input/input_consumer.h"

#include <algorithm>

#include "core/input/input_player.h"
#include "core/input/input_player_manager.h"
#include "core/input/mapwright_consts.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Core::Input {

void InputConsumer::Describe(Smeltry::TypeBuilder<InputConsumer>& t) {
    t.Field("playerId", &InputConsumer::playerId);
    t.Field("activeMapCategories", &InputConsumer::activeMapCategories);
    t.Field("enableMapsOnEnable", &InputConsumer::enableMapsOnEnable);
}

Smeltry::Ref<InputConsumer>& InputConsumer::ExclusiveConsumer() {
    // One slot for the whole process. It holds a Ref, so a holder that has been destroyed reads as
    // null and blocks nobody.
    static Smeltry::Ref<InputConsumer> exclusiveConsumer;
    return exclusiveConsumer;
}

void InputConsumer::Awake() {
    // GetPlayer throws for an id without a player. The pointer then stays null, which is why the
    // methods below test it before use.
    inputPlayer = InputPlayerManager::Instance()->GetPlayer(playerId);
}

void InputConsumer::OnEnable() {
    if (enableMapsOnEnable) EnableCorrectMaps();
}

bool InputConsumer::IsInitialized() const {
    return inputPlayer && inputPlayer->IsInitialized();
}

Smeltry::Input::Player* InputConsumer::MapwrightPlayer() const {
    return inputPlayer ? inputPlayer->MapwrightPlayer() : nullptr;
}

bool InputConsumer::IsExclusive() const {
    return ExclusiveConsumer().Get() == this;
}

bool InputConsumer::IsActive() const {
    if (!IsActiveAndEnabled() || !IsInitialized()) return false;
    // An empty slot lets every enabled, ready consumer read; a filled one lets only its holder.
    InputConsumer* exclusive = ExclusiveConsumer().Get();
    return exclusive == nullptr || exclusive == this;
}

bool InputConsumer::GetButton(int actionId) const {
    // An inactive consumer is treated like a missing player, so reads give false or zero instead
    // of failing.
    auto* p = IsActive() ? MapwrightPlayer() : nullptr;
    return p != nullptr && p->GetButton(actionId);
}

bool InputConsumer::GetButtonDown(int actionId) const {
    auto* p = IsActive() ? MapwrightPlayer() : nullptr;
    return p != nullptr && p->GetButtonDown(actionId);
}

bool InputConsumer::GetButtonUp(int actionId) const {
    auto* p = IsActive() ? MapwrightPlayer() : nullptr;
    return p != nullptr && p->GetButtonUp(actionId);
}

float InputConsumer::GetAxis(int actionId) const {
    auto* p = IsActive() ? MapwrightPlayer() : nullptr;
    return p != nullptr ? p->GetAxis(actionId) : 0.0f;
}

float InputConsumer::GetAxisRaw(int actionId) const {
    auto* p = IsActive() ? MapwrightPlayer() : nullptr;
    return p != nullptr ? p->GetAxisRaw(actionId) : 0.0f;
}

// Taking the slot replaces whoever holds it, without notice to them. Releasing works only for the
// holder, so another consumer's SetExclusive(false) cannot end its exclusivity.
void InputConsumer::SetExclusive(bool exclusive) {
    auto& slot = ExclusiveConsumer();
    if (exclusive)
        slot = Smeltry::Ref<InputConsumer>(this);
    else if (slot.Get() == this)
        slot = Smeltry::Ref<InputConsumer>();
}

void InputConsumer::SetEnabled(bool enabled) {
    Cogwork::SetEnabled(enabled);
    // Applies the categories even when enableMapsOnEnable is off, as that flag governs only
    // OnEnable.
    if (Enabled()) EnableCorrectMaps();
}

// The maps belong to the player, not to the consumer, so consumers of the same player overwrite
// each other's choice and the last one enabled wins.
void InputConsumer::EnableCorrectMaps() {
    Smeltry::Input::Player* player = MapwrightPlayer();
    if (player == nullptr) return;
    for (Smeltry::Input::ControllerMap& map : player->maps()) {
        if (map.categoryId == MapwrightConsts::Categories::DEBUG) continue;
        const Smeltry::Input::Controller* controller =
            player->GetController(map.controllerType, map.controllerId);
        if (controller == nullptr || !controller->enabled()) continue;
        // Assigned both ways: a category that is not listed is switched off, and an empty list
        // switches off every map that gets this far.
        map.enabled = std::find(activeMapCategories.begin(), activeMapCategories.end(), map.categoryId) !=
                      activeMapCategories.end();
    }
}

void InputConsumer::Vibrate(Vibration::ControllerVibrationSide side, Vibration::VibrationConfig& config) {
    // No active check here, so a disabled or shut-out consumer still passes vibration on.
    if (inputPlayer) inputPlayer->Vibrate(side, config);
}

void InputConsumer::StopVibration(Vibration::ControllerVibrationSide side) {
    if (inputPlayer) inputPlayer->StopVibration(side);
}

void InputConsumer::AddInputEventDelegate(const Smeltry::Input::InputActionDelegate& callback,
                                          Smeltry::Input::UpdateLoopType loop,
                                          Smeltry::Input::InputActionEventType type, int actionId) {
    if (auto* p = MapwrightPlayer()) p->AddInputEventDelegate(callback, loop, type, actionId);
}

void InputConsumer::RemoveInputEventDelegate(const Smeltry::Input::InputActionDelegate& callback,
                                             Smeltry::Input::UpdateLoopType loop,
                                             Smeltry::Input::InputActionEventType type, int actionId) {
    if (auto* p = MapwrightPlayer()) p->RemoveInputEventDelegate(callback, loop, type, actionId);
}

}  // namespace Grimhollow::Core::Input
