/*
 * Puts the shared game state in a known condition before each test, builds levels in it and reads
 * back what they placed and stored. SetUp resets the configuration, catalogue and pool; a test
 * then adjusts them through Remote, SetPool or AddPattern before it calls Build, or MakeLevel when
 * it wants to call single steps of the level itself. A second Build in one test acts as a scene
 * reload: the former level is destroyed while the stored record stays, so the new level may replay
 * it. Tests that want a new level delete the record first.
 */
#pragma once
// A small world for building levels: the resource catalogue over tests/data/patterns (the empty
// pattern and one checkpoint), code-built pattern templates added to its lookup table, a general
// pool of six names and the remote record at its defaults. Each pattern is one straight segment
// with a shooting window, so every set draws from the level generator.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/platform/Random.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "level/patterns/Level.h"
#include "support/RemoteEdit.h"

// Describes one floor for PatternJson. Its bottom lies at position.y - scale.y and its top at
// position.y + scale.y, so position -1 with the default scale has its bottom at -2.
struct FloorShape {
    engine::Vector3 position;
    engine::Vector3 scale{1, 1, 1};
    bool fillToBottom = false;
};

class LevelFixture : public testing::Test {
protected:
    // Shape in the build tests spells this name out again, so the two have to change together.
    static constexpr const char* kCheckpoint = "p_checkpoint_t";

    // Runs once for each derived suite, before its first test, so the component types named in the
    // pattern templates are known when levels are built.
    static void SetUpTestSuite() { game::RegisterComponents(); }

    // The order matters: the pool is saved before SetPool overwrites it, and MakeCatalogue comes
    // before SetPool because AddPattern writes through catalogue_, which is null until then.
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        engine::Random::InitState(7);
        savedPool_ = Var::heavyConfig.randomizerPatterns;
        savedNew_ = Var::heavyConfig.newPatterns;
        MakeCatalogue();
        SetPool({"p_a", "p_b", "p_c", "p_d", "p_e", "p_f"});
        Var::heavyConfig.newPatterns.reset();
        Var::SetLevel(9);  // shown level 10: neither the first level nor the first shop's
    }

    // Runs while engine_ is still alive. The Var records outlive the fixture object, so the saved
    // ones are put back for the tests that follow.
    void TearDown() override {
        game::ResetStatics();
        Var::heavyConfig.randomizerPatterns = savedPool_;
        Var::heavyConfig.newPatterns = savedNew_;
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    }

    template <class Edit> static void Remote(Edit edit) { testsupport::EditRemote(edit); }

    // The pool, each name with a template.
    void SetPool(std::initializer_list<std::string> names) { SetPool(std::vector<std::string>(names)); }
    // Replaces the pool but only adds templates. Names from an earlier pool can still be built, so
    // a designed list may use p_a after the pool has changed to other names.
    void SetPool(const std::vector<std::string>& names) {
        Var::heavyConfig.randomizerPatterns = {};
        for (const std::string& name : names) {
            Var::heavyConfig.randomizerPatterns.Add(name);
            AddPattern(name);
        }
    }

    static engine::Json PatternJson(const std::string& name, const std::vector<FloorShape>& floors = {}) {
        using engine::Json;
        // The four points lie one unit apart on a line, which makes each segment exactly 3 long.
        Json segment = {{"name", "Segment"},
                        {"components", Json::array({{{"type", "BezierSpline"},
                                                     {"points", Json::array({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}})},
                                                     {"modes", Json::array({0, 0})}},
                                                    {{"type", "PathSegment"}},
                                                    {{"type", "ShootingMod"}}})}};
        // The segment is always child 0 and the floors follow it; tests that edit the JSON rely on
        // that index.
        Json children = Json::array({segment});
        for (const FloorShape& f : floors)
            children.push_back({{"name", "Floor"},
                                {"position", {f.position.x, f.position.y, f.position.z}},
                                {"scale", {f.scale.x, f.scale.y, f.scale.z}},
                                {"components", Json::array({{{"type", "Floor"}, {"fillToBottom", f.fillToBottom}}})}});
        return {{"name", name}, {"components", Json::array({{{"type", "PathSegmentSet"}}})}, {"children", children}};
    }

    void AddPattern(const std::string& name, const std::vector<FloorShape>& floors = {}) {
        auto pattern = engine::Template::FromJson(PatternJson(name, floors), "test/" + name);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(pattern) << name;
        catalogue_->patternMapByName[name] = pattern;
    }

    // A level root in the scene, awake. The level made before it (an earlier "scene load") goes first.
    Level& MakeLevel(Level::Type type = Level::Type::Simple) {
        // The old level goes at once, so a reference returned by an earlier MakeLevel or Build is
        // dead after this line. Copy what is needed from it first.
        if (level_) engine::DestroyImmediate(&level_->GetGameObject());
        engine::GameObject& root = engine::GameObject::Create("Level");
        level_ = &root.AddComponent<Level>();
        level_->SetLevelType(type);
        return *level_;
    }
    // A null pattern leaves the middle to the stored record or the random choice; a list makes it
    // a designed level.
    Level& Build(Level::Type type = Level::Type::Simple, std::shared_ptr<const LevelPatterns> pattern = nullptr) {
        Level& level = MakeLevel(type);
        level.Init(std::move(pattern));
        return level;
    }

    // The middle part of the last level built: without its start and finish.
    std::vector<std::string> Middle() const {
        // Needs a level to have been made. A list of start, p_a, p_b, finish gives p_a, p_b; below
        // two names the range would be invalid, so the result is empty.
        const std::vector<std::string>& list = level_->GetPatternsList();
        return list.size() < 2 ? std::vector<std::string>{} : std::vector<std::string>(list.begin() + 1, list.end() - 1);
    }

    static Level::LevelData StoredRecord(std::string_view key = Level::LEVEL_DATA) {
        // With no record under the key the caller gets a default one, so tests can read fields
        // without checking first.
        return Var::LoadData<Level::LevelData>(key).value_or(Level::LevelData{});
    }

    // As a member it exists before SetUp and is destroyed after TearDown. The two pointers below
    // refer to components of scene objects and do not own them.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_TEST_DATA_DIR "/patterns"}};
    GameResources* catalogue_ = nullptr;
    Level* level_ = nullptr;

private:
    void MakeCatalogue() {
        engine::GameObject& object = engine::GameObject::Create("GameResources");
        // The lists are filled while the object is off, so whatever the component does on
        // activation finds them complete. Templates are added to its table only afterwards.
        object.SetActive(false);
        catalogue_ = &object.AddComponent<GameResources>();
        catalogue_->starts = {"s1", "s2"};
        catalogue_->finishes = {"f1", "f2"};
        catalogue_->empty = {"p_empty_1"};
        object.SetActive(true);
        for (const char* name : {"Start/s1", "Start/s2", "Finish/f1", "Finish/f2", "Default/shop/shop",
                                 "Default/shop/CaseShop", "Default/shop/SkinShop", "Default/shop/BonusShop",
                                 "Default/shop/SecretShop", "p_empty_puzzle", "First/p_start_first",
                                 "First/p_3_1_first", "First/p_finish_first"})
            AddPattern(name);
    }

    Config::PatternSet savedPool_;
    std::optional<NewPatterns> savedNew_;
};
