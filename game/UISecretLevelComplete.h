#pragma once
// The result screen of a won secret mission (panel SecretLevelComplete): it counts the dice the
// mission earns and shows the puzzle pieces, and sends the player on to the weekly event or home.
// It credits nothing (the dice and pieces are credited by the secret shop and by a skip). Hiding
// it reloads the game scene without saving; the dice button reloads at once into the weekly event.
// The timer line shows the weekly event's time left, following its clock's ticks while shown.
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIPanel.h"

class UISecretLevelComplete : public UIPanel {
public:
    engine::Ref<engine::GameObject> claimBtn, diceBtn, _diceObj, _gemsObj, _puzzleObj;
    engine::Ref<engine::RectTransform> _flyPos, _flyPosPuzzle;
    engine::Ref<engine::Text> _dice, _timer, _gems, _puzzlesText;
    ENGINE_FIELDS_BASE(UIPanel, claimBtn, diceBtn, _diceObj, _gemsObj, _puzzleObj, _flyPos, _flyPosPuzzle, _dice,
                            _timer, _gems, _puzzlesText)

    void Show() override;
    void Hide() override;
    void OnGoToDiceGame();

    void Start() override;
    void OnDestroy() override { diceCount_.Kill(); }

private:
    void UpdateTimer();

    engine::Tween diceCount_;
    engine::Subscription timer_;
};
