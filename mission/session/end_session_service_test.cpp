/*
 * Checks both one-shot steps from outside, with callbacks that write their names into a shared
 * list, so each test can see which steps ran and in what order. The table-driven tests cover
 * misuse after construction and missing callbacks at construction; the one between them shows that
 * a refused destroy does not use up either step.
 */
#include "mission/session/end_session_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Gameplay {
namespace {

class EndSessionServiceTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Remake();
    }
    // A fresh service whose two steps note that they ran.
    void Remake() {
        // Emptied together with the new service, so a case in a loop does not inherit the entries
        // of the case before it.
        calls.clear();
        service = std::make_unique<EndSessionService>([this] { calls.push_back("end"); },
                                                      [this] { calls.push_back("destroy"); });
    }
    void TearDown() override {
        // Released before the engine fixture's own teardown, in the reverse order of SetUp.
        service.reset();
        EngineFixture::TearDown();
    }

    std::vector<std::string> calls;
    std::unique_ptr<EndSessionService> service;
};

TEST_F(EndSessionServiceTest, MisuseThrowsItsTextAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<void (EndSessionService::*)()> before;
        void (EndSessionService::*misuse)();
        const char* message;
        std::vector<std::string> calls;
        bool ended;
    };
    const Case cases[] = {
        {"end twice",
         {&EndSessionService::RequestEndSession},
         &EndSessionService::RequestEndSession,
         EndSessionService::kAlreadyEndedMessage,
         {"end"},
         true},
        {"destroy first",
         {},
         &EndSessionService::RequestDestroySession,
         EndSessionService::kNotEndedMessage,
         {},
         false},
        {"destroy twice",
         {&EndSessionService::RequestEndSession, &EndSessionService::RequestDestroySession},
         &EndSessionService::RequestDestroySession,
         EndSessionService::kAlreadyDestroyedMessage,
         {"end", "destroy"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remake();
        // Brings the service to the state the misuse needs; these steps are legal, so a throw here
        // escapes the case and fails the test.
        for (auto step : c.before) (service.get()->*step)();
        try {
            (service.get()->*c.misuse)();
            ADD_FAILURE() << "no failure";
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // For `destroy twice` the list must still be end, destroy: a third entry would mean the
        // refused call had run its callback.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(service->HasSessionEnded(), c.ended);
    }
}

TEST_F(EndSessionServiceTest, ADestroyRefusedBeforeTheEndLeavesBothStepsInPlace) {
    EXPECT_THROW(service->RequestDestroySession(), Smeltry::InvalidOperationException);
    service->RequestEndSession();
    service->RequestDestroySession();
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "destroy"}));
}

TEST_F(EndSessionServiceTest, BothStepsAreRequired) {
    struct Case {
        Smeltry::Action end;
        Smeltry::Action destroy;
        const char* parameter;
    };
    // Each case leaves one callback empty, so only the check for that parameter can throw.
    const Case cases[] = {{{}, [] {}, "endSessionFunction"}, {[] {}, {}, "destroySessionFunction"}};
    for (const Case& c : cases) {
        try {
            EndSessionService made(c.end, c.destroy);
            ADD_FAILURE() << "no failure for " << c.parameter;
        } catch (const Smeltry::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.parameter);
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
