/*
 * SetWatch arms two countdowns, which Update lowers together: one feeds the label, the other sets
 * off the check.
 */
#include "screens/widgets/ButtonTimer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

void ButtonTimer::Awake() { _text = GetGameObject().GetComponentInChildren<Text>(true); }

void ButtonTimer::SetWatch(float time, float checkTime, std::function<void()> onCheck) {
    _onCheck = std::move(onCheck);
    _time = time;
    _checkTime = checkTime;
    _progress = checkTime;
}

void ButtonTimer::Update() {
    if (!_onCheck) return;
    const float dt = Time::DeltaTime();
    _time -= dt;
    // The cast drops the fraction: 3.9 shows 3, and the last second shows 0.
    if (Text* label = _text.Get()) label->SetText(_time > 0 ? std::to_string(int(_time)) : std::string());
    _progress -= dt;
    if (_progress < 0) {
        // Reset before the call, so a SetWatch made inside the check keeps its own interval.
        _progress = _checkTime;
        auto check = _onCheck;  // the check may stop or restart the watch
        check();
    }
}
