// The cost of one option change as the pause menu makes it: the master volume row stores the value,
// sets the sound engine's parameter and writes the whole save file, on every step of its buttons and
// on every change while its slider is dragged. Beside it the yardstick: the same three things done
// by hand with no row, no slider and no text in between. Each reports its allocations.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/config/content_library.h"
#include "core/config/wise_ids.h"
#include "core/register_types.h"
#include "core/save/options_data.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/asset_database.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "ingame_ui/options/volume_slider_option.h"

namespace {

using Grimhollow::Gameplay::UI::PauseMenu::Options::VolumeSliderOption;
using Grimhollow::Save::SaveGameData;
namespace Parameters = Grimhollow::WiseIds::GAME_PARAMETERS;

constexpr int kDragSteps = 60;

// A new game in a data directory of its own and the master volume row, shown.
struct Menu {
    Menu() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Smeltry::ApplicationSettings settings;
        settings.contentPath = GRIMHOLLOW_CONTENT_DIR;
        settings.persistentDataPath = data.string();
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        SaveGameData::ResetInstance();
        auto* library = dynamic_cast<Grimhollow::Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        SaveGameData::Instance()->NewGame(*library);
        for (int i = 0; i < 20 && !Smeltry::AudioEngine::IsInitialized(); ++i) Smeltry::Application::Step();

        Smeltry::Trellin* object = Smeltry::Trellin::Create("Master");
        object->SetActive(false);
        row = object->AddComponent<VolumeSliderOption>();
        row->rtpc.parameterId = Parameters::VOLUME_MASTER;
        slider = Smeltry::Trellin::Create("Slider", object->GetTransform())->AddComponent<Smeltry::Slider>();
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        row->slider = slider;
        row->leftButton =
            Smeltry::Trellin::Create("Left", object->GetTransform())->AddComponent<Smeltry::Button>();
        row->rightButton =
            Smeltry::Trellin::Create("Right", object->GetTransform())->AddComponent<Smeltry::Button>();
        row->percentageValueText =
            Smeltry::Trellin::Create("Value", object->GetTransform())->AddComponent<Smeltry::Text>();
        object->SetActive(true);
        Smeltry::Application::Step();
    }
    ~Menu() {
        SaveGameData::ResetInstance();
        Smeltry::Application::Shutdown();
        std::filesystem::remove_all(data);
    }

    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("grimhollow_options_bench_" + std::to_string(::getpid()));
    VolumeSliderOption* row = nullptr;
    Smeltry::Slider* slider = nullptr;
};

void Report(benchmark::State& state, const Smeltry::Testing::AllocationCounter& counter, std::int64_t steps) {
    state.SetItemsProcessed(steps);
    state.counters["allocs/step"] =
        steps > 0 ? static_cast<double>(counter.Allocations()) / static_cast<double>(steps) : 0.0;
}

// One press of the row's left or right button, in turn, between 0.9 and 1.
void BM_OptionStep(benchmark::State& state) {
    Menu menu;
    menu.row->leftButton->onClick.Invoke();
    menu.row->rightButton->onClick.Invoke();
    bool left = true;
    std::int64_t steps = 0;
    Smeltry::Testing::AllocationCounter counter;
    for (auto _ : state) {
        (left ? menu.row->leftButton : menu.row->rightButton)->onClick.Invoke();
        left = !left;
        ++steps;
    }
    Report(state, counter, steps);
}
BENCHMARK(BM_OptionStep)->Unit(benchmark::kMicrosecond);

// The yardstick: store, set the parameter and write the save with nothing in between.
void BM_OptionStepYardstick(benchmark::State& state) {
    Menu menu;
    SaveGameData* save = SaveGameData::Instance();
    float value = 0.9f;
    save->OptionsData().SetMasterVolume(value);
    save->Save();
    std::int64_t steps = 0;
    Smeltry::Testing::AllocationCounter counter;
    for (auto _ : state) {
        value = value < 0.95f ? 1.0f : 0.9f;
        save->OptionsData().SetMasterVolume(value);
        Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_MASTER, value);
        save->Save();
        ++steps;
    }
    Report(state, counter, steps);
}
BENCHMARK(BM_OptionStepYardstick)->Unit(benchmark::kMicrosecond);

// A drag across the slider in 60 changes, each of them stored, applied and saved.
void BM_VolumeDrag(benchmark::State& state) {
    Menu menu;
    menu.slider->SetValue(0.5f);
    std::int64_t steps = 0;
    bool down = true;
    Smeltry::Testing::AllocationCounter counter;
    for (auto _ : state) {
        for (int i = 1; i <= kDragSteps; ++i) {
            const float t = static_cast<float>(i) / kDragSteps;
            menu.slider->SetValue(down ? 1.0f - t : t);
        }
        down = !down;
        steps += kDragSteps;
    }
    Report(state, counter, steps);
}
BENCHMARK(BM_VolumeDrag)->Unit(benchmark::kMillisecond);

void BM_VolumeDragYardstick(benchmark::State& state) {
    Menu menu;
    SaveGameData* save = SaveGameData::Instance();
    save->Save();
    std::int64_t steps = 0;
    bool down = true;
    Smeltry::Testing::AllocationCounter counter;
    for (auto _ : state) {
        for (int i = 1; i <= kDragSteps; ++i) {
            const float t = static_cast<float>(i) / kDragSteps;
            const float value = down ? 1.0f - t : t;
            save->OptionsData().SetMasterVolume(value);
            Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_MASTER, value);
            save->Save();
        }
        down = !down;
        steps += kDragSteps;
    }
    Report(state, counter, steps);
}
BENCHMARK(BM_VolumeDragYardstick)->Unit(benchmark::kMillisecond);

}  // namespace
