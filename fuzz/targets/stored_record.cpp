// Every stored record's reader, fed the same damaged text from the save.
#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/StoredRecords.h"

SLOWMO_FUZZ_TARGET(stored_record) {
    fuzz::Boot();
    static const std::vector<fuzz::StoredRecord> records = fuzz::StoredRecords();
    engine::KeyValueStore& store = engine::Engine::Store();
    store.DeleteAll();  // the kept-aside copies of the last input go too
    for (const fuzz::StoredRecord& record : records) {
        store.SetString(record.key, input);
        record.load();
    }
}
