#pragma once
// A floor piece of a pattern, dressed in the current look: the level assembly reads its placement
// and stretches it down to the level's lowest point (fillToBottom); when it starts it takes the
// current look's material (the FloorSwapper "Data/Floors") and fits its corner strip, the child
// "offset"'s first child, to one world unit of height.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "level/dressing/FloorSwapper.h"

class Floor : public engine::Component {
public:
    std::int32_t repositionToPoint = 0;        // a spline point index, for designers
    engine::Ref<engine::Transform> snapToObject;  // for designers; none: no snapping
    bool positionOnly = false;
    // Stretched down (local scale y) to the lowest floor bottom of the level.
    bool fillToBottom = true;
    ENGINE_FIELDS(repositionToPoint, snapToObject, positionOnly, fillToBottom)

    static constexpr std::string_view kSwapperPath = "Data/Floors";

    void Start() override;
    // The look's material from the swapper, on the first renderer under the floor.
    void ChangeMat();
    // The corner strip: one world unit high, just in front of and above the floor's top edge.
    void ResizeCorner();
    bool CheckSnap() const { return bool(snapToObject); }
    // Puts the floor at the snap target (plus its length unless positionOnly).
    void SnapTo();

    // The swapper, loaded on first use and kept for the run (none, logged by the loader, when missing).
    static const FloorSwapper* Swapper();
    static void ResetStatics();

private:
    static inline std::shared_ptr<FloorSwapper> swapper;
    static inline bool swapperLoaded = false;
};
