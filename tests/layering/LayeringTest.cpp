// The folders form one stack: engine -> foundation -> screens -> level -> combat -> base, meta ->
// game. A file includes only its own folder and folders to its left; base and meta stand side by
// side and include neither each other. Inside a folder its sub-folders keep an order of their own
// (kRooms), and app/, the program, sits on top of game/. The test reads every #include of the
// source tree, so a wrong-way include fails here, named by file and line, before anyone links it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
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

// The program: it includes the engine and the game's entry, and nothing in the stack includes it.
constexpr std::string_view kApp = "app";
constexpr std::array<std::string_view, 3> kAppReaches{"engine", "game", "app"};

// A sub-folder's rank inside its folder: a file of a sub-folder includes only its own sub-folder
// and those of a lower rank; equal ranks stand side by side. The root files of a folder register
// its sub-folders and may include every one of them; they stand above them (a sub-folder includes
// nothing of its root) unless the table gives the root (kRoot) a rank of its own. A folder listed
// here must list every sub-folder it has.
constexpr std::string_view kRoot = "";
struct Room {
    std::string_view folder;
    std::string_view sub;
    int rank;
};

constexpr Room kRooms[] = {
    // level/: the path declares the modifier contract and the Runner the hero fills, so neither the
    // path nor the hero includes a concrete modifier.
    {"level", "dressing", 0},
    {"level", "camera", 0},
    {"level", "path", 1},
    {"level", "hero", 2},
    {"level", "modifiers", 3},
    {"level", "patterns", 4},
    {"level", "world", 5},
    // combat/: core holds the contracts the rooms share (Projectile, Gun, IProjectileCreator, Threat).
    {"combat", "core", 0},
    {"combat", "enemies", 1},
    {"combat", "spots", 2},
    {"combat", "hazards", 3},
    {"combat", "kills", 4},
    {"combat", "traps", 4},
    {"combat", "movers", 4},
    {"combat", "guns", 5},
    {"combat", "projectiles", 5},
    {"combat", "indicators", 6},
    {"combat", "pickups", 6},
    {"combat", "tokens", 6},
    // screens/: the root holds the panel system (UI, UIPanel, UIHeader) that the headers build on.
    {"screens", kRoot, -1},
    {"screens", "anim", 0},
    {"screens", "header", 0},
    {"screens", "widgets", 1},
    {"base", "collection", 0},
    {"meta", "missions", 0},
    {"meta", "weekly", 0},
    {"meta", "shops", 0},
    {"meta", "winter", 1},
    {"meta", "story", 1},
};

std::optional<int> RankOf(std::string_view folder) {
    for (const Layer& layer : kStack)
        if (layer.folder == folder) return layer.rank;
    return std::nullopt;
}

bool HasRooms(std::string_view folder) {
    return std::any_of(std::begin(kRooms), std::end(kRooms), [&](const Room& r) { return r.folder == folder; });
}

std::optional<int> RoomRank(std::string_view folder, std::string_view sub) {
    for (const Room& room : kRooms)
        if (room.folder == folder && room.sub == sub) return room.rank;
    return std::nullopt;
}

std::string_view TopFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// The sub-folder of `path` inside its top folder, or kRoot for a file at the folder's root.
std::string_view SubFolder(std::string_view path) {
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos) return kRoot;
    const std::size_t second = path.find('/', first + 1);
    if (second == std::string_view::npos) return kRoot;
    return path.substr(first + 1, second - first - 1);
}

std::string RoomName(std::string_view folder, std::string_view sub) {
    return std::string(folder) + "/" + std::string(sub) + (sub.empty() ? "" : "/");
}

// The fault of a file at `path` whose sub-folder has no place in its folder's order, or none.
std::optional<std::string> CheckPlace(std::string_view path) {
    const std::string_view folder = TopFolder(path), sub = SubFolder(path);
    if (!HasRooms(folder) || RoomRank(folder, sub) || sub == kRoot) return std::nullopt;
    return RoomName(folder, sub) + " has no place in " + std::string(folder) + "/'s order: give it a rank in kRooms";
}

