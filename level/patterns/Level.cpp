/*
 * Builds a level from a list of pattern names and fills it with enemies, props and hostages. Init
 * loads the stored record, seeds one generator and passes it through LoadLevel, which makes the
 * list, instantiates, chains and measures the patterns, and then through PlaceSpawns. The random
 * middle of the list comes from the engine's unseeded source, so it is kept in data.path for a
 * replay, while the start, the finish and the spawns are drawn again from the stored seed. Survey
 * sorts the tree's components into parts_ once, and the later steps read them there.
 * OnLevelFinished clears the seed and the path, so the next level is drawn anew.
 */
#include "level/patterns/Level.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/Random.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/Floor.h"
#include "level/dressing/Fog.h"
#include "level/dressing/Variations.h"
#include "level/dressing/WallGenerator.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/IHostageSpot.h"
#include "screens/UIController.h"

namespace {

// The name GameResources::GetPattern resolves to the empty pattern; stands in for a pattern the
// configuration cannot supply.
constexpr std::string_view kFallbackPattern = "p_empty_1";
// The row is chosen by the pieces already created today: none gives 3 to 6, one gives 10 to 19,
// two or more give 20 to 29.
constexpr std::string_view kDailyPuzzlesFallback = "[[3,7],[10,20],[20,30]]";

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }
// The stored level counts from 0, while the remote level thresholds compared with this count from
// 1.
int ShownLevel() { return Var::GetLevel() + 1; }

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The optional output receives the millisecond within the current second, 0 to 999, taken from the
// same clock reading as the returned time.
std::tm LocalNow(int* millisecond = nullptr) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    if (millisecond)
        *millisecond = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return local;
}

// A remote comma list of integers; blank text is an empty list, malformed text is logged and read
// as `fallback`.
std::vector<int> ReadIntList(std::string_view text, std::string_view key, std::vector<int> fallback) {
    // An empty list has a meaning of its own, apart from the fallback: RandomizePatterns then puts
    // a checkpoint after each pattern but the last, and AddShop takes the plain shop.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    try {
        return Utilities::Split(text, ',');
    } catch (const std::exception&) {
        engine::Log::Error("Level: remote ", key, " \"", text, "\" is not a comma list of integers; using its default");
        return fallback;
    }
}

// A uniform index into a list, by the engine's unseeded source; the list must not be empty.
std::size_t AnyIndex(std::size_t size) { return std::size_t(engine::Random::Range(0, int(size))); }

// Walks from the back and swaps each item with one at or before it, itself included, which makes
// all orders equally likely. It draws from the unseeded source, so the level's seed does not
// reproduce the order.
template <class T> void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[AnyIndex(i)]);
}

}  // namespace

Level::Level() = default;

// Takes the level's root and the two parsed remote tables. Init calls this itself when _path is
// still null.
void Level::Awake() {
    _path = &GetTransform();
    // Both remote texts are read once per delivered value: every scene load makes a level, and
    // the levels share what was read (a level keeps the values it woke with).
    struct Parsed {
        // Both start without a value, which differs from any text, so the first level parses even
        // when the remote text is empty.
        std::optional<std::string> bansText, puzzlesText;
        std::shared_ptr<const AvailablePatterns> availability = std::make_shared<const AvailablePatterns>();
        std::shared_ptr<const std::vector<std::vector<int>>> dailyPuzzles = std::make_shared<const std::vector<std::vector<int>>>();
    };
    static Parsed parsed;
    const VorlixKitGameConfig& remote = Remote();
    // The text is remembered before it is parsed, so a malformed one is not parsed again at each
    // scene load.
    if (parsed.bansText != remote.available_patterns) {
        parsed.bansText = remote.available_patterns;
        Var::ParseJson<AvailablePatterns>(remote.available_patterns, [](std::optional<AvailablePatterns> record, bool ok) {
            // A text that cannot be read bans nothing. A new object is made rather than the old
            // one changed, because earlier levels may still hold the old one.
            parsed.availability = std::make_shared<const AvailablePatterns>(ok && record ? std::move(*record) : AvailablePatterns{});
        });
    }
    if (parsed.puzzlesText != remote.comics_puzzle_pieces_spawn_rng) {
        parsed.puzzlesText = remote.comics_puzzle_pieces_spawn_rng;
        std::vector<std::vector<int>> rows = QuixUtils::JsonWrap2<int>::FromJson(remote.comics_puzzle_pieces_spawn_rng, kDailyPuzzlesFallback);
        // Every row is a [low, high) range: a short one would make the cooldown draw meaningless.
        const bool shortRow = std::any_of(rows.begin(), rows.end(), [](const std::vector<int>& row) { return row.size() < 2; });
        if (shortRow) {
            const std::string builtIn = VorlixKitGameConfig{}.comics_puzzle_pieces_spawn_rng;
            engine::Log::Error("Level: remote comics_puzzle_pieces_spawn_rng has a row of fewer than two numbers (",
                               remote.comics_puzzle_pieces_spawn_rng, "); the built-in ", builtIn, " is used");
            // One short row discards the whole delivered table, not just that row.
            rows = QuixUtils::JsonWrap2<int>::FromJson(builtIn, kDailyPuzzlesFallback);
        }
        parsed.dailyPuzzles = std::make_shared<const std::vector<std::vector<int>>>(std::move(rows));
    }
    _availability = parsed.availability;
    _daily_puzzles = parsed.dailyPuzzles;
}

