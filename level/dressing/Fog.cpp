/*
 * Applies a look's atmosphere in two ways. One component swaps the render pipeline's global fog
 * and ambient light for its own and puts the old values back; the other builds the look's fog band
 * and, from then on, refits it to the main camera at each update.
 */
#include "level/dressing/Fog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"
#include "level/dressing/CurrentLook.h"

void SceneAtmosphere::OnEnable() {
    engine::FogSettings& settings = engine::RenderPipeline::fog;
    savedFog_ = settings.enabled;
    savedFogColor_ = settings.color;
    savedStart_ = settings.start;
    savedEnd_ = settings.end;
    savedAmbient_ = engine::RenderPipeline::ambientLight;
    settings = {fog, fogColor, fogStart, fogEnd};
    engine::RenderPipeline::ambientLight = ambient;
    applied_ = true;
}

void SceneAtmosphere::OnDisable() {
    // The saved values are good for one restore; a disabling without an enabling before it must
    // not write them over the scene's settings.
    if (!applied_) return;
    applied_ = false;
    engine::RenderPipeline::fog = {savedFog_, savedFogColor_, savedStart_, savedEnd_};
    engine::RenderPipeline::ambientLight = savedAmbient_;
}

void FogGenerator::Generate() {
    _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    _id = CurrentLook().value_or(WorldId::World_0);
    generated_ = true;
    std::shared_ptr<engine::Template> band;
    if (!fogs.TryGetValue(_id, band) || !band) return;
    fog = engine::Ref<engine::GameObject>(engine::Instantiate(band, &GetTransform()));
    RepositionFog();
}

void FogGenerator::Update() {
    if (generated_ && fog) RepositionFog();
}

void FogGenerator::RepositionFog() {
    engine::GameObject* band = fog.Get();
    const engine::Camera* camera = _cam.Get();
    if (!band || !camera) return;
    const Fog* settings = band->GetComponent<Fog>();
    const float a = settings ? settings->align : 0;
    const float z = settings ? settings->zOffset : 4.7f;
    // The viewport point takes a distance from the camera, not a world depth: a camera at z -10
    // and a band at 4.7 give 14.7.
    const float d = z - camera->GetTransform().Position().z;
    engine::Vector3 left = camera->ViewportToWorldPoint({0, a, d});
    const engine::Vector3 right = camera->ViewportToWorldPoint({1, a, d});
    engine::Transform& t = band->GetTransform();
    engine::Vector3 s = t.LocalScale();
    // The distance between the view's two edges becomes the scale, which suits a band one unit
    // wide at scale 1.
    s.x = right.x - left.x;
    t.SetLocalScale(s);
    // The band stands at its exact world depth, even where the viewport point came out at another
    // z.
    left.z = z;
    t.SetPosition(left);
}
