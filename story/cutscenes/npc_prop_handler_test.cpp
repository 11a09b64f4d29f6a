/*
 * Drives the prop handler the way a timeline does: signals go to a receiver, whose reactions call
 * Attach and Deattach by name with an index. The test checks the prop's parent and world position
 * after each signal.
 */
#include "story/cutscenes/npc_prop_handler.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/event_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/timeline/signal_receiver.h"
#include "story/register_types.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

// Packs one call with its integer argument into the list form that a reaction takes.
Smeltry::EventList PropCall(NpcPropHandler* props, const char* method, int index) {
    Smeltry::EventCall call;
    call.target = props;
    call.method = method;
    call.intArgument = index;
    return Smeltry::EventList({call});
}

class NpcPropHandlerTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reactions name their methods as strings, so the types that expose them are
        // registered before a test runs.
        RegisterStoryTypes();
    }
};

// A cutscene's timeline hands the prop over with signals, the way its scene data binds them.
TEST_F(NpcPropHandlerTest, ATimelinesSignalsPutThePropInTheHandAndLetItGoThere) {
    Smeltry::Trellin* character = Smeltry::Trellin::Create("Character");
    auto* props = character->AddComponent<NpcPropHandler>();
    Smeltry::Transform* socket = Smeltry::Trellin::Create("Hand", character->GetTransform())->GetTransform();
    socket->SetPosition({0.4f, 1.2f, 0.3f});
    Smeltry::Transform* mug = Smeltry::Trellin::Create("Mug")->GetTransform();
    // Starts about 1.8 m from the socket, so the position check after the first signal can only
    // pass if the prop was moved.
    mug->SetPosition({2.0f, 0.8f, 1.0f});
    props->attachments.push_back({});
    props->attachments[0].socket = socket;
    props->attachments[0].target = mug;
    auto* receiver = character->AddComponent<Smeltry::SignalReceiver>();
    receiver->AddReaction({"TakeMug", PropCall(props, "Attach", 0)});
    receiver->AddReaction({"PutMugDown", PropCall(props, "Deattach", 0)});

    receiver->OnSignal("TakeMug");
    EXPECT_EQ(mug->Parent(), socket);
    EXPECT_LT(glm::distance(mug->Position(), socket->Position()), 1e-5f);
    receiver->OnSignal("PutMugDown");
    EXPECT_EQ(mug->Parent(), nullptr);
    // The same place as before, now without a parent: letting go must keep the world position
    // instead of reusing the local zero.
    EXPECT_LT(glm::distance(mug->Position(), socket->Position()), 1e-5f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
