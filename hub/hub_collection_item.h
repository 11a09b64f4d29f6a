#pragma once

#include "core/loading/scene_lifecycle.h"
#include "core/save/collection_item.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// A collectible's model in the hub: it stands there only once the player has found the item.
class HubCollectionItem : public Smeltry::Cogwork, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(HubCollectionItem, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubCollectionItem>& t) {
        t.Field("collectionItem", &HubCollectionItem::collectionItem);
    }

    void HandleSceneInitialized() override;

    Save::CollectionItem collectionItem = Save::CollectionItem::Sunglasses;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Hub