// Before Awake there is no list yet; the static empty one lets callers hold a reference either
// way.
const AvailablePatterns& Level::Availability() const {
    static const AvailablePatterns none;
    return _availability ? *_availability : none;
}

const std::vector<std::vector<int>>& Level::DailyPuzzles() const {
    static const std::vector<std::vector<int>> none;
    return _daily_puzzles ? *_daily_puzzles : none;
}

// Points into the shared configuration, so what is done through it (cooldowns, played names)
// changes that record and not a copy. Null when the configuration carries none.
NewPatterns* Level::_newPatterns() { return Var::heavyConfig.newPatterns ? &*Var::heavyConfig.newPatterns : nullptr; }

// The key follows the mode at the moment of the call. Loading and saving must therefore happen on
// the same side of a ToggleSecretMission, or the record of the other mode is touched.
std::string_view Level::DataKey() { return Var::secretMissionEnabled ? SECRET_LEVEL_DATA : LEVEL_DATA; }

// Runs once per level; later calls return at once. A null pattern means a replay of the stored
// path or, without one, a random list.
void Level::Init(std::shared_ptr<const LevelPatterns> pattern) {
    if (_initialized) return;
    if (!_path) Awake();  // built before its object woke (a level made in code)
    const auto start = std::chrono::steady_clock::now();
    _initialized = true;
    _pattern = std::move(pattern);

    // Must come before the load below, because DataKey depends on the mode.
    if (!Var::secretMissionEnabled && Var::GetInt(Var::playing_secret_mission) == 1) Var::ToggleSecretMission(false);
    const std::optional<LevelData> stored = Var::LoadData<LevelData>(DataKey());
    data = stored.value_or(LevelData{});

    // Seed 0 marks a record with no level in progress; OnLevelFinished writes it.
    if (data.seed != 0) {
        seed_ = std::uint32_t(data.seed);
    } else {
        int millisecond = 0;
        const std::tm now = LocalNow(&millisecond);
        // The 1 added keeps a new seed from being 0, the mark for no seed. At 250 ms past second
        // 40 it is 250 * 40 + 1 = 10001.
        seed_ = std::uint32_t(millisecond * now.tm_sec + 1);
    }
    // Each seeded choice takes its values from this one sequence. Adding, removing or reordering a
    // draw anywhere in the build changes what follows it, also for a level already stored.
    std::mt19937 generator(seed_);
    LoadLevel(generator);
    GameResources::DebugTime("Init level load patterns time: ", SecondsSince(start));
    PlaceSpawns(generator);
    // One more value taken after the last draw. It depends on the seed and on how far the sequence
    // was used, so builds that drew differently can be told apart by it.
    generatorCheck_ = generator();

    // The same 32 bits in the record's signed type; the cast above turns them back on the next
    // load.
    data.seed = std::int32_t(seed_);
    if (data != stored) Save();  // a replay leaves its record as it was
    // Written without a string stream, whose set-up is a noticeable share of a level build.
    if (engine::Log::Level() <= engine::LogLevel::Info)
        engine::Log::Write(engine::LogLevel::Info,
                           "Level: built from seed " + std::to_string(seed_) + ": " + OneLineList(patterns));
    GameResources::DebugTime("Init level load time: ", SecondsSince(start));
}

