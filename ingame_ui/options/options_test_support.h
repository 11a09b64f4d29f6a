/*
 * Gives each options test a private data directory, a new game and a render pipeline, and offers
 * helpers that build small rows and inspect the save. Set-up clears the directory, starts the base
 * fixture, registers types, creates the game and installs the pipeline; tear-down undoes this in
 * nearly the reverse order. The save helpers look at the file on disk, while Options gives the
 * live record, so a test can tell a stored value from a saved one.
 */
#pragma once

// Shared set-up of the options tests (included by *_test.cpp only).
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/config/content_library.h"
#include "core/register_types.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "engine/data/asset_database.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "ingame_ui/options/option_selector.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options::Testing {

// A new game in a data directory of the test's own, a render pipeline in use with an "SSAO" feature
// beside another one, and the bundled English terms.
class OptionsFixture : public Smeltry::Testing::EngineFixture {
  protected:
    // Starts from the base settings and changes only what these tests need: where data is written,
    // a fixed frame step and the sound bank loaded at start.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = DataDirectory().string();
        s.frameDelta = 0.125f;
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        // Cleared before the base set-up, so a save left behind by an interrupted run cannot be
        // picked up as this test's own.
        std::filesystem::remove_all(DataDirectory());
        std::filesystem::create_directories(DataDirectory());
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::LocalizationManager::Reset();
        Smeltry::LocalizationManager::SetCurrentLanguage("English");
        // The save data is a singleton that outlives a single test, so it is dropped here and
        // again in TearDown.
        Save::SaveGameData::ResetInstance();
        auto* library = dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        // A fatal failure leaves SetUp here, before the library is dereferenced below. TearDown
        // still runs then and copes with the empty pipeline pointer.
        ASSERT_NE(library, nullptr);
        Save::SaveGameData::Instance()->NewGame(*library);
        pipeline = std::make_unique<Smeltry::RenderPipelineAsset>();
        Smeltry::RendererData renderer;
        // The second feature is there so that a test can see that switching "SSAO" leaves its
        // neighbour alone.
        renderer.rendererFeatures = {{"SSAO", true}, {"Outline", true}};
        pipeline->rendererDataList() = {renderer};
        // Only a raw pointer is handed over; the fixture keeps ownership.
        Smeltry::GraphicsSettings::SetCurrentRenderPipeline(pipeline.get());
    }
    void TearDown() override {
        // The global pointer is cleared before the pipeline is freed, or the graphics settings
        // would briefly point at a destroyed object.
        Smeltry::GraphicsSettings::SetCurrentRenderPipeline(nullptr);
        pipeline.reset();
        Save::SaveGameData::ResetInstance();
        Smeltry::LocalizationManager::Reset();
        EngineFixture::TearDown();
        std::filesystem::remove_all(DataDirectory());
    }

    // Rebuilt on each call, yet the same throughout one test, because it depends only on the
    // process id and the test's names. The process id keeps parallel runs apart. It needs a
    // running test, since current_test_info is null outside one.
    std::filesystem::path DataDirectory() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("grimhollow_options_") + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            // Names of parameterised tests contain slashes, which would otherwise create nested
            // directories.
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / name;
    }
    std::filesystem::path SaveFile() const { return Save::SaveGameData::Instance()->SaveFilePath(); }
    // Reports only that the file exists, so call ForgetSave first to detect a new write.
    bool SaveWritten() const { return std::filesystem::exists(SaveFile()); }
    std::string SavedText() const {
        std::ifstream in(SaveFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The saved options record as the file holds it.
    nlohmann::json SavedOptions() const { return nlohmann::json::parse(SavedText())["optionsData"]; }
    void ForgetSave() const { std::filesystem::remove(SaveFile()); }
    // A reference to the live record: changes made through it are seen by rows that read the
    // options later.
    static Save::OptionsData& Options() { return Save::SaveGameData::Instance()->OptionsData(); }

    // A selector with its two buttons and its text, on an object that stays inactive until shown.
    static OptionSelector* MakeSelector(Smeltry::Trellin* parent) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Selector", parent->GetTransform());
        auto* selector = object->AddComponent<OptionSelector>();
        selector->leftButton =
            Smeltry::Trellin::Create("Left", object->GetTransform())->AddComponent<Smeltry::Button>();
        selector->rightButton =
            Smeltry::Trellin::Create("Right", object->GetTransform())->AddComponent<Smeltry::Button>();
        selector->optionText =
            Smeltry::Trellin::Create("Text", object->GetTransform())->AddComponent<Smeltry::Text>();
        return selector;
    }
    // The value is left alone here; the row that owns the slider supplies it.
    static Smeltry::Slider* MakeSlider(Smeltry::Trellin* parent, float min, float max, bool wholeNumbers) {
        auto* slider =
            Smeltry::Trellin::Create("Slider", parent->GetTransform())->AddComponent<Smeltry::Slider>();
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        slider->SetWholeNumbers(wholeNumbers);
        return slider;
    }
    // Lets a test add components and fill in their refs before activation sets them going.
    static Smeltry::Trellin* MakeInactive(const std::string& name) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        return object;
    }

    std::unique_ptr<Smeltry::RenderPipelineAsset> pipeline;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options::Testing
