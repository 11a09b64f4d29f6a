#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debug/menu/debug_menu.h"
#include "debug/menu/inspector_config.h"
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

class ButtonList;

// Objects code has put aside for the inspector, in the order they were added.
class InspectorShelf {
  public:
    struct InspectorShelfItem {
        std::string Name;
        InspectorTarget Object;
    };

    // A missing object is refused; a missing name becomes the object's own text form.
    void Add(const InspectorTarget& obj, const std::string& name = {});
    // Takes off every item holding that very object.
    void Remove(const InspectorTarget& obj);
    const std::vector<InspectorShelfItem>& Items() const { return shelvedItems; }

  private:
    std::vector<InspectorShelfItem> shelvedItems;
};

// A list of scene objects: a row descends into the object's children, the row's inspect button
// opens the object.
class SceneHierarchyViewStackElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(SceneHierarchyViewStackElement, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<SceneHierarchyViewStackElement>& t);

    void Init(const std::vector<Smeltry::Trellin*>& objects,
              const std::function<void(const Smeltry::Ref<Smeltry::Trellin>&)>& onSelected,
              const std::function<void(const Smeltry::Ref<Smeltry::Trellin>&)>& onInspectionRequested);

    Smeltry::Ref<ButtonList> buttonList;

  private:
    Smeltry::Subscriptions inspectClicks;
};

// The shelf's items, each opening an inspector view.
class ShelfView : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShelfView, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<ShelfView>& t);

    void Init(const std::vector<InspectorShelf::InspectorShelfItem>& items,
              const std::function<void(const InspectorTarget&)>& onInspectionRequested);

    Smeltry::Ref<ButtonList> buttonList;
};

// One object's rows, read once as the view is built.
class InspectorView : public Smeltry::Cogwork {
    SMELTRY_TYPE(InspectorView, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<InspectorView>& t);

    static constexpr const char* kPrimitiveTargetMessage = "Target object cannot be a primitive type";

    // Without a configuration, the configuration selector picks one for the target.
    void InspectObject(const InspectorTarget& targetObject,
                       std::shared_ptr<InspectorConfig> config = nullptr);
    void BuildInspector(const InspectorTarget& targetObject, const InspectorConfig& config);
    void ClearInspector();

    // A missing target and a number, flag or character are refused.
    static void CheckTarget(const InspectorTarget& targetObject);

    Smeltry::Ref<Smeltry::Trellin> parent;
};

// The inspector's views, each in front of the one before.
class InspectorStack : public Smeltry::Cogwork {
    SMELTRY_TYPE(InspectorStack, Smeltry::Cogwork)
  public:
    struct Templates {
        SMELTRY_TYPE(Templates, void)
      public:
        static void Describe(Smeltry::TypeBuilder<Templates>& t);

        Smeltry::Ref<SceneHierarchyViewStackElement> sceneHierarchyView;
        Smeltry::Ref<InspectorView> inspectorView;
        Smeltry::Ref<ShelfView> shelfView;
    };

    static void Describe(Smeltry::TypeBuilder<InspectorStack>& t);

    void AddSceneHierarchyView(const std::vector<Smeltry::Trellin*>& objects);
    void AddShelfView(const InspectorShelf& shelf);
    void AddInspectorView(const InspectorTarget& targetObject,
                          std::shared_ptr<InspectorConfig> config = nullptr);
    // Drops the newest view; nothing happens on an empty stack.
    void Back();
    // Drops every view, newest first, and always says the stack changed.
    void ClearStack();
    bool IsEmpty() const { return stack.empty(); }
    const std::vector<Smeltry::Ref<Smeltry::Trellin>>& Views() const { return stack; }

    Smeltry::Event<>& OnStackChanged() { return onStackChanged; }

    Templates templates;
    Smeltry::Ref<Smeltry::Trellin> parent;

  private:
    template <class View>
    View* CloneView(const Smeltry::Ref<View>& viewTemplate);
    void Push(Smeltry::Trellin* view);
    void Descend(const Smeltry::Ref<Smeltry::Trellin>& object);

    std::vector<Smeltry::Ref<Smeltry::Trellin>> stack;
    Smeltry::Event<> onStackChanged;
};

// The tab page that looks at live objects: the loaded scenes' hierarchy, the shelf, and any
// object's members with their values.
class InspectorPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(InspectorPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<InspectorPage>& t);

    // The root objects of every loaded scene, scene by scene in load order.
    void ShowSceneView();
    void ShowShelfView();

    InspectorShelf Shelf;
    InspectorPrefabs builtInPrefabs;
    Smeltry::Ref<InspectorStack> stack;
    Smeltry::Ref<Smeltry::Button> homeButton;
    Smeltry::Ref<Smeltry::Button> backStackButton;
    Smeltry::Ref<Smeltry::Button> sceneViewButton;
    Smeltry::Ref<Smeltry::Button> shelfViewButton;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    void UpdateButtonStates();

    Smeltry::Subscriptions clicks;
};

}  // namespace VORN::DebugMenu
