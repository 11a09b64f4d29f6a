/*
 * Picks which material, attachments and particle systems a gun shows, then plays the picked ones
 * on request. Finished injection leads into SetVisual, which applies a skin and reads the
 * loadout's perks to set two current references, one for the flash and one for the smoke. The play
 * and stop methods go through those references, so callers need not know which muzzle is on. The
 * smoke also depends on a delay timer that both StopEndSmoke and OnDestroy halt.
 */
#include "combat/guns/gun_visuals_behaviour.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skin.h"
#include "core/config/gun_skins_config.h"
#include "core/config/perk_type.h"
#include "core/save/gun_data.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material_asset.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {

GunVisualsBehaviour::GunVisualsBehaviour() = default;

void GunVisualsBehaviour::Describe(Smeltry::TypeBuilder<GunVisualsBehaviour>& t) {
    t.Inject("loadoutService", &GunVisualsBehaviour::loadoutService);
    t.Field("gunId", &GunVisualsBehaviour::gunId);
    t.Field("skinnedMeshRenderers", &GunVisualsBehaviour::skinnedMeshRenderers);
    t.Field("laserSightAttachment", &GunVisualsBehaviour::laserSightAttachment);
    t.Field("muzzle", &GunVisualsBehaviour::muzzle);
    t.Field("muzzleAttachment", &GunVisualsBehaviour::muzzleAttachment);
    t.Field("muzzleFlash", &GunVisualsBehaviour::muzzleFlash);
    t.Field("attachmentMuzzleFlash", &GunVisualsBehaviour::attachmentMuzzleFlash);
    t.Field("muzzleAfterSmoke", &GunVisualsBehaviour::muzzleAfterSmoke);
    t.Field("attachmentAfterSmoke", &GunVisualsBehaviour::attachmentAfterSmoke);
}

void GunVisualsBehaviour::HandleDependencyInjectionComplete() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    // The result is dropped on purpose: the lookup makes an unknown id fail here, before
    // hasGunInfo lets SetVisual go on. Without a library the flag stays false and later SetVisual
    // calls do nothing.
    library->GunLibrary().GetGunInfo(gunId);
    hasGunInfo = true;
    // Emptied first, so if the saved index has no skin the renderers stay without a material.
    for (const auto& handle : skinnedMeshRenderers) {
        if (Smeltry::SkinnedMeshRenderer* renderer = handle.Get()) renderer->SetSharedMaterial(nullptr);
    }
    // Index 0 stands when there is no save or the save has no entry for this gun.
    int skinIndex = 0;
    if (Save::SaveGameData* save = Save::SaveGameData::Instance()) {
        if (const Save::GunDataEntry* entry = save->GunData().TryGetGunDataEntry(gunId))
            skinIndex = entry->CurrentGunSkinIndex();
    }
    SetVisual(skinIndex);
}

void GunVisualsBehaviour::SetVisual(int skinIndex) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (!hasGunInfo || library == nullptr) return;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
    const Config::GunSkin* skin = nullptr;
    // A failed lookup skips the whole block and keeps the present materials, while a skin that is
    // found but has no main material clears them.
    if (const Config::GunSkinsConfig* skins = info.Skins().Get();
        skins != nullptr && skins->TryGetSkinByIndex(skinIndex, skin) && skin != nullptr) {
        const Smeltry::MaterialAsset* material = skin->MainMaterial();
        for (const auto& handle : skinnedMeshRenderers) {
            if (Smeltry::SkinnedMeshRenderer* renderer = handle.Get())
                renderer->SetSharedMaterial(material != nullptr ? material->Material() : nullptr);
        }
    }
    const ILoadoutService* service = loadoutService.Get();
    // Without a loadout service both perks count as absent, which leaves the plain muzzle on.
    const bool apprentice = service != nullptr && service->HasPerk(Config::PerkType::Apprentice);
    const bool rockSteady = service != nullptr && service->HasPerk(Config::PerkType::RockSteady);
    if (Smeltry::Trellin* sight = laserSightAttachment.Get()) sight->SetActive(apprentice);
    Smeltry::Trellin* attachment = muzzleAttachment.Get();
    if (attachment != nullptr) attachment->SetActive(rockSteady);
    // The perk alone is not enough to switch effects: with RockSteady but no attachment, the plain
    // muzzle is hidden below, yet its flash and smoke remain the current ones.
    const bool attached = attachment != nullptr && rockSteady;
    currentMuzzleFlash = attached ? attachmentMuzzleFlash : muzzleFlash;
    currentEndSmoke = attached ? attachmentAfterSmoke : muzzleAfterSmoke;
    if (Smeltry::Trellin* plain = muzzle.Get()) plain->SetActive(!rockSteady);
}

// Gives the play methods the plain effects until SetVisual chooses. It has to run before
// SetVisual, whose choice it would otherwise overwrite.
void GunVisualsBehaviour::Awake() {
    currentMuzzleFlash = muzzleFlash;
    currentEndSmoke = muzzleAfterSmoke;
}

void GunVisualsBehaviour::PlayMuzzleFlash() {
    if (Smeltry::ParticleSystem* flash = currentMuzzleFlash.Get()) flash->Play();
}

void GunVisualsBehaviour::PlayEndSmoke(float delay) {
    Smeltry::ParticleSystem* smoke = currentEndSmoke.Get();
    if (smoke != nullptr && smoke->isPlaying()) smoke->Stop();
    // The smoke is looked up again when the delay ends, so a SetVisual call during the wait
    // decides which system plays.
    endSmokeDelay.Start(delay, [this] {
        if (Smeltry::ParticleSystem* rising = currentEndSmoke.Get()) rising->Play();
    });
}

void GunVisualsBehaviour::StopEndSmoke() {
    if (Smeltry::ParticleSystem* smoke = currentEndSmoke.Get()) smoke->Stop();
    // Stopping the particles alone would let a pending delay start them again.
    endSmokeDelay.Stop();
}

Smeltry::Transform* GunVisualsBehaviour::CurrentMuzzleFlashTransform() const {
    const Smeltry::ParticleSystem* flash = currentMuzzleFlash.Get();
    return flash != nullptr ? flash->GetTransform() : nullptr;
}

void GunVisualsBehaviour::OnDestroy() {
    // The timer's callback captures this object, so it must not fire after destruction.
    endSmokeDelay.Stop();
}

}  // namespace Grimhollow::Gameplay::Weapons
