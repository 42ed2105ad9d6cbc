/*
 * Builds ready-made physics objects, from single colliders to a jointed figure. The floor and the
 * boxes are created directly as game objects, while the ragdoll is first written as JSON text,
 * then parsed into a template that the caller makes instances from. Such an instance does not fall
 * until ReleaseRagdoll turns its bodies dynamic. RagdollBones lists the same bone paths and joint
 * limits by hand, so a change to the JSON must be repeated there.
 */
#pragma once
// Physics scenes shared by the physics tests, the window test and the physics benchmark: a floor,
// a pile of falling boxes and an eleven-body ragdoll template (kinematic while alive, as an enemy
// carries it), all made through the engine's components.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace testsupport {

// The slab is 1 unit thick and its centre sits half a unit below `top`, so the surface is exactly
// at `top`: with 0, the centre is at -0.5. It has no Rigidbody, so it stays put.
inline engine::GameObject& MakeFloor(float size = 40, float top = 0) {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.GetTransform().SetPosition({0, top - 0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {size, 1, size};
    return floor;
}

// Where box i of `count` starts: a loose grid of columns from 1 unit up, each box a little turned.
inline void BoxPlacement(int i, int count, float spacing, engine::Vector3& position, engine::Quaternion& rotation) {
    // The side is chosen so that the pile is at most five levels high: 100 boxes give the root of
    // 20, rounded up to 5, so 25 columns of four. `count` must be at least 1, since a side of 0
    // would divide by zero on the next line.
    const int side = int(std::ceil(std::sqrt(float(count) / 5)));
    const int column = i % (side * side), level = i / (side * side);
    // Levels are 1.2 apart, which leaves unturned unit boxes a gap of 0.2. With side 5 and spacing
    // 1.5, x and z run from -3.75 to 2.25.
    position = {(float(column % side) - side / 2.0f) * spacing, 1.0f + float(level) * 1.2f,
                (float(column / side) - side / 2.0f) * spacing};
    // The turns depend on the index alone, so every run starts from the same pile. They reach at
    // most 30, 90 and 16 degrees, and the periods 7, 11 and 5 keep neighbours from being turned
    // alike.
    rotation = engine::Quaternions::Euler(float(i % 7) * 5, float(i % 11) * 9, float(i % 5) * 4);
}

// `count` unit boxes with bodies, placed by BoxPlacement.
inline std::vector<engine::Rigidbody*> MakeBoxes(int count, float spacing = 1.5f) {
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& box = engine::GameObject::Create("Box" + std::to_string(i));
        engine::Vector3 p;
        engine::Quaternion q;
        BoxPlacement(i, count, spacing, p, q);
        // The pose is set before the collider and the body are added, so the body begins at its
        // place in the grid.
        box.GetTransform().SetPositionAndRotation(p, q);
        box.AddComponent<engine::BoxCollider>();
        bodies.push_back(&box.AddComponent<engine::Rigidbody>());
    }
    return bodies;
}

// The limbs of the ragdoll, with the parent bone each is joined to and its joint kind.
struct RagdollBone {
    const char* path;
    const char* parent;  // "" for the hips
    // True for the lower arms and lower legs, which bend about one axis; the other joined bones
    // use a character joint.
    bool hinge;
    // For a character joint this is swing plus twist as given in the template text, for example 30
    // + 20 for the spine. For a hinge it is the 90 degrees between its two limits.
    float limit;  // the joint's widest turn away from the rest pose, degrees
};
// Built on the first call and shared afterwards. Each parent comes before its children, so one
// pass in order meets a bone's parent first.
inline const std::vector<RagdollBone>& RagdollBones() {
    static const std::vector<RagdollBone> bones = {
        {"Model/Hips", "", false, 0},
        {"Model/Hips/Spine", "Model/Hips", false, 30 + 20},
        {"Model/Hips/Spine/Head", "Model/Hips/Spine", false, 30 + 40},
        {"Model/Hips/Spine/UpperArmL", "Model/Hips/Spine", false, 60 + 30},
        {"Model/Hips/Spine/UpperArmL/LowerArmL", "Model/Hips/Spine/UpperArmL", true, 90},
        {"Model/Hips/Spine/UpperArmR", "Model/Hips/Spine", false, 60 + 30},
        {"Model/Hips/Spine/UpperArmR/LowerArmR", "Model/Hips/Spine/UpperArmR", true, 90},
        {"Model/Hips/UpperLegL", "Model/Hips", false, 50 + 20},
        {"Model/Hips/UpperLegL/LowerLegL", "Model/Hips/UpperLegL", true, 90},
        {"Model/Hips/UpperLegR", "Model/Hips", false, 50 + 20},
        {"Model/Hips/UpperLegR/LowerLegR", "Model/Hips/UpperLegR", true, 90},
    };
    return bones;
}

// A standing figure 1.7 high with its feet at the root: eleven bodies under "Model", each joined
// to its parent bone, all kinematic.
inline std::string RagdollTemplateText() {
    auto body = [](float mass) {
        return R"({"type": "Rigidbody", "isKinematic": true, "mass": )" + std::to_string(mass) + "}";
    };
    // One twist value becomes the range from -twist to +twist, and one swing value serves both
    // swing axes. `parent` is the path from the template's root, written as in RagdollBones.
    auto character = [](const char* parent, const char* anchor, const char* axis, float twist, float swing) {
        return std::string(R"({"type": "CharacterJoint", "connectedBody": ")") + parent + R"(", "anchor": )" + anchor +
               R"(, "axis": )" + axis + R"(, "lowTwistLimit": )" + std::to_string(-twist) + R"(, "highTwistLimit": )" +
               std::to_string(twist) + R"(, "swing1Limit": )" + std::to_string(swing) + R"(, "swing2Limit": )" +
               std::to_string(swing) + "}";
    };
    // Unlike the twist above, the limits are not mirrored, so a joint can bend one way only:
    // elbows from -90 to 0, knees from 0 to 90.
    auto hinge = [](const char* parent, const char* anchor, const char* axis, float min, float max) {
        return std::string(R"({"type": "HingeJoint", "connectedBody": ")") + parent + R"(", "anchor": )" + anchor +
               R"(, "axis": )" + axis + R"(, "useLimits": true, "minLimit": )" + std::to_string(min) + R"(, "maxLimit": )" +
               std::to_string(max) + "}";
    };
    // Direction 0 is used for the arms, which stretch out along x, and 1 for the legs, which hang
    // along y.
    auto capsule = [](int direction, float radius, float height) {
        return R"({"type": "CapsuleCollider", "direction": )" + std::to_string(direction) + R"(, "radius": )" +
               std::to_string(radius) + R"(, "height": )" + std::to_string(height) + "}";
    };
    // The sign of x picks the side. The joint's anchor is -x / 2 in the bone's own space, halfway
    // back to the parent: for the left arm at -0.32 it is +0.16, which puts the shoulder at -0.16,
    // the edge of the 0.32 wide spine box. The lower arm repeats the same offset for the elbow.
    auto arm = [&](const char* side, float x) {
        const std::string s = side;
        const std::string sx = std::to_string(x), hx = std::to_string(-x / 2);
        return R"({"name": "UpperArm)" + s + R"(", "position": [)" + sx + R"(, 0.1, 0], "components": [)" + body(1) + ", " +
               capsule(0, 0.05f, 0.3f) + ", " +
               character("Model/Hips/Spine", ("[" + hx + ", 0, 0]").c_str(), x < 0 ? "[-1, 0, 0]" : "[1, 0, 0]", 30, 60) +
               R"(], "children": [{"name": "LowerArm)" + s + R"(", "position": [)" + sx + R"(, 0, 0], "components": [)" +
               body(0.7f) + ", " + capsule(0, 0.045f, 0.3f) + ", " +
               hinge(("Model/Hips/Spine/UpperArm" + s).c_str(), ("[" + hx + ", 0, 0]").c_str(), "[0, 0, 1]", -90, 0) + "]}]}";
    };
    // The hip joint is 0.2 above the upper leg's centre, so 0.1 below the hips' centre, at the
    // bottom of their box. The knee is 0.21 up from the lower leg, half of the 0.42 between the
    // two centres.
    auto leg = [&](const char* side, float x) {
        const std::string s = side;
        return R"({"name": "UpperLeg)" + s + R"(", "position": [)" + std::to_string(x) + R"(, -0.3, 0], "components": [)" +
               body(1.5f) + ", " + capsule(1, 0.06f, 0.4f) + ", " +
               character("Model/Hips", "[0, 0.2, 0]", "[0, -1, 0]", 20, 50) +
               R"(], "children": [{"name": "LowerLeg)" + s + R"(", "position": [0, -0.42, 0], "components": [)" + body(1) +
               ", " + capsule(1, 0.05f, 0.4f) + ", " +
               hinge(("Model/Hips/UpperLeg" + s).c_str(), "[0, 0.21, 0]", "[1, 0, 0]", 0, 90) + "]}]}";
    };
    // Positions are relative to the parent bone: the spine is at 0.95 + 0.27 = 1.22 and the head
    // at 1.52. Brackets opened in one piece of text are closed in a later one, so moving a piece
    // means matching them again.
    return R"({"name": "Ragdoll", "children": [{"name": "Model", "children": [{"name": "Hips", "position": [0, 0.95, 0],
        "components": [)" +
           body(3) + R"(, {"type": "BoxCollider", "size": [0.3, 0.2, 0.2]}],
        "children": [
          {"name": "Spine", "position": [0, 0.27, 0], "components": [)" +
           body(3) + R"(, {"type": "BoxCollider", "size": [0.32, 0.3, 0.2]}, )" +
           character("Model/Hips", "[0, -0.14, 0]", "[0, 1, 0]", 20, 30) + R"(],
           "children": [
             {"name": "Head", "position": [0, 0.3, 0], "components": [)" +
           body(1) + R"(, {"type": "SphereCollider", "radius": 0.11}, )" +
           character("Model/Hips/Spine", "[0, -0.13, 0]", "[0, 1, 0]", 40, 30) + R"(]},
             )" +
           arm("L", -0.32f) + ", " + arm("R", 0.32f) + R"(]},
          )" +
           leg("L", -0.1f) + ", " + leg("R", 0.1f) + "]}]}]}";
}

// Each call writes and parses the whole text again, so a caller that needs many ragdolls does
// better to keep the template.
inline std::shared_ptr<engine::Template> RagdollTemplate() {
    return engine::Template::FromJson(engine::ParseJson(RagdollTemplateText()), "Ragdoll");
}

// Every body under a ragdoll made dynamic, as a killed enemy's.
inline void ReleaseRagdoll(engine::GameObject& ragdoll) {
    for (engine::Rigidbody* b : ragdoll.GetComponentsInChildren<engine::Rigidbody>(true)) {
        b->isKinematic = false;
        // The velocity is cleared once the body is dynamic, so each limb starts its fall from
        // rest.
        b->SetVelocity({0, 0, 0});
    }
}

}  // namespace testsupport
