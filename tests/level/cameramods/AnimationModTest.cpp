// The hero's movement cues: each fires once per pass at its progress with the triggers of its
// kind, slides carry their slope, landings wait for the end of the segment.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/platform/Random.h"
#include "level/modifiers/AnimationMod.h"
#include "tests/level/cameramods/HeroFixture.h"

using Type = AnimationMod::Type;

namespace {

class AnimationModTest : public HeroFixture {
protected:
    // The base set-up comes first because it registers the component types that the next lines
    // add. OnStart hands the modifier its hero, so a test can go straight to adding cues and
    // calling Evaluate.
    void SetUp() override {
        HeroFixture::SetUp();
        hero_ = &MakeHero();
        mod_ = &engine::GameObject::Create("Segment").AddComponent<AnimationMod>();
        mod_->OnStart(hero_);
    }
    // Appends a cue in call order, which need not be the order of progress. The default strength
    // of 0.2 is the one a template's cue gets when it names none.
    void Add(Type type, float at, float angle = 0, float strength = 0.2f) {
        AnimationMod::Animation animation;
        animation.data = {type, at, angle, strength};
        mod_->animations.push_back(animation);
    }

    Player* hero_ = nullptr;
    AnimationMod* mod_ = nullptr;
};

TEST_F(AnimationModTest, EachKindSetsItsTriggers) {
    struct Case {
        Type type;
        const char* triggers;  // in kTriggers order
    };
    // "StopSlide" is left set from an earlier slide's end: the slides reset it first.
    const Case cases[] = {
        {Type::Invalid, "StopSlide"},
        {Type::Prejump, "Jump01 StopSlide"},
        {Type::LandJump, "StopSlide LandJump"},
        {Type::WallJump, "StopSlide WallJump"},
        {Type::WallJumpRotate, "StopSlide WallJumpRotate"},
        {Type::Slide, "Slide"},
        {Type::StopSlide, "StopSlide"},
        {Type::StartSlideInAir, "StartSlideInAir"},
        {Type::Cancle, "StopSlide Cancle"},
        {Type::Roll, "StopSlide Roll"},
        {Type::FastJump, "StopSlide FastJump"},
    };
    for (const Case& c : cases) {
        // The modifier's SetTrigger is called directly, with no cue or progress involved. Invalid
        // sets nothing, so the planted StopSlide is what remains.
        ClearTriggers();
        anim_->SetTrigger("StopSlide");
        mod_->SetTrigger(c.type);
        EXPECT_EQ(SetTriggers(), c.triggers) << "type " << int(c.type);
    }
}

TEST_F(AnimationModTest, CuesFireOncePerPassAtTheirProgress) {
    // The latest cue is added first, so the list is not sorted by progress. The bound is
    // inclusive: 0.29 fires nothing and 0.3 fires both cues that share it. The string follows
    // kTriggers, not the list.
    Add(Type::WallJump, 0.6f);
    Add(Type::Prejump, 0.3f);
    Add(Type::Roll, 0.3f);

    mod_->Evaluate(0.29f);
    EXPECT_EQ(SetTriggers(), "");
    mod_->Evaluate(0.3f);
    EXPECT_EQ(SetTriggers(), "Jump01 StopSlide Roll");
    ClearTriggers();
    mod_->Evaluate(0.5f);
    EXPECT_EQ(SetTriggers(), "") << "a cue fires once per pass";
    // The step from 0.5 to 0.9 jumps over 0.6 and the cue still fires: it is due once progress has
    // reached or passed it.
    mod_->Evaluate(0.9f);
    EXPECT_EQ(SetTriggers(), "WallJump");

    mod_->OnFinish();  // the next pass (a looping segment) plays them again
    ClearTriggers();
    mod_->Evaluate(0.0f);
    EXPECT_EQ(SetTriggers(), "");
    mod_->Evaluate(1.0f);
    EXPECT_EQ(SetTriggers(), "Jump01 StopSlide WallJump Roll");
}

TEST_F(AnimationModTest, SlidesCarryTheirSlopeWhicheverWayTheCoinFalls) {
    std::set<std::string> seen;
    // A fixed seed makes the 40 draws repeatable. The angle differs in each pass and the float is
    // zeroed before it, so a value left from an earlier pass cannot satisfy the check.
    engine::Random::InitState(7);
    for (int pass = 0; pass < 40; ++pass) {
        mod_->animations.clear();
        Add(Type::RunOrSlide, 0.5f, 10.0f + float(pass));
        ClearTriggers();
        anim_->SetFloat("SlopeSlideAngle", 0);
        mod_->Evaluate(0.5f);
        const std::string triggers = SetTriggers();
        seen.insert(triggers);
        EXPECT_FLOAT_EQ(anim_->GetFloat("SlopeSlideAngle"), 10.0f + float(pass)) << triggers;
    }
    // Each pass gave exactly one trigger, and both sides of the coin came up. Nothing carries the
    // slope just as Slide does.
    EXPECT_EQ(seen, (std::set<std::string>{"Slide", "Nothing"}));
}

TEST_F(AnimationModTest, LandingsFireOnlyAtTheEndOfTheSegment) {
    Add(Type::Land, 0.2f, 0, 0.7f);
    Add(Type::Land, 5.0f, 0, 0.7f);  // a point never reached still lands
    hero_->speed = 10;

    // Progress 1 is well past the first landing's 0.2, yet it is OnFinish that plays it. Both
    // landings set the same trigger, so it shows once.
    mod_->Evaluate(1.0f);
    EXPECT_EQ(SetTriggers(), "") << "a landing never fires during the run";
    mod_->OnFinish();
    EXPECT_EQ(SetTriggers(), "Land01");
    EXPECT_FLOAT_EQ(anim_->GetFloat("Land_Strenght"), 0.7f);
    // The dip needs time to act, hence a step before the speed is read.
    engine_.Step(0.1f);
    EXPECT_LT(hero_->speed, 10.0f) << "the hero's speed dips on landing";
    for (const AnimationMod::Animation& animation : mod_->animations) EXPECT_FALSE(animation.played);
}

TEST_F(AnimationModTest, PatternTemplateGivesTheCues) {
    const auto pattern = engine::Template::FromJson(engine::Json::parse(R"({
        "name": "Segment",
        "components": [{"type": "AnimationMod", "animations": [
            {"data": {"trigger": 12, "shootAt": 0.4}},
            {"data": {"trigger": 2, "shootAt": 1, "land_strenght": 0.5}}
        ]}]
    })"), "Test/Segment");
    ASSERT_TRUE(pattern);
    engine::GameObject* segment = engine::Instantiate(pattern);
    ASSERT_TRUE(segment);
    AnimationMod* mod = segment->GetComponent<AnimationMod>();
    ASSERT_TRUE(mod);
    ASSERT_EQ(mod->animations.size(), 2u);
    // The template stores a kind as its number, so 12 has to stay Roll for pattern data to keep
    // its meaning. The cue without land_strenght falls back to 0.2.
    EXPECT_EQ(mod->animations[0].data.trigger, Type::Roll);
    EXPECT_FLOAT_EQ(mod->animations[1].data.land_strenght, 0.5f);
    EXPECT_FLOAT_EQ(mod->animations[0].data.land_strenght, 0.2f);
    EXPECT_EQ(mod->GetModType(), ModType::Animation);
}

}  // namespace
