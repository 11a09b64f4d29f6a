/*
 * Reads JSON into registered types through their TypeInfo and reports failures as a
 * ContentException naming file, object and field. ReadFields finds each key's field and hands the
 * value to ReadValue, which comes back to ReadFields for nested records. `object` and `field` are
 * the shared trail that Fail reports, so code that descends extends `field` first. References by
 * id and contentLoaded checks are queued with raw addresses. ResolveReferences works those queues
 * off, so it belongs after all ids are added and before any record moves.
 */
#include "engine/data/content_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/data/asset_database.h"
#include "engine/data/content_creations.h"
#include "engine/data/content_exception.h"
#include "engine/data/json_error_text.h"
#include "engine/data/json_nesting.h"
#include "engine/math/color.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Smeltry::detail {

namespace {

const char* KindText(const Json& json) {
    return json.type_name();
}

}  // namespace

// With `field` at "squad", the part "ids" gives "squad.ids", and the index "2" below that gives
// "squad.ids[2]". A first name gets no leading dot. `saved_` is set before the body lengthens the
// text, so it holds the earlier length.
FieldScope::FieldScope(ContentReader& reader, const std::string& part, bool index)
    : reader_(reader), saved_(reader.field.size()) {
    if (index) {
        reader_.field += "[" + part + "]";
    } else {
        if (!reader_.field.empty()) reader_.field += '.';
        reader_.field += part;
    }
}

// Nesting is measured on the raw text, so a file that is too deep is refused before a tree is
// built from it. Nothing is returned after the handler because Fail always throws.
Json ContentReader::Parse(const std::string& text) const {
    if (!JsonNestingWithin(text, kMaxJsonNesting)) {
        Fail("the file nests deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        Fail(std::string("the file is not valid JSON: ") + JsonErrorText(e));
    }
}

// The trail is taken as it stands at the throw, so code working through queued items has to put
// `object` and `field` back first.
void ContentReader::Fail(const std::string& reason) const {
    throw ContentException(file_, object, field, reason);
}

// Refusing other keys turns a misspelt one into an error instead of a setting that silently does
// nothing.
void ContentReader::ExpectKeys(const Json& json, std::initializer_list<const char*> allowed) const {
    if (!json.is_object()) Fail(std::string("expected an object, found ") + KindText(json));
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) Fail("unknown key \"" + key + "\"");
    }
}

