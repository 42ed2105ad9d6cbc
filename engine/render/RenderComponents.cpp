/*
 * Registers the mesh, line, trail, particle and light components in one call, which must run
 * before anything looks them up by registration.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderComponents() {
    ENGINE_REGISTER(MeshRenderer, SkinnedMeshRenderer, InstancedMeshRenderer, LineRenderer, TrailRenderer,
                    ParticleSystem, Light);
}

}  // namespace engine
