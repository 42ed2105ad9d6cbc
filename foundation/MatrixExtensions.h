#pragma once
// Parts of a placement matrix, a layer test and Unix seconds of a date-time.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace MatrixExtensions {

// The fourth column's first three entries.
engine::Vector3 ExtractPosition(const engine::Matrix4x4& m);
// The rotation looking along the third column with the second column as up.
engine::Quaternion ExtractRotation(const engine::Matrix4x4& m);
// The lengths of the first three columns, each with its bottom entry.
engine::Vector3 ExtractScale(const engine::Matrix4x4& m);

// Whether the collider's (any component's) object is on the named layer.
inline bool CheckLayer(const engine::Component& collider, std::string_view layerName) {
    return collider.GetGameObject().Layer() == engine::Layers::NameToLayer(layerName);
}

// Unix seconds of a UTC date-time, and of a local one (taken in the device's time zone).
std::int64_t ToUnixSeconds(std::chrono::sys_seconds dateTime);
std::int64_t ToUnixSeconds(std::chrono::local_seconds dateTime);

}  // namespace MatrixExtensions
