/*
 * A lazily built singleton holds player 0 and is dropped when the application quits, so a later
 * Instance() call builds a new one. Pointers from Instance() dangle from then on, whereas a
 * shared_ptr from GetPlayer keeps its player alive.
 */
#include "core/input/input_player_manager.h"

#include <fmt/format.h>

#include "engine/app/application.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Core::Input {

namespace {
struct ManagerState {
    std::unique_ptr<InputPlayerManager> instance;
    Smeltry::Subscription quitHook;
};
ManagerState& State() {
    static ManagerState state;
    return state;
}
}  // namespace

InputPlayerManager::InputPlayerManager() {
    players.emplace(0, std::make_shared<InputPlayer>(0));
}

InputPlayerManager* InputPlayerManager::Instance() {
    auto& st = State();
    if (!st.instance) {
        // Plain new is used because the constructor is private and std::make_unique could not
        // reach it.
        st.instance.reset(new InputPlayerManager());
        // The players belong to one run of the application; the next run starts afresh.
        st.quitHook = Smeltry::Application::Quitting().Add([] {
            State().instance.reset();
            State().quitHook.Unsubscribe();
        });
    }
    return st.instance.get();
}

std::shared_ptr<InputPlayer> InputPlayerManager::GetPlayer(int playerId) const {
    auto it = players.find(playerId);
    if (it == players.end())
        throw Smeltry::ArgumentException(fmt::format("InputPlayer does not exist with the id {0}", playerId));
    return it->second;
}

}  // namespace Grimhollow::Core::Input
