#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::Quaternions {
namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vectors::Right);
    const Quaternion qy = glm::angleAxis(r.y, Vectors::Up);
    const Quaternion qz = glm::angleAxis(r.z, Vectors::Forward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // In double: near straight up or down the angles come from small differences, and the
    // float rotation given is read back as exactly as it can be.
    // m[c][r] is column c, row r of R = Ry * Rx * Rz.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinX = -m[2][1];
    const double cosX = std::hypot(m[0][1], m[1][1]);
    const double x = std::atan2(sinX, cosX);
    double y, z;
    if (cosX > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // straight up or down: y and z turn about one axis; put it all in y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(float(glm::degrees(x))), Wrap360(float(glm::degrees(y))), Wrap360(float(glm::degrees(z)))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Identity;
    const Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? Vectors::Up : Vectors::Right, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine::Quaternions
