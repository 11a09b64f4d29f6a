#include <gtest/gtest.h>

#include "core/cameras/headset_camera.h"
#include "mission/session/session_test_support.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Dialogue {
namespace {

// The panel rides on the headset camera from scene to scene; every session hands it its own line
// player and lets it go again.
class SubtitlesSessionTest : public Gameplay::Testing::SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Core::Cameras::HeadsetCamera* headset = MakeHeadset();
        Smeltry::Trellin* object =
            Smeltry::Trellin::Create("Subtitles", headset->GetTrellin()->GetTransform());
        panel = object->AddComponent<Subtitles>();
        headset->SetSubtitles(panel);
    }
    // How many times the panel answered a line start: each answer logs the missing text.
    std::size_t Answers() const {
        std::size_t count = 0;
        for (const auto& error : log.Errors())
            count += error.find("Failed to get Dialogue Line") == 0 ? 1 : 0;
        return count;
    }
    Subtitles* panel = nullptr;
};

TEST_F(SubtitlesSessionTest, EachSessionInjectsThePanelAndItsHoldEndsWithTheSession) {
    for (const Gameplay::GameMode mode : {Gameplay::GameMode::Hub, Gameplay::GameMode::Mission}) {
        MakeSession(mode);
        DialogueService* dialogue = Service<DialogueService>();
        ASSERT_NE(dialogue, nullptr);
        const std::size_t before = Answers();
        dialogue->OnLineStart.Invoke(Config::Npc::None, "unknown_line");
        EXPECT_EQ(Answers(), before + 1) << "the panel follows this session's line player";
        session->Destroy();
        dialogue->OnLineStart.Invoke(Config::Npc::None, "unknown_line");
        EXPECT_EQ(Answers(), before + 1) << "and no longer once the session's services are gone";
    }
}

}  // namespace
}  // namespace Grimhollow::Dialogue
