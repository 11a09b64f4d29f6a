/*
 * Makes a set of hand inputs vibrate with a random wait between rounds. OnEnable draws the first
 * wait and starts the timer, whose callback HandleLoop buzzes the hands and draws the next wait.
 * OnDisable stops the timer.
 */
#include "mission/player/random_hand_vibration_behaviour.h"

#include "core/input/hand_input.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay {

RandomHandVibrationBehaviour::RandomHandVibrationBehaviour() : vibrateTimer(0.0f) {}

void RandomHandVibrationBehaviour::Describe(Smeltry::TypeBuilder<RandomHandVibrationBehaviour>& t) {
    t.Field("handInputs", &RandomHandVibrationBehaviour::handInputs);
    t.Field("vibrationFrequency", &RandomHandVibrationBehaviour::vibrationFrequency);
    t.Field("vibrationConfig", &RandomHandVibrationBehaviour::vibrationConfig);
}

void RandomHandVibrationBehaviour::OnEnable() {
    const float first = Smeltry::Random::Range(vibrationFrequency.From(), vibrationFrequency.To());
    vibrateTimer.Start(
        first, -1, [this] { HandleLoop(); }, nullptr);
}

void RandomHandVibrationBehaviour::OnDisable() {
    vibrateTimer.Stop();
}

void RandomHandVibrationBehaviour::HandleLoop() {
    for (const Smeltry::Ref<Core::Input::HandInput>& entry : handInputs) {
        if (Core::Input::HandInput* input = entry.Get()) input->Vibrate(vibrationConfig);
    }
    // A fresh draw after every round keeps the rhythm irregular: with bounds 3 and 7, one gap may
    // be 3.4 and the next 6.1.
    vibrateTimer.SetDuration(Smeltry::Random::Range(vibrationFrequency.From(), vibrationFrequency.To()));
}

}  // namespace Grimhollow::Gameplay
