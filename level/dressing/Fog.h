#pragma once
// The fog band of a look: a strip across the screen's width at a fixed height of the view and a
// fixed depth, following the camera each frame, plus the look's distance fog and ambient light.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WorldId.h"

// On the root of a fog template; the band's origin is its left edge.
class Fog : public engine::Component {
public:
    float align = 0;        // the band's height in the view: 0 bottom, 1 top
    float zOffset = 4.7f;   // its world depth
    ENGINE_FIELDS(align, zOffset)
};

// The engine's distance fog and the ambient term of a look, while its object is enabled; the
// scene's settings come back when it is disabled.
class SceneAtmosphere : public engine::Component {
public:
    bool fog = true;
    engine::Color fogColor{0.6f, 0.7f, 0.8f, 1};
    float fogStart = 20;  // world units from the camera
    float fogEnd = 150;
    engine::Color ambient{0.35f, 0.35f, 0.4f, 1};
    ENGINE_FIELDS(fog, fogColor, fogStart, fogEnd, ambient)

    void OnEnable() override;
    void OnDisable() override;

private:
    bool applied_ = false;
    bool savedFog_ = false;
    engine::Color savedFogColor_{}, savedAmbient_{};
    float savedStart_ = 0, savedEnd_ = 0;
};

class FogGenerator : public engine::Component {
public:
    SerializableDictionary<WorldId, std::shared_ptr<engine::Template>> fogs;  // a Fog on each root
    ENGINE_FIELDS(fogs)

    // Instances the current look's band under this object (none without an entry); from Level.
    void Generate();
    void Update() override;
    void Clear() {}
    // Spans the band across the camera's view at its height and depth.
    void RepositionFog();
    engine::GameObject* Band() const { return fog.Get(); }

private:
    engine::Ref<engine::GameObject> fog;
    engine::Ref<engine::Camera> _cam;
    WorldId _id = WorldId::World_0;
    bool generated_ = false;
};
