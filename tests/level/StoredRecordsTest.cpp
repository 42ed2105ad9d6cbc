// Every record kept in the save as JSON text goes through the one rule for text that does not read:
// the text is kept under "<key>_unreadable" and its owner starts from a new record, so nothing
// stored is lost.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "fuzz/StoredRecords.h"

namespace {

TEST(StoredRecordsTest, EveryRecordKeepsUnreadableTextAside) {
    engine::Engine engine;
    engine::KeyValueStore& store = engine::Engine::Store();
    const std::string texts[] = {
        R"({"seed": 4, "pa)",                                               // cut short
        R"({"level_index": "three", "seed": "x", "outfits": "none", "start": [], "contracts": "none"})",  // fields of the wrong kind
        std::string(100000, '[') + std::string(100000, ']'),              // nested 100,000 deep
    };
    for (const fuzz::StoredRecord& record : fuzz::StoredRecords()) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(record.key) + " <- " + text.substr(0, 40));
            store.DeleteAll();
            store.SetString(record.key, text);
            engine::LogCapture log;
            record.load();
            record.load();  // read again before the owner saves: still one copy
            const std::string kept = std::string(record.key) + "_unreadable";
            EXPECT_EQ(store.GetString(kept), text);
            EXPECT_FALSE(store.HasKey(kept + "_2"));
            EXPECT_TRUE(log.Contains(kept, engine::LogLevel::Warning)) << log.Text();
            EXPECT_LT(log.Text().size(), 1000u) << "a bad value is quoted by its prefix";
        }
    }
}

}  // namespace
