/*
 * Tests what a zombie shows and sounds like: its voice, its distance warning, the items it holds,
 * its animation sound callbacks and its visual model. The sound tests run the audio engine and
 * compare what it recorded, so they clear the record just before the step they judge. Tests that
 * loop over cases build a new object for each case. Components that read their fields on waking
 * are assembled under a switched-off object, which is turned on once they are filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/damage/body_part.h"
#include "combat/enemies/zombie_animation_audio_callback_receiver.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_distance_audio_warning.h"
#include "combat/enemies/zombie_sockets.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Testing::MakeFullZombie;
using Testing::Zombie;
using WiseEvent = Utils::VellumDropdowns::WiseEvent;
using WiseSwitch = Utils::VellumDropdowns::WiseSwitch;

// kVoice is the switch group, and the other two are values within it. The callback receiver test
// below ties them to the texts ZombieVoice, Walker and Grunt.
constexpr std::uint32_t kVoice = 3034853699u;
constexpr std::uint32_t kWalker = 443870726u;
constexpr std::uint32_t kGrunt = 2823770710u;

WiseSwitch Switch(std::uint32_t value) {
    WiseSwitch s;
    s.wiseSwitchPair = {kVoice, value};
    return s;
}

class PresentationFixture : public Testing::ZombieFixture {
  protected:
    // The lookup is dereferenced directly, so the name must be an event the engine knows.
    static std::uint32_t Event(const char* name) { return *Smeltry::AudioEngine::EventId(name); }
    // What was posted on `object`, and the sound engine's ends, in order ("+id" posted, "-id" ended).
    static std::vector<std::string> Calls(const Smeltry::Object* object) {
        std::vector<std::string> calls;
        for (const auto& entry : Smeltry::AudioEngine::Record()) {
            // The record covers all objects, so entries are matched by instance id. A switch is
            // listed by its value alone, without its group.
            if (entry.objectId != object->GetInstanceID()) continue;
            if (entry.call == Smeltry::AudioCall::Posted) calls.push_back("+" + std::to_string(entry.id));
            if (entry.call == Smeltry::AudioCall::SwitchSet)
                calls.push_back("switch " + std::to_string(entry.value));
        }
        return calls;
    }
    ZombieAudio* MakeVoice() {
        auto* audio = Smeltry::Trellin::Create("Voice")->AddComponent<ZombieAudio>();
        RunFrames(2);  // the sound engine comes up
        // Whatever was recorded during start-up is dropped, so the expected lists can begin with
        // the test's own first call.
        Smeltry::AudioEngine::ClearRecord();
        return audio;
    }
};

class ZombieAudioTest : public PresentationFixture {};

TEST_F(ZombieAudioTest, AOneShotInTheLoopsSwitchInterruptsTheLoopAndBringsItBackOthersPlayOver) {
    struct Case {
        std::uint32_t oneShotSwitch;
        bool loopComesBack;
    };
    // The loop plays in the walker switch. A one-shot in that switch must stop it and bring it
    // back, while one in the grunt switch plays over it with no stop event.
    const Case cases[] = {{kWalker, true}, {kGrunt, false}};
    for (const Case& c : cases) {
        ZombieAudio* audio = MakeVoice();
        const std::string loop = std::to_string(Event("PLAY_ZOMBIE_WALKER_EMOTE_LOOP"));
        const std::string attack = std::to_string(Event("PLAY_ZOMBIE_WALKER_ATTACK"));
        const std::string stop = std::to_string(Event("STOP_ZOMBIE_EMOTE_LOOP"));
        audio->PlayPersistent(Switch(kWalker), WiseEvent(Event("PLAY_ZOMBIE_WALKER_EMOTE_LOOP")));
        audio->PlayOneShotZombieVocal(Switch(c.oneShotSwitch), WiseEvent(Event("PLAY_ZOMBIE_WALKER_ATTACK")));
        // MakeVoice cleared the record, so the ends counted here start from zero for each case.
        RunUntil([] { return Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Ended).size() >= 2; }, 200);
        std::vector<std::string> expected = {"switch " + std::to_string(kWalker), "+" + loop};
        // After the loop's own switch and event, the walker case adds five calls: stop, switch,
        // attack, switch, loop. The grunt case adds two, its switch and the attack, with nothing
        // after them because the loop was not interrupted.
        if (c.loopComesBack) {
            expected.insert(expected.end(), {"+" + stop, "switch " + std::to_string(kWalker), "+" + attack,
                                             "switch " + std::to_string(kWalker), "+" + loop});
        } else {
            expected.insert(expected.end(), {"switch " + std::to_string(kGrunt), "+" + attack});
        }
        EXPECT_EQ(Calls(audio->GetTrellin()), expected) << c.oneShotSwitch;
    }
}

class ZombieDistanceAudioWarningTest : public PresentationFixture {};

TEST_F(ZombieDistanceAudioWarningTest, WarnsOnceAndOnlyALivingTargetingZombieInReach) {
    struct Case {
        bool target;
        bool dead;
        int warnings;
    };
    // The second and third cases each differ from the first in one condition, the missing target
    // or the death, so a silent result points to that condition.
    const Case cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    Smeltry::Trellin::Create("Updates")
        ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
    for (const Case& c : cases) {
        Zombie zombie = MakeFullZombie("Walker");
        auto* voiceObject = Smeltry::Trellin::Create("Voice", zombie.rig->GetTransform());
        zombie.rig->zombieAudio = voiceObject->AddComponent<ZombieAudio>();
        auto* warning = voiceObject->AddComponent<ZombieDistanceAudioWarning>();
        warning->wiseEvent = WiseEvent(Event("PLAY_ZOMBIE_WALKER_ATTACK"));
        RunFrames(3);
        Inject();
        zombie.rig->SetActive();
        zombie.rig->Activate();
        if (!c.target) zombie.rig->Data().SetPlayerTarget(nullptr);
        if (c.dead) zombie.rig->Data().SetCurrentHealth(0.0f);
        // The player stands 1 m away in every case, so distance is not what keeps a zombie silent.
        player->SetPosition(zombie.rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, 1.0f));
        Smeltry::AudioEngine::ClearRecord();
        RunFrames(40);  // three rounds of the low-rank checks
        int warnings = 0;
        for (const std::string& call : Calls(voiceObject))
            warnings += call == "+" + std::to_string(Event("PLAY_ZOMBIE_WALKER_ATTACK"));
        // The zombie stays in reach through several rounds of checks, so a count of 1 also proves
        // that the warning does not repeat.
        EXPECT_EQ(warnings, c.warnings) << c.target << c.dead;
        // The component switches itself off once it has warned and stays enabled while it has not.
        EXPECT_EQ(warning->Enabled(), c.warnings == 0);
        Smeltry::Object::Destroy(zombie.rig->GetTrellin());
        RunFrames(1);
    }
}

// Notes who took it, how often it was let go and in which direction. Removal leaves holder as it
// was, so the test judges a drop by the removal count and the socket's current item.
class Rock final : public Smeltry::Object, public ISocketableObject {
  public:
    void AttachToSocket(ZombieSocket* socket) override { holder = socket; }
    void RemoveFromSocket(const glm::vec3& direction) override {
        ++removals;
        thrownAlong = direction;
    }
    ZombieSocket* holder = nullptr;
    int removals = 0;
    glm::vec3 thrownAlong{0.0f};
};

class ZombieSocketsTest : public PresentationFixture {};

TEST_F(ZombieSocketsTest, AHeldItemDropsWhenItsLimbsPoolEmptiesAndTheSocketThenStopsListening) {
    Zombie zombie = MakeFullZombie("Thrower");
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Sockets", zombie.logic->GetTransform());
    // The sockets are created and assigned while their object is off, so ZombieSockets finds all
    // three in place when it wakes.
    object->SetActive(false);
    auto* sockets = object->AddComponent<ZombieSockets>();
    // Each pair joins a member pointer to its body part, so one loop body fills the right hand,
    // left hand and head fields.
    for (auto [field, part] : {std::pair{&ZombieSockets::rightHandSocket, Damage::BodyPartType::RightArm},
                               std::pair{&ZombieSockets::leftHandSocket, Damage::BodyPartType::LeftArm},
                               std::pair{&ZombieSockets::headSocket, Damage::BodyPartType::Head}}) {
        auto* socket =
            Smeltry::Trellin::Create("Socket", object->GetTransform())->AddComponent<ZombieSocket>();
        socket->parentBodyPart = part;
        sockets->*field = socket;
    }
    object->SetActive(true);
    // The torso has no socket, and asking for one throws instead of returning null.
    EXPECT_THROW(sockets->GetSocket(Damage::BodyPartType::Torso), Smeltry::ArgumentOutOfRangeException);

    Rock rock;
    sockets->AddItem(Damage::BodyPartType::RightArm, &rock);
    EXPECT_EQ(rock.holder, sockets->GetSocket(Damage::BodyPartType::RightArm));
    Damage::BodyPart leftArm;
    leftArm.bodyPartType = Damage::BodyPartType::LeftArm;
    Damage::BodyPart rightArm;
    rightArm.bodyPartType = Damage::BodyPartType::RightArm;
    Damage::ZombieDamageInfo noPart(nullptr, Smeltry::RaycastHit{}, nullptr, true, {1.0f, 0.0f, 0.0f});
    Damage::ZombieDamageInfo otherArm(&leftArm, Smeltry::RaycastHit{}, nullptr, true, {1.0f, 0.0f, 0.0f});
    Damage::ZombieDamageInfo ownArm(&rightArm, Smeltry::RaycastHit{}, nullptr, true, {0.0f, 0.0f, -1.0f});
    // Neither a hit without a body part nor the other arm's empty pool may release the rock. The
    // third event, for the socket's own arm, does, and its direction differs from the first two so
    // that the throw can be traced to it.
    zombie.health->OnHealthPoolDepleted.Invoke(noPart);
    zombie.health->OnHealthPoolDepleted.Invoke(otherArm);
    EXPECT_EQ(rock.removals, 0);
    zombie.health->OnHealthPoolDepleted.Invoke(ownArm);
    EXPECT_EQ(rock.removals, 1);
    EXPECT_EQ(rock.thrownAlong, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(sockets->GetSocket(Damage::BodyPartType::RightArm)->CurrentItem(), nullptr);
    // The same event is sent again with a new rock in the same socket. It stays put, since a
    // socket answers the loss of its limb once.
    Rock later;
    sockets->AddItem(Damage::BodyPartType::RightArm, &later);
    zombie.health->OnHealthPoolDepleted.Invoke(ownArm);
    EXPECT_EQ(later.removals, 0) << "the socket no longer listens";
}

class ZombieAnimationAudioCallbackReceiverTest : public PresentationFixture {};

TEST_F(ZombieAnimationAudioCallbackReceiverTest, SwitchTextsNeedAGroupAndASwitchAndTheDeadAreSilent) {
    auto* receiver = Smeltry::Trellin::Create("Zombie")->AddComponent<ZombieAnimationAudioCallbackReceiver>();
    RunFrames(2);
    // The first two parts name the group and the value, and the third is ignored. Text without a
    // slash logs an error and leaves the grunt switch set.
    receiver->SetSwitch("ZombieVoice/Grunt/Extra");
    EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kVoice, receiver->GetTrellin()), kGrunt);
    receiver->SetSwitch("ZombieVoice");
    EXPECT_TRUE(
        log.Contains("Error while attempting to set animation callback switch, string is missing a / to "
                     "define Group and Switch. ZombieVoice"));
    EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kVoice, receiver->GetTrellin()), kGrunt);

    Zombie zombie = MakeFullZombie("Dead");
    // Until now the receiver had no rig and still set switches. With a rig whose health is 0, both
    // an event and a well-formed switch text must leave the record empty.
    receiver->zombieRig = zombie.rig;
    zombie.rig->Data().SetCurrentHealth(0.0f);
    Smeltry::AudioEngine::ClearRecord();
    receiver->PostEvent("PLAY_ZOMBIE_FOOTSTEP");
    receiver->SetSwitch("ZombieVoice/Walker");
    EXPECT_TRUE(Smeltry::AudioEngine::Record().empty());
}

class ZombieVisualTest : public PresentationFixture {};

TEST_F(ZombieVisualTest, FilesItsTargetsPicksAMapAndWearsTheBigHeadOnlyWithThePerk) {
    // Both rounds build the same model and differ in the perk alone, so the head's size and the
    // extra sound can be put down to it.
    for (bool bigHead : {false, true}) {
        loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(
            bigHead ? std::vector<Config::PerkType>{Config::PerkType::BigHead}
                    : std::vector<Config::PerkType>{}));
        Zombie zombie = MakeFullZombie("Walker");
        // The visual's head, targets and maps are filled in while the zombie is off, so they are
        // complete when it is turned on again below.
        zombie.rig->GetTrellin()->SetActive(false);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", zombie.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        Smeltry::Transform* head = Smeltry::Trellin::Create("Head", model->GetTransform())->GetTransform();
        head->SetLocalScale(glm::vec3(1.2f));
        visual->zombieHeadTransform = head;
        BodyPartBulletTargets torso;
        torso.bodyPartType = Damage::BodyPartType::Torso;  // hit targets without renderers
        auto* target =
            Smeltry::Trellin::Create("Chest", model->GetTransform())->AddComponent<Weapons::BulletTarget>();
        torso.bulletTargets.emplace_back(target);
        visual->bodyPartBulletTargets = {torso};
        // The visual holds a pointer to this local map, so the zombie is destroyed and a frame run
        // before the map goes out of scope. With a single map to pick from, the choice is certain.
        Animation::AnimationMap map;
        visual->animationMaps = {&map};
        zombie.rig->GetTrellin()->SetActive(true);
        ASSERT_EQ(visual->BulletTargetLookUp().count(Damage::BodyPartType::Torso), 1u);
        EXPECT_EQ(visual->BulletTargetLookUp().at(Damage::BodyPartType::Torso).front().Get(), target);
        // The torso entry has a bullet target but no renderers, so it appears in the target lookup
        // and leaves the renderer lookup empty.
        EXPECT_TRUE(visual->RendererLookUp().empty());
        EXPECT_EQ(zombie.rig->AnimationMap(), &map);
        RunFrames(2);
        // Cleared right before injection, so that a sound counted below comes from the big head.
        // With the perk the head goes from 1.2 to 1.9 and one event is posted; without it the
        // scale stays at 1.2 in silence.
        Smeltry::AudioEngine::ClearRecord();
        Inject();
        EXPECT_EQ(head->LocalScale(), glm::vec3(bigHead ? 1.9f : 1.2f));
        EXPECT_EQ(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted).size(), bigHead ? 1u : 0u);
        Smeltry::Object::Destroy(zombie.rig->GetTrellin());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
