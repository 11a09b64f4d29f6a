/*
 * Tests the dialogue component and the chat animator against a real line player, advancing time
 * frame by frame. The first fixture registers two pools, builds two characters through a
 * dependency container and notes their start and stop events under their names, so a test can
 * compare the whole order of what was heard. The second fixture builds on it and adds an animated
 * body that listens to one of the characters. Coroutines are started without waiting and report
 * their end through a flag, which lets a test tell an immediate end from one that takes frames.
 */
#include "hub/npc/hub_npc_dialogue.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/playback_state.h"
#include "engine/async/task.h"
#include "foundation/di/dependency_container.h"
#include "hub/npc/hub_npc_chat_animator.h"
#include "hub/npc/play_async_npc_dialogue_action.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Hub {
namespace {

using Dialogue::Testing::kLineA;
using Dialogue::Testing::kLineB;
using Dialogue::Testing::kLineC;

// Wraps a task so that a test can see when it ends. `finished` points into the test's own frame,
// so the test must not return while the task can still write to it.
Smeltry::Task<> DriveDialogue(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// Two hub characters with the session's line player; Veskara's leaderboard pool holds one entry of
// three lines, her level-entry pool one line.
class HubNpcDialogueTest : public Dialogue::Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        // Three lines in a single config make one pool entry, so they are spoken one after
        // another. Their ids 11 to 13 are what the listeners note.
        Write("Game/Dialogue/Board.asset.json",
              R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
            {"id": 11, "akEvent": {"value": 1001}, "initialDelay": 0},
            {"id": 12, "akEvent": {"value": 1002}, "initialDelay": 0},
            {"id": 13, "akEvent": {"value": 1003}, "initialDelay": 0}]}})");
        Write("Game/Dialogue/Entry.asset.json",
              R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
            {"id": 14, "akEvent": {"value": 1002}, "initialDelay": 0}]}})");
        pools = Load<Config::DialoguePoolCollection>(
            "Game/Dialogue/Hub.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
                {"dialoguePoolId": "VeskaraLeaderboard", "sourceLineConfigs": [{"path": "Game/Dialogue/Board.asset.json"}]},
                {"dialoguePoolId": "VeskaraLevelEntry", "sourceLineConfigs": [{"path": "Game/Dialogue/Entry.asset.json"}]}]}})");
        ASSERT_NE(pools, nullptr);
        service->RegisterPools(pools);
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The service has to be in the container before the first Make, which injects from it.
        container->Add(service.get());
        veskara = Make("Veskara");
        veskara->leaderboardPoolId = Dialogue::DialoguePoolId::VeskaraLeaderboard;
        veskara->levelEntryPoolId = Dialogue::DialoguePoolId::VeskaraLevelEntry;
        quillmere = Make("Quillmere");
    }
    void TearDown() override {
        // The container was given a plain pointer to the fixture's service, so it goes before the
        // base fixture is torn down.
        container.reset();
        DialogueFixture::TearDown();
    }
    HubNpcDialogue* Make(const char* name) {
        auto* npc = Smeltry::Trellin::Create(name)->AddComponent<HubNpcDialogue>();
        container->InjectTo(npc);
        // Both listeners keep `name` as a pointer and read it at each event, so it must outlive
        // them; a string literal does.
        subscriptions.push_back(npc->OnStartDialogue.Add([this, name](const Dialogue::DialogueLine& line) {
            Note(std::string(name) + " start " + std::to_string(line.id));
        }));
        subscriptions.push_back(npc->OnStopDialogue.Add([this, name] { Note(std::string(name) + " stop"); }));
        return npc;
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& entry : heard) {
            // Keeps the notes that carry a character's name. "start 11" and "stop" are left out,
            // while "Veskara start 11" stays because the prefix is looked for only at position 0.
            if (entry.second.rfind("start ", 0) != 0 && entry.second != "stop") out.push_back(entry.second);
        }
        return out;
    }

    Config::DialoguePoolCollection* pools = nullptr;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    HubNpcDialogue* veskara = nullptr;
    HubNpcDialogue* quillmere = nullptr;
};

