#include "engine/object/debug.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// What reaches stderr, with the printing turned on that the log capture turns off.
class DebugTest : public Testing::EngineFixture {
  protected:
    std::string Printed(LogLevel level, void (*write)()) {
        const LogLevel before = Debug::PrintLevel();
        Debug::SetPrintLevel(level);
        ::testing::internal::CaptureStderr();
        write();
        const std::string out = ::testing::internal::GetCapturedStderr();
        Debug::SetPrintLevel(before);
        return out;
    }
};

TEST_F(DebugTest, PrintedLinesStartWithTheFrameAndTheGameTime) {
    EXPECT_EQ(Printed(LogLevel::Info, [] { Debug::Log("before the first frame"); }),
              "[f 0 0.00s] [info] before the first frame\n");
    RunFrames(144);
    struct Case {
        const char* name;
        LogLevel level;
        void (*write)();
        const char* printed;
    };
    const Case cases[] = {
        {"info", LogLevel::Info, [] { Debug::Log("Landing page reached"); },
         "[f 144 2.00s] [info] Landing page reached\n"},
        {"each following line keeps the stamp", LogLevel::Info,
         [] { Debug::LogWarning("a list:\nfirst\nsecond\n"); },
         "[f 144 2.00s] [warning] a list:\n[f 144 2.00s]   first\n[f 144 2.00s]   second\n"},
        {"the object it concerns", LogLevel::Info,
         [] { Debug::LogError("not reached", Trellin::Create("LandingPage")); },
         "[f 144 2.00s] [error] not reached (LandingPage)\n"},
        {"below the printed level", LogLevel::Warning, [] { Debug::Log("quiet"); }, ""},
        {"nothing at all", LogLevel::None, [] { Debug::LogError("quiet"); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Printed(c.level, c.write), c.printed) << c.name;
    EXPECT_TRUE(log.Contains("quiet")) << "listeners hear what is not printed";
}

// The scripted player and the game log during play: a printed line is built in buffers kept from
// the lines before it. The fixture's capture keeps every message (short ones here, so that keeping
// one allocates nothing) and its list grows now and then; the printing itself allocates nothing.
TEST_F(DebugTest, PrintingLinesAgainAllocatesNothingButTheCapturesList) {
    const LogLevel before = Debug::PrintLevel();
    Debug::SetPrintLevel(LogLevel::Info);
    ::testing::internal::CaptureStderr();
    const Trellin* zombie = Trellin::Create("WalkerC");
    Debug::Log("killed: head", zombie);
    Testing::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) {
        Debug::Log("killed: head", zombie);
        Debug::LogWarning("list:\n1st\n2nd");
    }
    const std::size_t allocations = counter.Allocations();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Debug::SetPrintLevel(before);
    EXPECT_LT(allocations, 16u);
    EXPECT_NE(printed.find("[f 0 0.00s] [info] killed: head (WalkerC)\n"), std::string::npos);
}

[[gnu::noinline]] std::string TraceFromHere() {
    std::string trace = Debug::StackTrace();
    // Keeps the call from being folded into its caller.
    asm volatile("" ::: "memory");
    return trace;
}

TEST_F(DebugTest, StackTracesNameFunctionsWithTheirFilesAndLines) {
    const std::string trace = TraceFromHere();
    EXPECT_NE(trace.find("TraceFromHere"), std::string::npos) << trace;
    EXPECT_NE(trace.find("debug_test.cpp:"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Debug::StackTrace"), std::string::npos) << "the trace starts at its caller";
}

}  // namespace
}  // namespace Smeltry
