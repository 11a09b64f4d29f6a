#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/object/lifetime_token.h"

namespace Smeltry::Testing {

// Collects log messages while it lives; quiet on stderr unless asked.
class LogCapture {
  public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        LogType type;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(LogType type) const;
    std::vector<std::string> Errors() const { return Messages(LogType::Error); }
    std::vector<std::string> Warnings() const { return Messages(LogType::Warning); }
    bool Contains(const std::string& message) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
    Subscription subscription_;
    LogLevel previousLevel_;
};

// Runs the engine headlessly for one test: a fresh application in SetUp, torn down in TearDown.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Settings used by SetUp; override to change the seed or the frame step.
    virtual ApplicationSettings MakeSettings() const;

    void RunFrames(int frames);
    // Runs frames until `done` is true or `maxFrames` have run; true when `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000);
    void SetTimeScale(float scale);

    LogCapture log;
    // The owner of the flows a test starts itself: they end with the test.
    LifetimeToken flows;
};

}  // namespace Smeltry::Testing
