#pragma once

#include <memory>

#include "core/save/loadout.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay {

// Holds the session's current loadout. Without an argument it is the loadout record the save holds
// when the service is made (the arcade run's own while a run is on); a later SetLoadout replaces it
// for every reader.
class LoadoutService final : public Smeltry::Object, public ILoadoutService {
    SMELTRY_TYPE(LoadoutService, Smeltry::Object)

  public:
    LoadoutService();
    // A loadout the service keeps alive (a mission's enforced one). For a record owned elsewhere,
    // such as the save's, pass a handle that does not own it.
    explicit LoadoutService(std::shared_ptr<Save::ILoadout> loadout);

    Save::ILoadout* CurrentLoadout() const override { return currentLoadout.get(); }
    void SetLoadout(std::shared_ptr<Save::ILoadout> loadout) { currentLoadout = std::move(loadout); }

    // A handle to a loadout record someone else owns.
    static std::shared_ptr<Save::ILoadout> Borrow(Save::ILoadout& loadout);

  private:
    std::shared_ptr<Save::ILoadout> currentLoadout;
};

}  // namespace Grimhollow::Gameplay
