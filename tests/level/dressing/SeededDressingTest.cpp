// The variation pieces and spots of a level come from its seed: a lost level is rebuilt with the
// same dressing, and the dressing's draws keep their place in the level generator's sequence.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level/path/PathSegmentSet.h"
#include "level/patterns/LevelFixture.h"

namespace {

using engine::Json;

class SeededDressingTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* name : {"p_a", "p_b", "p_c", "p_d", "p_e", "p_f"}) {
            Json pattern = PatternJson(name);
            Json pieces = Json::array();
            for (const char* piece : {"Crate", "Barrel", "Boxes"}) pieces.push_back({{"name", piece}});
            pattern["children"].push_back({{"name", "Props"}, {"components", Json::array({{{"type", "Variations"}}})}, {"children", pieces}});
            pattern["children"].push_back(
                {{"name", "Spot"},
                 {"components", Json::array({{{"type", "EnvironmentSpot"},
                                              {"enviromentObjects", Json::array({"Prefabs/Patterns/Default/empty/p_empty_1", nullptr, "Prefabs/Patterns/Default/empty/p_empty_1"})}}})}});
            catalogue_->patternMapByName[name] = engine::Template::FromJson(pattern, std::string("test/") + name);
        }
    }

    // Per set: the shown variation piece and how many things the spot holds.
    static std::string Dressing(const Level& level) {
        std::string out;
        for (const PathSegmentSet* set : level.GetPath()) {
            const engine::Transform* props = set->GetTransform().Find("Props");
            const engine::Transform* spot = set->GetTransform().Find("Spot");
            if (!props || !spot) continue;
            for (int i = 0; i < props->ChildCount(); ++i)
                if (props->GetChild(i)->GetGameObject().ActiveSelf()) out += props->GetChild(i)->GetGameObject().Name();
            out += "/" + std::to_string(spot->ChildCount()) + " ";
        }
        return out;
    }
};

TEST_F(SeededDressingTest, ALostLevelIsRebuiltWithTheSameDressing) {
    const Level& first = Build();
    const std::string dressing = Dressing(first);
    const std::uint32_t draws = first.GeneratorCheck();
    ASSERT_EQ(std::count(dressing.begin(), dressing.end(), '/'), 2) << dressing << ": two random patterns";
    // Drawn at all (a build that skipped the props would show all three pieces): one piece a set.
    std::istringstream sets(dressing);
    for (std::string set; sets >> set;) {
        const std::string shown = set.substr(0, set.find('/'));
        EXPECT_TRUE(shown == "Crate" || shown == "Barrel" || shown == "Boxes") << dressing;
    }
    for (int replay = 0; replay < 2; ++replay) {
        const Level& again = Build();
        EXPECT_EQ(Dressing(again), dressing);
        EXPECT_EQ(again.GeneratorCheck(), draws) << "the same draws in the same order";
    }
}

}  // namespace
