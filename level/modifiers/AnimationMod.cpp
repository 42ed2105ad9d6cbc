/*
 * Fires animator triggers on the runner as the segment's progress reaches each entry's shootAt,
 * with a played flag keeping an entry from repeating. Entries with power take another route:
 * Evaluate skips them and OnFinish plays them as a landing. OnFinish then clears the flags, so the
 * same list can fire on another run.
 */
#include "level/modifiers/AnimationMod.h"

#include "engine/platform/Random.h"
#include "level/path/Runner.h"

namespace {

// The engine's unseeded draw in [0, 2) being 0.
bool CoinFlip() { return engine::Random::Range(0, 2) == 0; }

}  // namespace

bool AnimationMod::AnimationData::IsSliding() const {
    return trigger == Type::Slide || trigger == Type::RunOrSlide || trigger == Type::StartSlideInAir ||
           trigger == Type::RunOrSlideInAir;
}

std::string_view AnimationMod::GetAnimationName(Type type) {
    switch (type) {
        case Type::Invalid: return {};
        case Type::Prejump: return "Jump01";
        case Type::Land: return "Land01";
        case Type::LandJump: return "LandJump";
        case Type::WallJump: return "WallJump";
        case Type::WallJumpRotate: return "WallJumpRotate";
        case Type::Slide: return "Slide";
        // The coin is flipped on each call, so the name must be fetched once per firing. "Nothing"
        // is not empty and is still sent as a trigger.
        case Type::RunOrSlide: return CoinFlip() ? "Slide" : "Nothing";
        case Type::StopSlide: return "StopSlide";
        case Type::StartSlideInAir: return "StartSlideInAir";
        case Type::RunOrSlideInAir: return CoinFlip() ? "StartSlideInAir" : "Nothing";
        case Type::Cancle: return "Cancle";
        case Type::Roll: return "Roll";
        case Type::ChanceToRoll: return CoinFlip() ? "RandomLandRoll" : "Nothing";
        case Type::FastJump: return "FastJump";
    }
    return {};  // a value outside the list (bad pattern data) fires nothing
}

void AnimationMod::SetTrigger(Type type) {
    const std::string_view name = GetAnimationName(type);
    Runner* hero = GetRunner();
    if (name.empty() || !hero) return;
    // Clears a StopSlide still waiting in the animator, which could otherwise end the slide about
    // to begin. The test is on the drawn name, so a flip that gave "Nothing" leaves it alone.
    if (name == "StartSlideInAir" || name == "Slide") hero->ResetTrigger("StopSlide");
    hero->SetTrigger(name);
    if (type == Type::Prejump) hero->SetTrigger("StopSlide");
}

void AnimationMod::Evaluate(float t) {
    for (Animation& animation : animations) {
        const AnimationData& data = animation.data;
        if (data.HasPower() || animation.played || !CheckAt(t, data.shootAt)) continue;
        // Set before the runner is checked, so an entry reached without one is used up as well.
        animation.played = true;
        SetTrigger(data.trigger);
        Runner* hero = GetRunner();
        if (!hero) continue;
        // The gun's slide targeting follows the kind, whichever way a coin flip went.
        if (data.IsSliding()) {
            hero->SetFloat(PARAM_SLOPE_SLIDE_ANGLE, data.slopeSlideAngle);
            hero->ToggleSlide(true, data.slopeSlideAngle);
        } else if (data.IsSlideFinish()) {
            hero->ToggleSlide(false, 0);
        }
    }
}

void AnimationMod::OnFinish() {
    PathModifier::OnFinish();
    for (Animation& animation : animations) {
        if (!animation.data.HasPower()) continue;
        animation.played = true;
        // The entry's own trigger is not read here; a power entry lands whatever its type, and its
        // strength goes to the animator separately.
        SetTrigger(Type::Land);
        if (Runner* hero = GetRunner()) {
            hero->SetFloat("Land_Strenght", animation.data.land_strenght);
            hero->OnLand();
        }
    }
    ResetData();
}

void AnimationMod::ResetData() {
    for (Animation& animation : animations) animation.played = false;
}
