/*
 * Turns described records into JSON text and fills them from it, led by the type descriptions.
 * Writer walks the root's fields, hands every shared object it meets an id and a place in a queue,
 * then writes the queue after the root's fields. Reader goes the other way round: it creates all
 * objects of the "references" block first, fills them next and reads the root last, so an id can
 * be resolved wherever it stands. Both sides pick fields through ChainOf and Written, which must
 * stay common to them or the text and the reader would disagree. One Writer or Reader serves a
 * single call, since its ids and path are state of that call.
 */
#include "engine/data/json_utility.h"

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/data/json_error_text.h"
#include "engine/data/json_nesting.h"
#include "engine/math/color.h"
#include "engine/object/formatting.h"
#include "engine/reflect/value_type.h"

namespace Smeltry {

namespace {

using PlainJson = nlohmann::json;

// Whether a field's value is written at all: engine-object references, maps and opaque members are
// not part of a record's text.
bool Written(const ValueType& type) {
    // Writer and Reader both ask this before touching a field, so a key for such a field is
    // neither written nor looked at when read.
    switch (type.kind) {
        case ValueKind::Reference:
        case ValueKind::Map:
        case ValueKind::Opaque:
            return false;
        case ValueKind::List:
            // A list is as writable as its elements, however deep: a list of lists of maps is left
            // out whole, key included, rather than written as an array of nulls.
            return type.element != nullptr && Written(*type.element());
        default:
            return true;
    }
}

// The record's type chain, base first.
std::vector<const TypeInfo*> ChainOf(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front while walking up turns the order round: for a type Save with base
    // Progress the vector is first [Save], then [Progress, Save].
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) chain.insert(chain.begin(), t);
    return chain;
}

// Drops the type's own name and joins what is left with dots: "Smeltry::JsonTest::Slot" is cut at
// the last "::" to "Smeltry::JsonTest" and returned as "Smeltry.JsonTest". A type outside any
// namespace gives an empty string. MakeReferences compares "ns" with this same result, so a change
// here makes files already written unreadable.
std::string NamespaceOf(const TypeInfo& type) {
    std::string name = DemangledName(type.type);
    const std::size_t end = name.rfind("::");
    if (end == std::string::npos) return "";
    name.resize(end);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            // Steps over the second colon; the loop's own increment takes the first.
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Builds the text in one growing string. The depth only matters for pretty printing, and each
// opening bracket that raises it has to be matched by a decrease before the closing Break, or the
// indentation drifts.
class Writer {
  public:
    explicit Writer(const JsonUtility::WriteOptions& options) : options_(options) {}

    std::string Write(const TypeInfo& type, const void* value) {
        out_ += '{';
        ++depth_;
        // The beforeSave hook and the field accessors take a mutable pointer, so the const of the
        // public interface ends here: a hook may change the caller's object while it is being
        // written.
        bool first = WriteFields(type, const_cast<void*>(value), true);
        if (!pending_.empty()) {
            Key("references", first);
            out_ += '[';
            ++depth_;
            // Writing one entry's data may meet further shared records; they join the queue.
            for (std::size_t i = 0; i < pending_.size(); ++i) {
                // A copy, not a reference: Record below can push to pending_ and move its storage.
                // The loop goes by index and asks for the size each time for the same reason.
                const Pending entry = pending_[i];
                if (i > 0) out_ += ',';
                Break();
                out_ += '{';
                ++depth_;
                bool inner = true;
                Key("id", inner);
                out_ += std::to_string(entry.id);
                Key("type", inner);
                out_ += '{';
                ++depth_;
                bool typeFirst = true;
                Key("class", typeFirst);
                String(entry.type->name);
                Key("ns", typeFirst);
                String(NamespaceOf(*entry.type));
                Key("asm", typeFirst);
                String(options_.assemblyName);
                --depth_;
                Break();
                out_ += '}';
                Key("data", inner);
                Record(*entry.type, entry.address);
                --depth_;
                Break();
                out_ += '}';
            }
            --depth_;
            Break();
            out_ += ']';
        }
        --depth_;
        // With nothing written the braces stay together as "{}", also when pretty printing.
        if (!first) Break();
        out_ += '}';
        // The text is moved out, so a Writer cannot be used for a second record.
        return std::move(out_);
    }

  private:
    // One queued object: the id its holders already wrote, its runtime type and its address. The
    // address is not an owner, so the object has to stay alive until Write returns.
    struct Pending {
        long long id;
        const TypeInfo* type;
        void* address;
    };

    void Break() {
        if (!options_.prettyPrint) return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 4, ' ');
    }
    // Writes the comma before a key instead of after a value, so no caller needs to know which
    // field is last. The caller starts with first as true for each object and passes the same flag
    // along.
    void Key(const std::string& key, bool& first) {
        if (!first) out_ += ',';
        first = false;
        Break();
        String(key);
        out_ += options_.prettyPrint ? ": " : ":";
    }
    // Escapes what JSON demands: quote, backslash and the control characters. Bytes from 0x80 up
    // pass unchanged, so UTF-8 text stays UTF-8; nothing here checks that it is well formed.
    void String(const std::string& text) {
        out_ += '"';
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        static const char* hex = "0123456789abcdef";
                        out_ += "\\u00";
                        out_ += hex[c >> 4];
                        out_ += hex[c & 15];
                    } else {
                        out_ += ch;
                    }
            }
        }
        out_ += '"';
    }
    // A 32-bit value is formatted as a float, because its double form would show digits the field
    // never had: 0.1f would come out as 0.10000000149011612 instead of 0.1.
    void Number(double value, int bits) {
        if (!std::isfinite(value)) {
            out_ += '0';  // JSON has no NaN or infinities
        } else if (bits == 32) {
            out_ += Formatting::RoundTrip(static_cast<float>(value));
        } else {
            // 17 significant digits are enough to read any double back exactly. The longest
            // result, with sign, point and a three-digit exponent, has 24 characters and fits the
            // buffer.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.17g", value);
            out_ += buffer;
        }
    }
    // Writes count consecutive floats as an object on one line, even when pretty printing. The
    // names go out unescaped, which holds because callers pass fixed single letters.
    void Components(const float* values, const char* const* names, int count) {
        out_ += '{';
        for (int i = 0; i < count; ++i) {
            if (i > 0) out_ += ',';
            out_ += '"';
            out_ += names[i];
            out_ += options_.prettyPrint ? "\": " : "\":";
            Number(values[i], 32);
        }
        out_ += '}';
    }

    // Writes the fields of the whole chain into an object the caller has opened, and returns
    // whether it is still empty. Write uses it directly so that "references" can follow in the
    // same braces; Record adds the braces itself.
    bool WriteFields(const TypeInfo& type, void* value, bool first) {
        // The hook runs once per record and before any field is read, so what it stores in the
        // fields still reaches the text.
        if (type.beforeSave != nullptr) type.beforeSave(value);
        for (const TypeInfo* t : ChainOf(type)) {
            // Each description's accessors expect a pointer to their own class, which for a base
            // need not be the address of the derived object.
            void* own = detail::UpcastTo(type, value, *t);
            if (own == nullptr) continue;
            for (const FieldInfo& f : t->fields) {
                if (!f.serialized || f.value == nullptr || !Written(*f.value)) continue;
                Key(f.name, first);
                Value(*f.value, f.address(own));
            }
        }
        return first;
    }
    void Record(const TypeInfo& type, void* value) {
        out_ += '{';
        ++depth_;
        const bool first = WriteFields(type, value, true);
        --depth_;
        if (!first) Break();
        out_ += '}';
    }

    void Value(const ValueType& type, void* value) {
        static const char* const xyzw[] = {"x", "y", "z", "w"};
        static const char* const rgba[] = {"r", "g", "b", "a"};
        switch (type.kind) {
            case ValueKind::Bool:
                out_ += *static_cast<const bool*>(value) ? "true" : "false";
                return;
            case ValueKind::Int:
            case ValueKind::Enum: {
                const long long v = type.getInt(value);
                // getInt hands back a signed value, so an unsigned 64-bit field above LLONG_MAX
                // arrives negative. The cast restores it: all bits set is -1 here and is written
                // as 18446744073709551615.
                out_ += !type.isSigned && type.bits == 64 ? std::to_string(static_cast<unsigned long long>(v))
                                                          : std::to_string(v);
                return;
            }
            case ValueKind::Float:
                Number(type.getFloat(value), type.bits);
                return;
            case ValueKind::String:
                String(*static_cast<const std::string*>(value));
                return;
            case ValueKind::Vector2:
                Components(&static_cast<const glm::vec2*>(value)->x, xyzw, 2);
                return;
            case ValueKind::Vector3:
                Components(&static_cast<const glm::vec3*>(value)->x, xyzw, 3);
                return;
            case ValueKind::Vector4:
                Components(&static_cast<const glm::vec4*>(value)->x, xyzw, 4);
                return;
            case ValueKind::Quaternion: {
                const auto* q = static_cast<const glm::quat*>(value);
                // Copied by name rather than read in place, because the memory order of a glm
                // quaternion depends on how glm is configured.
                const float c[] = {q->x, q->y, q->z, q->w};
                Components(c, xyzw, 4);
                return;
            }
            case ValueKind::Color: {
                const auto* c = static_cast<const Color*>(value);
                const float v[] = {c->r, c->g, c->b, c->a};
                Components(v, rgba, 4);
                return;
            }
            case ValueKind::Record:
                if (const TypeInfo* record = type.recordType()) {
                    Record(*record, value);
                } else {
                    out_ += "{}";
                }
                return;
            // Writes just the id and leaves the object's data to the queue. That is what ends a
            // cycle: two records that hold each other each write the other's number and go no
            // deeper.
            case ValueKind::SharedRecord: {
                const TypeInfo* runtime = nullptr;
                void* held = type.sharedGet(value, &runtime);
                // Zero stands for a null pointer, so real ids start at 1.
                long long id = 0;
                if (held != nullptr && runtime != nullptr) {
                    // Objects are told apart by address. The size is taken before the insertion,
                    // so the first object gets 1 and the next new one 2; for a known address
                    // nothing is inserted and its old id is used again.
                    auto [it, added] = ids_.try_emplace(held, static_cast<long long>(ids_.size()) + 1);
                    id = it->second;
                    if (added) pending_.push_back({id, runtime, held});
                }
                out_ += options_.prettyPrint ? "{\"id\": " : "{\"id\":";
                out_ += std::to_string(id);
                out_ += '}';
                return;
            }
            case ValueKind::List: {
                const ValueType& element = *type.element();
                const std::size_t n = type.size(value);
                out_ += '[';
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) out_ += ',';
                    // Without an element accessor there is nothing to pass to Value; the nulls at
                    // least keep the element count.
                    if (type.at == nullptr) {
                        out_ += "null";
                        continue;
                    }
                    Value(element, type.at(value, i));
                }
                out_ += ']';
                return;
            }
            // Written keeps these kinds, and lists of them, from getting this far.
            case ValueKind::Map:
            case ValueKind::Reference:
            case ValueKind::Opaque:
                out_ += "null";
                return;
        }
    }

    // A reference, so the options have to outlive the Writer; ToJson keeps it within one
    // expression.
    const JsonUtility::WriteOptions& options_;
    std::string out_;
    int depth_ = 0;
    std::unordered_map<const void*, long long> ids_;
    std::vector<Pending> pending_;
};

