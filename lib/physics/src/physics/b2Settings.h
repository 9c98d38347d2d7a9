#ifndef PHYSICS_B2SETTINGS_H
#define PHYSICS_B2SETTINGS_H

//! Scalar types and constants of the physics layer, under the names the game's code uses. The layer's
//! implementation also sees the library's own headers, which define some of these names as macros;
//! each constant is therefore declared with that macro set aside, and the layer's sources use the
//! k-named copies.

#include <cfloat>
#include <cstdint>

namespace physics
{

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using float32 = float;

//! Corners of a polygon: the game is built for quads at most.
inline constexpr int32 kPolygonCornerLimit = 4;
inline constexpr float32 kPi = 3.14159265359f;

#pragma push_macro("b2_maxPolygonVertices")
#pragma push_macro("b2_maxFloat")
#pragma push_macro("b2_epsilon")
#pragma push_macro("b2_pi")
#undef b2_maxPolygonVertices
#undef b2_maxFloat
#undef b2_epsilon
#undef b2_pi
inline constexpr int32 b2_maxPolygonVertices = kPolygonCornerLimit;
inline constexpr float32 b2_maxFloat = FLT_MAX;
inline constexpr float32 b2_epsilon = FLT_EPSILON;
inline constexpr float32 b2_pi = kPi;
#pragma pop_macro("b2_pi")
#pragma pop_macro("b2_epsilon")
#pragma pop_macro("b2_maxFloat")
#pragma pop_macro("b2_maxPolygonVertices")

} // namespace physics

#endif
