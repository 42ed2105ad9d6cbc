#pragma once
// Sizes its own rectangle to the minimum or preferred size its object reports (a text's measured
// size, a group's content) on either axis.
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode : int { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    ENGINE_FIELDS(horizontalFit, verticalFit)

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
