#include "mission/session/loadout_service.h"

#include "core/save/save_game_data.h"

namespace Grimhollow::Gameplay {

LoadoutService::LoadoutService() : currentLoadout(Borrow(Save::SaveGameData::Instance()->Loadout())) {}

LoadoutService::LoadoutService(std::shared_ptr<Save::ILoadout> loadout)
    : currentLoadout(std::move(loadout)) {}

std::shared_ptr<Save::ILoadout> LoadoutService::Borrow(Save::ILoadout& loadout) {
    // Aliases an empty owner: the handle points at the record and frees nothing.
    return std::shared_ptr<Save::ILoadout>(std::shared_ptr<void>(), &loadout);
}

}  // namespace Grimhollow::Gameplay
