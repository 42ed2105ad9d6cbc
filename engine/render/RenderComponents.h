#pragma once
// Names the rendering components for templates. Camera is registered with the interface types.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
