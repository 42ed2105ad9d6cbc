// The record an owner keeps for the run: stored text that does not read is kept aside under
// "<key>_unreadable" before the owner starts afresh, so nothing stored is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/FieldList.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Log.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"

namespace {

// Seeds the store with chosen text, loads it through Var::LoadOwnedRecord and checks the returned
// record, the copy set aside and the warning together. The default seed of 7 differs from the
// stored 3, so a fresh record can be told from one that was read. A second test fills the first
// names for set-aside text and checks which name is taken next.
struct Progress {
    int seed = 7;
    std::vector<std::string> used;
    ENGINE_FIELDS(seed, used)
};

class OwnedRecordTest : public testing::Test {
protected:
    engine::KeyValueStore& Store() { return engine::Engine::Store(); }
    engine::Engine engine_;
};

TEST_F(OwnedRecordTest, UnreadableTextIsKeptAsideAndTheOwnerStartsFresh) {
    struct Case {
        const char* what;
        const char* stored;  // null: no key
        int seed;            // of the loaded record
        bool kept;           // copied to "progress_unreadable"
        bool warned;
    };
    const Case cases[] = {
        {"absent", nullptr, 7, false, false},
        {"readable", R"({"seed": 3, "used": ["a"]})", 3, false, false},
        {"not JSON", R"({"seed": 3, "us)", 7, true, true},
        {"a field of the wrong type", R"({"seed": "three"})", 7, true, true},
        {"not an object", "[1, 2]", 7, true, true},
        {"empty: nothing to keep", "", 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store. Without this, a copy left by an earlier case would make
        // HasKey report true for the empty text, which keeps none.
        Store().DeleteAll();
        if (c.stored) Store().SetString("progress", c.stored);
        engine::LogCapture log;
        const Progress record = Var::LoadOwnedRecord<Progress>("progress");
        EXPECT_EQ(record.seed, c.seed);
        EXPECT_EQ(Store().HasKey("progress_unreadable"), c.kept);
        EXPECT_EQ(log.Contains("\"progress\"", engine::LogLevel::Warning), c.warned) << log.Text();
        if (c.kept) {
            EXPECT_EQ(Store().GetString("progress_unreadable"), c.stored);
            EXPECT_TRUE(log.Contains("progress_unreadable", engine::LogLevel::Warning)) << log.Text();
        }
    }
}

// With the plain name and _2 both taken, the load has to go on to _3. The numbering starts at 2,
// so there is no _1.
TEST_F(OwnedRecordTest, AnEarlierKeptTextIsNeverOverwritten) {
    Store().SetString("progress_unreadable", "first bad text");
    Store().SetString("progress_unreadable_2", "second bad text");
    Store().SetString("progress", "third bad text");
    Var::LoadOwnedRecord<Progress>("progress");
    EXPECT_EQ(Store().GetString("progress_unreadable"), "first bad text");
    EXPECT_EQ(Store().GetString("progress_unreadable_2"), "second bad text");
    EXPECT_EQ(Store().GetString("progress_unreadable_3"), "third bad text");
}

}  // namespace
