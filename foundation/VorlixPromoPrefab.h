#pragma once
// The cross-promotion view. The promotion itself is never shown: the home screen hides the view
// when it starts. The engine has no video player, so the view holds none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

namespace engine {
class Text;
}

class VorlixPromoPrefab : public engine::Component {
public:
    engine::Ref<engine::GameObject> box;  // shown and hidden
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> buttonText;
    ENGINE_FIELDS(box, titleText, buttonText)

    // Deactivates box.
    void Hide();
};
