#ifndef LUMORA_PS_PSBILLBOARDBAKERS_H
#define LUMORA_PS_PSBILLBOARDBAKERS_H

#include <cstdint>

#include "lumora/core/vector3d.h"
#include "particlesystem/include/BehaviorModels/PSNullBakers.h"
#include "particlesystem/include/BehaviorModels/SBakeContext.h"

namespace lumora
{
namespace ps
{
struct SParticle;

//! Writes each particle's colour into every vertex of its copy.
class PSBillboardColorBaker
{
public:
	void beginBake(const SBakeContext& context) { Offset = context.Layout.ColorOffset; }
	void beginParticle(const SParticle& particle);
	void bakeVertex(std::uint8_t* vertex, std::uint32_t index) const;

private:
	std::int32_t Offset = -1;
	std::uint32_t Color = 0xFFFFFFFFu;
};

//! Gives every billboard vertex the normal facing the viewer: minus the view matrix's third row.
class PSBillboardNormalBaker
{
public:
	void beginBake(const SBakeContext& context);
	void beginParticle(const SParticle&) {}
	void bakeVertex(std::uint8_t* vertex, std::uint32_t index) const;

private:
	std::int32_t Offset = -1;
	core::vector3d<float> Normal{0, 1, 0};
};

//! Turns the four-vertex quad into a square of the particle's size around its position: facing the
//! viewer, or with its right or up axis along the fixed vectors, or its up axis along the velocity;
//! turned by the spin angle about the facing normal. Vertex k takes corner k (u - r, -r - u, r - u,
//! r + u), matching the quad's texture coordinates.
class PSBillboardPositionBaker
{
public:
	//! The frame from the view matrix and the context's billboard flags and fixed vectors.
	void beginBake(const SBakeContext& context);
	//! The particle's two axes and four corners.
	void beginParticle(const SParticle& particle);
	void bakeVertex(std::uint8_t* vertex, std::uint32_t index) const;

private:
	std::int32_t Offset = -1;
	bool AlignToVelocity = false;
	core::vector3d<float> Up;        // the view's up row, normalised
	core::vector3d<float> Facing;    // n: minus the view's third row
	core::vector3d<float> HalfRight;
	core::vector3d<float> HalfUp;
	core::vector3d<float> Corners[4];
	core::vector3d<float> Position;
	float Size = 0;
};

//! Billboards keep the quad's texture coordinates.
class PSBillboardTexCoordsBaker : public PSNullBaker
{
};

} // namespace ps
} // namespace lumora

#endif
