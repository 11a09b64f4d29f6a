/*
 * Sets up a small, self-contained dialogue world for tests: a sound bank, two authored lines, the
 * content library that refers to them, and a live DialogueService. The service's start and stop
 * events are logged as text with the frame they came on, while audio posts are read back from the
 * engine's own record. A test can therefore compare both against exact frame numbers. Setup and
 * teardown both refresh the dialogue state and reset the save data, so nothing carries over
 * between tests.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/content_library.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Dialogue::Testing {

// Sound events of the test bank, with lengths in whole frames of 1/8 s.
inline constexpr std::uint32_t kLineA = 1001;      // 1 s
inline constexpr std::uint32_t kLineB = 1002;      // 0.5 s
inline constexpr std::uint32_t kLineC = 1003;      // 0.75 s
inline constexpr std::uint32_t kRadioLine = 1004;  // 1 s

// A content root with a bank of line events, a few authored lines and a content library that holds
// them; frames are 1/8 s, so delays and lengths add up exactly.
class DialogueFixture : public Config::Testing::ConfigFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = ConfigFixture::MakeSettings();
        s.frameDelta = 0.125f;
        s.seed = 7;
        return s;
    }

    // Order matters here: the bank and JSON files are written before they are loaded, and the
    // library must exist before the service that is built from it. A failed ASSERT leaves this
    // method at once, so the later members may still be null.
    void SetUp() override {
        ConfigFixture::SetUp();
        Save::SaveGameData::ResetInstance();
        Write("Audio/Dialogue.json", R"({"events": [
            {"id": 1001, "name": "PLAY_DIA_VESKARA_LINE_A", "duration": 1.0},
            {"id": 1002, "name": "PLAY_PLAY_DIA_QUILLMERE_LINE_B", "duration": 0.5},
            {"id": 1003, "name": "Play_Dia_GH100_Line_C", "duration": 0.75},
            {"id": 1004, "name": "PLAY_DIA_RADIO_LINE", "duration": 1.0},
            {"id": 3870729136, "name": "PLAY_DIA_RADIO_ON", "duration": 0.25},
            {"id": 3917724366, "name": "PLAY_DIA_RADIO_OFF", "duration": 0.25}
        ]})");
        ASSERT_TRUE(Smeltry::AudioEngine::LoadBank("Audio/Dialogue.json"));
        Write("Game/Dialogue/Lines.asset.json",
              R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
            {"id": 1, "npc": "Veskara", "akEvent": {"value": 1001}, "subtitlesLine": "Line A"},
            {"id": 2, "npc": "Quillmere", "akEvent": {"value": 1002}, "subtitlesLine": "Line B", "initialDelay": 0.25}
        ]}})");
        Write("Game/Configs/ContentLibrary.asset.json", R"({"type": "ContentLibrary", "fields": {
            "dialogueLibrary": {"dialogueLinesConfigs": [{"path": "Game/Dialogue/Lines.asset.json"}]}}})");
        library = LoadWritten<Config::ContentLibrary>("Game/Configs/ContentLibrary.asset.json");
        ASSERT_NE(library, nullptr);
        headset = Smeltry::Trellin::Create("HeadsetCamera");
        service = std::make_unique<DialogueService>(library);
        subscriptions.push_back(
            service->OnLineStart.Add([this](Config::Npc, const std::string& key) { Note("start " + key); }));
        subscriptions.push_back(service->OnLineStop.Add([this] { Note("stop"); }));
        DialogueService::RefreshSetDialogues();
        // Cleared last, so that Posts() starts with what the test itself causes.
        Smeltry::AudioEngine::ClearRecord();
    }

    // The callbacks capture this fixture and hang on the service's events, so they are dropped
    // before the service is destroyed.
    void TearDown() override {
        subscriptions.clear();
        service.reset();
        DialogueService::RefreshSetDialogues();
        Save::SaveGameData::ResetInstance();
        ConfigFixture::TearDown();
    }

    static DialogueLine Line(std::uint32_t id, std::uint32_t event, float initialDelay, bool radio = false) {
        DialogueLine line;
        line.id = id;
        line.akEvent = event;
        line.subtitlesLine = "line " + std::to_string(id);
        line.initialDelay = initialDelay;
        line.isRadio = radio;
        return line;
    }

    void Note(const std::string& what) { heard.emplace_back(Smeltry::Time::frameCount(), what); }
    // The label is captured by value and may outlive the caller's string, but the fixture is
    // captured by pointer and must outlive the callback.
    DialogueService::LineStartCallback NoteStart(std::string what) {
        return [this, what](const DialogueLine&) { Note(what); };
    }
    Smeltry::Action NoteDone(std::string what) {
        return [this, what] { Note(what); };
    }

    // The frame of every post of an event, in order.
    static std::vector<std::pair<int, std::uint32_t>> Posts() {
        std::vector<std::pair<int, std::uint32_t>> posts;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            posts.emplace_back(entry.frame, entry.id);
        }
        return posts;
    }

    using Heard = std::vector<std::pair<int, std::string>>;
    Config::ContentLibrary* library = nullptr;
    Smeltry::Trellin* headset = nullptr;
    std::unique_ptr<DialogueService> service;
    Heard heard;
    std::vector<Smeltry::Subscription> subscriptions;
};

}  // namespace Grimhollow::Dialogue::Testing