// Checks and stores in a single pass over the parsed text. path_ follows the position while
// descending, so Fail can name the offending key without callers passing it along.
class Reader {
  public:
    explicit Reader(const JsonUtility::ReadOptions& options) : options_(options) {}

    void Read(std::string_view text, const TypeInfo& type, void* value) {
        // Has to come before the parse: ReadValue and ReadRecord call each other once per level,
        // and this limit bounds that recursion too.
        if (!detail::JsonNestingWithin(text, JsonUtility::kMaxNesting)) {
            Fail("the text nests deeper than " + std::to_string(JsonUtility::kMaxNesting) + " levels");
        }
        PlainJson json;
        try {
            // The parser's exceptions are turned into FormatException, so callers have one type to
            // catch for bad input.
            json = PlainJson::parse(text.begin(), text.end());
        } catch (const PlainJson::exception& e) {
            Fail(std::string("not valid JSON: ") + detail::JsonErrorText(e));
        }
        if (!json.is_object()) Fail("the text must hold an object");
        // All objects exist before any is filled, so records may refer to each other in any order
        // and in circles.
        if (const auto it = json.find("references"); it != json.end()) MakeReferences(*it);
        // Runs in ascending order of id, not in the order of the text. A record's afterLoad hook
        // may therefore see a linked record whose own data is still to come. An entry without
        // "data" keeps its fresh state and gets no hook call.
        for (auto& [id, entry] : references_) {
            path_ = "references[" + std::to_string(id) + "].data";
            if (const auto data = entry.json->find("data"); data != entry.json->end()) {
                ReadRecord(*entry.type, entry.object.get(), *data);
            }
        }
        path_.clear();
        ReadRecord(type, value, json);
    }

