/*
 * Maps property names to integer ids and keeps the global values in one table per kind, indexed by
 * those ids. A name must go through PropertyToID before its id can be written, because Set
 * compares the id with the number of names known. The map and the tables are built on first use
 * and last for the process.
 */
#include "engine/render/shader.h"

#include <unordered_map>
#include <vector>

#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

std::unordered_map<std::string, int>& PropertyIds() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}

// Ids are handed out densely from 1, so each kind is a table indexed by id; an id that was never
// handed out is refused rather than grown into.
template <class V>
struct GlobalTable {
    V unset;
    std::vector<V> values;

    void Set(int id, const V& value) {
        if (id <= 0 || static_cast<std::size_t>(id) > PropertyIds().size()) {
            throw ArgumentOutOfRangeException("nameID");
        }
        const auto index = static_cast<std::size_t>(id);
        // Grows only as far as the id written: id 3 in an empty table makes four entries, with
        // index 0 unused and the gaps holding `unset`.
        if (index >= values.size()) values.resize(index + 1, unset);
        values[index] = value;
    }
    V Get(int id) const {
        const auto index = static_cast<std::size_t>(id);
        // Reading neither grows the table nor throws, so a bad id and an unwritten one look the
        // same.
        return id > 0 && index < values.size() ? values[index] : unset;
    }
};

struct Globals {
    GlobalTable<float> floats{0.0f, {}};
    GlobalTable<int> ints{0, {}};
    GlobalTable<glm::vec4> vectors{glm::vec4(0.0f), {}};
    GlobalTable<Color> colors{Color::clear(), {}};
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    auto& ids = PropertyIds();
    // The size is read before the insertion, so the first name gets 1. A known name keeps its
    // stored id.
    const auto [it, inserted] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

void Shader::SetGlobalFloat(int id, float value) {
    TheGlobals().floats.Set(id, value);
}
float Shader::GetGlobalFloat(int id) {
    return TheGlobals().floats.Get(id);
}
void Shader::SetGlobalInt(int id, int value) {
    TheGlobals().ints.Set(id, value);
}
int Shader::GetGlobalInt(int id) {
    return TheGlobals().ints.Get(id);
}
void Shader::SetGlobalVector(int id, const glm::vec4& value) {
    TheGlobals().vectors.Set(id, value);
}
glm::vec4 Shader::GetGlobalVector(int id) {
    return TheGlobals().vectors.Get(id);
}
void Shader::SetGlobalColor(int id, const Color& value) {
    TheGlobals().colors.Set(id, value);
}
Color Shader::GetGlobalColor(int id) {
    return TheGlobals().colors.Get(id);
}

}  // namespace Smeltry
