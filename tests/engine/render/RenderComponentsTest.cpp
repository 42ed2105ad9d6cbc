// Templates name the rendering components and fill their fields.
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Parses one JSON template into an object tree, instantiates it and reads the fields back from the
// live components, then steps the engine once to see the particle system run. The component types
// are registered before the template is parsed, since the JSON refers to them by name.
TEST(RenderComponentsTest, ATemplateBuildsRenderersWithTheirFields) {
    Engine engine;
    RegisterRenderComponents();
    const Json json = Json::parse(R"({
      "name": "Barrel",
      "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder", "material": "Materials/Rust"},
        {"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "startColor": [1, 0.5, 0, 1]},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]], "startWidth": 0.3},
        {"type": "Light", "intensity": 0.5}
      ],
      "children": [{"name": "Smoke", "components": [{"type": "TrailRenderer", "time": 2}]},
                   {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Capsule"}]}]
    })");
    // Captures the log from here on so that a failed parse can print its messages in the assertion
    // below.
    LogCapture log;
    auto t = Template::FromJson(json, "Barrel");
    ASSERT_TRUE(t) << log.Text();
    GameObject* o = Instantiate(t);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->mesh, "Cylinder");
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->material, "Materials/Rust");
    auto* ps = o->GetComponent<ParticleSystem>();
    // Stops the test on a wrong size, so that bursts[0] is never read from an empty list.
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_EQ(o->GetComponent<LineRenderer>()->PositionCount(), 2);
    EXPECT_FLOAT_EQ(o->GetComponent<Light>()->intensity, 0.5f);
    // The root has no trail of its own; this one sits on the child Smoke.
    EXPECT_FLOAT_EQ(o->GetComponentInChildren<TrailRenderer>()->time, 2);
    EXPECT_EQ(o->GetComponentInChildren<SkinnedMeshRenderer>()->mesh, "Capsule");
    // With rateOverTime 0 the burst at time 0 is the only source of particles, so one short step
    // gives exactly its 12.
    engine.Step(0.02f);
    EXPECT_EQ(ps->ParticleCount(), 12);  // played on start
}

}  // namespace
}  // namespace engine