  private:
    // The json pointer leads into the document that Read holds as a local, so it is good only
    // until Read returns. The object is kept as shared_ptr<void>, with the type beside it to say
    // what it really is.
    struct Entry {
        const PlainJson* json;
        const TypeInfo* type;
        std::shared_ptr<void> object;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatException(path_.empty() ? what : path_ + ": " + what);
    }

    // Validates each entry and creates its object, still unfilled. The path here counts array
    // positions, since an entry may have no usable id yet; Read names entries by id afterwards.
    void MakeReferences(const PlainJson& block) {
        const std::string saved = path_;
        path_ = "references";
        if (!block.is_array()) Fail("expected an array");
        for (std::size_t i = 0; i < block.size(); ++i) {
            path_ = "references[" + std::to_string(i) + "]";
            const PlainJson& entry = block[i];
            if (!entry.is_object()) Fail("expected an object");
            const auto id = entry.find("id");
            // The order matters: get<long long> may only run once the value is known to be an
            // integer. Zero is refused because it means null where a record is held.
            if (id == entry.end() || !id->is_number_integer() || id->get<long long>() <= 0) {
                Fail("expected a positive integer \"id\"");
            }
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_object() || !type->contains("class") ||
                !(*type)["class"].is_string()) {
                Fail("expected a \"type\" with a \"class\" name");
            }
            const std::string name = (*type)["class"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Instance().FindByName(name);
            if (info == nullptr || !info->createRecord) Fail("unknown record type \"" + name + "\"");
            // The lookup goes by class name alone. "ns" may be absent, but if it is a string it
            // has to match the type found; "asm" is not looked at.
            if (type->contains("ns") && (*type)["ns"].is_string() &&
                (*type)["ns"].get<std::string>() != NamespaceOf(*info)) {
                Fail("unknown record type \"" + (*type)["ns"].get<std::string>() + "." + name + "\"");
            }
            // Asked before createRecord runs, so no constructor of a refused type is ever called
            // from here.
            if (options_.mayCreate && !options_.mayCreate(*info))
                Fail("records of type \"" + name + "\" are not allowed");
            const long long key = id->get<long long>();
            // Holders know a record by its id alone, so a second entry with the same id would make
            // their links ambiguous.
            if (references_.contains(key)) Fail("the id " + std::to_string(key) + " is used twice");
            references_.emplace(key, Entry{&entry, info, info->createRecord()});
        }
        path_ = saved;
    }

