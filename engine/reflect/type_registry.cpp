/*
 * Stores type records and answers lookups by type, by name and by enumeration value. Add() takes
 * ownership of a record and indexes it, while the lookups hand out pointers to it or null.
 * UpcastTo follows the base links between records to turn an object's address into that of one of
 * its bases.
 */
#include "engine/reflect/type_registry.h"

#include <cmath>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/formatting.h"

namespace Smeltry {

namespace {

// Bounds are written as authors write them: whole numbers without a point.
std::string NumberText(double number) {
    // The limit keeps the cast within long long and sends infinities to the branch below. 2.0
    // gives "2", where std::to_string on a double gives "2.000000".
    if (std::trunc(number) == number && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return Formatting::RoundTrip(static_cast<float>(number));
}

}  // namespace

void ThrowNotANumber(const std::string& field) {
    throw InvalidOperationException("The field \"" + field + "\" holds no number, so it can have no range");
}

std::string FieldInfo::RangeViolation(double number) const {
    // The negated comparison also catches NaN, which compares false with everything. After
    // Positive(), 0 gives "must be above 0".
    if (range.hasLeast && range.leastExcluded && !(number > range.least))
        return "must be above " + NumberText(range.least);
    if (range.hasLeast && !range.leastExcluded && !(number >= range.least))
        return "must be at least " + NumberText(range.least);
    if (range.hasMost && !(number <= range.most)) return "must be at most " + NumberText(range.most);
    return {};
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    const TypeInfo* raw = info.get();
    // A second type of the same name doesn't replace the first in byName_, but is still indexed by
    // type and listed below.
    if (auto [it, inserted] = byName_.emplace(raw->name, raw); !inserted) {
        // Two types may not share a name: content files choose types by name.
        Debug::LogError("Two registered types share the name " + raw->name);
    }
    byType_.emplace(raw->type, raw);
    order_.push_back(raw);
    // Moving the owner leaves the record where it is on the heap, so raw and derived types' base
    // pointers stay valid as the vector grows.
    storage_.push_back(std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::ComponentTypes() const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : order_) {
        if (t->isComponent) out.push_back(t);
    }
    return out;
}

std::string TypeRegistry::EnumName(std::type_index type, long long value) const {
    auto it = enumNames_.find(type);
    if (it != enumNames_.end()) {
        // Where two names share a value, the first registered is returned.
        for (const auto& [v, name] : it->second) {
            if (v == value) return name;
        }
    }
    // An unnamed value prints as its number, as enumerations do.
    return std::to_string(value);
}

// On failure `value` is left untouched.
bool TypeRegistry::TryParseEnum(std::type_index type, const std::string& name, long long& value) const {
    auto it = enumNames_.find(type);
    if (it == enumNames_.end()) return false;
    for (const auto& [v, n] : it->second) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

namespace detail {

const TypeInfo* FindRegistered(std::type_index type) {
    return TypeRegistry::Instance().Find(type);
}

void* UpcastTo(const TypeInfo& from, void* address, const TypeInfo& type) {
    const TypeInfo* t = &from;
    void* p = address;
    while (t != nullptr && p != nullptr) {
        if (t == &type) return p;
        // The address is converted by the current type's cast before t moves on, as a base
        // sub-object may lie at another offset.
        p = t->upcast ? t->upcast(p) : nullptr;
        t = t->base;
    }
    return nullptr;
}

}  // namespace detail

}  // namespace Smeltry
