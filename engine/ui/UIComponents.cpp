/*
 * Fills the component registry with the interface types and the camera, then names the methods
 * that events written in templates may call. The types go in one list and the event methods
 * follow.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventFields.h"
#include "engine/ui/UIModel.h"

namespace engine {

void RegisterUIComponents() {
    ENGINE_REGISTER(RectTransform, Canvas, CanvasGroup, Image, Text, UIModel, Outline, GradientEffect, Button, Toggle,
                    HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter, LayoutElement,
                    RectMask, Camera);
    // Stored as "Button.Press"; the part before the dot must match the component's registered name
    // when an event runs.
    ENGINE_METHODS(Button, Press);
    ENGINE_METHODS(Toggle, SetIsOn);
}

}  // namespace engine
