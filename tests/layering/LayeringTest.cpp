// The folders form one stack: engine -> foundation -> screens -> level -> combat -> base, meta ->
// game. A file includes only its own folder and folders to its left; base and meta stand side by
// side and include neither each other. The test reads every #include of the source tree, so a
// wrong-way include fails here, named by file and line, before anyone links it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Layer {
    std::string_view folder;
    int rank;
};

constexpr std::array<Layer, 8> kStack{{
    {"engine", 0},
    {"foundation", 1},
    {"screens", 2},
    {"level", 3},
    {"combat", 4},
    {"base", 5},
    {"meta", 5},
    {"game", 6},
}};

std::optional<int> RankOf(std::string_view folder) {
    for (const Layer& layer : kStack)
        if (layer.folder == folder) return layer.rank;
    return std::nullopt;
}

std::string_view TopFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// The fault of one line of a file in `folder`, or none: an include of a folder that is not its
// own and not to its left.
std::optional<std::string> CheckLine(std::string_view folder, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return std::nullopt;
    const std::string target = m[1].str();
    const std::string_view to = TopFolder(target);
    const std::optional<int> from = RankOf(folder), rank = RankOf(to);
    if (!from || !rank || to == folder || *rank < *from) return std::nullopt;
    return std::string(folder) + "/ includes " + target + ", which is not to its left in the stack";
}

// Every fault under `root`, as "path:line: what".
std::vector<std::string> CheckTree(const std::filesystem::path& root) {
    std::vector<std::string> faults;
    for (const Layer& layer : kStack) {
        const std::filesystem::path dir = root / layer.folder;
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (const auto fault = CheckLine(layer.folder, line))
                    faults.push_back(std::filesystem::relative(file, root).string() + ":" + std::to_string(number) +
                                     ": " + *fault);
        }
    }
    return faults;
}

TEST(LayeringTest, EveryIncludeFollowsTheStack) {
    const std::filesystem::path root = SLOWMO_SOURCE_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(root / "engine")) << root;
    std::string report;
    for (const std::string& fault : CheckTree(root)) report += "\n  " + fault;
    EXPECT_TRUE(report.empty()) << "includes against engine -> foundation -> screens -> level -> combat -> "
                                   "base, meta -> game:"
                                << report;
}

TEST(LayeringTest, LinesAgainstTheStackAreCaught) {
    struct Case {
        std::string_view folder;
        std::string line;
        bool fault;
    };
    const Case cases[] = {
        {"level", R"(#include "foundation/Var.h")", false},
        {"level", R"(#include "level/hero/Player.h")", false},
        {"level", R"(#include "combat/Enemy.h")", true},
        {"level", R"(  #  include "game/Gameplay.h"  // a comment)", true},
        {"foundation", R"(#include "screens/UIPanel.h")", true},
        {"engine", R"(#include "foundation/Var.h")", true},
        {"base", R"(#include "meta/missions/Contracts.h")", true},
        {"meta", R"(#include "base/Base.h")", true},
        {"game", R"(#include "meta/missions/Contracts.h")", false},
        {"combat", R"(#include <vector>)", false},
        {"screens", R"(// #include "level/Level.h" is only named here)", false},
        {"screens", R"(#include "app/Options.h")", false},  // outside the stack: not the test's concern
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLine(c.folder, c.line).has_value(), c.fault) << c.folder << ": " << c.line;
}

}  // namespace