    // Overwrites the described fields in place as it meets them. If a later field fails, the
    // earlier ones already have their new values.
    void ReadRecord(const TypeInfo& type, void* value, const PlainJson& json) {
        if (!json.is_object()) Fail(std::string("expected an object, found ") + json.type_name());
        for (const TypeInfo* t : ChainOf(type)) {
            void* own = detail::UpcastTo(type, value, *t);
            if (own == nullptr) continue;
            for (const FieldInfo& f : t->fields) {
                if (!f.serialized || f.value == nullptr || !Written(*f.value)) continue;
                const auto it = json.find(f.name);
                if (it == json.end()) continue;
                // Remembering the length is enough to undo the append. A throw skips the restore
                // on purpose of the message: Fail has used the full path, such as
                // "best.checkpoints[1]", by then.
                const std::size_t saved = path_.size();
                path_ += path_.empty() ? f.name : "." + f.name;
                ReadValue(*f.value, f.address(own), *it);
                path_.resize(saved);
            }
        }
        // Comes after all fields, so the hook sees the record complete. Nested records have had
        // their own hooks by this time.
        if (type.afterLoad != nullptr) type.afterLoad(value);
    }

    float ReadFloat(const PlainJson& json) const {
        if (!json.is_number()) Fail(std::string("expected a number, found ") + json.type_name());
        return json.get<float>();
    }
    // A component whose key is absent keeps the value the caller put in the array, so {"y":2}
    // changes y alone.
    void Components(float* values, const char* const* names, int count, const PlainJson& json) {
        if (!json.is_object()) Fail(std::string("expected an object, found ") + json.type_name());
        for (int i = 0; i < count; ++i) {
            if (const auto it = json.find(names[i]); it != json.end()) values[i] = ReadFloat(*it);
        }
    }

