/*
 * Runs the juke box against the real audio engine and reads its call record to see which switches
 * and music events each step caused. MakeJukeBox builds a visit, SeedForIndex fixes the random
 * draw, and Take turns the record into short step names and empties it. Both tests start from a
 * draw of 2, so silence sits at index 2 and the first track heard is 3.
 */
#include "hub/juke_box_interaction_handler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Hub {
namespace {

// The hub bank's juke box: five tracks, the music, its stop and the machine's own sound.
class JukeBoxInteractionHandlerTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/Hub.json"};
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<JukeBoxInteractionHandler>();
        // The event ids below are looked up only once the engine is initialized, within at most 72
        // frames.
        ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 72));
        play = *Smeltry::AudioEngine::EventId("PLAY_MUS_HUB_JUKEBOX");
        stop = *Smeltry::AudioEngine::EventId("STOP_MUS_HUB_JUKEBOX");
        for (int track = 1; track <= 5; ++track) tracks.push_back(Hash("Track" + std::to_string(track)));
    }

    // The bank's ids are the 32-bit FNV-1 hashes of the lower-case names.
    static std::uint32_t Hash(const std::string& name) {
        std::uint32_t h = 2166136261u;
        for (const char c : name) {
            // FNV-1 multiplies before it mixes in the byte; the other order would be FNV-1a and
            // give different ids.
            h *= 16777619u;
            h ^= static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        }
        return h;
    }

    // A hub visit's juke box, as the hub scene has it.
    JukeBoxInteractionHandler* MakeJukeBox() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("JukeBox");
        // The object stays inactive until its events and switches are filled in, so it is not
        // switched on half built.
        object->SetActive(false);
        auto* box = object->AddComponent<JukeBoxInteractionHandler>();
        box->playEvent = play;
        box->stopEvent = stop;
        box->switchEvent = *Smeltry::AudioEngine::EventId("PLAY_SFX_HUB_JUKEBOX_SWITCH");
        for (const std::uint32_t track : tracks) box->switches.push_back({{Hash("JukeBoxTrack"), track}});
        object->SetActive(true);
        return box;
    }

    // What the last step did: "T<index>" for a track chosen, "play" and "stop" for the music.
    std::vector<std::string> Take() {
        // Entries keep the order of the record, so a track change shows before the play event that
        // follows it. Other posts, such as the switch sound, are passed over.
        std::vector<std::string> heard;
        for (const Smeltry::AudioRecordEntry& entry : Smeltry::AudioEngine::Record()) {
            if (entry.call == Smeltry::AudioCall::SwitchSet) {
                for (std::size_t i = 0; i < tracks.size(); ++i)
                    if (tracks[i] == entry.value) heard.push_back("T" + std::to_string(i));
            } else if (entry.call == Smeltry::AudioCall::Posted && entry.id == play) {
                heard.push_back("play");
            } else if (entry.call == Smeltry::AudioCall::Posted && entry.id == stop) {
                heard.push_back("stop");
            }
        }
        // Emptying the record lets the next call report only what happened since this one.
        Smeltry::AudioEngine::ClearRecord();
        return heard;
    }

    // Seeds the generator so that the first visit's draw over five tracks is `index`.
    static void SeedForIndex(int index) {
        // There is no upper limit on the search, so index must lie within 0 to 4, or no draw can
        // match.
        for (std::uint32_t seed = 1;; ++seed) {
            Smeltry::Random::InitState(seed);
            if (Smeltry::Random::Range(0, 5) != index) continue;
            // The trial draw has used up the number, so the same seed is set again for the juke
            // box to draw it.
            Smeltry::Random::InitState(seed);
            return;
        }
    }

    Smeltry::AudioId play = 0;
    Smeltry::AudioId stop = 0;
    std::vector<std::uint32_t> tracks;
};

using Steps = std::vector<std::string>;

TEST_F(JukeBoxInteractionHandlerTest, FromDrawnIndexTwoItPlaysTheNextTrackAndPassesThroughSilenceOnce) {
    SeedForIndex(2);
    JukeBoxInteractionHandler* box = MakeJukeBox();
    ASSERT_EQ(JukeBoxInteractionHandler::CurrentSelected(), -1) << "a new run chooses afresh";
    Smeltry::AudioEngine::ClearRecord();
    box->HandleSceneInitialized();
    EXPECT_EQ(Take(), (Steps{"T3", "play"})) << "the first visit";

    // From track 3 the uses go to 4, wrap to 0, then reach 1 and 2. At 2 the music is playing on
    // the silent index, so the next use stops it, and the one after steps to 3 and posts play
    // again.
    const std::vector<Steps> uses = {{"T4"}, {"T0"}, {"T1"}, {"T2"}, {"stop"}, {"T3", "play"}};
    for (std::size_t use = 0; use < uses.size(); ++use) {
        box->Interact();
        EXPECT_EQ(Take(), uses[use]) << "use " << use + 1;
    }
    // Interact does not wait for the switch sound, so these frames give its tasks time to run
    // before the final check.
    RunFrames(72);
    EXPECT_TRUE(JukeBoxInteractionHandler::IsPlaying());
}

TEST_F(JukeBoxInteractionHandlerTest, AReturnToTheHubRestartsAPlayingTrackAndKeepsSilence) {
    SeedForIndex(2);
    ASSERT_EQ(JukeBoxInteractionHandler::CurrentSelected(), -1) << "a new run chooses afresh";
    MakeJukeBox()->HandleSceneInitialized();
    // The first visit's steps are thrown away, so that the next check sees only the return.
    Take();
    // The next visit's juke box is a new object; the choice is the process's.
    Smeltry::Object::DestroyImmediate(Smeltry::FindObjectOfType<JukeBoxInteractionHandler>()->GetTrellin());
    JukeBoxInteractionHandler* again = MakeJukeBox();
    again->HandleSceneInitialized();
    // The return steps from 3 back to 2, the silent index, and must still come out as play and not
    // as stop.
    EXPECT_EQ(Take(), (Steps{"T3", "play"})) << "the same track starts over";

    // Four uses reach tracks 4, 0, 1 and 2, and the fifth stops the music.
    for (int use = 0; use < 5; ++use) again->Interact();
    ASSERT_FALSE(JukeBoxInteractionHandler::IsPlaying());
    Take();
    Smeltry::Object::DestroyImmediate(again->GetTrellin());
    MakeJukeBox()->HandleSceneInitialized();
    EXPECT_EQ(Take(), Steps{}) << "silence stays";
    // Neither the stop nor the silent return moves the index off 2.
    EXPECT_EQ(JukeBoxInteractionHandler::CurrentSelected(), 2);
}

}  // namespace
}  // namespace Grimhollow::Hub