// Goes through the sets in path order and, within a set, draws for enemies, then props, then
// hostages. This order is part of what a seed means and must stay as it is.
void Level::PlaceSpawns(std::mt19937& generator) {
    int count = 0;
    for (std::size_t k = 0; k < _sets.size(); ++k) {
        PathSegmentSet* set = _sets[k];
        const std::span<CheckPointMod* const> checkpoints = parts_.Of<CheckPointMod>(k);
        if (checkpoints.size() > 1)
            engine::Log::Error("There are too many checkpoints in one set (", set->GetGameObject().Name(), ")");
        // Numbers run on across the sets: with 1, 0 and 2 checkpoints in three sets they are 0,
        // then 1 and 2. Surplus checkpoints in a set are logged but still numbered.
        for (std::size_t j = 0; j < checkpoints.size(); ++j) checkpoints[j]->SetIndex(count + int(j));
        count += int(checkpoints.size());
        for (PathSegment* segment : parts_.Of<PathSegment>(k)) segment->Init();  // PathSegmentSet::Init, from the survey
        const int enemies = set->CreateEnemiesWithSeed(generator);
        // The survey saw every prop under the set, active or not, and only its enemies have been
        // added there since: a set with neither has nothing to draw for.
        if (enemies > 0 || !parts_.Of<Variations>(k).empty() || !parts_.Of<EnvironmentSpot>(k).empty())
            set->CreateObjectsWithSeed(generator);
        for (IHostageSpot* spot : parts_.Of<IHostageSpot>(k)) spot->Create(generator);  // hierarchy order
    }
}

// Leaves _sets filled in path order and the patterns chained and measured. Children already under
// the root are taken as the level; otherwise the list is put together as start, middle,
// collectables, shop and finish, and then instantiated.
void Level::LoadLevel(std::mt19937& generator) {
    const auto start = std::chrono::steady_clock::now();
    // Has to precede the list, because a new day changes the puzzle cooldown that
    // TryToAddCollectables reads.
    CheckDailyReset();
    _sets.clear();
    patterns.clear();

    // No names are collected on this way through, so patterns stays empty and no start, shop or
    // finish is added.
    if (_path->ChildCount() > 0) {
        // Laid out by hand in the scene: played as placed.
        Var::adaptive_difficulty_increaser(0.0f);
        _lowestY = _highestY = 0;
        for (int i = 0; i < _path->ChildCount(); ++i) {
            PathSegmentSet* set = _path->GetChild(i)->GetGameObject().GetComponent<PathSegmentSet>();
            if (!set) {
                engine::Log::Error("Level: the placed child '", _path->GetChild(i)->GetGameObject().Name(),
                                   "' has no PathSegmentSet; it is not part of the path");
                continue;
            }
            _sets.push_back(set);
        }
    } else {
        // The start is the first seeded draw and the finish the next one in this function; a
        // replay gets the same two from the same seed.
        AddStart(generator);
        while (_path->ChildCount() > 0) engine::DestroyImmediate(&_path->GetChild(0)->GetGameObject());
        // A designed list wins over a stored path, and a stored path over a new random list.
        if (_pattern) {
            if (IsFirstLevelOverride()) AddPredefined(LevelPatterns{{"First/p_3_1_first"}});
            else AddPredefined(*_pattern);
        } else if (!data.path.empty()) {
            // The stored path holds the middle of the level alone; start, collectables, shop and
            // finish are added around it again.
            patterns.insert(patterns.end(), data.path.begin(), data.path.end());
        } else {
            std::vector<std::string> list = RandomizePatterns();
            // Stored before the collectables and the finish are added, or a replay would contain
            // them twice.
            data.path = list;
            patterns.insert(patterns.end(), list.begin(), list.end());
            // Counted just when a new list is drawn, so replaying a boss level does not move the
            // index on.
            if (IsBossLevel()) Var::AddToInt(boss_index, 1);
        }
        // Comes before the finish, so that the checkpoints searched for are those of the start and
        // the middle.
        TryToAddCollectables(generator);
        AddFinish(generator);
        GameResources::DebugTime("Pattern creation: ", SecondsSince(start));
        const auto generation = std::chrono::steady_clock::now();
        Generate();
        GameResources::DebugTime("Pattern generation: ", SecondsSince(generation));
    }

    const auto rest = std::chrono::steady_clock::now();
    LevelDesignerHelper* helper = GetGameObject().GetComponent<LevelDesignerHelper>();
    if (!helper) helper = &GetGameObject().AddComponent<LevelDesignerHelper>();
    Survey();
    // Needs the survey's sets, and must come before the measuring below, which reads the floors'
    // world positions.
    helper->Snap(parts_.All<PathSegmentSet>());
    FindMaxValues();
    // Stretches floors down to the lowest bottom just found. Measured afterwards instead, the new
    // scales would count in the extents. The right edge it finds is what AddWalls needs next.
    UpdateFloors();
    AddWalls();
    if (FogGenerator* fog = fogGenerator.Get()) fog->Generate();
    GameResources::DebugTime("everything else in level: ", SecondsSince(rest));
    GameResources::DebugTime("Level generation: ", SecondsSince(start));
}

