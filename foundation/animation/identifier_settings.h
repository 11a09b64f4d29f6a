#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

// One named identifier of a category.
struct ID {
    std::string value;
    int index = 0;  // hash of "category/name", made when the record is authored
    static void Describe(Smeltry::TypeBuilder<ID>& t) {
        t.Field("value", &ID::value);
        t.Field("index", &ID::index);
    }
};

struct Category {
    std::string value;
    int index = 0;  // hash of the name, made when the record is authored
    std::vector<ID> ids;
    static void Describe(Smeltry::TypeBuilder<Category>& t) {
        t.Field("value", &Category::value);
        t.Field("index", &Category::index);
        t.Field("ids", &Category::ids);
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

    std::vector<Category> categories;

  private:
    static inline Smeltry::Ref<IdentifierSettings> instance;
};

}  // namespace Grimhollow
