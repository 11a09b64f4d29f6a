/*
 * Turns the JSON text of one bank description into lookup tables keyed by id. ParseBank() reads
 * the events, both kinds of group and the parameters in turn, with BankReader checking the type
 * and range of each value. The tables already loaded are only consulted for duplicate ids, and the
 * new ones are built apart and returned, so a failed read changes nothing. The first broken rule
 * ends the reading with a ContentException that names the file and the field.
 */
#include "engine/audio/audio_bank.h"

#include <cstdint>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/content_exception.h"
#include "engine/data/json_error_text.h"

namespace Smeltry::detail {

namespace {

using json = nlohmann::json;

// Carries the file name so that each failure can report it. The `where` and `field` arguments are
// paths built with Join() and Index(), such as "stateGroups[1].states[0].id".
class BankReader {
  public:
    explicit BankReader(std::string file) : file_(std::move(file)) {}

    // Never returns, which the checks rely on: Member(), for example, dereferences its iterator
    // right after the test that may call this.
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw ContentException(file_, "", field, reason);
    }

    // The reference points into the parsed document and is valid only as long as that document
    // lives.
    const json& Member(const json& object, const std::string& key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) Fail(Join(where, key), "is missing");
        return *it;
    }

    AudioId Id(const json& object, const std::string& where) const {
        const json& v = Member(object, "id", where);
        // 5.0 is refused because the parser stores it as a floating-point number. A value too big
        // for int64 but still held as unsigned turns negative in the conversion and fails the
        // lower bound: 18446744073709551615 becomes -1.
        if (!v.is_number_integer() || v.get<std::int64_t>() <= 0 || v.get<std::int64_t>() > 0xffffffffLL) {
            Fail(Join(where, "id"), "must be a whole number from 1 to 4294967295");
        }
        return static_cast<AudioId>(v.get<std::int64_t>());
    }

    std::string Name(const json& object, const std::string& where) const {
        const json& v = Member(object, "name", where);
        if (!v.is_string() || v.get<std::string>().empty())
            Fail(Join(where, "name"), "must be a non-empty text");
        return v.get<std::string>();
    }

    double Number(const json& v, const std::string& field) const {
        if (!v.is_number()) Fail(field, "must be a number");
        const double d = v.get<double>();
        // The limits lie just inside the range of float, so a parameter's default can later be
        // narrowed without overflowing. Written as a negated range test, it would also refuse NaN,
        // for which both comparisons are false.
        if (!(d >= -3.4e38 && d <= 3.4e38)) Fail(field, "is out of range");
        return d;
    }

    const json& List(const json& root, const std::string& key) const {
        // Static because the function returns a reference; a local array would be gone by the time
        // the caller loops over it. An absent list thus reads as an empty one, while an explicit
        // null is refused as not being a list.
        static const json empty = json::array();
        const auto it = root.find(key);
        if (it == root.end()) return empty;
        if (!it->is_array()) Fail(key, "must be a list");
        return *it;
    }

    // Must come before any field is looked up: find() on a value that is not an object returns
    // end(), so a wrong entry would be reported as a missing field instead.
    void RequireObject(const json& v, const std::string& where) const {
        if (!v.is_object()) Fail(where, "must be an object");
    }

    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Index(const std::string& key, std::size_t i) { return fmt::format("{}[{}]", key, i); }

  private:
    std::string file_;
};

// Ids are unique within their kind across every loaded bank, as the generated tables need them to be.
template <class Map>
void CheckUnique(const BankReader& reader, const Map& loaded, const Map& parsed, AudioId id,
                 const std::string& field) {
    // Duplicates within the file are told apart from clashes with another bank, because only the
    // latter have a bank to name in the message.
    if (parsed.count(id) != 0) reader.Fail(field, fmt::format("{} is declared twice", id));
    const auto it = loaded.find(id);
    if (it != loaded.end())
        reader.Fail(field, fmt::format("{} is already declared by {}", id, it->second.bank));
}

