/*
 * Builds a small gun model in code, injects a loadout with one chosen perk and checks which
 * materials, objects and particle systems end up on. The Visuals helper does the whole setup, and
 * injection is its last step because that is what makes the behaviour apply the saved skin and the
 * perks. The fixture owns the loadout, service and container, which must outlive the behaviour's
 * use of them and be taken down in order.
 */
#include "combat/guns/gun_visuals_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun_rig_test_support.h"
#include "core/config/gun_ids.h"
#include "core/config/perk_type.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "foundation/di/dependency_container.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The game's content library (the B250's skins) and a gun model with both muzzles.
class GunVisualsBehaviourTest : public Testing::GunRigFixture {
  protected:
    GunVisualsBehaviour* Visuals(Config::PerkType perk, bool withAttachment) {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Model");
        // Kept inactive while the fields are filled, so that Awake, which copies the plain flash
        // and smoke, sees the finished setup once the root is activated.
        root->SetActive(false);
        auto* visuals = root->AddComponent<GunVisualsBehaviour>();
        visuals->gunId = Config::GunIDs::B250;
        model = Smeltry::Trellin::Create("Mesh", root->GetTransform())
                    ->AddComponent<Smeltry::SkinnedMeshRenderer>();
        visuals->skinnedMeshRenderers.emplace_back(model);
        // Neither starts by itself nor loops, so a system found playing was started by
        // PlayMuzzleFlash.
        const auto flashOn = [root](const char* name) {
            auto* system =
                Smeltry::Trellin::Create(name, root->GetTransform())->AddComponent<Smeltry::ParticleSystem>();
            system->playOnAwake = false;
            system->loop = false;
            return system;
        };
        visuals->muzzle = Smeltry::Trellin::Create("Muzzle", root->GetTransform());
        visuals->muzzleFlash = flashOn("Flash");
        // Without the attachment both references stay null, which is the case where SetVisual
        // falls back to the plain flash.
        if (withAttachment) {
            visuals->muzzleAttachment = Smeltry::Trellin::Create("Silencer", root->GetTransform());
            visuals->attachmentMuzzleFlash = flashOn("SilencerFlash");
        }
        visuals->laserSightAttachment = Smeltry::Trellin::Create("Sight", root->GetTransform());
        root->SetActive(true);
        Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
        loadout = std::make_unique<Gameplay::Testing::TestLoadout>(5, 0, perk);
        // The service borrows the loadout and the container gets a raw pointer to the service, so
        // each must stay alive as long as its user.
        service = std::make_unique<LoadoutService>(LoadoutService::Borrow(*loadout));
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
        container->InjectTo(visuals);
        return visuals;
    }
    void TearDown() override {
        // The container goes before the service it points to. It is already null when a test has
        // destroyed it itself.
        if (container != nullptr) container->Destroy();
        container.reset();
        service.reset();
        GunRigFixture::TearDown();
    }

    // Points to a component of the scene object made by the latest Visuals call; the fixture does
    // not own it.
    Smeltry::SkinnedMeshRenderer* model = nullptr;
    std::unique_ptr<Gameplay::Testing::TestLoadout> loadout;
    std::unique_ptr<LoadoutService> service;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

TEST_F(GunVisualsBehaviourTest, TheSavedSkinShowsAndAnUnknownSkinLeavesTheMaterials) {
    GunVisualsBehaviour* visuals = Visuals(Config::PerkType::None, true);
    // Injection empties the renderers first, so a material here proves that the skin was applied.
    // Holding the shared pointers also keeps both materials alive, so the comparisons below cannot
    // be fooled by a reused address.
    const std::shared_ptr<Smeltry::Material> first = model->sharedMaterial();
    EXPECT_NE(first, nullptr) << "the saved skin, the first";
    visuals->SetVisual(1);
    const std::shared_ptr<Smeltry::Material> gold = model->sharedMaterial();
    EXPECT_NE(gold, first);
    // The set has no skin 9, so the material from index 1 must remain.
    visuals->SetVisual(9);
    EXPECT_EQ(model->sharedMaterial(), gold);
    EXPECT_FALSE(visuals->laserSightAttachment->ActiveSelf()) << "no Apprentice";
    EXPECT_FALSE(visuals->muzzleAttachment->ActiveSelf());
    EXPECT_TRUE(visuals->muzzle->ActiveSelf());
}

TEST_F(GunVisualsBehaviourTest, RockSteadyPutsTheAttachmentOnAndItsFlashPlays) {
    struct Case {
        bool withAttachment;
    };
    // The perk is the same in both passes; only the presence of the attachment changes which flash
    // is expected.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.withAttachment);
        GunVisualsBehaviour* visuals = Visuals(Config::PerkType::RockSteady, c.withAttachment);
        EXPECT_FALSE(visuals->muzzle->ActiveSelf()) << "the plain muzzle is off with the perk";
        visuals->PlayMuzzleFlash();
        if (c.withAttachment) {
            EXPECT_TRUE(visuals->muzzleAttachment->ActiveSelf());
            EXPECT_TRUE(visuals->attachmentMuzzleFlash->isPlaying());
            EXPECT_FALSE(visuals->muzzleFlash->isPlaying());
        } else {
            EXPECT_TRUE(visuals->muzzleFlash->isPlaying()) << "no attachment: the plain flash";
        }
        // The next pass replaces the service, so the container that still points to the old one
        // has to go first.
        container->Destroy();
        container.reset();
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
