// Every input of every fuzz target's corpus, seeds and found crashes alike, through the target's
// own entry: an input that once crashed a reader stays mended. Run under the sanitizers
// (SLOWMO_SANITIZE) it checks what the fuzzer checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

TEST(CorpusReplay, EveryTargetReadsEveryInputOfItsCorpus) {
    const fs::path corpus = SLOWMO_FUZZ_CORPUS_DIR;
    ASSERT_FALSE(fuzz::Targets().empty());
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const auto& [name, entry] : fuzz::Targets()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(folders.erase(name)) << "no corpus folder " << (corpus / name);
        int inputs = 0;
        for (const auto& file : fs::recursive_directory_iterator(corpus / name)) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path(), std::ios::binary);
            const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            entry(input);
            ++inputs;
        }
        EXPECT_GT(inputs, 0);
    }
    EXPECT_TRUE(folders.empty()) << "a corpus folder without a target: " << *folders.begin();
}

}  // namespace
