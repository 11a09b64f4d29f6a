#pragma once

#include <string>

#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/action_context.h"
#include "mission/actions/scene_exit_test_support.h"

namespace Grimhollow::Hub::Actions::Testing {

inline Save::SaveGameData& SavedGame() {
    return *Save::SaveGameData::Instance();
}

// The hub's node actions over the game's core scene and content, with a save in a data directory
// of the test's own.
class HubActionsFixture : public Gameplay::Testing::SceneExitFixture {
  protected:
    template <class T>
    T* MakeAction(const std::string& name) {
        return Smeltry::Trellin::Create(name)->AddComponent<T>();
    }
    template <class T>
    static void Run(T* action) {
        Tarsk::Utils::AsyncActions::ActionContext context;
        action->Exec(context);
    }
    static Smeltry::Trellin* MakeObject(const std::string& name) { return Smeltry::Trellin::Create(name); }
};

}  // namespace Grimhollow::Hub::Actions::Testing
