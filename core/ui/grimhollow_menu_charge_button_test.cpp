/*
 * Drives a hold-to-confirm button with pointer events and checks both its look and the events it
 * raises. SetUp builds the button with a visualizer, a frame and a fill bar, then listens to three
 * state events and records their names in order. The tests compare the frame's sprite pointer with
 * the default and hover sprites to tell which look is shown.
 */
#include "core/ui/grimhollow_menu_charge_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/render/sprite.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"

namespace Grimhollow::Core::UI {
namespace {

class GrimhollowMenuChargeButtonTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        defaultSprite = std::make_unique<Smeltry::Sprite>();
        hoverSprite = std::make_unique<Smeltry::Sprite>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("ConfirmReset");
        // Kept inactive until the visualizer and the button are both in place, so neither wakes
        // half set up.
        object->SetActive(false);
        frame = Smeltry::Trellin::Create("Frame", object->GetTransform())->AddComponent<Smeltry::Image>();
        auto* label =
            Smeltry::Trellin::Create("Label", object->GetTransform())->AddComponent<Smeltry::Text>();
        auto* visualizer = object->AddComponent<GrimhollowMenuButtonVisualizer>();
        visualizer->frame = frame;
        visualizer->buttonText = label;
        visualizer->defaultSprite = defaultSprite.get();
        visualizer->hoverSprite = hoverSprite.get();
        visualizer->localiseTextOnAwake = false;
        visualizer->defaultText = "Reset";
        visualizer->hoverText = "Reset";
        button = object->AddComponent<GrimhollowMenuChargeButton>();
        bar = Smeltry::Trellin::Create("Bar", object->GetTransform())->AddComponent<Smeltry::Image>();
        object->SetActive(true);
        button->Init(bar);
        // One frame runs before the listeners are added, so states shown while starting are not
        // recorded.
        RunFrames(1);
        for (auto* e : {&button->OnNormal, &button->OnHighlighted, &button->OnPressed}) {
            // The loop variable is captured by value; it points at an event inside the button, so
            // it stays valid after the loop ends.
            subscriptions.push_back(e->Add([this, e] {
                raised.push_back(e == &button->OnNormal        ? "normal"
                                 : e == &button->OnHighlighted ? "highlighted"
                                                               : "pressed");
            }));
        }
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are dropped first, while the button and its
        // events still exist.
        subscriptions.clear();
        defaultSprite.reset();
        hoverSprite.reset();
        EngineFixture::TearDown();
    }

    Smeltry::PointerEventData pointer{nullptr};
    std::unique_ptr<Smeltry::Sprite> defaultSprite;
    std::unique_ptr<Smeltry::Sprite> hoverSprite;
    Smeltry::Image* frame = nullptr;
    Smeltry::Image* bar = nullptr;
    GrimhollowMenuChargeButton* button = nullptr;
    std::vector<std::string> raised;
    std::vector<Smeltry::Subscription> subscriptions;
};

TEST_F(GrimhollowMenuChargeButtonTest, PointingHighlightsAndPressingOnlyRaisesItsEvent) {
    button->OnPointerEnter(pointer);
    EXPECT_EQ(frame->sprite(), hoverSprite.get());
    button->OnPointerDown(pointer);
    EXPECT_EQ(frame->sprite(), hoverSprite.get()) << "the bar shows the press, not the button";
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // raised.
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), "pressed");
    // The pointer is still down, so these frames count as holding.
    RunFrames(2);
    EXPECT_GT(bar->fillAmount(), 0.0f) << "it still fills as a hold-charge button";
}

TEST_F(GrimhollowMenuChargeButtonTest, AButtonThatRefusesToFillIsNotHighlighted) {
    // Set before the pointer enters: the highlighted state is then turned into the normal one,
    // which shows the default sprite and raises "normal". That is why the test counts
    // "highlighted" entries and does not expect an empty list.
    button->SetPreventFill(true);
    button->OnPointerEnter(pointer);
    EXPECT_EQ(frame->sprite(), defaultSprite.get());
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "highlighted"), 0);
}

}  // namespace
}  // namespace Grimhollow::Core::UI
