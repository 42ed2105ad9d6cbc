/*
 * Keeps enabled lights in enabling order; the front one is the main light.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Live() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light* Light::Main() { return Live().empty() ? nullptr : Live().front(); }

void Light::OnEnable() { Live().push_back(this); }

// With A then B enabled, disabling A makes B main.
void Light::OnDisable() { std::erase(Live(), this); }

}  // namespace engine
