#pragma once
// The countdown label of a waiting button: while watched it shows the whole seconds left (empty
// once none are) and calls the check every `checkTime` seconds (every frame when 0). Scaled time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

class ButtonTimer : public engine::Component {
public:
    ENGINE_FIELDS()

    engine::Ref<engine::Text> _text;  // the first text among its children
    float _time = 0;                  // seconds left on the label
    float _checkTime = 0;
    float _progress = 0;              // seconds to the next check
    std::function<void()> _onCheck;   // empty: stopped

    void SetWatch(float time, float checkTime, std::function<void()> onCheck);
    // The label keeps its last text.
    void Stop() { _onCheck = nullptr; }

    void Awake() override;
    void Update() override;
};
