/*
 * Registers with the scene broadcaster on waking; once the scene is initialised, switches its own
 * trellin on or off by the save's collection, where no save counts as not collected.
 */
#include "hub/hub_collection_item.h"

#include "core/save/inventory.h"
#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Hub {

void HubCollectionItem::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void HubCollectionItem::HandleSceneInitialized() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const bool collected = save != nullptr && save->Inventory().IsItemInCollection(collectionItem);
    GetTrellin()->SetActive(collected);
}

}  // namespace Grimhollow::Hub
