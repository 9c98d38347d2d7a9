#ifndef LUMORA_PS_SBAKECONTEXT_H
#define LUMORA_PS_SBAKECONTEXT_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace ps
{
class IParticleContext;

//! Where the attributes the bakers write lie in one output vertex.
struct SBakeLayout
{
	const std::uint8_t* Template = nullptr; // the template's vertices, in this layout
	std::uint32_t TemplateVertexCount = 0;
	std::uint32_t Stride = 0;               // bytes per vertex
	std::int32_t PositionOffset = -1;       // three floats; -1 when the output has none
	std::int32_t NormalOffset = -1;         // three floats
	std::int32_t ColorOffset = -1;          // one 32-bit colour
};

//! What every baker may read during one bake. The matrices are finite (a view or node matrix that
//! is not is replaced by the identity first).
struct SBakeContext
{
	const core::CMatrix4<float>& View;
	const core::CMatrix4<float>& NodeTransform;
	const IParticleContext& Context;
	const SBakeLayout& Layout;
};

//! Three floats at offset in a vertex (nothing for offset -1); vertices need not be aligned.
//! Finite parameters can still overflow on the way: a component that is not finite is written 0,
//! so no vertex reaches the driver with one.
inline void writeVertexVector(std::uint8_t* vertex, std::int32_t offset, const core::vector3d<float>& value)
{
	if (offset < 0)
		return;
	const auto finite = [](float f) { return std::isfinite(f) ? f : 0.0f; };
	const float xyz[3] = {finite(value.X), finite(value.Y), finite(value.Z)};
	std::memcpy(vertex + offset, xyz, sizeof xyz);
}

//! The three floats at offset in a vertex (zero for offset -1).
inline core::vector3d<float> readVertexVector(const std::uint8_t* vertex, std::int32_t offset)
{
	float xyz[3] = {0, 0, 0};
	if (offset >= 0)
		std::memcpy(xyz, vertex + offset, sizeof xyz);
	return core::vector3d<float>(xyz[0], xyz[1], xyz[2]);
}

} // namespace ps
} // namespace lumora

#endif