TEST_F(HubNpcDialogueTest, AThreeLineEntryStartsFourTimesAndStopsOnce) {
    veskara->PlayLeaderboardDialogue();
    RunFrames(8 * 6);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Veskara start 11", "Veskara start 11", "Veskara start 12",
                                                 "Veskara start 13", "Veskara stop"}));
}

TEST_F(HubNpcDialogueTest, APlayWhileAnotherSpeaksIsRefusedUnlessForced) {
    ASSERT_TRUE(quillmere->PlayDialogue(1));
    EXPECT_FALSE(veskara->PlayDialogue(2));
    // The refused play must leave no trace: neither a start nor a stop of Veskara is noted.
    EXPECT_EQ(Heard(), std::vector<std::string>{"Quillmere start 1"});
    EXPECT_TRUE(veskara->PlayDialogue(2, true));
    EXPECT_EQ(Heard().back(), "Veskara start 2") << "raised at once";
    RunFrames(8 * 3);
    // The start event alone would not prove that the forced line was spoken, so the last sound
    // posted is checked too.
    EXPECT_EQ(Posts().back().second, kLineB);
}

TEST_F(HubNpcDialogueTest, ALevelEntryLineOutlivesTheHubAndARefusedOneLeavesNothing) {
    bool finished = false;
    DriveDialogue(veskara->PlayLevelEntryDialogue(false), &finished).Forget(flows);
    // The task has already run up to its wait when DriveDialogue returns, so the voice object can
    // be looked up before a single frame has passed.
    EXPECT_FALSE(finished);
    EXPECT_NE(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr);
    RunFrames(8);
    EXPECT_TRUE(finished);
    // The object is looked for one frame after the line's end asked for its destruction.
    RunFrames(1);
    EXPECT_EQ(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr) << "gone with its line";

    ASSERT_TRUE(quillmere->PlayDialogue(1));
    // Reset so that the true expected below can come only from the second, refused run, which ends
    // without a frame being advanced.
    finished = false;
    DriveDialogue(veskara->PlayLevelEntryDialogue(false), &finished).Forget(flows);
    EXPECT_TRUE(finished) << "refused: at once";
    RunFrames(1);
    EXPECT_EQ(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr);
}

TEST_F(HubNpcDialogueTest, AForcedExchangeWaitsForEachLineAndIsSpokenOnce) {
    auto* exchange = Smeltry::Trellin::Create("Exchange")->AddComponent<PlayAsyncNpcDialogueAction>();
    exchange->dialogueLines = {{1}, {2}};
    exchange->dialogueLineTarget = {veskara, quillmere};
    // With force on, the second line could cut the first off. The order expected below shows that
    // the exchange waits for the first stop all the same.
    exchange->forcePlay = true;
    exchange->waitBetweenLines = 0.5f;
    bool finished = false;
    DriveDialogue(exchange->Exec(Tarsk::Utils::AsyncActions::ActionContext()), &finished).Forget(flows);
    // The frame limit makes an exchange that never ends fail here instead of hanging the test.
    ASSERT_TRUE(RunUntil([&] { return finished; }, 8 * 10));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Veskara start 1", "Veskara stop", "Quillmere start 2",
                                                 "Quillmere stop"}))
        << "the second line waits for the first to end";
    finished = false;
    DriveDialogue(exchange->Exec(Tarsk::Utils::AsyncActions::ActionContext()), &finished).Forget(flows);
    EXPECT_TRUE(finished);
    // The second run ends at once and posts nothing: the count is still the two lines of the
    // first.
    EXPECT_EQ(Posts().size(), 2u);
    (void)kLineA;
    (void)kLineC;
}

