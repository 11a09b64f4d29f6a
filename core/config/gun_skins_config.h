#pragma once

#include <vector>

#include "core/config/gun_skin.h"
#include "engine/data/asset.h"

namespace Grimhollow::Config {

// The skins of one gun.
class GunSkinsConfig : public Smeltry::Asset {
    SMELTRY_TYPE(GunSkinsConfig, Smeltry::Asset)

  public:
    GunSkinsConfig() = default;

    int GunId() const { return gunId; }
    const std::vector<GunSkin>& AllSkins() const { return skins; }

    // Numbers each skin by its position.
    void Init();
    // False, and no skin, outside the list.
    bool TryGetSkinByIndex(int index, const GunSkin*& skin) const;
    // Releases every skin's loaded material.
    void CleanCachedContent();

    static void Describe(Smeltry::TypeBuilder<GunSkinsConfig>& t);

  private:
    int gunId = 0;
    std::vector<GunSkin> skins;
};

}  // namespace Grimhollow::Config
