#include "engine/testing/engine_fixture.h"

#include <memory>

#include "engine/app/register_engine_types.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/temporary_directory.h"

namespace Smeltry::Testing {

namespace {

// The data directory of the test running in this process (its tests run one at a time). Left empty,
// the data directory would be the working directory, and a saving test would write there.
std::unique_ptr<TemporaryDirectory>& DataDirectory() {
    static std::unique_ptr<TemporaryDirectory> directory;
    return directory;
}

}  // namespace

LogCapture::LogCapture() : previousLevel_(Debug::PrintLevel()) {
    Debug::SetPrintLevel(LogLevel::None);
    subscription_ = Debug::LogMessageReceived().Add(
        [this](const std::string& message, const std::string& stackTrace, LogType type) {
            entries_.push_back({message, stackTrace, type});
        });
}

LogCapture::~LogCapture() {
    Debug::SetPrintLevel(previousLevel_);
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == type) out.push_back(e.message);
    }
    return out;
}

bool LogCapture::Contains(const std::string& message) const {
    for (const auto& e : entries_) {
        if (e.message == message) return true;
    }
    return false;
}

ApplicationSettings EngineFixture::MakeSettings() const {
    ApplicationSettings s;
    if (DataDirectory()) s.persistentDataPath = DataDirectory()->Path().string();
    return s;
}

void EngineFixture::SetUp() {
    DataDirectory() = std::make_unique<TemporaryDirectory>("grimhollow_data");
    RegisterEngineTypes();
    Application::Initialize(MakeSettings());
}

void EngineFixture::TearDown() {
    flows.Renew();
    Application::Shutdown();
    // Whatever a test made belongs to the run it made it in: nothing may outlive the shutdown.
    const ShutdownLeftovers& leftovers = Application::LastShutdownLeftovers();
    EXPECT_TRUE(leftovers.IsEmpty()) << leftovers.Describe();
    DataDirectory().reset();
}

void EngineFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Application::Step();
}

bool EngineFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Application::Step();
    }
    return done();
}

void EngineFixture::SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
}

}  // namespace Smeltry::Testing