// The fault of an include between two sub-folders of `folder`, or none.
std::optional<std::string> CheckRooms(std::string_view folder, std::string_view from, const std::string& target) {
    const std::string_view to = SubFolder(target);
    if (!HasRooms(folder) || to == from || from == kRoot) return std::nullopt;
    const std::optional<int> fromRank = RoomRank(folder, from), toRank = RoomRank(folder, to);
    if (!fromRank) return std::nullopt;  // CheckPlace names the file
    const std::string fromRoom = RoomName(folder, from);
    if (to == kRoot && !toRank)
        return fromRoom + " includes " + target + ", a root file of " + std::string(folder) +
               "/, which registers its sub-folders and stands above them";
    if (!toRank)
        return fromRoom + " includes " + target + ", but " + RoomName(folder, to) + " has no place in " +
               std::string(folder) + "/'s order: give it a rank in kRooms";
    if (*toRank >= *fromRank)
        return fromRoom + " includes " + target + ", which is not before it in " + std::string(folder) + "/'s order";
    return std::nullopt;
}

// The fault of one line of the file at `path` (relative to the source root), or none: an include
// of a folder that is not its own and not to its left, of a sub-folder not before its own, or one
// across the program's boundary.
std::optional<std::string> CheckLine(std::string_view path, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return std::nullopt;
    const std::string target = m[1].str();
    const std::string_view folder = TopFolder(path), to = TopFolder(target);
    if (folder == kApp) {
        const bool known = RankOf(to) || to == kApp;
        if (known && std::find(kAppReaches.begin(), kAppReaches.end(), to) == kAppReaches.end())
            return "app/ includes " + target + ": the program reaches the game through engine/ and game/ only";
        return std::nullopt;
    }
    const std::optional<int> from = RankOf(folder), rank = RankOf(to);
    if (!from) return std::nullopt;
    if (to == kApp) return std::string(folder) + "/ includes " + target + ": nothing in the stack includes the program";
    if (to == folder) return CheckRooms(folder, SubFolder(path), target);
    if (!rank || *rank < *from) return std::nullopt;
    return std::string(folder) + "/ includes " + target + ", which is not to its left in the stack";
}

