#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Object;
class Text;
class Transform;
class Trellin;
struct FieldInfo;
struct PropertyInfo;
struct TypeInfo;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

// What the inspector is pointed at: an engine object (boxed as Smeltry::Object*) or any other value.
using InspectorTarget = std::any;

InspectorTarget InspectorTargetOf(Smeltry::Object* object);
// The engine object a target holds, or null.
Smeltry::Object* InspectedObject(const InspectorTarget& target);

// One member of a described type as the inspector sees it: a field, or a property registered for
// display. The type registry is the inspector's only source: no other getter ever runs.
struct InspectorMember {
    enum class Kind { Field, Property };
    Kind kind = Kind::Field;
    const Smeltry::FieldInfo* field = nullptr;
    const Smeltry::PropertyInfo* property = nullptr;
    const Smeltry::TypeInfo* declaringType = nullptr;

    const std::string& Name() const;
    bool operator==(const InspectorMember& other) const {
        return kind == other.kind && field == other.field && property == other.property &&
               declaringType == other.declaringType;
    }
};

class ReflectionUtils {
  public:
    static bool IsDeprecated(const InspectorMember& member);
    // The member's value in the target as text ("{0}": nothing held reads as an empty text). Throws
    // what the read throws.
    static std::string ValueText(const InspectorMember& member, const InspectorTarget& target);
};

// Results chosen by predicates, the newest predicate first. A predicate is known by its identity.
template <class Input, class Result>
class Selector {
  public:
    using Predicate = std::shared_ptr<const std::function<bool(const Input&)>>;

    // A predicate already recorded is refused.
    void AddMatcher(const Predicate& predicate, Result result) {
        if (std::find(matchinFuncsOrder.begin(), matchinFuncsOrder.end(), predicate) !=
            matchinFuncsOrder.end())
            throw Smeltry::ArgumentException("An item with the same key has already been added.");
        matchingFuncs.emplace_back(predicate, std::move(result));
        matchinFuncsOrder.insert(matchinFuncsOrder.begin(), predicate);
    }
    void RemoveMatcher(const Predicate& predicate) {
        std::erase(matchinFuncsOrder, predicate);
        std::erase_if(matchingFuncs, [&predicate](const auto& entry) { return entry.first == predicate; });
    }
    bool Has(const Predicate& predicate) const {
        return std::find(matchinFuncsOrder.begin(), matchinFuncsOrder.end(), predicate) !=
               matchinFuncsOrder.end();
    }
    // The result of the newest predicate that holds; a default result when none does.
    Result Select(const Input& input) const {
        for (const Predicate& predicate : matchinFuncsOrder) {
            if (!(*predicate)(input)) continue;
            for (const auto& [recorded, result] : matchingFuncs) {
                if (recorded == predicate) return result;
            }
        }
        return Result{};
    }

  private:
    std::vector<std::pair<Predicate, Result>> matchingFuncs;
    std::vector<Predicate> matchinFuncsOrder;
};

// The row templates the inspector's configurations clone.
struct InspectorPrefabs {
    SMELTRY_TYPE(InspectorPrefabs, void)
  public:
    static void Describe(Smeltry::TypeBuilder<InspectorPrefabs>& t);

    Smeltry::Trellin* SimpleDataMember() const { return simpleDataMember.Get(); }
    Smeltry::Trellin* DividerPrefab() const { return dividerPrefab.Get(); }
    Smeltry::Trellin* LabelPrefab() const { return labelPrefab.Get(); }

    Smeltry::Ref<Smeltry::Trellin> simpleDataMember;
    Smeltry::Ref<Smeltry::Trellin> dividerPrefab;
    Smeltry::Ref<Smeltry::Trellin> labelPrefab;
};

// One member's row: its name and its value, read once.
class DataMemberBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(DataMemberBehaviour, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DataMemberBehaviour>& t);

    // A failing read shows the failure's message as the value.
    void Init(const InspectorMember& member, const InspectorTarget& targetObject);

    Smeltry::Ref<Smeltry::Text> memberNameText;
    Smeltry::Ref<Smeltry::Text> memberValueText;
};

class IDrawInstruction {
  public:
    virtual ~IDrawInstruction() = default;
    virtual void Run(Smeltry::Transform* parent) const = 0;
};

class SimpleDrawInstruction : public IDrawInstruction {
  public:
    explicit SimpleDrawInstruction(Smeltry::Trellin* prefab);
    void Run(Smeltry::Transform* parent) const override;
    Smeltry::Ref<Smeltry::Trellin> Prefab;
};

class LabelDrawInstruction : public IDrawInstruction {
  public:
    LabelDrawInstruction(Smeltry::Trellin* prefab, std::string text);
    void Run(Smeltry::Transform* parent) const override;
    Smeltry::Ref<Smeltry::Trellin> Prefab;
    std::string Text;
};

class MemberDrawInstruction : public IDrawInstruction {
  public:
    MemberDrawInstruction(Smeltry::Trellin* prefab, InspectorMember member, InspectorTarget target);
    void Run(Smeltry::Transform* parent) const override;
    Smeltry::Ref<Smeltry::Trellin> Prefab;
    InspectorMember Member;
    InspectorTarget TargetObject;

  private:
    // An engine object target is held weakly; the boxed pointer is only used while it lives.
    Smeltry::Ref<Smeltry::Object> targetRef;
};

using DrawInstructions = std::vector<std::unique_ptr<IDrawInstruction>>;

// Which rows an inspector view draws for a target: by default one per drawable member.
class InspectorConfig {
  public:
    virtual ~InspectorConfig() = default;

    // Picks the configuration for a target; filled by Init.
    static Selector<InspectorTarget, std::shared_ptr<InspectorConfig>>& ConfigSelector();
    // Records the default configuration and, tried first, the scene objects' one. A new inspector
    // page replaces the matchers of the one before (the menu can be made again in one process).
    static void Init(const InspectorPrefabs& templates);
    static std::shared_ptr<InspectorConfig> GetDefaultConfig(const InspectorPrefabs& templates);
    static std::shared_ptr<InspectorConfig> GetGameObjectConfig(const InspectorPrefabs& templates);

    virtual DrawInstructions GetDrawInstructions(const InspectorTarget& target) const;
    // Properties that take no index first, then fields; nothing deprecated.
    std::vector<InspectorMember> GetDrawableMembers(const InspectorTarget& target) const;
    // The type's own members (with the non-private ones of its bases), then every base's fields up
    // to the root object type: a non-private inherited field is listed twice.
    static std::vector<InspectorMember> GetAllInstanceMembers(const Smeltry::TypeInfo& type);

    bool IncludeFields = true;
    bool IncludeProperties = true;
    Selector<InspectorMember, Smeltry::Ref<Smeltry::Trellin>> PrefabSelector;

  protected:
    DrawInstructions MemberInstructions(const InspectorTarget& target) const;
};

// A scene object is drawn as its components: per component a divider, its type name and its members.
class GameObjectInspectorConfig : public InspectorConfig {
  public:
    DrawInstructions GetDrawInstructions(const InspectorTarget& target) const override;

    Smeltry::Ref<Smeltry::Trellin> LabelPrefab;
    Smeltry::Ref<Smeltry::Trellin> DividerPrefab;
};

}  // namespace VORN::DebugMenu