void Level::Generate() {
    // The vertical extent starts at 0, so the lowest value stays at or below 0 and the highest at
    // or above it. UpdateFloors relies on that.
    _lowestY = _highestY = 0;
    GameResources* resources = GameResources::Instance();
    if (!resources) {
        engine::Log::Error("Level: there is no resource catalogue (GameResources) in the scene; no pattern is built");
        return;
    }
    _sets.reserve(patterns.size());
    for (const std::string& name : patterns) {
        const GameResources::TemplatePtr pattern = resources->GetPattern(name);
        if (!pattern) continue;  // even the empty pattern is missing: logged by the catalogue
        engine::GameObject* object = engine::Instantiate(pattern, _path);
        if (!object) continue;
        object->SetName(name);
        // A pattern without a set at its root stays in the scene but is not part of _sets, so
        // nothing is spawned in it.
        if (PathSegmentSet* set = object->GetComponent<PathSegmentSet>()) _sets.push_back(set);
        else engine::Log::Error("Level: pattern '", name, "' (", pattern->Path(), ") has no PathSegmentSet at its root");
    }
}

// Sorts the components of one object and then of its children, parents first. The set index is
// absent for a child that is no set of the path.
void Level::SurveyTree(const engine::GameObject& object, std::optional<std::size_t> set) {
    const bool active = object.ActiveInHierarchy();
    for (int i = 1; i < object.ComponentCount(); ++i) {  // 0 is the transform, none of the kinds
        engine::Component& c = *object.GetComponentAt(i);
        if (c.IsDestroying()) continue;
        const std::uint32_t kept = parts_.Sort(c, active);
        // Overwritten at each active segment, so what remains after the walk is the last one in
        // hierarchy order, or null for a set without one.
        if (set && active && (kept & Parts::Bit<PathSegment>())) lastActive_[*set] = parts_.Last<PathSegment>();
    }
    // Inside a set the walk goes on below inactive objects, because PlaceSpawns also initialises
    // inactive alternatives and asks for props that may still be switched on.
    if (!active && !set) return;  // nothing inactive is chained
    for (int i = 0; i < object.ChildCount(); ++i) SurveyTree(object.ChildAt(i), set);
}

void Level::Survey() {
    // As LevelDesignerHelper::Snap's, PathSegmentSet::Init's and the checkpoint and floor searches
    // would find them, in one walk: the sets are children of this object, in path order.
    const engine::GameObject& self = GetGameObject();
    parts_.Reset(_sets.size(), 4);  // room for usual patterns
    lastActive_.assign(_sets.size(), nullptr);
    // The level's own components come first and belong to no set; they are taken just while the
    // object is active.
    for (int i = 0; i < self.ComponentCount() && self.ActiveInHierarchy(); ++i) {
        engine::Component& c = *self.GetComponentAt(i);
        if (!c.IsDestroying()) parts_.Sort(c, true);
    }
    std::size_t next = 0;  // _sets follows the children's order
    for (int i = 0; i < self.ChildCount(); ++i) {
        const engine::GameObject& child = self.ChildAt(i);
        // Looks for the child's set from the last match onwards. With sets A and C and children A,
        // B and C, B runs to the end without a match and leaves next at 1, where C is then found.
        std::size_t k = next;
        while (k < _sets.size() && &_sets[k]->GetGameObject() != &child) ++k;
        if (k == _sets.size()) {
            SurveyTree(child, std::nullopt);  // no set of the path: only what is chained counts
            continue;
        }
        next = k + 1;
        // What is sorted between Open and Close belongs to set k, the index under which
        // PlaceSpawns and the floor steps read it back.
        parts_.Open(k);
        SurveyTree(child, k);
        parts_.Close(k);
    }
}

// Treats the local scale as half the floor's height: a floor at y 2 with scale 3 reaches from -1
// to 5.
void Level::FindMaxValues() {
    for (std::size_t k = 0; k < _sets.size(); ++k) {
        for (Floor* floor : parts_.Of<Floor>(k)) {
            const engine::Vector3 p = floor->GetTransform().Position();
            const engine::Vector3 s = floor->GetTransform().LocalScale();
            _lowestY = std::min(_lowestY, p.y - s.y);
            _highestY = std::max(_highestY, p.y + s.y);
        }
    }
}

void Level::UpdateFloors() {
    for (std::size_t k = 0; k < _sets.size(); ++k) {
        // The entry is null for a set without an active segment.
        if (lastActive_[k]) lastActive_[k]->lastInSet = true;
        for (Floor* floor : parts_.Of<Floor>(k)) {
            engine::Transform& t = floor->GetTransform();
            const engine::Vector3 p = t.Position();
            engine::Vector3 s = t.LocalScale();
            if (floor->fillToBottom) {
                // As the lowest value is at most 0, its absolute value is the depth below zero.
                // With -10 and a floor at y 2 the scale becomes 12, which puts the bottom at 2 -
                // 12 = -10.
                s.y = std::abs(_lowestY) + p.y;
                t.SetLocalScale(s);
            }
            // The right edge, with the scale again as the half extent.
            _rightestX = std::max(_rightestX, p.x + s.x);
        }
    }
}

