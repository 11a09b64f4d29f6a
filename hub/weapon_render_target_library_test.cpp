/*
 * Tests how a weapon library moves gun models between its own transform and two stages, the main
 * root and the alt root, and when the skin of the shown gun changes. The fixture builds two models
 * and gives the primary one a skin renderer; the tests then call the library and read back
 * parents, active flags and the renderer's shared material. A session frame has to run between a
 * call and the check for a new skin, because the material is swapped only as the frame ends.
 */
#include "hub/weapon_render_target_library.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_visuals_behaviour.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/save/gun_data.h"
#include "engine/render/material_asset.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

// The library with models of the starting guns; the primary's model carries its skin renderer.
class WeaponRenderTargetLibraryTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        primary = AddModel(kB250);
        secondary = AddModel(kDoubleMad);
        primary->SetActive(true);
        auto* visuals = primary->AddComponent<Gameplay::Weapons::GunVisualsBehaviour>();
        visuals->gunId = kB250;
        renderer = primary->AddComponent<Smeltry::SkinnedMeshRenderer>();
        visuals->skinnedMeshRenderers.emplace_back(renderer.Get());
        // The front item is taken to be the primary's, so kB250 has to be the first model added
        // above.
        library->weaponItems.front().gunVisualsBehaviour = visuals;
        // Switched off again so that the tests start with the model off the stage.
        primary->SetActive(false);
        session->DependencyContainer().InjectToSceneObjects(true);
        RunSessionFrames(1);
    }

    // Finds the expected material through the gun's config, apart from the library under test. The
    // index has to be one that kB250 has.
    static const Smeltry::Material* SkinMaterial(int index) {
        const Config::GunSkin* skin = nullptr;
        Core::CoreScene::ContentLibrary()->GunLibrary().GetGunInfo(kB250).Skins()->TryGetSkinByIndex(index,
                                                                                                     skin);
        return skin->MainMaterial()->Material().get();
    }
    const Smeltry::Material* Shown() const { return renderer->sharedMaterial().get(); }
    Smeltry::Transform* ParentOf(Smeltry::Trellin* model) const { return model->GetTransform()->Parent(); }

    Smeltry::Trellin* primary = nullptr;
    Smeltry::Trellin* secondary = nullptr;
    Smeltry::Ref<Smeltry::SkinnedMeshRenderer> renderer;
};

TEST_F(WeaponRenderTargetLibraryTest, ShowingAGunMovesItsModelOntoTheStageAndTheOldOneBack) {
    // An offset other than zero, so the check below can tell that the local position survives the
    // change of parent.
    primary->GetTransform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
    library->TryDisplayWeapon(kB250, false, -1);
    EXPECT_EQ(ParentOf(primary), library->altRoot.Get());
    EXPECT_TRUE(primary->ActiveSelf());
    EXPECT_EQ(primary->GetTransform()->LocalPosition(), glm::vec3(0.1f, 0.2f, 0.3f))
        << "its place on the stage";

    // The same false as before picks the same alt root, so the second gun pushes the first one off
    // it.
    library->TryDisplayWeapon(kDoubleMad, false, -1);
    EXPECT_EQ(ParentOf(secondary), library->altRoot.Get());
    EXPECT_EQ(ParentOf(primary), library->GetTrellin()->GetTransform());
    EXPECT_FALSE(primary->ActiveSelf());
    EXPECT_EQ(library->PreviousAltGunId(), kDoubleMad);

    // A gun without a model leaves the stage as it is.
    library->TryDisplayWeapon(kThornback, false, -1);
    EXPECT_EQ(library->PreviousAltGunId(), kDoubleMad);
    EXPECT_TRUE(secondary->ActiveSelf());
    EXPECT_EQ(library->PreviousMainGunId(), 0);
}

TEST_F(WeaponRenderTargetLibraryTest, TheSkinIsAppliedAtTheEndOfTheFrameAlsoForTheGunAlreadyShown) {
    Save::GunDataEntry* entry = SaveData().GunData().TryGetGunDataEntry(kB250);
    ASSERT_NE(entry, nullptr);
    // With equal materials the later checks could not tell which skin was applied.
    ASSERT_NE(SkinMaterial(0), SkinMaterial(1));
    // With -1 the saved skin index decides; true picks the main root.
    library->TryDisplayWeapon(kB250, true, -1);
    RunSessionFrames(1);
    EXPECT_EQ(Shown(), SkinMaterial(0));

    library->TryDisplayWeapon(kB250, true, -1);
    // Changed after the call, before the frame ends: the frame's last word is what shows.
    entry->SetGunSkinIndex(1);
    EXPECT_EQ(Shown(), SkinMaterial(0));
    RunSessionFrames(1);
    EXPECT_EQ(Shown(), SkinMaterial(1));
    EXPECT_EQ(ParentOf(primary), library->mainRoot.Get()) << "shown twice, moved once";

    // The saved index is still 1, so skin 0 can come only from the argument.
    library->RefreshGunSkin(kB250, 0);
    RunSessionFrames(1);
    EXPECT_EQ(Shown(), SkinMaterial(0)) << "an explicit skin over the saved one";
}

}  // namespace
}  // namespace Grimhollow::Hub
