/*
 * Exercises the atomic write and the backup move on real files in a temporary folder that is
 * emptied before and removed after each test. The failure cases are set up through the file system
 * itself, by putting directories or other files where a name is needed. Checks read contents back
 * as well as names, so a file that was moved, cut short or overwritten shows up.
 */
#include "engine/data/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"

namespace Smeltry {
namespace {

namespace fs = std::filesystem;

class DurableFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name is part of the path, so different tests running side by side do not
        // share a folder.
        dir = fs::temp_directory_path() /
              ("grimhollow_durable_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as empty text, so comparing with non-empty text also
    // shows that the file exists.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path dir;
};

// With "state.json.bad" and "state.json.bad.1" present, the search passes both and settles on
// "state.json.bad.2". The directory case shows that any kind of entry makes a name taken, not only
// a regular file.
TEST_F(DurableFileTest, BackupsTakeTheFirstFreeNumberAndNeverReplaceAnOlderOne) {
    struct Case {
        const char* name;
        std::vector<std::string> existing;  // names beside the file before the move
        std::string expected;
    };
    const Case cases[] = {
        {"no backup yet", {}, "state.json.bad"},
        {"one backup", {"state.json.bad"}, "state.json.bad.1"},
        {"a gap is not filled before the next free one",
         {"state.json.bad", "state.json.bad.1"},
         "state.json.bad.2"},
        {"a directory holds the name", {"state.json.bad/"}, "state.json.bad.1"},
    };
    for (const Case& c : cases) {
        // The cases share one test, so backups of the previous case must go before the next one
        // counts names.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const std::string& name : c.existing) {
            // A trailing slash in the table asks for a directory instead of a file.
            if (name.ends_with('/')) {
                fs::create_directories(dir / name);
            } else {
                // Each older file holds its own name, so an overwritten or swapped backup is
                // noticed below.
                Write(dir / name, "older " + name);
            }
        }
        const fs::path file = dir / "state.json";
        Write(file, "unreadable");
        EXPECT_EQ(DurableFile::MoveToBackup(file.string(), ".bad"), (dir / c.expected).string()) << c.name;
        EXPECT_EQ(Read(dir / c.expected), "unreadable") << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;
        for (const std::string& name : c.existing) {
            if (!name.ends_with('/')) {
                EXPECT_EQ(Read(dir / name), "older " + name) << c.name;
            }
        }
    }
}

TEST_F(DurableFileTest, AWriteReplacesTheFileWholeOrLeavesItAsItWas) {
    const fs::path file = dir / "save.json";
    DurableFile::WriteAtomically(file.string(), "first");
    DurableFile::WriteAtomically(file.string(), "second, longer");
    EXPECT_EQ(Read(file), "second, longer");
    EXPECT_FALSE(fs::exists(DurableFile::TemporaryPathOf(file.string())))
        << "the temporary file is renamed over the file";

    // A directory cannot be opened for writing, so the write fails at its first step, before it
    // reaches the target.
    fs::create_directories(DurableFile::TemporaryPathOf(file.string()));  // the temporary file cannot be made
    EXPECT_THROW(DurableFile::WriteAtomically(file.string(), "third"), IOException);
    EXPECT_EQ(Read(file), "second, longer");
    // The write does not create parent folders; a missing one is an error for the caller.
    EXPECT_THROW(DurableFile::WriteAtomically((dir / "missing" / "save.json").string(), "x"), IOException);
}

TEST_F(DurableFileTest, AnotherWritersTemporaryFileIsLeftAlone) {
    // Another process writing the same file (a second run on the data directory) is half way
    // through its own temporary file; this write must neither cut it short nor rename it away.
    const fs::path file = dir / "save.json";
    Write(file, "old");
    // Neighbouring names of the same pattern: one without a process id, one as process 1 would
    // form it.
    const std::vector<std::string> others = {file.string() + ".tmp", file.string() + ".tmp.1"};
    for (const std::string& other : others) Write(other, "another writer's half");
    DurableFile::WriteAtomically(file.string(), "mine, whole");
    EXPECT_EQ(Read(file), "mine, whole");
    // Unchanged text at the old names shows they were neither truncated nor renamed.
    for (const std::string& other : others) EXPECT_EQ(Read(other), "another writer's half") << other;
}

}  // namespace
}  // namespace Smeltry
