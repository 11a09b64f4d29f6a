/*
 * Passes the vibration configuration at a given index to each assigned hand input, or throws an
 * exception naming the index when the list has no such entry.
 */
#include "story/cutscenes/cutscene_controller_vibrate.h"

#include <string>

#include "core/input/hand_input.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Cutscene {

void CutsceneControllerVibrate::Describe(Smeltry::TypeBuilder<CutsceneControllerVibrate>& t) {
    t.Field("handInputs", &CutsceneControllerVibrate::handInputs);
    t.Field("vibrationConfigs", &CutsceneControllerVibrate::vibrationConfigs);
    t.Method("Vibrate", &CutsceneControllerVibrate::Vibrate);
}

void CutsceneControllerVibrate::Vibrate(int index) {
    if (index < 0 || index >= static_cast<int>(vibrationConfigs.size())) {
        std::string message = kNoConfigFormat;
        // The 3 is the length of "{0}"; index 4 gives a message ending in "index: 4.". The format
        // must keep this placeholder, or find returns npos and replace throws std::out_of_range.
        message.replace(message.find("{0}"), 3, std::to_string(index));
        throw Smeltry::Exception(message);
    }
    for (const Smeltry::Ref<Core::Input::HandInput>& hand : handInputs) {
        if (Core::Input::HandInput* input = hand.Get())
            input->Vibrate(vibrationConfigs[static_cast<std::size_t>(index)]);
    }
}

}  // namespace Grimhollow::Cutscene
