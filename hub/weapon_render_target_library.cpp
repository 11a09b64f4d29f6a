/*
 * Moves gun models on and off two stages by gun id and keeps their skins current. TryDisplayWeapon
 * requests the skin, places the new model under the stage's root, returns the former one to this
 * object inactive and then records the new id. Lookups use a map from gun id to position in
 * weaponItems, built once. Skins are applied by a coroutine at the end of the frame.
 */
#include "hub/weapon_render_target_library.h"

#include <stdexcept>
#include <string>

#include "combat/guns/gun_visuals_behaviour.h"
#include "core/save/gun_data.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Hub {

void WeaponRenderTargetLibrary::WeaponItem::Describe(Smeltry::TypeBuilder<WeaponItem>& t) {
    t.Field("gunId", &WeaponItem::gunId);
    t.Field("target", &WeaponItem::target);
    t.Field("gunVisualsBehaviour", &WeaponItem::gunVisualsBehaviour);
}

void WeaponRenderTargetLibrary::Describe(Smeltry::TypeBuilder<WeaponRenderTargetLibrary>& t) {
    t.Field("weaponItems", &WeaponRenderTargetLibrary::weaponItems);
    t.Field("mainRoot", &WeaponRenderTargetLibrary::mainRoot);
    t.Field("altRoot", &WeaponRenderTargetLibrary::altRoot);
}

void WeaponRenderTargetLibrary::Start() {
    BuildDictionary();
}

// The map holds positions, not copies, so weaponItems must not be reordered or shortened once it
// is built, and items added later are not found.
void WeaponRenderTargetLibrary::BuildDictionary() {
    if (hasDictionary) return;
    hasDictionary = true;
    for (std::size_t index = 0; index < weaponItems.size(); ++index) {
        // emplace refuses a key it already holds: ids 3, 5, 3 throw at index 2.
        if (!gunItemsDictionary.emplace(weaponItems[index].gunId, index).second)
            throw std::invalid_argument("Duplicate gun id " + std::to_string(weaponItems[index].gunId) +
                                        " in the weapon render target library");
    }
}

const WeaponRenderTargetLibrary::WeaponItem* WeaponRenderTargetLibrary::FindItem(int gunId) {
    // A menu may ask before the library's first frame when both start in the same frame.
    BuildDictionary();
    const auto found = gunItemsDictionary.find(gunId);
    if (found == gunItemsDictionary.end()) return nullptr;
    const WeaponItem& item = weaponItems[found->second];
    // An item whose model is gone counts as not found, so callers can use the target without
    // checking it.
    return item.target.Get() != nullptr ? &item : nullptr;
}

void WeaponRenderTargetLibrary::TryDisplayWeapon(int gunId, bool isMain, int skinIndex) {
    // Comes before the same-gun test, so a new skin still reaches a gun already on the stage.
    RefreshGunSkin(gunId, skinIndex);
    // A reference, so the assignment at the end updates the id of the chosen stage only.
    int& stageGun = isMain ? previousMainGunId : previousAltGunId;
    if (stageGun == gunId) return;
    // The new model goes first: if the id is unknown, the current gun stays on the stage and its
    // id is kept.
    if (!ActivateItem(gunId, isMain ? mainRoot.Get() : altRoot.Get(), true)) return;
    // The result is ignored because the former id may have no item, as with the initial 0 when no
    // gun uses that id.
    ActivateItem(stageGun, GetTrellin()->GetTransform(), false);
    stageGun = gunId;
}

bool WeaponRenderTargetLibrary::ActivateItem(int gunId, Smeltry::Transform* parent, bool active) {
    const WeaponItem* item = FindItem(gunId);
    if (item == nullptr) return false;
    Smeltry::Trellin* model = item->target.Get();
    model->SetActive(active);
    Smeltry::Transform* transform = model->GetTransform();
    // The local pose is written back after the move, so a model at local (0, 1, 0) under the
    // library stands at (0, 1, 0) under the stage root.
    const glm::vec3 position = transform->LocalPosition();
    const glm::quat rotation = transform->LocalRotation();
    const glm::vec3 scale = transform->LocalScale();
    transform->SetParent(parent, false);
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    transform->SetLocalScale(scale);
    return true;
}

void WeaponRenderTargetLibrary::RefreshGunSkin(int gunId, int skinIndex) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Guns without a save entry keep the look they have, even when a skin index is given.
    if (save == nullptr || save->GunData().TryGetGunDataEntry(gunId) == nullptr) return;
    const WeaponItem* item = FindItem(gunId);
    if (item == nullptr || item->gunVisualsBehaviour.Get() == nullptr) return;
    ApplySkinAtEndOfFrame(gunId, skinIndex).Forget(this);
}

Smeltry::Task<> WeaponRenderTargetLibrary::ApplySkinAtEndOfFrame(int gunId, int skinIndex) {
    co_await Smeltry::WaitForEndOfFrame();
    // Read again after the wait: the entry or the model may have gone during the frame.
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const Save::GunDataEntry* entry = save != nullptr ? save->GunData().TryGetGunDataEntry(gunId) : nullptr;
    const WeaponItem* item = FindItem(gunId);
    Gameplay::Weapons::GunVisualsBehaviour* visuals =
        item != nullptr ? item->gunVisualsBehaviour.Get() : nullptr;
    if (entry == nullptr || visuals == nullptr) co_return;
    // With -1 the saved index is read only now, so a skin saved earlier in the frame is used; 0 is
    // an ordinary index and is passed on as it is.
    visuals->SetVisual(skinIndex < 0 ? entry->CurrentGunSkinIndex() : skinIndex);
}

}  // namespace Grimhollow::Hub
