#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/object/debug.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_key.h"

namespace Tarsk::Utils::AsyncActions {

// What one run of an authored chain of steps carries: a condition consulted before each step, and
// typed, keyed data that the steps share (a navigation node stores itself here for its actions).
//
// A context is a small value: copies, and contexts made from a parent, share the same data table,
// so data added through any of them is seen by all. Engine objects are held as Ref (they read null
// once destroyed); other data is shared.
class ActionContext {
  public:
    using ShouldContinueFunc = std::function<bool()>;

    explicit ActionContext(ShouldContinueFunc shouldContinue = nullptr)
        : shouldContinue_(std::move(shouldContinue)), data_(std::make_shared<Table>()) {}
    // Shares the parent's condition and its data table itself; a null parent gives an empty table
    // and no condition.
    explicit ActionContext(const ActionContext* parent)
        : shouldContinue_(parent ? parent->shouldContinue_ : nullptr),
          data_(parent ? parent->data_ : std::make_shared<Table>()) {}

    const ShouldContinueFunc& ShouldContinueFunction() const { return shouldContinue_; }
    // The condition's answer; true when there is none.
    bool ShouldContinue() const { return !shouldContinue_ || shouldContinue_(); }

    // Stores `data` under the type argument T (not the object's run-time type) and `key`. A key
    // already taken for T keeps its first entry and logs an error.
    template <class T>
    void AddContextualData(T* data) {
        AddContextualData<T>(std::string(), data);
    }
    template <class T>
    void AddContextualData(const std::string& key, T* data) {
        static_assert(std::is_polymorphic_v<T> || std::is_base_of_v<Smeltry::Object, T>,
                      "raw pointers are for engine objects; share other data with a shared_ptr");
        Store<T>(key, std::any(Smeltry::Ref<T>(data)));
    }
    template <class T>
    void AddContextualData(std::shared_ptr<T> data) {
        AddContextualData<T>(std::string(), std::move(data));
    }
    template <class T>
    void AddContextualData(const std::string& key, std::shared_ptr<T> data) {
        Store<T>(key, std::any(std::move(data)));
    }

    // True and the stored data (null when null was stored, or the object is gone) when T's table
    // holds `key`; false and null otherwise.
    template <class T>
    bool TryGetContextualData(T*& result) const {
        return TryGetContextualData<T>(std::string(), result);
    }
    template <class T>
    bool TryGetContextualData(const std::string& key, T*& result) const {
        result = nullptr;
        const auto byType = data_->find(std::type_index(typeid(T)));
        if (byType == data_->end()) return false;
        const auto entry = byType->second.find(key);
        if (entry == byType->second.end()) return false;
        if (const auto* ref = std::any_cast<Smeltry::Ref<T>>(&entry->second)) {
            result = ref->Get();
        } else if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&entry->second)) {
            result = shared->get();
        }
        return true;
    }

  private:
    using Table = std::map<std::type_index, std::map<std::string, std::any>>;

    template <class T>
    void Store(const std::string& key, std::any value) {
        auto& byKey = (*data_)[std::type_index(typeid(T))];
        if (byKey.contains(key)) {
            const std::string type = Smeltry::TypeNameOf<T>();
            if (key.empty()) {
                Smeltry::Debug::LogError("Data with the type " + type +
                                         " is already registered as contextual data on this ActionContext. "
                                         "If you need multiple instances of " +
                                         type + ", consider giving them unique keys");
            } else {
                Smeltry::Debug::LogError("Data with the key " + key + " and type " + type +
                                         " is already registered as contextual data on this ActionContext");
            }
            return;
        }
        byKey.emplace(key, std::move(value));
    }

    ShouldContinueFunc shouldContinue_;
    std::shared_ptr<Table> data_;
};

}  // namespace Tarsk::Utils::AsyncActions
