/*
 * Checks two promises of Application::Shutdown: the content root goes back to the bundled one, and
 * engine objects still alive are listed and logged as an error. Each test shuts the fixture's
 * application down itself, then starts a new one at the end for the fixture to close.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/content_paths.h"
#include "engine/object/lifetime_token.h"
#include "engine/object/object.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class ApplicationTest : public Testing::EngineFixture {};

// A service nobody released before the engine stopped.
class Radio : public Object {
  public:
    Radio() : Object("Kitchen radio") {}
};

TEST_F(ApplicationTest, ShutdownGivesTheContentRootBackToTheBundledContent) {
    // Read under the fixture's settings, so the test holds only while those use the bundled
    // content.
    const std::filesystem::path bundled = ContentPaths::Root();
    Application::Shutdown();
    ApplicationSettings settings;
    settings.contentPath = "/tmp/a_run_with_its_own_content";
    Application::Initialize(settings);
    EXPECT_EQ(ContentPaths::Root(), std::filesystem::path(settings.contentPath));
    Application::Shutdown();
    EXPECT_EQ(ContentPaths::Root(), bundled);
    Application::Initialize(MakeSettings());
}

TEST_F(ApplicationTest, ShutdownReportsTheEngineObjectsThatOutliveIt) {
    // Kept alive across Shutdown on purpose, as the one expected leftover.
    auto radio = std::make_unique<Radio>();
    const LifetimeToken holder;
    (void)holder.Owner();  // a token's holder may live as long as the process: not a leftover

    Application::Shutdown();

    const ShutdownLeftovers& left = Application::LastShutdownLeftovers();
    // The type name carries the anonymous namespace as the demangler writes it, so moving Radio
    // changes this text.
    const std::string line = "Smeltry::(anonymous namespace)::Radio \"Kitchen radio\"";
    EXPECT_EQ(left.objects, std::vector<std::string>{line});
    EXPECT_TRUE(left.flows.empty());
    EXPECT_EQ(left.waits, 0u);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "The application left 1 engine object, 0 flows and 0 waits behind\n  " + line});

    radio.reset();
    Application::Initialize(MakeSettings());  // the fixture's own shutdown then finds nothing left
}

}  // namespace
}  // namespace Smeltry