// Veskara's body: a 0.5 s transition, two 1 s gestures, an idle and a greeting pose, and a line
// (event A, 1 s) with a lip-sync clip of its own.
class HubNpcChatAnimatorTest : public HubNpcDialogueTest {
  protected:
    void SetUp() override {
        HubNpcDialogueTest::SetUp();
        player = Smeltry::Trellin::Create("VeskaraModel")->AddComponent<Smeltry::AnimationPlayer>();
        // The lip sync plays on layer 1, so the player needs two layers; layer 0 carries the body.
        player->SetLayerCount(2);
        Smeltry::Trellin* object = Smeltry::Trellin::Create("VeskaraChat");
        // The object stays inactive while its fields are filled in. Awake subscribes and plays the
        // greeting only once, so it must find the dialogue, the player and the clip already set.
        object->SetActive(false);
        animator = object->AddComponent<HubNpcChatAnimator>();
        animator->npcDialogue = veskara;
        animator->torvelComponent = player;
        animator->initialAnimation = Clip("Greeting", 2.0f, true);
        animator->transitionAnimation = Clip("Transition", 0.5f);
        animator->chatAnimations = {Clip("GestureA", 1.0f), Clip("GestureB", 1.0f)};
        animator->chatIdleAnimation = Clip("ChatIdle", 2.0f, true);
        line.id = 1;
        line.akEvent = {1001};
        line.initialDelay = 0.0f;
        line.lipSyncAnimationClip = Clip("LipSync", 1.0f);
        object->SetActive(true);
    }
    void TearDown() override {
        // The line's reference is let go before the clip it points to is freed.
        line.lipSyncAnimationClip = nullptr;
        // The clips are engine objects: they go before the fixture checks that none is left.
        clips.clear();
        HubNpcDialogueTest::TearDown();
    }
    Smeltry::AnimationClip* Clip(const char* name, float length, bool loop = false) {
        auto clip = std::make_unique<Smeltry::AnimationClip>();
        clip->SetName(name);
        clip->SetLength(length);
        clip->SetLooping(loop);
        // Each clip is held by its own pointer, so the address returned stays good when the vector
        // grows.
        clips.push_back(std::move(clip));
        return clips.back().get();
    }
    // The clip of the state layer `index` played last.
    std::string Current(int index = 0) const {
        // A layer with no state, or with one that is not a clip's, gives an empty name, which
        // fails the comparison instead of crashing.
        const auto* state = dynamic_cast<const Smeltry::ClipState*>(player->Layer(index)->CurrentState());
        return state != nullptr && state->Clip() != nullptr ? state->Clip()->Name() : "";
    }

    std::vector<std::unique_ptr<Smeltry::AnimationClip>> clips;
    Smeltry::AnimationPlayer* player = nullptr;
    HubNpcChatAnimator* animator = nullptr;
    Dialogue::DialogueLine line;
};

TEST_F(HubNpcChatAnimatorTest, ALineLipSyncsAndGesturesOnceAndTheEndFadesToTheChatIdle) {
    EXPECT_EQ(Current(), "Greeting") << "before the first line";
    ASSERT_TRUE(veskara->PlayDialogue(line));
    EXPECT_EQ(Current(1), "LipSync");
    EXPECT_EQ(Current(), "Transition") << "the first line starts with the transition";
    RunFrames(2);
    // A second start while the transition still plays (as a new entry line would) adds only the
    // lip sync, from its beginning.
    player->Layer(1)->CurrentState()->SetNormalizedTime(0.5f);
    // The event is raised directly because the service would refuse a second play while the line
    // is still running.
    veskara->OnStartDialogue.Invoke(line);
    EXPECT_EQ(Current(), "Transition");
    EXPECT_FLOAT_EQ(player->Layer(1)->CurrentState()->NormalizedTime(), 0.0f);

    // After two frames the 0.5 s transition was still playing; after six it is over, although the
    // 1 s line still has time to run.
    RunFrames(4);
    EXPECT_EQ(Current(), "ChatIdle") << "the transition's end fades to the chat idle";
    RunFrames(8 * 2);
    EXPECT_EQ(Current(), "ChatIdle") << "and the line's end keeps it";

    ASSERT_TRUE(veskara->PlayDialogue(line));
    const std::string gesture = Current();
    // The transition has been used, so this line takes a random gesture, and either of the two is
    // right.
    EXPECT_TRUE(gesture == "GestureA" || gesture == "GestureB") << gesture;
    RunFrames(8 * 2);
    EXPECT_EQ(Current(), "ChatIdle");
}

}  // namespace
}  // namespace Grimhollow::Hub
