#pragma once
// A 3D model inside a screen. Every active, enabled MeshRenderer below this graphic's object is
// drawn by the canvas at this graphic's place in the draw order (graphics after it draw over the
// model), depth-tested among themselves, lit by this view's own light (not the scene's, no fog),
// clipped by the rect masks above, and hidden while the view's draw alpha (colour, fades, canvas
// groups) is 0. Cameras never draw them. Headless nothing is drawn and nothing else differs.
//
// Use: put a UIModel on a RectTransform (the box), instantiate the model below it (often under a
// holder child that turns), and give the holder a scale in canvas units: 1 world unit of the model
// is 1 canvas unit, so a gun 0.4 long at scale 500 is 200 units long on screen. The canvas looks
// along -z (a model's +z side faces the player); turn the holder about y to turn the model.
// `FitScale` gives the scale that fits a model's box into the view's rectangle.
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/render/Bounds.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshRenderer;
class Transform;

class UIModel : public Graphic {
public:
    // The direction the view's light travels, in canvas space (x right, y up, z towards the player).
    Vector3 lightDirection{0.35f, -0.55f, -0.75f};
    Color lightColor{1, 1, 1, 1};
    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    ENGINE_FIELDS(color, raycastTarget, lightDirection, lightColor, ambientLight)

    UIModel() { raycastTarget = false; }

    // The renderers it draws: active and enabled MeshRenderers below its object, in hierarchy order.
    std::vector<MeshRenderer*> Renderers() const;
    // The box of the meshes below `root`, in root's local space (the root's own placement left
    // out); an empty box at the origin when there is no mesh.
    static Bounds LocalBounds(const Transform& root);
    // The uniform scale that fits `box` (local units) into `size` (canvas units), times `fill`
    // (0..1); 1 for an empty box.
    static float FitScale(const Bounds& box, Vector2 size, float fill = 0.9f);

    // Every enabled UIModel on an active object.
    static const std::vector<UIModel*>& All();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
