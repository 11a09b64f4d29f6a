#pragma once

#include <cstdint>
#include <vector>

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"

namespace Smeltry {
class Trellin;
}

namespace Grimhollow::Config {
class DialoguePoolCollection;
}

namespace Grimhollow::Dialogue {

// Plays voiced lines with their subtitles. Stands in for the dialogue room's player: pools are
// accepted and no line ever plays, so every set line is refused.
class DialogueService final : public Smeltry::Object, public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(DialogueService, Smeltry::Object)

  public:
    void RegisterPools(Config::DialoguePoolCollection* pools) { (void)pools; }
    void RegisterCompoundPools(const std::vector<Config::DialoguePoolCollection*>& pools) { (void)pools; }
    // Whether the line started; `onComplete` would run when it ends.
    bool TryPlaySetLine(std::uint32_t lineId, Smeltry::Trellin* target, bool stopCurrentDialogues,
                        Smeltry::Action onComplete) {
        (void)lineId;
        (void)target;
        (void)stopCurrentDialogues;
        (void)onComplete;
        return false;
    }

    void HandleDependenciesDestroyed() override {}
};

}  // namespace Grimhollow::Dialogue