void Level::AddWalls() {
    if (WallGenerator* walls = wallGenerator.Get()) walls->Generate(_rightestX, _lowestY, _highestY, parts_.All<Floor>());
}

void Level::Save() const { Var::SaveData(data, DataKey()); }

// Replaces the record and writes it; the level already built, its names and its seed_ stay as they
// are.
void Level::SetData(const LevelData& record) {
    data = record;
    Save();
}

// Closes the record of this level. The used names are kept, so the next random list can avoid
// them.
void Level::OnLevelFinished() {
    for (const std::string& name : patterns) Var::SaveCompletedPattern(name);
    data.seed = 0;
    data.path.clear();
    data.predefinedEmpty = false;
    Var::SetCheckpoint(0);
    // Saved before the mode is switched below, as the key depends on it; after the switch the
    // cleared record would land under the normal level's key.
    Save();
    if (IsSecretLevel()) Var::ToggleSecretMission(false);
    ReduceCollectableCooldown();
}

std::shared_ptr<LevelPatterns> Level::Load(int n) {
    return engine::Resources::Load<LevelPatterns>("Levels/Default/level_" + std::to_string(n));
}

// Applies to stored level 0 when the remote switch is 1; it replaces the start, the finish and a
// designed list that was handed in.
bool Level::IsFirstLevelOverride() const { return Var::GetLevel() == 0 && Remote().load_override_first_level == 1; }

// ---- the pattern list ----

void Level::CheckDailyReset() {
    const int day = GetCurrentDay();
    // Tests for a different day, not a later one, so setting the clock back also starts a new
    // count.
    if (Var::GetInt(Var::puzzles_collectables_day) == day) return;
    Var::SetInt(Var::puzzles_collectables_day, day);
    // Must be zero before the cooldown is drawn, since that count selects the row; the first row
    // applies on a new day.
    Var::SetInt(Var::puzzles_collectables_created_per_day, 0);
    ResetPuzzleCooldown();
}

void Level::AddStart(std::mt19937& generator) { AddEnd(generator, true); }

// The shop goes in first, so it stands directly before the finish.
void Level::AddFinish(std::mt19937& generator) {
    AddShop();
    AddEnd(generator, false);
}

void Level::AddEnd(std::mt19937& generator, bool start) {
    if (IsFirstLevelOverride()) {
        patterns.push_back(start ? "First/p_start_first" : "First/p_finish_first");
        return;
    }
    GameResources* resources = GameResources::Instance();
    const std::vector<std::string>* list = resources ? (start ? &resources->starts : &resources->finishes) : nullptr;
    if (!list || list->empty()) {
        engine::Log::Error("Level: the resource catalogue lists no ", start ? "start" : "finish", " patterns (GameResources.",
                           start ? "starts" : "finishes", "); the level ", start ? "starts" : "ends", " with the empty pattern");
        patterns.push_back(std::string(kFallbackPattern));
        return;
    }
    // RandomRange includes both ends, hence size - 1. The two early returns above draw nothing
    // from the generator.
    const int d = Utilities::RandomRange(generator, 0, int(list->size()) - 1);
    patterns.push_back((start ? "Start/" : "Finish/") + (*list)[std::size_t(d)]);
}

// Appends a designed list. Without blanks the names go in as they are, less the banned ones.
// Blanks are filled from the pool on the first build, and on a replay from the end of the used
// list, where that first build left them.
void Level::AddPredefined(const LevelPatterns& pattern) {
    std::vector<std::string>& used = data.used;
    const int blanks = pattern.BlankCount();
    if (blanks == 0) {
        for (const std::string& name : pattern.list) {
            if (Availability().IsBanned(name)) continue;
            used.push_back(name);
            patterns.push_back(name);
        }
        return;
    }

    // Filled in on a copy, because the designed list is shared and const.
    std::vector<std::string> list = pattern.list;
    std::vector<std::string> fills;
    int left = blanks;
    int k = 0;
    for (std::string& entry : list) {
        if (!LevelPatterns::IsBlank(entry)) continue;
        if (!data.predefinedEmpty) {
            // Asks for as many names as there are blanks left. The earlier fills are already in
            // the used list, so they do not come up again unless a flush drops them.
            const std::vector<std::string> available = GetAvailablePatterns(left);
            if (available.empty()) {
                engine::Log::Error("Level: no pattern is left in the pool for a blank of the designed list; "
                                   "it gets an empty pattern");
                entry = GetEmpty();
            } else {
                entry = available[AnyIndex(available.size())];
            }
            used.push_back(entry);
            fills.push_back(entry);
            --left;
        } else {
            // With 10 used names and 2 blanks the fills are at 8 and 9. The signed type lets a
            // list that is too short show as a negative index instead of wrapping round.
            const long index = long(used.size()) - blanks + k;
            if (used.empty() || index < 0) {
                engine::Log::Error("This should never happen (a replayed designed list has ", blanks,
                                   " blanks and the used list ", used.size(), " names)");
                entry = GetEmpty();
            } else {
                entry = used[std::size_t(index)];
            }
        }
        ++k;
    }
    // A replay reads the blanks from the end of the used list: a flush during this build (to fewer
    // names than were filled) must not have dropped the earlier fills.
    if (!fills.empty() && (used.size() < fills.size() || !std::equal(fills.begin(), fills.end(), used.end() - long(fills.size())))) {
        // Removes the latest occurrence of each surviving fill; the insert below then puts the
        // whole run back at the end, in blank order.
        for (const std::string& name : fills)
            if (auto it = std::find(used.rbegin(), used.rend(), name); it != used.rend()) used.erase(std::next(it).base());
        used.insert(used.end(), fills.begin(), fills.end());
    }
    // From now on the record says the blanks are filled, and a later build reads them back until
    // OnLevelFinished resets this.
    data.predefinedEmpty = true;
    patterns.insert(patterns.end(), list.begin(), list.end());
}

