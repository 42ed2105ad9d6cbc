#pragma once
// The scene's directional light: it shines along its object's +z. The first enabled one lights
// the lit shader; with none, RenderPipeline's light direction and colour are used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    ENGINE_FIELDS(color, intensity)

    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
