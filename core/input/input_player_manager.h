#pragma once

#include <map>
#include <memory>

#include "core/input/input_player.h"

namespace Grimhollow::Core::Input {

// The input players by id. Only player 0 exists; it lives until the application quits.
class InputPlayerManager {
  public:
    // Created on first use with player 0.
    static InputPlayerManager* Instance();

    // Throws ArgumentException "InputPlayer does not exist with the id {0}" for any other id.
    std::shared_ptr<InputPlayer> GetPlayer(int playerId) const;

  private:
    InputPlayerManager();

    std::map<int, std::shared_ptr<InputPlayer>> players;
};

}  // namespace Grimhollow::Core::Input
