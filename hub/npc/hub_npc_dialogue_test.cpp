#include "hub/npc/hub_npc_dialogue.h"

#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "foundation/di/dependency_container.h"
#include "hub/npc/play_async_npc_dialogue_action.h"
#include "scoring/dialogue/dialogue_test_support.h"

namespace Grimhollow::Hub {
namespace {

using Dialogue::Testing::kLineA;
using Dialogue::Testing::kLineB;
using Dialogue::Testing::kLineC;

Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// Two hub characters with the session's line player; Veskara's leaderboard pool holds one entry of
// three lines, her level-entry pool one line.
class HubNpcDialogueTest : public Dialogue::Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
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
        container->Add(service.get());
        veskara = Make("Veskara");
        veskara->leaderboardPoolId = Dialogue::DialoguePoolId::VeskaraLeaderboard;
        veskara->levelEntryPoolId = Dialogue::DialoguePoolId::VeskaraLevelEntry;
        quillmere = Make("Quillmere");
    }
    void TearDown() override {
        container.reset();
        DialogueFixture::TearDown();
    }
    HubNpcDialogue* Make(const char* name) {
        auto* npc = Smeltry::Trellin::Create(name)->AddComponent<HubNpcDialogue>();
        container->InjectTo(npc);
        subscriptions.push_back(npc->OnStartDialogue.Add([this, name](const Dialogue::DialogueLine& line) {
            Note(std::string(name) + " start " + std::to_string(line.id));
        }));
        subscriptions.push_back(npc->OnStopDialogue.Add([this, name] { Note(std::string(name) + " stop"); }));
        return npc;
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& entry : heard) {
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
    EXPECT_EQ(Heard(), std::vector<std::string>{"Quillmere start 1"});
    EXPECT_TRUE(veskara->PlayDialogue(2, true));
    EXPECT_EQ(Heard().back(), "Veskara start 2") << "raised at once";
    RunFrames(8 * 3);
    EXPECT_EQ(Posts().back().second, kLineB);
}

TEST_F(HubNpcDialogueTest, ALevelEntryLineOutlivesTheHubAndARefusedOneLeavesNothing) {
    bool finished = false;
    Drive(veskara->PlayLevelEntryDialogue(false), &finished).Forget(flows);
    EXPECT_FALSE(finished);
    EXPECT_NE(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr);
    RunFrames(8);
    EXPECT_TRUE(finished);
    RunFrames(1);
    EXPECT_EQ(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr) << "gone with its line";

    ASSERT_TRUE(quillmere->PlayDialogue(1));
    finished = false;
    Drive(veskara->PlayLevelEntryDialogue(false), &finished).Forget(flows);
    EXPECT_TRUE(finished) << "refused: at once";
    RunFrames(1);
    EXPECT_EQ(Smeltry::Trellin::Find("LevelEntryDialogue"), nullptr);
}

TEST_F(HubNpcDialogueTest, AForcedExchangeWaitsForEachLineAndIsSpokenOnce) {
    auto* exchange = Smeltry::Trellin::Create("Exchange")->AddComponent<PlayAsyncNpcDialogueAction>();
    exchange->dialogueLines = {{1}, {2}};
    exchange->dialogueLineTarget = {veskara, quillmere};
    exchange->forcePlay = true;
    exchange->waitBetweenLines = 0.5f;
    bool finished = false;
    Drive(exchange->Exec(Tarsk::Utils::AsyncActions::ActionContext()), &finished).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return finished; }, 8 * 10));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Veskara start 1", "Veskara stop", "Quillmere start 2",
                                                 "Quillmere stop"}))
        << "the second line waits for the first to end";
    finished = false;
    Drive(exchange->Exec(Tarsk::Utils::AsyncActions::ActionContext()), &finished).Forget(flows);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Posts().size(), 2u);
    (void)kLineA;
    (void)kLineC;
}

}  // namespace
}  // namespace Grimhollow::Hub
