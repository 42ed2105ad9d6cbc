#pragma once
// The pool of texts shown in the world: the rising texts over the hero and the enemies ("PEW",
// "HEADSHOT" and the like) and the "x2" labels of double damage. One lives in the scene under a
// world-space canvas; each call takes the pooled label that is the first child of its parent and
// sends it to the back, so the labels are used in turn; none free at the front: nothing shows.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class FloatingText;

class WorldUIController : public engine::Component {
public:
    static WorldUIController* Instance() { return instance_; }

    std::vector<FloatingText*> texts;
    std::vector<engine::Text*> x2Texts;

    // As the panel system's rising text, but without an outline unless one is given.
    void ShowFloatingText(std::string_view text, const engine::Vector3& worldPosition,
                         std::optional<engine::Color> textColor = std::nullopt,
                         std::optional<engine::Color> outlineColor = std::nullopt, float time = 0.5f);
    // Pops "x2" at the point: up to scale 1.25 (OutBack) while drifting half a unit diagonally
    // (direction by two coin flips), then fades out; it stays, transparent, until reused.
    void ShowX2(const engine::Vector3& worldPosition);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline WorldUIController* instance_ = nullptr;
};