// Every fault under `root`, as "path:line: what".
std::vector<std::string> CheckTree(const std::filesystem::path& root) {
    std::vector<std::string> faults;
    std::vector<std::string_view> folders;
    for (const Layer& layer : kStack) folders.push_back(layer.folder);
    folders.push_back(kApp);
    for (const std::string_view folder : folders) {
        const std::filesystem::path dir = root / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::set<std::string> unplaced;
        for (const std::filesystem::path& file : files) {
            const std::string path = std::filesystem::relative(file, root).generic_string();
            if (const auto fault = CheckPlace(path); fault && unplaced.insert(*fault).second)
                faults.push_back(path + ":1: " + *fault);
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (const auto fault = CheckLine(path, line))
                    faults.push_back(path + ":" + std::to_string(number) + ": " + *fault);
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
                                   "base, meta -> game -> app, or against a folder's order (kRooms):"
                                << report;
}

TEST(LayeringTest, LinesAgainstTheStackAreCaught) {
    struct Case {
        std::string_view path;
        std::string line;
        bool fault;
    };
    const Case cases[] = {
        {"level/Level.cpp", R"(#include "foundation/Var.h")", false},
        {"level/LevelComponents.cpp", R"(#include "level/hero/Player.h")", false},
        {"level/Level.cpp", R"(#include "combat/Enemy.h")", true},
        {"level/Level.cpp", R"(  #  include "game/Gameplay.h"  // a comment)", true},
        {"foundation/Var.cpp", R"(#include "screens/UIPanel.h")", true},
        {"engine/core/Engine.cpp", R"(#include "foundation/Var.h")", true},
        {"base/Base.cpp", R"(#include "meta/missions/Contracts.h")", true},
        {"meta/MetaComponents.cpp", R"(#include "base/Base.h")", true},
        {"game/Game.cpp", R"(#include "meta/missions/Contracts.h")", false},
        {"combat/CombatComponents.cpp", R"(#include <vector>)", false},
        {"screens/UI.cpp", R"(// #include "level/Level.h" is only named here)", false},
        // the program sits on top and reaches the game through engine/ and game/
        {"screens/UI.cpp", R"(#include "app/Options.h")", true},
        {"game/Host.cpp", R"(#include "app/Options.h")", true},
        {"app/main.cpp", R"(#include "game/Host.h")", false},
        {"app/main.cpp", R"(#include "engine/core/Engine.h")", false},
        {"app/main.cpp", R"(#include "SlowmoVersion.h")", false},  // generated by the build
        {"app/main.cpp", R"(#include "foundation/Var.h")", true},
        // inside a folder: a sub-folder includes only those before it
        {"meta/winter/WinterEvent.cpp", R"(#include "meta/shops/Shop.h")", false},
        {"meta/shops/Shop.cpp", R"(#include "meta/winter/WinterEvent.h")", true},
        {"meta/shops/Shop.cpp", R"(#include "meta/missions/Contracts.h")", true},  // side by side
        {"meta/story/Story.cpp", R"(#include "meta/story/StoryPage.h")", false},
        {"screens/widgets/WidgetComponents.cpp", R"(#include "screens/header/UINewWorld.h")", false},
        {"screens/anim/UIAnimator.cpp", R"(#include "screens/widgets/UIStyle.h")", true},
        {"level/path/PathSegment.cpp", R"(#include "level/modifiers/ShootingMod.h")", true},
        {"level/hero/Player.cpp", R"(#include "level/path/PathModifier.h")", false},
        {"level/dressing/Decor.cpp", R"(#include "level/camera/CameraController.h")", true},  // side by side
        {"combat/kills/KillZone.cpp", R"(#include "combat/core/Projectile.h")", false},
        {"combat/enemies/Enemy.cpp", R"(#include "combat/movers/EnemyMover.h")", true},
        {"combat/guns/Gun.cpp", R"(#include "combat/projectiles/Bullet.h")", true},  // side by side
        {"combat/tokens/Token.cpp", R"(#include "combat/guns/GunSet.h")", false},
        // root files register their sub-folders; they stand above them unless ranked lower
        {"level/LevelComponents.cpp", R"(#include "level/world/WorldController.h")", false},
        {"level/patterns/Level.cpp", R"(#include "level/LevelEvents.h")", true},
        {"combat/CombatComponents.cpp", R"(#include "combat/tokens/TokenComponents.h")", false},
        {"combat/core/Gun.cpp", R"(#include "combat/CombatComponents.h")", true},
        {"meta/MetaComponents.cpp", R"(#include "meta/story/Story.h")", false},
        {"base/BaseComponents.cpp", R"(#include "base/collection/Customize.h")", false},
        {"base/collection/Customize.cpp", R"(#include "base/Base.h")", true},
        {"screens/header/UIBossHealth.h", R"(#include "screens/UIHeader.h")", false},
        // a sub-folder missing from the order, on either side of the include
        {"meta/shops/Shop.cpp", R"(#include "meta/arcade/Arcade.h")", true},
        {"meta/arcade/Arcade.cpp", R"(#include "engine/core/Engine.h")", true},
        {"screens/popups/Popup.cpp", R"(#include "screens/UIPanel.h")", true},
        {"level/path/PathSegment.cpp", R"(#include "level/roads/Road.h")", true},
        {"combat/Weapons.cpp", R"(#include "engine/core/Engine.h")", false},  // a root file needs no place
    };
    for (const Case& c : cases) {
        const bool fault = CheckPlace(c.path).has_value() || CheckLine(c.path, c.line).has_value();
        EXPECT_EQ(fault, c.fault) << c.path << ": " << c.line;
    }
}

}  // namespace
