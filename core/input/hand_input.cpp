/*
 * Translates a hand action's hash into the action id of one hand and passes it to the consumer,
 * which decides whether input may be read. Reads go hash, map, left or right id, consumer; a
 * missing consumer reads as false or zero, but a hash that cannot be resolved throws. Vibration
 * skips the map and sends only the hand's side.
 */
#include "core/input/hand_input.h"

#include "core/input/hand_action_map.h"
#include "core/input/input_consumer.h"
#include "core/save/save_game_data.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Core::Input {

namespace {
constexpr auto kLeft = static_cast<Platform::HandType>(0);
constexpr auto kRight = static_cast<Platform::HandType>(1);
}  // namespace

void HandInput::Describe(Smeltry::TypeBuilder<HandInput>& t) {
    t.Field("handActionMap", &HandInput::handActionMap);
    t.Field("handType", &HandInput::handType);
    t.Field("inputConsumer", &HandInput::inputConsumer);
}

void HandInput::Awake() {
    // Hands may share one map, and each rebuilds its lookup on waking. That is harmless, since the
    // same list gives the same result.
    if (HandActionMap* map = handActionMap.Get()) map->Init();
}

bool HandInput::IsLeftHand() const {
    return handType == kLeft;
}
bool HandInput::IsRightHand() const {
    return handType == kRight;
}

int HandInput::GetMapwrightAction(std::int32_t handActionHash) const {
    HandActionMap* map = handActionMap.Get();
    HandActionMapping mapping;
    // A missing map and a missing hash end in the same exception; without a map the message starts
    // with "null".
    if (map == nullptr || !map->TryGetMapping(handActionHash, mapping))
        throw Smeltry::InvalidOperationException(
            (map != nullptr ? map->Name() : std::string("null")) +
            " Map doesn't contain reference to: " + std::to_string(handActionHash));
    // Anything that is not the left hand gets the right action, and Side() splits the same way.
    return IsLeftHand() ? mapping.leftAction : mapping.rightAction;
}

bool HandInput::GetButton(std::int32_t hash) const {
    // Resolved before the consumer is looked at, so an unknown hash throws even when there is no
    // consumer or it is inactive. The other reads keep this order.
    const int action = GetMapwrightAction(hash);
    InputConsumer* consumer = inputConsumer.Get();
    return consumer != nullptr && consumer->GetButton(action);
}

bool HandInput::GetButtonDown(std::int32_t hash) const {
    const int action = GetMapwrightAction(hash);
    InputConsumer* consumer = inputConsumer.Get();
    return consumer != nullptr && consumer->GetButtonDown(action);
}

bool HandInput::GetButtonUp(std::int32_t hash) const {
    const int action = GetMapwrightAction(hash);
    InputConsumer* consumer = inputConsumer.Get();
    return consumer != nullptr && consumer->GetButtonUp(action);
}

float HandInput::GetAxis(std::int32_t hash) const {
    const int action = GetMapwrightAction(hash);
    InputConsumer* consumer = inputConsumer.Get();
    return consumer != nullptr ? consumer->GetAxis(action) : 0.0f;
}

float HandInput::GetAxisRaw(std::int32_t hash) const {
    const int action = GetMapwrightAction(hash);
    InputConsumer* consumer = inputConsumer.Get();
    return consumer != nullptr ? consumer->GetAxisRaw(action) : 0.0f;
}

Vibration::ControllerVibrationSide HandInput::Side() const {
    return IsLeftHand() ? Vibration::ControllerVibrationSide::Left
                        : Vibration::ControllerVibrationSide::Right;
}

void HandInput::Vibrate(Vibration::VibrationConfig& config) {
    if (!Save::SaveGameData::Instance()->OptionsData().IsVibrationEnabled()) return;
    if (InputConsumer* consumer = inputConsumer.Get()) consumer->Vibrate(Side(), config);
}

// Does not ask the saved option, so a vibration already running can still be stopped after the
// option is switched off.
void HandInput::StopVibration() {
    if (InputConsumer* consumer = inputConsumer.Get()) consumer->StopVibration(Side());
}

}  // namespace Grimhollow::Core::Input
