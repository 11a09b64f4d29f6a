/*
 * Maps a scream's type to the animation and the completion sound that go with it, and registers
 * the action's fields by name for reflection. Both lookups are static and keep no state, so a new
 * ScreamType needs a case in each of them.
 */
#include "combat/enemies/special/scream_action.h"

#include "core/config/identifiers.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Anims = Config::Identifiers::ZombieAnimations;

void ScreamAction::Describe(Smeltry::TypeBuilder<ScreamAction>& t) {
    t.Field("type", &ScreamAction::type);
    t.Field("delay", &ScreamAction::delay);
    t.Field("screamerMovementTypeAfter", &ScreamAction::screamerMovementTypeAfter);
    t.Field("spawnGroup", &ScreamAction::spawnGroup);
}

std::uint32_t ScreamAction::AnimationOf(ScreamType type) {
    switch (type) {
        case ScreamType::Short:
            return Anims::SCREAM_SHORT;
        case ScreamType::Medium:
            return Anims::SCREAM_MEDIUM;
        case ScreamType::Long:
            return Anims::SCREAM_LONG;
    }
    // Reached when a value outside the enum was cast in, such as 3; running off the end without a
    // result would be undefined behaviour.
    throw Smeltry::ArgumentOutOfRangeException("type");
}

const char* ScreamAction::CompletionSoundOf(ScreamType type) {
    switch (type) {
        case ScreamType::Short:
            return "PLAY_SFX_UI_SCREAMER_SCREAM_2S_2D";
        case ScreamType::Medium:
            return "PLAY_SFX_UI_SCREAMER_SCREAM_3S_2D";
        case ScreamType::Long:
            return "PLAY_SFX_UI_SCREAMER_SCREAM_4S_2D";
    }
    throw Smeltry::ArgumentOutOfRangeException("type");
}

}  // namespace Grimhollow::Gameplay::Enemies
