/*
 * Puts a skin-tone material on a hand's renderer at wake-up, if calibration is done, and again
 * when the saved options change. Tone requests meet in ApplySkinToneAsync, which waits for the
 * platform before it looks up the material. SetToGhostSkin goes back to the material that Awake
 * stored.
 */
#include "mission/player/skin_tone_behaviour.h"

#include "core/config/content_library.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"

namespace Grimhollow::Gameplay {

void SkinToneBehaviour::Describe(Smeltry::TypeBuilder<SkinToneBehaviour>& t) {
    t.Field("renderer", &SkinToneBehaviour::renderer);
}

void SkinToneBehaviour::Awake() {
    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    // The handler captures this, so the subscription is kept for OnDestroy to end; otherwise a
    // later change could call into a destroyed component.
    skinToneSubscription = options.OnSkinToneIndexChanged.Add(
        this, [this](int index, bool zombie) { SetSkinTone(index, zombie); });
    // Has to come before the first tone is applied, or the tone itself would be stored as the
    // ghost look.
    if (Smeltry::Renderer* hand = renderer.Get()) ghostMaterial = hand->sharedMaterial();
    if (options.HasBeenCalibrated()) SetSkinToneToPreferred();
}

void SkinToneBehaviour::OnDestroy() {
    skinToneSubscription.Unsubscribe();
}

void SkinToneBehaviour::SetSkinToneToPreferred() {
    const Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    SetSkinTone(options.SkinToneIndex(), options.IsZombieHandsEnabled());
}

void SkinToneBehaviour::SetSkinTone(int skinToneIndex, bool zombieHandsEnabled) {
    ApplySkinToneAsync(this, skinToneIndex, zombieHandsEnabled).Forget(this);
}

Smeltry::Task<> SkinToneBehaviour::ApplySkinToneAsync(Smeltry::Ref<SkinToneBehaviour> self, int index,
                                                      bool zombie) {
    co_await Platform::PlatformUtility::AwaitInitialized();
    // Resolved only after the wait, since the component may have been destroyed in the meantime.
    SkinToneBehaviour* behaviour = self.Get();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (behaviour == nullptr || library == nullptr || library->SkinToneLibrary() == nullptr) co_return;
    Config::SkinToneLibrary* tones = library->SkinToneLibrary();
    Smeltry::MaterialAsset* material = zombie ? tones->GetZombieSkinToneMaterialFromIndex(index)
                                              : tones->GetNormalSkinToneMaterialFromIndex(index);
    // With no renderer or no material for the index, the hand keeps its present look.
    if (Smeltry::Renderer* hand = behaviour->renderer.Get(); hand != nullptr && material != nullptr) {
        hand->SetSharedMaterial(material->Material());
    }
}

void SkinToneBehaviour::SetToGhostSkin() {
    if (Smeltry::Renderer* hand = renderer.Get()) hand->SetSharedMaterial(ghostMaterial);
}

}  // namespace Grimhollow::Gameplay