// State groups and switch groups differ only in the names of their lists, passed as `key` and
// `valuesKey`.
void ReadGroups(const BankReader& r, const json& root, const std::string& key, const std::string& valuesKey,
                const std::map<AudioId, GroupInfo>& loaded, std::map<AudioId, GroupInfo>& out,
                const std::string& bank) {
    const json& list = r.List(root, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = BankReader::Index(key, i);
        r.RequireObject(list[i], where);
        const AudioId id = r.Id(list[i], where);
        CheckUnique(r, loaded, out, id, where + ".id");
        GroupInfo group{.name = r.Name(list[i], where), .values = {}, .byName = {}, .bank = bank};
        const json& values = r.Member(list[i], valuesKey, where);
        if (!values.is_array()) r.Fail(where + "." + valuesKey, "must be a list");
        for (std::size_t j = 0; j < values.size(); ++j) {
            const std::string vwhere = where + "." + BankReader::Index(valuesKey, j);
            r.RequireObject(values[j], vwhere);
            const AudioId vid = r.Id(values[j], vwhere);
            const std::string name = r.Name(values[j], vwhere);
            // Value ids need to be unique only inside their own group, so two groups may both use
            // id 1.
            if (!group.values.emplace(vid, name).second)
                r.Fail(vwhere + ".id", fmt::format("{} is declared twice", vid));
            group.byName.emplace(name, vid);
        }
        // Stored last, once all its values have passed, so `out` never holds a half-read group.
        out.emplace(id, std::move(group));
    }
}

}  // namespace

BankTables ParseBank(const std::string& file, const std::string& text, const BankTables& st) {
    const BankReader r(file);
    json root;
    // Parser errors are rethrown as ContentException, so malformed text is reported in the same
    // way as a wrong field.
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        r.Fail("", fmt::format("is not valid JSON ({})", detail::JsonErrorText(e)));
    }
    if (!root.is_object()) r.Fail("", "must be a JSON object");
    static const std::set<std::string, std::less<>> known = {"events", "stateGroups", "switchGroups",
                                                             "gameParameters"};
    // List() treats a missing list as empty, so without this check a misspelt key such as "event"
    // would quietly load a bank with no events.
    for (const auto& [key, value] : root.items()) {
        if (known.count(key) == 0) r.Fail(key, "is not a field of a bank description");
    }

    BankTables bank;
    const json& events = r.List(root, "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = BankReader::Index("events", i);
        r.RequireObject(events[i], where);
        const AudioId id = r.Id(events[i], where);
        CheckUnique(r, st.events, bank.events, id, where + ".id");
        EventInfo info{.name = r.Name(events[i], where), .duration = 0.0, .bank = file};
        info.duration = r.Number(r.Member(events[i], "duration", where), where + ".duration");
        if (info.duration < 0.0) r.Fail(where + ".duration", "must be 0 or more seconds");
        // Optional: when the key is absent, the field keeps the value EventInfo starts with.
        if (const auto stops = events[i].find("stopsAll"); stops != events[i].end()) {
            if (!stops->is_boolean()) r.Fail(where + ".stopsAll", "must be true or false");
            info.stopsAll = stops->get<bool>();
        }
        bank.events.emplace(id, std::move(info));
    }
    ReadGroups(r, root, "stateGroups", "states", st.stateGroups, bank.stateGroups, file);
    ReadGroups(r, root, "switchGroups", "switches", st.switchGroups, bank.switchGroups, file);
    const json& parameters = r.List(root, "gameParameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string where = BankReader::Index("gameParameters", i);
        r.RequireObject(parameters[i], where);
        const AudioId id = r.Id(parameters[i], where);
        CheckUnique(r, st.parameters, bank.parameters, id, where + ".id");
        ParameterInfo info{.name = r.Name(parameters[i], where), .defaultValue = 0.0f, .bank = file};
        // Optional as well, with 0 standing in when absent; a value that is present must still be
        // a number within range.
        const auto def = parameters[i].find("default");
        if (def != parameters[i].end())
            info.defaultValue = static_cast<float>(r.Number(*def, where + ".default"));
        bank.parameters.emplace(id, std::move(info));
    }
    return bank;
}

}  // namespace Smeltry::detail