// The pointer leads into `json` and lasts no longer than it does. A key whose value is null still
// gives a pointer; nullptr means the key is absent.
const Json* ContentReader::Member(const Json& json, const char* key) const {
    auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// The fallback is for a missing key alone; a key that is present with null or a number fails.
std::string ContentReader::ReadString(const Json& json, const char* key, const std::string& fallback) const {
    const Json* v = Member(json, key);
    if (v == nullptr) return fallback;
    if (!v->is_string()) Fail(std::string("\"") + key + "\" must be a string, found " + KindText(*v));
    return v->get<std::string>();
}

// `mostDerived` must point at a complete object of `type`, since inherited fields are reached by
// casting from it. Members the JSON leaves out keep what the record already holds. The fields come
// first because afterLoad may depend on them, and contentLoaded is only queued, as references by
// id are not set yet. A nested record finishes within the loop, so its hooks come before those of
// the record around it.
void ContentReader::ReadFields(const TypeInfo& type, void* mostDerived, const Json& fields, int depth) {
    if (depth > kMaxNesting) Fail("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
    if (!fields.is_object()) Fail(std::string("the fields must be an object, found ") + KindText(fields));
    for (const auto& [name, value] : fields.items()) {
        FieldScope scope(*this, name);
        const FieldInfo* found = nullptr;
        void* address = FindSerialisedField(type, mostDerived, name, found);
        // Depth grows here and again inside ReadValue, so a record directly within a record uses
        // two of the allowed levels.
        ReadValue(*found->value, address, value, depth + 1);
        // The check reads the field back, so it judges the number as converted to the field's own
        // type.
        CheckRange(*found, address, value);
    }
    if (type.afterLoad != nullptr) AfterLoad(type, mostDerived);
    // Records are read into their final places (lists are sized before their elements are read),
    // so the address still holds the record once the file is complete.
    if (type.contentLoaded != nullptr) checks_.push_back({mostDerived, &type, object, field});
}

// The search runs from `type` towards its bases and stops at the first match, so a derived field
// hides a base field of the same name. `found` is set whenever this returns, because a miss
// throws.
void* ContentReader::FindSerialisedField(const TypeInfo& type, void* mostDerived, const std::string& name,
                                         const FieldInfo*& found) {
    found = nullptr;
    const TypeInfo* declaring = nullptr;
    for (const TypeInfo* t = &type; t != nullptr && found == nullptr; t = t->base) {
        if (const FieldInfo* f = t->FindField(name)) {
            found = f;
            declaring = t;
        }
    }
    if (found == nullptr) Fail("type " + type.name + " has no field \"" + name + "\"");
    if (!found->serialized || found->value == nullptr)
        Fail("field \"" + name + "\" of " + type.name + " is not loaded from content");
    // The field's address function takes a pointer to the type that declares the field. When a
    // base declares it, the pointer is first moved to that base's part of the object.
    void* owner = UpcastTo(type, mostDerived, *declaring);
    if (owner == nullptr) Fail("field \"" + name + "\" cannot be reached in " + type.name);
    return found->address(owner);
}

// Sets one field deep inside an existing record. For "a.b.c" the loop steps into `a` and then `b`,
// leaving "c" as the field to write; a path without a dot skips the loop and writes to the outer
// record. Each step must be a record, so a path cannot pass through a list or a map. The trail
// grows along the way, so an error names the part that was reached.
void ContentReader::ReadFieldAtPath(const TypeInfo& type, void* mostDerived, const std::string& path,
                                    const Json& value) {
    struct Level {
        const TypeInfo* type;
        void* record;
    };
    std::vector<Level> levels{{&type, mostDerived}};
    const std::size_t saved = field.size();
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        const std::string name = path.substr(start, dot - start);
        start = dot + 1;
        if (!field.empty()) field += '.';
        field += name;
        if (name.empty()) Fail("the field path \"" + path + "\" has an empty part");
        if (static_cast<int>(levels.size()) > kMaxNesting)
            Fail("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
        // The push_back calls below may move the levels, so `at` must not be used after them.
        const Level& at = levels.back();
        const FieldInfo* found = nullptr;
        void* address = FindSerialisedField(*at.type, at.record, name, found);
        const ValueType& kind = *found->value;
        if (kind.kind == ValueKind::Record) {
            levels.push_back({&FindRecordType(kind), address});
        } else if (kind.kind == ValueKind::SharedRecord && !kind.weak) {
            // The type is that of the record actually held, not the one the field declares, so
            // fields of a derived record can be reached.
            const TypeInfo* runtime = nullptr;
            void* record = kind.sharedGet(address, &runtime);
            if (record == nullptr || runtime == nullptr)
                Fail("the record is null, so it has no fields to set");
            levels.push_back({runtime, record});
        } else {
            Fail("field \"" + name + "\" of " + at.type->name + " is not a record");
        }
    }
    const std::string last = path.substr(start);
    if (last.empty()) Fail("the field path \"" + path + "\" has an empty part");
    // Wrapping the value in an object with one key sends it through ReadFields, where it meets the
    // same lookup, range check and hooks as a field read from a file.
    Json fields = Json::object();
    fields[last] = value;
    ReadFields(*levels.back().type, levels.back().record, fields, static_cast<int>(levels.size()));
    // The records around the changed one may derive state from it, as they did when first read.
    for (std::size_t i = levels.size() - 1; i-- > 0;) {
        // ReadFields has already run the hook of the innermost record, so the loop starts one
        // level further out. For "a.b.c" it runs `a` with the trail ending in "a", then the outer
        // record with the trail as it was on entry. Going outwards lets each record see inner ones
        // that are already settled.
        field.resize(saved);
        for (std::size_t part = 0, from = 0; part < i; ++part) {
            const std::size_t dot = path.find('.', from);
            if (!field.empty()) field += '.';
            field += path.substr(from, dot - from);
            from = dot + 1;
        }
        if (levels[i].type->afterLoad != nullptr) AfterLoad(*levels[i].type, levels[i].record);
    }
    field.resize(saved);
}

// Call this after the value is written: the number is taken from the field at `address`, and
// `json` serves only the message.
void ContentReader::CheckRange(const FieldInfo& info, const void* address, const Json& json) const {
    const FieldInfo::Range& range = info.range;
    if (!range.hasLeast && !range.hasMost) return;
    const ValueType& type = *info.value;
    const double number = type.kind == ValueKind::Int     ? static_cast<double>(type.getInt(address))
                          : type.kind == ValueKind::Float ? type.getFloat(address)
                                                          : 0.0;
    const std::string violation = info.RangeViolation(number);
    if (!violation.empty()) Fail("the value " + json.dump() + " means nothing here: it " + violation);
}

void ContentReader::AfterLoad(const TypeInfo& type, void* mostDerived) {
    try {
        type.afterLoad(mostDerived);
    } catch (const ContentException& e) {
        // An error that names its file has already been located, so it passes on unchanged.
        if (!e.File().empty()) throw;
        // A record's own check names a field within the record; the reader knows the file and where
        // in it the record sits.
        std::string path = field;
        // A record at "squad" whose check names "ids[2]" is reported as "squad.ids[2]". A name
        // that begins with a bracket, such as "[2]", is joined without a dot and gives "squad[2]".
        if (!e.FieldPath().empty()) {
            if (!path.empty() && e.FieldPath().front() != '[') path += '.';
            path += e.FieldPath();
        }
        throw ContentException(file_, e.ObjectPath().empty() ? object : e.ObjectPath(), path, e.Reason());
    } catch (const std::exception& e) {
        // Other exceptions say nothing about the place, so the error points at the record as a
        // whole.
        Fail(e.what());
    }
}

long long ContentReader::ReadInteger(const ValueType& type, const Json& json) const {
    // The JSON parser stores an integer too large for 64 bits as a floating number. Catching that
    // first gives a message about range instead of one about the wrong kind.
    if (json.is_number_float() && IsWholeNumberBeyondIntegers(json.get<double>())) {
        Fail("the integer is out of range for " + type.name);
    }
    if (!json.is_number_integer()) Fail(std::string("expected an integer, found ") + KindText(json));
    // This has to come before the conversion below, which would turn a value above LLONG_MAX
    // negative.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(LLONG_MAX)) {
        Fail("the integer is out of range for " + type.name);
    }
    const long long v = json.get<long long>();
    // A signed 8-bit type gives -128 to 127 and an unsigned 16-bit one 0 to 65535. Unsigned types
    // of 63 bits or more keep LLONG_MAX as their top, because 1LL << 63 does not fit; a 64-bit
    // unsigned field therefore takes values up to LLONG_MAX.
    long long lo = 0;
    long long hi = LLONG_MAX;
    if (type.isSigned) {
        if (type.bits < 64) {
            lo = -(1LL << (type.bits - 1));
            hi = (1LL << (type.bits - 1)) - 1;
        } else {
            lo = LLONG_MIN;
        }
    } else if (type.bits < 63) {
        hi = (1LL << type.bits) - 1;
    }
    if (v < lo || v > hi) Fail("the integer " + std::to_string(v) + " is out of range for " + type.name);
    return v;
}

float ContentReader::ReadFloat(const Json& json) const {
    if (!json.is_number()) Fail(std::string("expected a number, found ") + KindText(json));
    const double d = json.get<double>();
    // FLT_MAX is about 3.4e38, so 1e39 is refused here rather than narrowed to a float that cannot
    // hold it.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Fail("the number is out of range");
    return static_cast<float>(d);
}

// The lookup happens at each use, so a record type must be registered before a file that holds one
// is read.
const TypeInfo& ContentReader::FindRecordType(const ValueType& type) const {
    const TypeInfo* info = type.recordType ? type.recordType() : nullptr;
    if (info == nullptr) Fail("the record type " + type.name + " is not registered");
    return *info;
}

// `value` must point at a live object of the kind `type` describes, because most cases assign to
// it or change it in place. Every case that succeeds returns; Opaque leaves the switch and meets
// the Fail at the end.
void ContentReader::ReadValue(const ValueType& type, void* value, const Json& json, int depth) {
    if (depth > kMaxNesting) Fail("values nest deeper than " + std::to_string(kMaxNesting) + " levels");
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) Fail(std::string("expected true or false, found ") + KindText(json));
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case ValueKind::Int:
            type.setInt(value, ReadInteger(type, json));
            return;
        case ValueKind::Enum: {
            // Text has to be a registered name of the enum. A number is held only to the width of
            // the enum's integer, so it need not match a named value.
            if (json.is_string()) {
                long long parsed = 0;
                const std::string name = json.get<std::string>();
                if (!TypeRegistry::Instance().TryParseEnum(type.type, name, parsed)) {
                    Fail(type.name + " has no value named \"" + name + "\"");
                }
                type.setInt(value, parsed);
            } else {
                type.setInt(value, ReadInteger(type, json));
            }
            return;
        }
        case ValueKind::Float: {
            const float f = ReadFloat(json);
            // A field wider than 32 bits takes the number at full precision, though ReadFloat has
            // still held it to the range of a float.
            type.setFloat(value, type.bits == 32 ? static_cast<double>(f) : json.get<double>());
            return;
        }
        case ValueKind::String:
            if (!json.is_string()) Fail(std::string("expected a string, found ") + KindText(json));
            *static_cast<std::string*>(value) = json.get<std::string>();
            return;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion:
        case ValueKind::Color: {
            const std::size_t n = type.kind == ValueKind::Vector2   ? 2
                                  : type.kind == ValueKind::Vector3 ? 3
                                                                    : 4;
            if (!json.is_array() || json.size() != n)
                Fail("expected an array of " + std::to_string(n) + " numbers");
            // The numbers are collected first, so a bad one fails before the field is touched.
            // They go to glm::quat in a different order because its constructor takes w first.
            float c[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < n; ++i) {
                FieldScope scope(*this, std::to_string(i), true);
                c[i] = ReadFloat(json[i]);
            }
            if (type.kind == ValueKind::Vector2) *static_cast<glm::vec2*>(value) = {c[0], c[1]};
            if (type.kind == ValueKind::Vector3) *static_cast<glm::vec3*>(value) = {c[0], c[1], c[2]};
            if (type.kind == ValueKind::Vector4) *static_cast<glm::vec4*>(value) = {c[0], c[1], c[2], c[3]};
            if (type.kind == ValueKind::Color) *static_cast<Color*>(value) = Color(c[0], c[1], c[2], c[3]);
            // Written x, y, z, w, as everywhere else in content.
            if (type.kind == ValueKind::Quaternion)
                *static_cast<glm::quat*>(value) = glm::quat(c[3], c[0], c[1], c[2]);
            return;
        }
        case ValueKind::Record: {
            // A record held by value is still one content made: a pool's offers are records of a
            // derived kind written straight into the pool's list.
            const TypeInfo& record = FindRecordType(type);
            ContentCreations::Note(record);
            ReadFields(record, value, json, depth + 1);
            return;
        }
        case ValueKind::SharedRecord: {
            if (json.is_null()) {
                type.sharedReset(value);
                return;
            }
            // A weak link points at a record something else owns; content cannot make one.
            if (type.weak) Fail("this field links to a record owned elsewhere and cannot be authored");
            ExpectKeys(json, {"type", "fields"});
            const TypeInfo& declared = FindRecordType(type);
            const Json* name = Member(json, "type");
            if (name == nullptr || !name->is_string()) Fail("a polymorphic record needs its \"type\" name");
            const TypeInfo* actual = TypeRegistry::Instance().FindByName(name->get<std::string>());
            if (actual == nullptr) Fail("unknown type \"" + name->get<std::string>() + "\"");
            // `actual` comes from a name in the file, so its kinship with the declared type has to
            // be proved before sharedAssign stores it.
            if (actual->isObject || !actual->DerivesFrom(declared)) {
                Fail("type " + actual->name + " is not a " + declared.name);
            }
            if (!actual->createRecord) Fail("type " + actual->name + " cannot be created");
            // The record is filled in while only `made` holds it, so a failure in its fields
            // leaves the field's former record in place. ReadFields gets the actual type, since
            // the declared one may lack the fields the file gives.
            std::shared_ptr<void> made = actual->createRecord();
            ContentCreations::Note(*actual);
            if (const Json* fields = Member(json, "fields"))
                ReadFields(*actual, made.get(), *fields, depth + 1);
            type.sharedAssign(value, made, *actual);
            return;
        }
        case ValueKind::List: {
            if (!json.is_array()) Fail(std::string("expected an array, found ") + KindText(json));
            if (type.at == nullptr) Fail("lists of " + type.name + " cannot be loaded");
            // The length is checked before the resize, so an oversized list is refused without
            // making room for it.
            if (json.size() > kMaxListLength)
                Fail("the list is longer than " + std::to_string(kMaxListLength));
            const ValueType& element = *type.element();
            // A reference by id inside an element queues that element's address, which growing the
            // list one by one could leave dangling.
            type.resize(value, json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                FieldScope scope(*this, std::to_string(i), true);
                ReadValue(element, type.at(value, i), json[i], depth + 1);
            }
            return;
        }
        case ValueKind::Map: {
            if (!json.is_object()) Fail(std::string("expected an object, found ") + KindText(json));
            const ValueType& key = *type.key();
            const ValueType& mapped = *type.mapped();
            // The file's entries replace the map's old ones instead of joining them.
            type.clear(value);
            for (const auto& [k, v] : json.items()) {
                FieldScope scope(*this, k, true);
                void* slot = nullptr;
                if (key.kind == ValueKind::String) {
                    const std::string keyValue = k;
                    slot = type.insert(value, &keyValue);
                } else if (key.kind == ValueKind::Int || key.kind == ValueKind::Enum) {
                    Json parsed;
                    long long number = 0;
                    // An enum key is tried as a name first; if that fails it is read as a number,
                    // like an integer key.
                    if (key.kind == ValueKind::Enum &&
                        TypeRegistry::Instance().TryParseEnum(key.type, k, number)) {
                        parsed = number;
                    } else {
                        char* end = nullptr;
                        // A success does not reset errno, so it is cleared before the call to make
                        // a later nonzero value mean overflow. "12x" is caught by `end` stopping
                        // at the x. An empty key needs its own test, because there `end` is both
                        // the start and the end of the text.
                        errno = 0;
                        number = std::strtoll(k.c_str(), &end, 10);
                        if (k.empty() || end != k.c_str() + k.size() || errno != 0)
                            Fail("the key is not a number");
                        parsed = number;
                    }
                    // An integer key of any width: room for the largest, written through the type.
                    alignas(16) unsigned char storage[16] = {};
                    // ReadInteger holds the key to its type's width: for an unsigned 8-bit key,
                    // "300" parses as a number but exceeds 255 and fails.
                    key.setInt(storage, ReadInteger(key, parsed));
                    slot = type.insert(value, storage);
                } else {
                    Fail("maps keyed by " + key.name + " cannot be loaded");
                }
                ReadValue(mapped, slot, v, depth + 1);
            }
            return;
        }
        case ValueKind::Reference:
            ReadReference(type, value, json);
            return;
        case ValueKind::Opaque:
            break;
    }
    Fail("values of type " + type.name + " cannot be loaded");
}

