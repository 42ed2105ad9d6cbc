#pragma once
// The game's shared static operations: the separated-list reader, layers, object creation and the
// seeded range draw of level building. A behaviour class only for its statics: an instance does nothing.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Gradient;
class Template;
class Transform;
}  // namespace engine

class Utilities : public engine::Component {
public:
    // `text` split at every `separator`, each piece a 32-bit decimal integer (blanks around it and a
    // sign allowed). Empty pieces stay, so "" and "1,,2" fail: any bad piece throws
    // std::invalid_argument (std::out_of_range past 32 bits) into the caller, which relies on
    // well-formed remote lists.
    static std::vector<int> Split(std::string_view text, char separator);
    // One piece of such a list, with the same rules and errors.
    static int ParseInt(std::string_view piece);
    // The names of a `separator` list, each trimmed of blanks; blank pieces are dropped.
    static std::vector<std::string> SplitNames(std::string_view text, char separator = ',');

    // The seeded draw of level building: min + (n mod (max - min + 1)), n the generator's next
    // 31-bit output, so both ends can occur. Throws std::invalid_argument when max = min - 1.
    static int RandomRange(std::mt19937& generator, int min, int max);

    // True when an integer draw in [0, 2) of the engine's random source gives 0.
    static bool CoinFlip();

    // The object and every descendant, inactive ones included.
    static void SetLayer(engine::GameObject& object, int layer);
    static void SetLayer(engine::GameObject& object, std::string_view layerName);

    // A copy of `original` under `parent` in local space with the given local scale, at local zero,
    // on layer "UI" with its descendants.
    static engine::GameObject* LoadGameObjectOnUI(const engine::Template* original, engine::Transform* parent,
                                                  const engine::Vector3& scale);
    // A copy under `parent` (or a root); inWorldSpace keeps the template's placement as the copy's
    // world placement, else as its local one. The copy and its descendants go on `layerName`.
    static engine::GameObject* CreateObject(const engine::Template* original, std::string_view layerName);
    static engine::GameObject* CreateObject(const engine::Template* original, engine::Transform* parent,
                                            bool inWorldSpace, std::string_view layerName);

    // The point of camScreen's world at the viewport position where camWorld sees `position`.
    static engine::Vector3 WorldToWorld(const engine::Vector3& position, const engine::Camera& camWorld,
                                        const engine::Camera& camScreen);
    // WorldToWorld from the main camera to the camera of the object tagged `tag`; throws
    // std::runtime_error when either camera is missing.
    static engine::Vector3 WorldToAnotherCameraWorld(const engine::Vector3& position, std::string_view tag);

    // A new gradient between two: at every key time of either (colour keys unless noColor, then
    // alpha keys unless noAlpha; each time once, in first-seen order) a colour and an alpha key of
    // the two colours there blended by t (clamped to 0..1).
    static engine::Gradient Lerp(const engine::Gradient& a, const engine::Gradient& b, float t, bool noAlpha, bool noColor);
    static engine::Gradient LerpGradient(const engine::Gradient& a, const engine::Gradient& b, float t);
    static engine::Gradient LerpGradientNoAlpha(const engine::Gradient& a, const engine::Gradient& b, float t);
    static engine::Gradient LerpGradientNoColor(const engine::Gradient& a, const engine::Gradient& b, float t);

    // Editor and debugging hooks that do nothing in the game.
    template <class... Args> static void CheckEvent(const Args&...) {}
    template <class... Args> static void drawString(const Args&...) {}
};
