#pragma once
// The home menu's world strip: one cell per stage of the current world (a boss cell for Boss and
// Bonus stages, a simple one otherwise) between the current world's icon and the next one's.
// Completed cells bounce in turn; the current cell pulses for ever.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "level/patterns/Level.h"

// A stage cell: its colour tells completed, current and to come; its optional "Result" child shows
// the completed mark or the stage kind.
class UIProgressBar : public engine::Component {
public:
    engine::Color completeColor{0.357f, 0.890f, 0.420f, 1};
    engine::Color currentColor{1, 0.92f, 0.016f, 1};
    engine::Color emptyColor{0.055f, 0.067f, 0.157f, 1};
    std::string boss, bonus, complete;  // sprites
    ENGINE_FIELDS(completeColor, currentColor, emptyColor, boss, bonus, complete)

    Level::Type _stageType = Level::Type::Simple;
    engine::Ref<engine::Image> _result;
    engine::Ref<engine::Image> _img;

    void SetType(Level::Type type, bool completed, bool current);
    void UpdateState(bool completed);
};

class UIWorldProgress : public engine::Component {
public:
    engine::Ref<engine::Transform> progress;                    // the container of the cells
    engine::Ref<engine::GameObject> simple, boss;               // cell templates (inactive, outside the container)
    engine::Ref<engine::Image> fromIcon, toIcon;
    ENGINE_FIELDS(progress, simple, boss, fromIcon, toIcon)

    engine::Ref<engine::Image> _bg;  // the first image under the component

    // Rebuilds the cells from the stored stage of the current world; the background shows only
    // when not `levelComplete`.
    void UpdateData(bool levelComplete);
    void Clear();

    void Awake() override;
};
