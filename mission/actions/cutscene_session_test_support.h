/*
 * Gives tests a hub session and short helpers to build actions and run them. SetUp must have run
 * first, since MakeAction injects from the session it makes.
 */
#pragma once

#include <string>

#include "engine/async/async.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/abstract_action_collection.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::Testing {

// A cutscene scene's session (hub mode, as cutscenes run) over the game's core scene, for the node
// actions a cutscene or a presentation runs.
class CutsceneFixture : public SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        // The session has to exist before the service lookup that follows.
        MakeSession(GameMode::Hub);
        end = Service<EndSessionService>();
    }
    template <class T>
    T* AddStep(Tarsk::Utils::AsyncActions::ActionSequence* sequence, const std::string& name) {
        // The step becomes a child of the sequence. Unlike MakeAction, this injects nothing.
        return Smeltry::Trellin::Create(name, sequence->GetTransform())->AddComponent<T>();
    }
    template <class T>
    T* MakeAction() {
        auto* action = Smeltry::Trellin::Create("Action")->AddComponent<T>();
        session->DependencyContainer().InjectTo(action);
        return action;
    }
    // Runs a synchronous action with an empty context, so it finds no node there.
    static void Exec(Tarsk::Utils::AsyncActions::IAction& action) {
        Tarsk::Utils::AsyncActions::ActionContext context;
        action.Exec(context);
    }
    Smeltry::SharedTask<> Exec(Tarsk::Utils::AsyncActions::IAsyncAction& action) {
        // Started on the runner and returned unawaited, so a test can check the state midway.
        return action.Exec(Tarsk::Utils::AsyncActions::ActionContext()).Start(runner.Get());
    }

    Smeltry::Ref<EndSessionService> end;
};

}  // namespace Grimhollow::Gameplay::Testing