    void ReadValue(const ValueType& type, void* value, const PlainJson& json) {
        static const char* const xyzw[] = {"x", "y", "z", "w"};
        static const char* const rgba[] = {"r", "g", "b", "a"};
        switch (type.kind) {
            case ValueKind::Bool:
                if (!json.is_boolean())
                    Fail(std::string("expected true or false, found ") + json.type_name());
                *static_cast<bool*>(value) = json.get<bool>();
                return;
            case ValueKind::Int:
            case ValueKind::Enum: {
                // Tested before the integer check so that 99999999999999999999, which the parser
                // delivers as a float, is reported as out of range. Values such as 1.5 or 3.0 go
                // on to "expected an integer".
                if (json.is_number_float() && detail::IsWholeNumberBeyondIntegers(json.get<double>())) {
                    Fail("the integer is out of range for " + type.name);
                }
                if (!json.is_number_integer())
                    Fail(std::string("expected an integer, found ") + json.type_name());
                long long v = 0;
                if (json.is_number_unsigned()) {
                    const auto u = json.get<unsigned long long>();
                    // Above LLONG_MAX the cast below would turn the number negative, which just an
                    // unsigned 64-bit field can take back, through its bits.
                    if (u > static_cast<unsigned long long>(LLONG_MAX) &&
                        !(type.bits == 64 && !type.isSigned)) {
                        Fail("the integer is out of range for " + type.name);
                    }
                    v = static_cast<long long>(u);
                } else {
                    v = json.get<long long>();
                }
                // The bounds follow from the width: 32 bits give -2147483648 to 2147483647 when
                // signed and 0 to 4294967295 when unsigned. 64 bits need their own branch because
                // the shifts would overflow a long long.
                long long lo = 0;
                long long hi = LLONG_MAX;
                if (type.isSigned) {
                    lo = type.bits < 64 ? -(1LL << (type.bits - 1)) : LLONG_MIN;
                    hi = type.bits < 64 ? (1LL << (type.bits - 1)) - 1 : LLONG_MAX;
                } else if (type.bits < 64) {
                    hi = (1LL << type.bits) - 1;
                }
                const bool unsigned64 = !type.isSigned && type.bits == 64;
                if (!unsigned64 && (v < lo || v > hi))
                    Fail("the integer " + std::to_string(v) + " is out of range for " + type.name);
                type.setInt(value, v);
                return;
            }
            case ValueKind::Float:
                if (!json.is_number()) Fail(std::string("expected a number, found ") + json.type_name());
                type.setFloat(value, json.get<double>());
                return;
            case ValueKind::String:
                // Null is read as an empty text instead of being refused as a wrong type.
                if (json.is_null()) {
                    static_cast<std::string*>(value)->clear();
                    return;
                }
                if (!json.is_string()) Fail(std::string("expected a string, found ") + json.type_name());
                *static_cast<std::string*>(value) = json.get<std::string>();
                return;
            case ValueKind::Vector2:
                Components(&static_cast<glm::vec2*>(value)->x, xyzw, 2, json);
                return;
            case ValueKind::Vector3:
                Components(&static_cast<glm::vec3*>(value)->x, xyzw, 3, json);
                return;
            case ValueKind::Vector4:
                Components(&static_cast<glm::vec4*>(value)->x, xyzw, 4, json);
                return;
            case ValueKind::Quaternion: {
                auto* q = static_cast<glm::quat*>(value);
                // Starts from the present values so that absent components survive. The glm
                // constructor takes w first, hence c[3] in front.
                float c[] = {q->x, q->y, q->z, q->w};
                Components(c, xyzw, 4, json);
                *q = glm::quat(c[3], c[0], c[1], c[2]);
                return;
            }
            case ValueKind::Color: {
                auto* c = static_cast<Color*>(value);
                float v[] = {c->r, c->g, c->b, c->a};
                Components(v, rgba, 4, json);
                *c = Color(v[0], v[1], v[2], v[3]);
                return;
            }
            case ValueKind::Record:
                if (const TypeInfo* record = type.recordType()) ReadRecord(*record, value, json);
                return;
            case ValueKind::SharedRecord: {
                if (!json.is_object()) Fail(std::string("expected {\"id\": n}, found ") + json.type_name());
                const auto id = json.find("id");
                if (id == json.end() || !id->is_number_integer()) Fail("expected {\"id\": n}");
                const long long key = id->get<long long>();
                // The counterpart of the 0 written for null; negative ids are treated the same
                // way.
                if (key <= 0) {
                    type.sharedReset(value);
                    return;
                }
                const auto it = references_.find(key);
                if (it == references_.end()) Fail("no record with the id " + std::to_string(key));
                const TypeInfo* declared = type.recordType ? type.recordType() : nullptr;
                // The object travels as shared_ptr<void>, so the compiler cannot check this.
                // Without the test, a Slot entry named in a list of Item would be used as an Item.
                if (declared == nullptr || !it->second.type->DerivesFrom(*declared)) {
                    Fail("the record " + std::to_string(key) + " is not a " +
                         (declared ? declared->name : type.name));
                }
                type.sharedAssign(value, it->second.object, *it->second.type);
                return;
            }
            case ValueKind::List: {
                if (!json.is_array()) Fail(std::string("expected an array, found ") + json.type_name());
                if (type.at == nullptr) Fail("lists of " + type.element()->name + " cannot be read");
                // The elements have to exist before at can give their addresses.
                type.resize(value, json.size());
                const ValueType& element = *type.element();
                for (std::size_t i = 0; i < json.size(); ++i) {
                    const std::size_t saved = path_.size();
                    path_ += "[" + std::to_string(i) + "]";
                    ReadValue(element, type.at(value, i), json[i]);
                    path_.resize(saved);
                }
                return;
            }
            case ValueKind::Map:
            case ValueKind::Reference:
            case ValueKind::Opaque:
                return;
        }
    }

    const JsonUtility::ReadOptions& options_;
    // Empty at the top level, where Fail leaves out the prefix.
    std::string path_;
    // Also an owner of every created object while reading. One that is held by nothing but weak
    // pointers is destroyed together with the Reader.
    std::map<long long, Entry> references_;
};

}  // namespace

std::string JsonUtility::ToJson(const TypeInfo& type, const void* value, const WriteOptions& options) {
    // A new Writer per call, so ids start at 1 again and equal records give equal texts.
    return Writer(options).Write(type, value);
}

// The value is changed in place and is not rolled back when FormatException is thrown; a caller
// that needs all or nothing reads into a fresh object first.
void JsonUtility::FromJsonOverwrite(std::string_view json, const TypeInfo& type, void* value,
                                    const ReadOptions& options) {
    Reader(options).Read(json, type, value);
}

}  // namespace Smeltry
