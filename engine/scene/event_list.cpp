/*
 * Runs a stored list of method calls on objects, finding each method by name through the type
 * registry. OnContentLoaded checks a call up front and throws if it cannot work, while Invoke
 * looks the target and method up anew each time and skips what it cannot call. Both use the same
 * lookup and the same object conversion, so a call that passes the check is judged alike when it
 * runs.
 */
#include "engine/scene/event_list.h"

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

// Null means either that the type is not registered or that it has no such method.
const MethodInfo* FindMethodOf(const Object& target, const std::string& name) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(target);
    return type == nullptr ? nullptr : type->FindMethod(name);
}

// Unregistered types fall back to their C++ name, so error messages can still name them.
std::string TypeNameOfObject(const Object& target) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(target);
    return type == nullptr ? DemangledName(typeid(target)) : type->name;
}

// What a method that takes an object is handed: where it wants a Transform, an object stands for
// its transform, as it does in references.
Object* ObjectArgumentFor(const MethodInfo& method, Object* value) {
    // A null result can mean "no object given" or "wrong type", so a caller that cares must test
    // the input for null itself.
    if (value == nullptr || method.objectType.Accepts(value)) return value;
    if (auto* trellin = dynamic_cast<Trellin*>(value)) {
        if (method.objectType.Accepts(trellin->GetTransform())) return trellin->GetTransform();
    }
    return nullptr;
}

// The method receives a pointer to a value of its parameter type. For an object that is a pointer
// to an Object*, so a missing object arrives as a null behind a valid pointer.
void Call(const MethodInfo& method, Object& target, const EventCall& call) {
    switch (method.parameter) {
        case MethodParameter::None:
            method.invoke(target, nullptr);
            return;
        case MethodParameter::Bool: {
            const bool value = call.boolArgument;
            method.invoke(target, &value);
            return;
        }
        case MethodParameter::Int: {
            const int value = call.intArgument;
            method.invoke(target, &value);
            return;
        }
        case MethodParameter::Float: {
            const float value = call.floatArgument;
            method.invoke(target, &value);
            return;
        }
        case MethodParameter::String: {
            // A copy: the method may change the list that holds the call.
            const std::string value = call.stringArgument;
            method.invoke(target, &value);
            return;
        }
        case MethodParameter::Object: {
            Object* const value = ObjectArgumentFor(method, call.objectArgument.Get());
            method.invoke(target, &value);
            return;
        }
    }
}

}  // namespace

void EventCall::Describe(TypeBuilder<EventCall>& t) {
    t.Field("target", &EventCall::target).Public();
    t.Field("method", &EventCall::method).Public();
    t.Field("boolArgument", &EventCall::boolArgument).Public();
    t.Field("intArgument", &EventCall::intArgument).Public();
    t.Field("floatArgument", &EventCall::floatArgument).Public();
    t.Field("stringArgument", &EventCall::stringArgument).Public();
    t.Field("objectArgument", &EventCall::objectArgument).Public();
}

// An empty object argument is accepted; only a present one of the wrong type is refused.
void EventCall::OnContentLoaded() const {
    const Object* bound = target.Get();
    if (bound == nullptr) throw ArgumentException("the call has no target");
    if (method.empty()) throw ArgumentException("the call names no method");
    const MethodInfo* m = FindMethodOf(*bound, method);
    if (m == nullptr) throw ArgumentException(TypeNameOfObject(*bound) + " has no method \"" + method + "\"");
    Object* const argument = objectArgument.Get();
    if (m->parameter == MethodParameter::Object && argument != nullptr &&
        ObjectArgumentFor(*m, argument) == nullptr) {
        throw ArgumentException("the object argument of " + method + " must be a " + m->objectType.name);
    }
}

void EventList::Describe(TypeBuilder<EventList>& t) {
    t.Field("calls", &EventList::calls_);
}

void EventList::Invoke() const {
    // Indexed, and bounded by the length at the start: a method may add calls to this very list.
    const std::size_t count = calls_.size();
    // With three calls, one added during the run waits for the next Invoke, as count stays 3; if
    // the list shrinks to one, the size test ends the loop.
    for (std::size_t i = 0; i < count && i < calls_.size(); ++i) {
        // This reference may dangle once the method changes the list, so nothing reads it after
        // Call.
        const EventCall& call = calls_[i];
        Object* target = call.target.Get();
        if (target == nullptr) continue;
        const MethodInfo* method = FindMethodOf(*target, call.method);
        if (method == nullptr) {
            // Only a list built in code gets here: content naming a missing method is refused.
            Debug::LogError(TypeNameOfObject(*target) + " has no method \"" + call.method + "\" to call");
            continue;
        }
        Call(*method, *target, call);
    }
}

}  // namespace Smeltry
