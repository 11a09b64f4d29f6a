/*
 * Exercises dismemberment through the damage path: rounds are handed to the bullet targets on a
 * walker's bones, and the tests read back which objects are active, which blood plays, what was
 * posted to audio and what the rig's data holds. MakeZombie builds the walker and overwrites the
 * fixture's pointers and parts, so checks refer to the zombie built last. The table-driven tests
 * destroy their zombie at the end of a case and run a frame before building the next.
 */
#include "combat/enemies/zombie_dismemberment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/perk_type.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/particle_system.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Animations = Config::Identifiers::ZombieAnimations;

// A walker with a fatal head and both arms, each a pool of 100 hit through its own bullet target,
// arms that pass nothing on to the core, an intact body and a body without each part, each part's
// bone with its blood, and the dismemberment on its root.
class ZombieDismembermentTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        map = std::make_unique<Animation::AnimationMap>();
        Smeltry::AnimationClip* clip = content.Clip("Flinch", 1.0f, false);
        // The group names are what UpperBody returns, so they have to match the flinch column of
        // the limb test: LeftArmOff for the left arm, RightArmOff for the right.
        map->mapData.push_back(
            {Animations::HIT_REACTION_LEFT_ARM, content.Group("LeftArmOff", {content.ClipData(clip)})});
        map->mapData.push_back(
            {Animations::HIT_REACTION_RIGHT_ARM, content.Group("RightArmOff", {content.ClipData(clip)})});
    }

    // Roughly the reverse of SetUp: the map goes before the content that supplied its groups, and
    // the base fixture comes down after both.
    void TearDown() override {
        bullets.Release();
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
        // The options this test changed.
        Save::SaveGameData::ResetInstance();
    }

    // The objects a test inspects for one body part: the bone that carries the bullet target, the
    // body shown once the part is lost, and the blood. They are plain pointers into the current
    // zombie, so they must not be used after its root is destroyed.
    struct Part {
        Smeltry::Trellin* bone = nullptr;
        Smeltry::Trellin* body = nullptr;
        Smeltry::ParticleSystem* blood = nullptr;
    };

    Testing::Zombie MakeZombie() {
        Testing::Zombie z = Testing::MakeFullZombie("Walker");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The root is switched off before components are added and fields filled, and
        // BringIntoPlay comes last. Start indexes dismembermentData and copies the starting bodies
        // once, so entries added after it would be missed.
        root->SetActive(false);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(map.get());
        intact = Smeltry::Trellin::Create("Body", model->GetTransform());
        baseRenderers = Smeltry::Trellin::Create("BaseRenderers", model->GetTransform());
        dismemberment = root->AddComponent<ZombieDismemberment>();
        dismemberment->startingBodyScenlets.emplace_back(intact);
        dismemberment->baseRendererParents.emplace_back(baseRenderers);
        for (const BodyPartType type : {BodyPartType::Head, BodyPartType::LeftArm, BodyPartType::RightArm}) {
            // The head pool is the fatal one, so emptying it reaches HandleFatalPoolDepleted,
            // while an emptied arm reaches HandlePoolDepleted. The pools live in a vector, so this
            // reference is used before the next pass adds another.
            Damage::HealthPool& pool = Testing::AddPool(*z.health, type, type == BodyPartType::Head);
            if (type != BodyPartType::Head) {
                // Arms pass nothing on: shooting them off never kills.
                pool.baseDamageTransferRate = 0.0f;
                pool.depletedDamageTransferRate = 0.0f;
            }
            Part& part = parts[type];
            part.bone = Smeltry::Trellin::Create("Bone", model->GetTransform());
            BodyPartBulletTargets entry;
            entry.bodyPartType = type;
            entry.bulletTargets.emplace_back(part.bone->AddComponent<Weapons::BulletTarget>());
            visual->bodyPartBulletTargets.push_back(entry);
            part.body = Smeltry::Trellin::Create("Without", model->GetTransform());
            Smeltry::Trellin* blood = Smeltry::Trellin::Create("Blood", part.bone->GetTransform());
            part.blood = blood->AddComponent<Smeltry::ParticleSystem>();
            // With automatic start and looping off, blood that is playing must have been started
            // by ShowLoss.
            part.blood->playOnAwake = false;
            part.blood->loop = false;
            DismembermentData data;
            data.bodyPartType = type;
            data.boneScenlet = part.bone;
            data.dismemberedScenlets.emplace_back(part.body);
            data.bloodVFX = part.blood;
            data.akDismembermentEvent.value = kPopSound;
            // The head is entered twice with the same bone, body and blood: a cool shot uses
            // headData, while a plain shot finds the head in the look-up like a limb.
            if (type == BodyPartType::Head) dismemberment->headData = data;
            dismemberment->dismembermentData.push_back(data);
        }
        BringIntoPlay(z);
        return z;
    }

    // A round of `damage` through the part's target; `coolShot` gives it the killing-blow ability, so
    // the round that kills starts a cool shot.
    void Hit(BodyPartType type, float damage, bool coolShot = false) {
        Weapons::Bullet* bullet =
            bullets.Fire(Config::GunStats(damage, 200.0f, 0.0f), 0,
                         coolShot ? Config::CoolShotAbility::KillingBlow : Config::CoolShotAbility::None);
        // The receivers are called directly with an empty RaycastHit, so the part that is hit
        // depends on the argument and not on aim or colliders.
        for (const auto& receiver : parts[type].bone->GetComponent<Weapons::BulletTarget>()->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
    }

    // Matches both the event and the object it was posted on, so the same sound on another part
    // does not count.
    int PopSoundsOn(const Smeltry::Trellin* object) const {
        int count = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == kPopSound && entry.objectId == object->GetInstanceID() ? 1 : 0;
        return count;
    }

    // An empty layer gives an empty string, so a missing flinch fails the comparison instead of
    // reading through a null group.
    std::string UpperBody(const Testing::Zombie& z) const {
        const Animation::AnimationLayer& layer = z.animation->LayerLookup(Layers::UPPER_BODY_ACTION_LAYER);
        return layer.CurrentAnimationGroup() != nullptr ? layer.CurrentAnimationGroup()->Name() : "";
    }

    static constexpr std::uint32_t kPopSound = 2716433090u;  // PLAY_SFX_UI_HIGHLIGHT of the sample bank

    std::unique_ptr<Animation::AnimationMap> map;
    Animation::Testing::AnimationContent content;
    Weapons::Testing::TestBullets bullets;
    ZombieVisual* visual = nullptr;
    ZombieDismemberment* dismemberment = nullptr;
    Smeltry::Trellin* intact = nullptr;
    Smeltry::Trellin* baseRenderers = nullptr;
    std::map<BodyPartType, Part> parts;
};