void ContentReader::ReadReference(const ValueType& type, void* value, const Json& json) {
    if (json.is_null()) {
        type.setReference(value, nullptr);
        return;
    }
    ExpectKeys(json, {"ref", "path", "guid"});
    // ExpectKeys lets all three keys through, so this count is what rules out an empty object and
    // two targets at once. After it, begin() is the only member.
    if (json.size() != 1) Fail("a reference has exactly one of \"ref\", \"path\" or \"guid\"");
    const std::string kind = json.begin().key();
    const Json& target = json.begin().value();
    if (!target.is_string()) Fail("the reference's \"" + kind + "\" must be a string");
    const std::string text = target.get<std::string>();
    if (kind == "ref") {
        // The id may belong to something further down the file, so the lookup waits. The present
        // trail is stored with it for a later error, and `value` has to stay at its address until
        // then.
        pending_.push_back({value, &type, text, object, field});
        return;
    }
    Object* asset = nullptr;
    try {
        // These targets are loaded within this read, so a chain of files is followed to its end
        // before the field is set.
        asset = kind == "path" ? AssetDatabase::LoadAtPath(text) : AssetDatabase::LoadByGuid(text);
    } catch (const ContentException& e) {
        // The new error names the file and field that hold the reference and carries the inner
        // message along. Over several files the outermost comes first.
        Fail("the referenced asset cannot be loaded (" + std::string(e.what()) + ")");
    }
    if (asset == nullptr) Fail("no asset with " + kind + " \"" + text + "\"");
    // setReference is handed a plain Object pointer, so the kind is checked before it is called.
    if (!type.target.Accepts(asset)) Fail("the asset \"" + text + "\" is not a " + type.target.name);
    type.setReference(value, asset);
}

