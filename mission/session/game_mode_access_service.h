#pragma once

#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "mission/session/game_mode.h"

namespace Grimhollow::Gameplay {

// Tells the session's services and components which kind of scene they are in.
class GameModeAccessService final : public Smeltry::Object {
    SMELTRY_TYPE(GameModeAccessService, Smeltry::Object)

  public:
    explicit GameModeAccessService(GameMode mode) : currentGameMode(mode) {}

    GameMode CurrentGameMode() const { return currentGameMode; }

  private:
    GameMode currentGameMode;
};

}  // namespace Grimhollow::Gameplay
