#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/ref.h"

namespace Grimhollow {

struct Identifier {
    std::string name;
    int index = 0;  // hash of "category/name", made when the record is authored
    static void Describe(Smeltry::TypeBuilder<Identifier>& t) {
        t.Field("name", &Identifier::name);
        t.Field("index", &Identifier::index);
    }
};

struct IdentifierCategory {
    std::string name;
    int index = 0;  // hash of the name, made when the record is authored
    std::vector<Identifier> identifiers;
    static void Describe(Smeltry::TypeBuilder<IdentifierCategory>& t) {
        t.Field("name", &IdentifierCategory::name);
        t.Field("index", &IdentifierCategory::index);
        t.Field("identifiers", &IdentifierCategory::identifiers);
    }
};

// The named identifier categories offered by the identifier dropdowns.
class IdentifierSettings : public Smeltry::Asset {
    SMELTRY_TYPE(IdentifierSettings, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<IdentifierSettings>& t) {
        t.Field("categories", &IdentifierSettings::categories);
    }

    // The loaded record; on first use, the first such record among the built-in resources (null
    // while there is none).
    static IdentifierSettings* Instance();

    std::vector<IdentifierCategory> categories;

  private:
    static inline Smeltry::Ref<IdentifierSettings> instance;
};

}  // namespace Grimhollow