void ContentReader::AddId(const Json& id, Object* o) {
    if (!id.is_string() || id.get<std::string>().empty()) Fail("\"id\" must be a non-empty string");
    // emplace leaves an existing entry alone and returns false, which is how a repeated id shows.
    // Objects and components share this one table.
    if (!ids_.emplace(id.get<std::string>(), o).second)
        Fail("the id \"" + id.get<std::string>() + "\" is used twice");
}

// Every reference is set before the first contentLoaded runs, so those checks can follow
// references to other parts of the file. Each queued item brings back its own trail, so an error
// points to where it was written and not to where reading ended.
void ContentReader::ResolveReferences() {
    for (const PendingReference& p : pending_) {
        object = p.object;
        field = p.field;
        auto it = ids_.find(p.id);
        if (it == ids_.end()) Fail("no object or component with id \"" + p.id + "\" in this file");
        Object* target = it->second;
        // The Transform has no component entry of its own: where one is wanted, an object's id
        // stands for the object's transform.
        if (auto* t = dynamic_cast<Trellin*>(target);
            t != nullptr && !p.type->target.Accepts(t) && p.type->target.Accepts(t->GetTransform())) {
            // The object's own fit is tried first: a field that accepts the object itself receives
            // the object, not its transform.
            target = t->GetTransform();
        }
        if (!p.type->target.Accepts(target)) Fail("the id \"" + p.id + "\" is not a " + p.type->target.name);
        p.type->setReference(p.value, target);
    }
    pending_.clear();
    for (const PendingCheck& c : checks_) {
        object = c.object;
        field = c.field;
        try {
            c.type->contentLoaded(c.record);
        } catch (const ContentException&) {
            // Without this handler the next one would also catch a ContentException and wrap its
            // finished message in a second one.
            throw;
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }
    checks_.clear();
    // The trail still names the last queued item, and a later Fail would report that place if it
    // were kept.
    object.clear();
    field.clear();
}

}  // namespace Smeltry::detail