// Start switches off the base renderers and the three replacement bodies. It leaves the bones
// alone, so they must still be active beside the intact body.
TEST_F(ZombieDismembermentTest, AtStartOnlyTheIntactBodyShows) {
    MakeZombie();
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(baseRenderers->ActiveSelf());
    for (const auto& [type, part] : parts) {
        EXPECT_FALSE(part.body->ActiveSelf()) << static_cast<int>(type);
        EXPECT_TRUE(part.bone->ActiveSelf()) << static_cast<int>(type);
    }
    EXPECT_FALSE(dismemberment->LostBodyPart());
}

// Both orders are tried because the handler has a separate branch for each arm, with its own
// flinch and its own MissingArm value.
TEST_F(ZombieDismembermentTest, TheFirstLimbShotOffIsTheOnlyOneLost) {
    struct Case {
        const char* what;
        BodyPartType first;
        BodyPartType second;
        ArmType missing;
        const char* flinch;
    };
    const Case cases[] = {
        {"left, then right", BodyPartType::LeftArm, BodyPartType::RightArm, ArmType::Left, "LeftArmOff"},
        {"right, then left", BodyPartType::RightArm, BodyPartType::LeftArm, ArmType::Right, "RightArmOff"},
    };
    for (const Case& c : cases) {
        Testing::Zombie z = MakeZombie();
        Hit(c.first, 60.0f);
        EXPECT_FALSE(dismemberment->LostBodyPart()) << c.what << ": the pool still holds 40";
        // The first round took the pool from 100 to 40, so this one of 60 empties it and raises
        // the depletion event.
        Hit(c.first, 60.0f);
        EXPECT_TRUE(dismemberment->LostBodyPart()) << c.what;
        EXPECT_EQ(z.rig->Data().MissingArm, c.missing) << c.what;
        EXPECT_EQ(UpperBody(z), c.flinch) << c.what;
        EXPECT_FALSE(intact->ActiveSelf()) << c.what;
        EXPECT_TRUE(parts[c.first].body->ActiveSelf()) << c.what;
        EXPECT_FALSE(parts[c.first].bone->ActiveSelf()) << c.what;
        EXPECT_TRUE(parts[c.first].blood->isPlaying()) << c.what;

        // 200 is twice what the second arm holds, so its pool does empty. The arm stays because
        // lostBodyPart is already set, not because the damage fell short.
        Hit(c.second, 200.0f);
        EXPECT_EQ(z.rig->Data().MissingArm, c.missing) << c.what << ": one limb at most";
        EXPECT_TRUE(parts[c.second].bone->ActiveSelf()) << c.what;
        EXPECT_FALSE(parts[c.second].body->ActiveSelf()) << c.what;
        EXPECT_FALSE(parts[c.second].blood->isPlaying()) << c.what;
        EXPECT_TRUE(parts[c.first].body->ActiveSelf()) << c.what;
        EXPECT_FALSE(z.rig->Data().IsDead()) << c.what;
        // The frame runs before the next case builds its zombie, so two walkers do not share the
        // scene.
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

// Crosses two facts: whether an arm was lost first, and whether the killing round starts a cool
// shot. A cool shot removes the head either way; a plain shot removes it if the one loss is still
// free.
TEST_F(ZombieDismembermentTest, AHeadPopsOnlyToACoolShot) {
    struct Case {
        const char* what;
        bool armFirst;
        bool coolShot;
        bool headVariant;
        bool headGone;
    };
    const Case cases[] = {
        {"a cool shot on an intact zombie", false, true, false, true},
        {"a cool shot after an arm was lost", true, true, false, true},
        {"a plain shot on an intact zombie: the head variant", false, false, true, true},
        {"a plain shot after an arm was lost: nothing", true, false, false, false},
    };
    for (const Case& c : cases) {
        Testing::Zombie z = MakeZombie();
        if (c.armFirst) Hit(BodyPartType::LeftArm, 200.0f);
        // Cleared after the arm shot, so the count below covers the head round alone.
        Smeltry::AudioEngine::ClearRecord();
        Hit(BodyPartType::Head, 200.0f, c.coolShot);
        // Death shows that the head round did its damage, so a head still in place afterwards
        // comes from the one-loss rule.
        ASSERT_TRUE(z.rig->Data().IsDead()) << c.what;
        const Part& head = parts[BodyPartType::Head];
        EXPECT_EQ(!head.bone->ActiveSelf(), c.headGone) << c.what;
        EXPECT_EQ(head.blood->isPlaying(), c.headGone) << c.what;
        // The headless body has a column of its own because the cool shot branch hides it, while
        // the look-up path shows it in place of the intact body.
        EXPECT_EQ(head.body->ActiveSelf(), c.headVariant) << c.what;
        // The pop sound is posted in the cool shot branch alone, so a plain shot that removes the
        // head must leave the count at 0.
        EXPECT_EQ(PopSoundsOn(head.bone), c.coolShot ? 1 : 0) << c.what;
        EXPECT_EQ(parts[BodyPartType::LeftArm].body->ActiveSelf(), c.armFirst)
            << c.what << ": the arm stays lost";
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

// The rounds are cool shots, so these cases reach ShowLoss as a head loss by way of headData. The
// bone must vanish in all three, whatever happens to the blood.
TEST_F(ZombieDismembermentTest, BloodFollowsTheOptionAndABigHeadBleedsBigger) {
    struct Case {
        const char* what;
        bool bloodOn;
        bool bigHead;
        bool plays;
        float scale;
    };
    const Case cases[] = {
        {"blood on", true, false, true, 1.0f},
        {"blood off", false, false, false, 1.0f},
        {"a big head", true, true, true, ZombieDismemberment::BIG_HEAD_MODE_SCALE_MODIFIER},
    };
    for (const Case& c : cases) {
        // The option lives in the shared save instance and outlasts a case, so each case sets it:
        // the big head case would otherwise inherit blood off from the one before.
        Save::SaveGameData::Instance()->OptionsData().SetBloodEnabled(c.bloodOn);
        loadout->SetLoadout(std::make_unique<Testing::PerkLoadout>(
            c.bigHead ? std::vector<Config::PerkType>{Config::PerkType::BigHead}
                      : std::vector<Config::PerkType>{}));
        Testing::Zombie z = MakeZombie();
        Hit(BodyPartType::Head, 200.0f, true);
        const Part& head = parts[BodyPartType::Head];
        EXPECT_FALSE(head.bone->ActiveSelf()) << c.what;
        EXPECT_EQ(head.blood->isPlaying(), c.plays) << c.what;
        // The big head case expects 1.9 on each axis. The other two leave the scale at 1, the
        // second because ShowLoss returns before it looks at the perk.
        EXPECT_EQ(head.blood->GetTransform()->LocalScale(), glm::vec3(c.scale)) << c.what;
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
