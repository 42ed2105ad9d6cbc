#pragma once
// The home menu's banner for a secret mission or a bonus level, in place of the world strip: the
// current world's icon and a caption that can pulse.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UISecretMissionGameplay : public engine::Component {
public:
    bool animateText = false;
    engine::Ref<engine::Image> worldImg;
    engine::Ref<engine::Text> secretText;
    ENGINE_FIELDS(animateText, worldImg, secretText)

    void UpdateData();
    void SetText(std::string_view text);

    void Start() override;
};
