#pragma once
// A label in the world: SetText shows it at a point, fades it in (0.2 s) and out (1.3 s) while it
// rises one world unit over 1.6 s, then deactivates the object. Unscaled time.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

class FloatingWorldText : public engine::Component {
public:
    ENGINE_FIELDS()

    void SetText(std::string_view text, const engine::Vector3& position, const engine::Color& color,
                 const engine::Color& outlineColor, float thickness, float fontSize);

    void Awake() override;

private:
    engine::Ref<engine::Text> text_;
};