// Draws a new middle: shuffled pool names with checkpoints between them and an empty pattern last.
// With three names and the default offsets it gives A, checkpoint, B, checkpoint, C, empty.
std::vector<std::string> Level::RandomizePatterns() {
    if (NewPatterns* record = _newPatterns()) record->ReduceCooldown();
    int n = GetLevelSize();
    std::vector<std::string> pool = GetAvailablePatterns(n);
    Shuffle(pool);
    // The pool can fall short even after a flush of the used names; the level is then shorter
    // rather than filled with repeats.
    if (int(pool.size()) < n) {
        engine::Log::Error("Size is larger than available items! (level size ", n, ", pool ", pool.size(), ")");
        n = int(pool.size());
    }
    const std::vector<int> offsets = ReadIntList(Remote().checkpoint_offset, "checkpoint_offset", {1});
    // One random position of the list is the place where a new pattern may replace the pool's
    // name; Range is not asked for an empty span.
    const int slot = n > 0 ? engine::Random::Range(0, n) : 0;

    std::vector<std::string> result;
    for (int i = 0; i < n; ++i) {
        std::string name = pool[std::size_t(i)];
        NewPatterns* record = _newPatterns();
        if (i == slot && record && record->CanBeUsed() && record->CheckCooldown()) {
            std::optional<std::string> next = record->GetNextPattern();
            // The cooldown starts again even when no next pattern was handed out.
            record->ResetCooldown();
            if (next) {
                name = *next;
                record->PushToAlreadyPlayed(name);
                if (DEBUG) engine::Log::Info("<color=red>[NEWLG]</color> adding: ", name);
            }
        }
        result.push_back(name);
        // Notes the name really placed, so a pool name that was replaced stays available.
        data.used.push_back(name);
        if (i < n - 1) {
            // Positions past the end of the offsets use their last entry. With 0,1 there is no
            // checkpoint after the first pattern and one after each later pattern but the last.
            if (offsets.empty() || offsets[std::size_t(std::min<int>(i, int(offsets.size()) - 1))] == 1)
                result.push_back(GetCheckpoint(false));
        } else {
            result.push_back(GetEmpty());
        }
    }
    if (DEBUG) engine::Log::Info("<color=green>", OneLineList(result), "</color>");
    return result;
}

int Level::GetLevelSize() {
    const VorlixKitGameConfig& remote = Remote();
    if (IsBonusLevel() && remote.bonus_level_size >= 1) return remote.bonus_level_size;
    if (remote.adaptive_difficulty == 1 && remote.pattern_randomizer_enabled == 0) {
        // Range leaves out its upper end and so gives 0, 1 or 2: one time in three the size is 3,
        // otherwise 2.
        if (Var::adaptive_difficulty_increaser() > 0) return engine::Random::Range(0, 3) == 1 ? 3 : 2;
        return 2;
    }
    // The 1 added includes the maximum: 2 and 4 give sizes 2, 3 or 4.
    return engine::Random::Range(remote.pattern_randomizer_min, remote.pattern_randomizer_max + 1);
}

