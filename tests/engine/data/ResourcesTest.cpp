/*
 * Tests Resources, which finds assets by a path without extension below a root folder, caches
 * them, and loads them at once, as a folder, or through requests that a later Pump completes. Its
 * state is static and shared, so the fixture sets the root before each test, then runs open
 * requests and empties the cache after it. Two asset types are used: TextAsset, and a JSON-only
 * type that counts its file reads, which makes cache hits visible. Most expected files come from a
 * fixture folder, while tests that need links, broken files or unusual layouts build a scratch
 * root. Refusals and failures are checked through the captured log as well as the null or empty
 * result.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/TextAsset.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A second asset type: JSON only, counting its file reads so tests can tell a cache
// hit from a reload. Content "fail" makes it refuse the file, "throw" makes it throw.
struct CountedAsset {
    // With ".json" as its one extension, this type does not see a .txt that TextAsset would find
    // under the same path.
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Shared by the whole test program, so the fixture sets it back to zero before each test.
    static inline int loads = 0;

    static std::shared_ptr<CountedAsset> LoadFromFile(const fs::path& file, std::string_view resourcePath) {
        // Counted before the content is looked at, so a read that ends in a failure or an
        // exception counts too.
        ++loads;
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.starts_with("fail")) {
            Log::Error("CountedAsset: bad content in '", resourcePath, "'");
            return nullptr;
        }
        if (text.starts_with("throw")) throw std::runtime_error("loader bug");
        auto asset = std::make_shared<CountedAsset>();
        // The argument is a view, so the asset keeps a copy that outlives the call.
        asset->path = std::string(resourcePath);
        return asset;
    }

    std::string path;
};
static_assert(AssetType<CountedAsset>);
static_assert(AssetType<TextAsset>);

// Has the same members as a valid asset type but an empty extension list, and that alone must
// disqualify it. The load function needs no body because nothing calls it.
struct NoExtensions {
    static constexpr std::array<std::string_view, 0> Extensions{};
    static std::shared_ptr<NoExtensions> LoadFromFile(const fs::path&, std::string_view);
};
static_assert(!AssetType<NoExtensions>);
static_assert(!AssetType<std::string>);

// The base folder is a macro supplied by the build, so the tests do not depend on the working
// directory.
const fs::path kFixtures = fs::path(SLOWMO_TEST_DATA_DIR) / "resources";

// A scratch folder that removes itself; for roots with links and broken files.
struct TempDir {
    TempDir() {
        // A random number in the name keeps test processes that run at the same time out of each
        // other's folder.
        std::random_device seed;
        path = fs::temp_directory_path() / ("slowmo-resources-" + std::to_string(seed()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw when a file cannot be removed, since an
        // exception must not leave a destructor.
        fs::remove_all(path, ec);
    }
    void Write(const fs::path& relative, std::string_view text) const {
        // Creates the folders in between, so a test can write "Guns/A.json" into an empty root.
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << text;
    }
    fs::path path;
};

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // Needed before each test, because some tests move the root to a scratch folder that is
        // gone once they end.
        Resources::SetRoot(kFixtures);
        CountedAsset::loads = 0;
    }
    void TearDown() override {
        // Comes before the cache is cleared, because completing a request can put another asset
        // into the cache.
        Resources::Pump();  // no request outlives its test
        Resources::ClearCache();
    }
};

// Keeps the order of the list, which the sorting tests depend on. It reads each entry without a
// null check, so a failed asset must have been left out.
std::vector<std::string> Names(const std::vector<std::shared_ptr<TextAsset>>& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets) names.push_back(asset->Name());
    return names;
}

TEST_F(ResourcesTest, LoadReadsTheFileAndCachesPerTypeAndPath) {
    const auto level = Resources::Load<TextAsset>("Levels/secret_missions_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Text(), "mission_a\nmission_b\n");
    EXPECT_EQ(level->Name(), "secret_missions_1");
    // Compares shared pointers, so this asks for the same object and not just for equal text.
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/secret_missions_1"), level);
    EXPECT_EQ(Resources::Load<TextAsset>("./Levels/./secret_missions_1"), level) << "'.' elements name the same asset";

    // TextAsset prefers .txt; a JSON-only type sees Rifle.json, in a cache of its own.
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/Guns/Rifle")->Text(), "rifle as text\n");
    const auto rifle = Resources::Load<CountedAsset>("Prefabs/Guns/Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(Resources::Load<CountedAsset>("Prefabs/Guns/Rifle"), rifle);
    // Two loads, one file read. The TextAsset load of the same path is not counted here, as that
    // type has its own loader.
    EXPECT_EQ(CountedAsset::loads, 1);

    EXPECT_EQ(Resources::Load<TextAsset>("Data/guns")->Text(), "id,name\n1,Pistol\n") << "byte-order mark dropped";
}

TEST_F(ResourcesTest, LoadAllSortsByteWiseThroughSubfoldersAndSharesTheCache) {
    // Loaded before the folder is, so the comparison with guns[3] shows that LoadAll takes assets
    // already in the cache.
    const auto pistol = Resources::Load<TextAsset>("Prefabs/Guns/Pistol");
    const auto guns = Resources::LoadAll<TextAsset>("Prefabs/Guns");
    // Byte-wise: '-' < '/' puts "Auto-9" before "Auto/Burst"; capitals before "shotgun".
    // README.md is no TextAsset; Rifle is listed once, as its .txt.
    EXPECT_EQ(Names(guns), (std::vector<std::string>{"Auto-9", "Burst", "Minigun", "Pistol", "Rifle", "shotgun"}));
    ASSERT_EQ(guns.size(), 6u);
    EXPECT_EQ(guns[3], pistol);
    EXPECT_EQ(guns[4]->Text(), "rifle as text\n");
    // The order follows the path below the folder, not the bare name: Minigun sorts as
    // "Heavy/Minigun", between "Auto/Burst" and "Pistol".
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/Guns/Heavy/Minigun"), guns[2]);
    EXPECT_EQ(Resources::LoadAll<TextAsset>("Prefabs/Guns"), guns);

    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("Prefabs/Guns/Heavy")), std::vector<std::string>{"Minigun"});
    // The six guns plus Levels/secret_missions_1 and Data/guns make eight.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("").size(), 8u) << "\"\" is the whole root";

    Resources::LoadAll<CountedAsset>("Prefabs/Guns");
    Resources::LoadAll<CountedAsset>("Prefabs/Guns");
    EXPECT_EQ(CountedAsset::loads, 6) << "second LoadAll reads nothing";
}

TEST_F(ResourcesTest, LoadAllPrefersTheSameExtensionAsLoad) {
    // Several pairs written in both orders, so the answer cannot hang on listing order.
    TempDir root;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Pairs/n" + std::to_string(i);
        // Even numbers write the .json first and odd ones the .txt: n0.json comes before n0.txt,
        // but n1.txt before n1.json.
        root.Write(name + (i % 2 ? ".txt" : ".json"), i % 2 ? "txt" : "json");
        root.Write(name + (i % 2 ? ".json" : ".txt"), i % 2 ? "json" : "txt");
    }
    Resources::SetRoot(root.path);
    const auto pairs = Resources::LoadAll<TextAsset>("Pairs");
    // Sixteen files, eight assets: the two files of a pair share one path and count as one.
    ASSERT_EQ(pairs.size(), 8u);
    for (const auto& asset : pairs) EXPECT_EQ(asset->Text(), "txt") << asset->Name();
}

TEST_F(ResourcesTest, EmptyAndMissingFoldersGiveNothing) {
    TempDir root;
    fs::create_directories(root.path / "Empty");
    Resources::SetRoot(root.path);
    LogCapture capture;

    // A folder that exists but is empty is a normal answer and logs no warning; a folder that does
    // not exist gives the same empty list with a warning.
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Empty").empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << capture.Text();

    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Prefabs/Nowhere").empty());
    EXPECT_TRUE(capture.Contains("Resources: no folder 'Prefabs/Nowhere' in " + root.path.string(), LogLevel::Warning))
        << capture.Text();
}

TEST_F(ResourcesTest, MissingAssetIsLoggedWithPathAndRoot) {
    LogCapture capture;
    EXPECT_EQ(Resources::Load<CountedAsset>("Levels/nope"), nullptr);
    EXPECT_TRUE(capture.Contains(
        "Resources: no asset 'Levels/nope' (looked for Levels/nope.json in " + kFixtures.string() + ")",
        LogLevel::Error))
        << capture.Text();

    EXPECT_EQ(Resources::Load<TextAsset>("Levels/nope"), nullptr);
    // With several extensions the message lists each file name that was tried, in the type's order
    // of preference.
    EXPECT_TRUE(capture.Contains("looked for Levels/nope.txt, Levels/nope.json or Levels/nope.csv in"));

    // The file is there, but the path includes its extension, so it fails like a missing asset
    // with a hint about the cause.
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/secret_missions_1.txt"), nullptr);
    EXPECT_TRUE(capture.Contains("resource paths leave out the file extension", LogLevel::Error));
}

TEST_F(ResourcesTest, ExistsAnswersWithoutLoadingOrComplaining) {
    LogCapture capture;
    EXPECT_TRUE(Resources::Exists<CountedAsset>("Prefabs/Guns/Pistol"));
    EXPECT_FALSE(Resources::Exists<CountedAsset>("Levels/secret_missions_1")) << "a .txt is no CountedAsset";
    EXPECT_FALSE(Resources::Exists<CountedAsset>("Levels/nope"));
    EXPECT_EQ(CountedAsset::loads, 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << capture.Text();
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveOrDodgeTheRoot) {
    // The reason is a fragment of the logged message, which ties each path to the rule that must
    // refuse it.
    struct Case {
        std::string path;
        std::string reason;
    };
    // Most of these name a real file if taken naively, so a refusal cannot pass as "missing".
    const std::vector<Case> cases = {
        {"/etc/passwd", "absolute paths are not allowed; use a name inside the asset root"},
        {kFixtures.string() + "/Levels/secret_missions_1", "absolute paths are not allowed"},
        {"..", "'..' elements are not allowed"},
        {"../resources/Levels/secret_missions_1", "'..' elements are not allowed"},
        {"a/../../x", "'..' elements are not allowed"},
        {"Levels/../Levels/secret_missions_1", "'..' elements are not allowed"},
        {"Levels\\secret_missions_1", "backslashes are not allowed"},
        {"Levels//secret_missions_1", "empty element"},
        {"Levels/secret_missions_1/", "empty element"},
        {std::string("Levels/secret_missions_1\0.txt", 29), "NUL character"},
    };
    // The NUL case gives its length because a plain literal would end at the NUL: 24 characters of
    // path, the NUL and four of ".txt" make 29.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        EXPECT_EQ(Resources::Load<TextAsset>(c.path), nullptr);
        EXPECT_FALSE(Resources::Exists<TextAsset>(c.path));
        EXPECT_TRUE(Resources::LoadAll<TextAsset>(c.path).empty());
        // One error for each of the three calls. Exists is silent about a missing asset, but it
        // does log a path that is refused.
        EXPECT_EQ(capture.Count(LogLevel::Error), 3) << capture.Text();
        EXPECT_TRUE(capture.Contains("Resources: refused path '", LogLevel::Error)) << capture.Text();
        EXPECT_TRUE(capture.Contains(c.reason, LogLevel::Error)) << capture.Text();
    }

    LogCapture capture;
    EXPECT_EQ(Resources::Load<TextAsset>(std::string("Levels/a\0b", 10)), nullptr);
    EXPECT_TRUE(capture.Contains("'Levels/a\\x00b'")) << "the NUL is shown, not cut off";
    // An empty path names no single asset, so Load refuses it, while LoadAll takes the same text
    // as the whole root.
    EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
    EXPECT_TRUE(capture.Contains("refused path '': it names no asset", LogLevel::Error)) << capture.Text();
}

TEST_F(ResourcesTest, RefusesSymbolicLinksOutOfTheRoot) {
    TempDir outside;
    outside.Write("secret.txt", "outside");
    TempDir root;
    root.Write("Levels/inner.txt", "inside");
    // Three kinds of link: a folder outside the root, a file outside it, and a file that stays
    // inside. Just the last may be followed.
    fs::create_directory_symlink(outside.path, root.path / "Escape");
    fs::create_symlink(outside.path / "secret.txt", root.path / "Levels/leak.txt");
    fs::create_symlink(root.path / "Levels/inner.txt", root.path / "Levels/alias.txt");
    Resources::SetRoot(root.path);

    LogCapture capture;
    EXPECT_EQ(Resources::Load<TextAsset>("Escape/secret"), nullptr);
    EXPECT_TRUE(capture.Contains("refused path 'Escape/secret': it leads outside the asset root", LogLevel::Error))
        << capture.Text();
    // Reporting this as missing would tell the caller what does or does not exist outside the
    // root.
    EXPECT_EQ(Resources::Load<TextAsset>("Escape/missing"), nullptr);
    EXPECT_TRUE(capture.Contains("refused path 'Escape/missing'")) << "refused even when nothing is there";
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/leak"), nullptr);
    // The message names the file with its extension, because the link is the .txt file itself; the
    // path as the caller wrote it names no link.
    EXPECT_TRUE(capture.Contains("refused path 'Levels/leak.txt'", LogLevel::Error)) << capture.Text();
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Escape").empty());

    // A link that stays inside is an ordinary asset; LoadAll leaves the leak out.
    ASSERT_NE(Resources::Load<TextAsset>("Levels/alias"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/alias")->Text(), "inside");
    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("")), (std::vector<std::string>{"alias", "inner"}));
}

TEST_F(ResourcesTest, AsyncCompletesOnlyInsidePump) {
    auto request = Resources::LoadAsync<TextAsset>("Levels/secret_missions_1");
    std::vector<std::shared_ptr<TextAsset>> seen;
    // The callback holds a reference to the local list, so the request has to complete before the
    // test ends; the Pump below sees to that.
    request.OnCompleted([&](const std::shared_ptr<TextAsset>& asset) { seen.push_back(asset); });
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Progress(), 0.0f);
    EXPECT_EQ(request.Asset(), nullptr);

    Resources::Pump();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Progress(), 1.0f);
    // The request stores its result in the same cache, so a plain load afterwards gives the same
    // object.
    EXPECT_EQ(request.Asset(), Resources::Load<TextAsset>("Levels/secret_missions_1"));
    EXPECT_EQ(seen, std::vector{request.Asset()});
    Resources::Pump();
    EXPECT_EQ(seen.size(), 1u) << "a callback runs once";

    // Cached already: still waits for the next Pump. A callback added when done runs at once.
    auto cached = Resources::LoadAsync<TextAsset>("Levels/secret_missions_1");
    // Being in the cache does not complete a request early, so callers see the same order of
    // events whether or not the file was read before.
    EXPECT_FALSE(cached.IsDone());
    Resources::Pump();
    EXPECT_EQ(cached.Asset(), request.Asset());
    cached.OnCompleted([&](const std::shared_ptr<TextAsset>& asset) { seen.push_back(asset); });
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ResourcesTest, AsyncChainsFailuresAndThrowingCallbacks) {
    LogCapture capture;
    auto missing = Resources::LoadAsync<TextAsset>("Levels/nope");
    auto refused = Resources::LoadAsync<TextAsset>("../x");
    auto later = Resources::LoadAsync<TextAsset>("Data/guns");
    // Optional because the request is made inside a callback; whether it holds a value later shows
    // that the callback ran.
    std::optional<ResourceRequest<TextAsset>> chained;
    missing.OnCompleted([](const auto&) { throw std::runtime_error("listener bug"); });
    refused.OnCompleted([&](const auto&) { chained = Resources::LoadAsync<TextAsset>("Prefabs/Guns/Pistol"); });
    // Even the refused path has logged nothing so far, as a request checks its path when it is
    // pumped and not when it is made.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "nothing is looked at before Pump";

    Resources::Pump();
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Asset(), nullptr);
    EXPECT_TRUE(capture.Contains("no asset 'Levels/nope'", LogLevel::Error));
    // The exception is caught and logged with the path of the request it belonged to, and Pump
    // goes on with the requests behind it.
    EXPECT_TRUE(capture.Contains("completion callback for 'Levels/nope' threw: listener bug", LogLevel::Error));
    EXPECT_TRUE(refused.IsDone());
    EXPECT_TRUE(capture.Contains("refused path '../x'", LogLevel::Error));
    EXPECT_NE(later.Asset(), nullptr) << "a throwing callback does not stop the others";

    ASSERT_TRUE(chained.has_value());
    EXPECT_FALSE(chained->IsDone()) << "made during Pump, so it waits for the next";
    // The three first requests are finished and the chained one is left. Pump does not pick up
    // work added while it runs, so a callback that keeps asking for more cannot hold it in a loop.
    EXPECT_EQ(Resources::PendingCount(), 1u);
    Resources::Pump();
    EXPECT_NE(chained->Asset(), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedKeepsHeldAssetsAndClearCacheForgetsAll) {
    auto held = Resources::Load<CountedAsset>("Prefabs/Guns/Pistol");
    // The result is dropped at once, so the cache is the sole owner of Rifle, while Pistol is also
    // held by the test.
    Resources::Load<CountedAsset>("Prefabs/Guns/Rifle");
    // Returns how many assets were let go: Rifle, and not Pistol.
    EXPECT_EQ(Resources::UnloadUnused(), 1u);
    EXPECT_EQ(Resources::Load<CountedAsset>("Prefabs/Guns/Pistol"), held);
    Resources::Load<CountedAsset>("Prefabs/Guns/Rifle");
    // Pistol once and Rifle twice make three reads.
    EXPECT_EQ(CountedAsset::loads, 3) << "only the dropped Rifle was read again";

    Resources::ClearCache();
    // Unlike UnloadUnused, ClearCache also forgets assets that are still held, so this load reads
    // the file again and builds a second object beside the old one.
    const auto fresh = Resources::Load<CountedAsset>("Prefabs/Guns/Pistol");
    EXPECT_NE(fresh, held);
    EXPECT_EQ(held->path, "Prefabs/Guns/Pistol") << "a holder keeps its asset";
}

TEST_F(ResourcesTest, LoaderFailuresAreNotCachedAndLoadAllSkipsThem) {
    TempDir root;
    root.Write("Guns/A.json", "{}");
    root.Write("Guns/B.json", "fail");
    root.Write("Guns/C.json", "throw");
    Resources::SetRoot(root.path);
    LogCapture capture;

    // The exception of the loader does not reach the caller, who gets null and an error in the log
    // as for other failures.
    EXPECT_EQ(Resources::Load<CountedAsset>("Guns/C"), nullptr);
    EXPECT_TRUE(capture.Contains("Resources: loading 'Guns/C' threw: loader bug", LogLevel::Error)) << capture.Text();
    const auto guns = Resources::LoadAll<CountedAsset>("Guns");
    // The list has no null entries for B and C; assets that fail are left out of it.
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]->path, "Guns/A");
    EXPECT_TRUE(capture.Contains("bad content in 'Guns/B'", LogLevel::Error));
    // One read for the first load of C, then A, B and C again in LoadAll, makes four.
    EXPECT_EQ(CountedAsset::loads, 4) << "a failed file is tried again, not remembered as null";
}

}  // namespace
}  // namespace engine
