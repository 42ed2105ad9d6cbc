/*
 * Gives physics tests a running engine, quick ways to make bodies, and a log of contact callbacks
 * to check. A test builds its scene with MakeBall and MakeBox, puts a ContactRecorder on the
 * objects it watches, advances with Step and then reads the recorder. Layer names and physics
 * settings are static and outlive the engine, so they are reset on both sides of each test.
 * MakeBall adds a Rigidbody while MakeBox adds only a collider, so a box that should move needs a
 * body from the test.
 */
#pragma once
// A headless engine over the game's assets with the shipped layer settings, stepped one fixed
// step (0.02 s) per frame, and a component that records the contact events it hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScenes.h"

namespace engine {

using testsupport::MakeFloor;

class PhysicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterPhysicsComponents(); }
    void SetUp() override {
        engine_ = std::make_unique<Engine>(Engine::Settings{SLOWMO_ASSET_DIR});
        // Both resets come before the load, so that no name or ignored pair from an earlier test
        // mixes with the shipped ones.
        Layers::Reset();
        Physics::ResetSettings();
        ASSERT_TRUE(Physics::LoadSettings());
    }
    void TearDown() override {
        engine_.reset();
        Layers::Reset();
        Physics::ResetSettings();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(0.02f);
    }
    // A fresh engine for a second run in the same test.
    void Restart() {
        // The old engine must be gone before the new one is built; the assignment alone would
        // build the second while the first still lived. References to objects of the first run
        // must not be used afterwards.
        engine_.reset();
        engine_ = std::make_unique<Engine>(Engine::Settings{SLOWMO_ASSET_DIR});
    }
    static int Layer(const char* name) { return Layers::NameToLayer(name); }

    std::unique_ptr<Engine> engine_;
};

// Writes "Kind:Other" for every event it hears.
class ContactRecorder : public Component, public CollisionCallbacks {
public:
    std::vector<std::string> events;
    // Grows together with firstNormals, one entry for each CollisionEnter, so its indices do not
    // match those of events.
    std::vector<Vector3> relativeVelocities;
    std::vector<Vector3> firstNormals;
    std::function<void(const std::string&)> onEvent;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        relativeVelocities.push_back(c.relativeVelocity);
        // A record without contacts still adds an entry, a zero normal, to keep the two lists in
        // step.
        firstNormals.push_back(c.contacts.empty() ? Vector3(0, 0, 0) : c.contacts[0].normal);
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

private:
    void Note(const char* kind, Collider& other) {
        const std::string e = std::string(kind) + ":" + other.Name();
        // Stored before the handler runs, since the handler may destroy objects; nothing of the
        // recorder is touched after it.
        events.push_back(e);
        if (onEvent) onEvent(e);
    }
};

inline GameObject& MakeBall(const char* name, const Vector3& at, float radius = 0.5f, bool gravity = true) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<SphereCollider>().radius = radius;
    o.AddComponent<Rigidbody>().useGravity = gravity;
    return o;
}

inline GameObject& MakeBox(const char* name, const Vector3& at, const Vector3& size, bool trigger = false) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

}  // namespace engine