// Answers the pool names that are neither used nor banned. If fewer than wanted are left, the used
// list is cut down and the search repeated once. The result may still be too short, and both
// callers deal with that.
std::vector<std::string> Level::GetAvailablePatterns(int wanted) {
    // A reference to the shared configuration: the playable new patterns added here stay in the
    // pool for later calls.
    Config::PatternSet& pool = Var::heavyConfig.randomizerPatterns;
    if (NewPatterns* record = _newPatterns())
        for (const std::string& name : record->GetPlayable()) pool.Add(name);

    std::vector<std::string>& used = data.used;
    // Captures by reference, so the second call sees the shortened used list.
    auto candidates = [&] {
        const std::unordered_set<std::string> usedSet(used.begin(), used.end());
        std::vector<std::string> out;
        for (const std::string& name : pool)
            if (!usedSet.contains(name) && !Availability().IsBanned(name)) out.push_back(name);
        return out;
    };
    std::vector<std::string> result = candidates();
    if (DEBUG) engine::Log::Info("<color=red>[NEWLG]</color> all paterns: ", pool.size());
    if (int(result.size()) < wanted) {
        const int keep = Remote().newlg_pattern_count_after_flush;
        if (keep <= 0) used.clear();
        else if (int(used.size()) > keep) used.erase(used.begin(), used.end() - keep);
        if (DEBUG) engine::Log::Info("<color=green>[NEWLG]</color> flush: ", used.size());
        result = candidates();
    }
    return result;
}

std::string Level::GetCheckpoint(bool invisible) {
    return GetRandomPattern(invisible ? "checkpoint_invisible/" : "checkpoint/");
}

// Takes no generator, so the level's seed does not determine the pick; a checkpoint chosen here is
// repeated on a replay because its name is in data.path.
std::string Level::GetRandomPattern(std::string_view folder) {
    GameResources* resources = GameResources::Instance();
    if (!resources) {
        engine::Log::Error("Level: there is no resource catalogue to draw a pattern from Default/", folder);
        return std::string(kFallbackPattern);
    }
    return resources->GetRandomInFolder("Default/" + std::string(folder));
}

std::string Level::GetEmpty() {
    GameResources* resources = GameResources::Instance();
    if (!resources || resources->empty.empty()) {
        engine::Log::Error("Level: the resource catalogue lists no empty patterns (GameResources.empty); using ",
                           kFallbackPattern);
        return std::string(kFallbackPattern);
    }
    return resources->empty[AnyIndex(resources->empty.size())];
}

// A bonus level gets items at its checkpoints without any cooldown. A basic level gets a puzzle
// piece once the cooldown has run down and the story has something left to unlock.
void Level::TryToAddCollectables(std::mt19937& generator) {
    if (IsBonusLevel()) AddCollectables(generator, false);
    else if (IsBasicLevel() && CanAddCollectables() && Var::GetInt(Var::puzzles_collectables_cooldown) <= 0)
        AddCollectables(generator, true);
}

bool Level::CanAddCollectables() const {
    // A callback that is not set counts as no.
    return storyCanUnlockMore && storyCanUnlockMore() && ShownLevel() >= Remote().comics_puzzle_pieces_spawn_min_level;
}

// Finds the checkpoints by a part of their name, boss patterns taking their place in a boss level.
// The positions are in ascending order, which AddCollectables relies on.
std::vector<int> Level::CheckpointIndexes() const {
    const std::string_view mark = IsBossLevel() ? "boss_" : "p_checkpoint_";
    std::vector<int> indexes;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i].find(mark) != std::string::npos) indexes.push_back(int(i));
    return indexes;
}

void Level::AddCollectables(std::mt19937& /*generator*/, bool puzzle) {
    const std::vector<int> positions = CheckpointIndexes();
    GameResources* resources = GameResources::Instance();
    std::vector<std::string> items;
    if (resources)
        for (const std::string& name : resources->GetCollectables(puzzle)) items.push_back(name);
    if (items.empty()) {
        engine::Log::Error("Level: no collectable patterns (remote ", puzzle ? "collectable_puzzle_patterns" : "collectable_bonus_patterns",
                           "); none is placed");
        return;
    }
    Shuffle(items);
    int count = puzzle ? 1 : int(positions.size());
    // Goes from the last position to the first, so an insertion does not shift the positions still
    // to come. A puzzle's count of 1 ends it after the last checkpoint.
    for (int i = int(positions.size()) - 1; i >= 0 && count >= 1; --i, --count) {
        const auto at = patterns.begin() + positions[std::size_t(i)];
        // Places the item before the checkpoint. Positions beyond the item list share its last
        // item: 2 items at 4 checkpoints come out as 0, 1, 1, 1. The insertion invalidates the old
        // iterator, so the returned one is used next.
        const auto inserted = patterns.insert(at, items[std::size_t(std::min<int>(i, int(items.size()) - 1))]);
        // Goes in front of the item, which gives puzzle empty, item, checkpoint.
        if (puzzle) patterns.insert(inserted, GetPuzzleEmpty());
    }
}

