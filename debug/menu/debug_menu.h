#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

class DebugMenuActionsPage;
class IDebugMenuSummoner;

// A page of the debug menu opened from the tab bar. A page without button text gets no tab; code
// can still show it.
class AbstractDebugMenuTabPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractDebugMenuTabPage, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<AbstractDebugMenuTabPage>& t);

    bool HasButton() const { return !buttonText.empty(); }
    const std::string& ButtonText() const { return buttonText; }
    const Smeltry::Ref<Smeltry::Button>& BackButton() const { return backButton; }
    const Smeltry::Ref<Smeltry::Button>& TabButton() const { return tabButton; }
    void SetTabButton(Smeltry::Ref<Smeltry::Button> button) { tabButton = std::move(button); }
    // Called by the menu as it is created, before any page was ever shown (a page's own Awake waits
    // for its first showing): what a page must have from the start of the run begins here.
    virtual void OnMenuCreated() {}

    std::string buttonText;
    Smeltry::Ref<Smeltry::Button> backButton;

  protected:
    AbstractDebugMenuTabPage() = default;

  private:
    Smeltry::Ref<Smeltry::Button> tabButton;
};

// The process's one developer menu: hidden until a summoner asks for it, it outlives scene changes.
// Its content is the actions page's tree of buttons; tab pages add their own views.
class DebugMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(DebugMenu, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DebugMenu>& t);

    static constexpr const char* kNoInstanceMessage = "Instance is null (it must be initialized first)";
    static constexpr const char* kSecondInstanceMessage =
        "Cannot have more than one Instance of DebugMenu active";

    // The live menu; throws InvalidOperationException when there is none, also once it was destroyed.
    static DebugMenu& Instance();
    static bool HasInstance();

    // Neither looks at the current state: a summons of an open menu raises OnShow again.
    void Show();
    void Hide();
    void AddSummoner(IDebugMenuSummoner* summoner);
    void RemoveSummoner(IDebugMenuSummoner* summoner);
    void AddButton(const std::string& path, std::function<void()> action, bool hideDebugMenuOnClick = true);
    void RemoveButton(const std::string& path);
    bool IsShown() const;

    template <class T>
    T* GetPage() const {
        for (const auto& page : pages) {
            if (auto* found = dynamic_cast<T*>(page.Get())) return found;
        }
        return nullptr;
    }

    Smeltry::Event<>& OnShow() { return onShow; }
    Smeltry::Event<>& OnHide() { return onHide; }

    Smeltry::Ref<Smeltry::Trellin> rootObject;
    Smeltry::Ref<Smeltry::Button> closeButton;
    Smeltry::Ref<Smeltry::Button> tabPageButtonTemplate;
    Smeltry::Ref<DebugMenuActionsPage> actionsPage;
    std::vector<Smeltry::Ref<AbstractDebugMenuTabPage>> pages;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OpenPage(const Smeltry::Ref<AbstractDebugMenuTabPage>& opened);
    void ClosePage(const Smeltry::Ref<AbstractDebugMenuTabPage>& closed);
    void MakeTabsInteractable();
    DebugMenuActionsPage& Actions() const;

    static Smeltry::Ref<DebugMenu>& InstanceSlot();

    Smeltry::Event<> onShow;
    Smeltry::Event<> onHide;
    // The tab and back buttons' clicks, wired at start.
    Smeltry::Subscriptions tabClicks;
};

}  // namespace VORN::DebugMenu
