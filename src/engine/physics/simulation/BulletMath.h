/*
 * Converts vectors and quaternions between the engine's types and Bullet's, component by component
 * and by value, with no change of axes, units or scale.
 */
#pragma once

// For this folder's .cpp files only.

#include "engine/math/Quaternion.h"

#include <LinearMath/btTransform.h>

namespace vessen::inline engine::simulation {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return QuaternionXyzw(q.x(), q.y(), q.z(), q.w());
}

}
