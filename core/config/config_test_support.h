#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Config::Testing {

// A content root of the test's own with the game's types registered.
class ConfigFixture : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
    }

    // Writes the record and loads it; fails the test when it does not load as a T.
    template <class T>
    T* Load(const std::string& path, const std::string& json) {
        Write(path, json);
        return LoadWritten<T>(path);
    }

    template <class T>
    T* LoadWritten(const std::string& path) {
        try {
            auto* record = dynamic_cast<T*>(Smeltry::AssetDatabase::LoadAtPath(path));
            EXPECT_NE(record, nullptr) << path << " did not load as the expected type";
            return record;
        } catch (const Smeltry::ContentException& e) {
            ADD_FAILURE() << e.what();
            return nullptr;
        }
    }
};

}  // namespace Grimhollow::Config::Testing