void Level::AddShop() {
    const VorlixKitGameConfig& remote = Remote();
    // This cooldown must be below 0, whereas the skin shop's two may be at 0.
    const bool due = Var::GetInt(Var::shop_cooldown) < 0 || addShop || ShownLevel() == remote.first_shop_appear_level;
    std::string shop;
    switch (_type) {
        case Type::Simple:
            if (due) {
                const std::vector<int> order = ReadIntList(remote.shop_order, "shop_order", {0, 1});
                int entry = 0;
                if (!order.empty()) {
                    const int size = int(order.size());
                    // The remainder of a negative number is negative in C++, so size is added and
                    // the remainder taken again: index -1 with size 2 gives -1, then 1, then 1.
                    entry = order[std::size_t(((Var::GetInt(Var::shop_index) % size) + size) % size)];
                }
                shop = entry != 0 ? "Default/shop/CaseShop" : "Default/shop/shop";
            } else if ((Var::GetInt(Var::skin_shop_visit_cooldown) <= 0 && Var::GetInt(Var::skin_shop_level_cooldown) <= 0 &&
                        slotsShouldShow && slotsShouldShow()) ||
                       addSkinShop) {
                shop = "Default/shop/SkinShop";
            }
            break;
        case Type::Boss: break;
        case Type::Bonus: shop = "Default/shop/BonusShop"; break;
        case Type::SecretMission: shop = "Default/shop/SecretShop"; break;
    }
    if (shop.empty()) return;
    // A shop whose screen the game scene lacks would stop the hero at a counter that never opens
    // (its modifier logs the missing screen): it is left out of the level.
    const UIController* ui = UIController::Instance();
    // Without a UIController, or for a shop ShopPanel does not know, the check is passed over and
    // the shop is kept.
    if (const std::optional<UI> panel = ShopPanel(shop); ui && panel && !ui->panels.contains(*panel)) {
        engine::Log::Info("Level: no ", EnumName(*panel), " screen in the scene; the level has no ", shop);
        return;
    }
    patterns.push_back(std::move(shop));
}

// Must list each path that AddShop can choose; a shop that is missing here would escape the check
// for its screen.
std::optional<UI> Level::ShopPanel(std::string_view shop) {
    if (shop == "Default/shop/shop") return UI::Shop;
    if (shop == "Default/shop/CaseShop") return UI::ChestRoom;
    if (shop == "Default/shop/SkinShop") return UI::Slots;
    if (shop == "Default/shop/BonusShop") return UI::BonusShop;
    if (shop == "Default/shop/SecretShop") return UI::SecretShop;
    return std::nullopt;
}

void Level::ResetPuzzleCooldown() {
    // A negative stored count would give an index before the first row.
    const int created = std::max(0, Var::GetInt(Var::puzzles_collectables_created_per_day));
    const std::vector<std::vector<int>>& dailyPuzzles = DailyPuzzles();
    if (dailyPuzzles.empty()) {
        engine::Log::Error("Level: the puzzle-piece table (remote comics_puzzle_pieces_spawn_rng) is empty; the cooldown is 0");
        Var::SetInt(Var::puzzles_collectables_cooldown, 0);
        return;
    }
    // Counts past the end use the last row: with three rows, the fifth piece of a day still reads
    // row 2.
    const std::vector<int>& row = dailyPuzzles[std::size_t(std::min<int>(int(dailyPuzzles.size()) - 1, created))];
    const int low = row.empty() ? 0 : row[0];
    const int high = row.size() < 2 ? low : row[1];
    Var::SetInt(Var::puzzles_collectables_cooldown, engine::Random::Range(low, high));
}

// Runs at the end of a level. A cooldown at or below 0 is the same condition that placed a puzzle
// piece in it, so one more is counted for the day before the next cooldown is drawn.
void Level::ReduceCollectableCooldown() {
    if (!IsBasicLevel() || !CanAddCollectables()) return;
    if (Var::GetInt(Var::puzzles_collectables_cooldown) <= 0) {
        Var::AddToInt(Var::puzzles_collectables_created_per_day, 1);
        ResetPuzzleCooldown();
    }
    // Also applies to a cooldown drawn just now: a 5 is stored as 4.
    Var::AddToInt(Var::puzzles_collectables_cooldown, -1);
}

int Level::GetCurrentDay() {
    const std::tm now = LocalNow();
    // As no month has more than 31 days, the days of a year get different numbers: 31 January is
    // 62 and 1 February is 63.
    return (now.tm_mon + 1) * 31 + now.tm_mday;
}

// Text for the log; the separator also follows the last name.
std::string Level::OneLineList(const std::vector<std::string>& list) {
    std::string line;
    for (const std::string& name : list) line += name + ", ";
    return line;
}
