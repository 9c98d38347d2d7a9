#ifndef LUMORA_PS_PSGENERICBAKERS_H
#define LUMORA_PS_PSGENERICBAKERS_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"
#include "particlesystem/include/BehaviorModels/PSNullBakers.h"
#include "particlesystem/include/BehaviorModels/SBakeContext.h"

namespace lumora
{
namespace ps
{
struct SParticle;

//! Mesh particles keep the template's normals: they are not turned with the particle.
class PSGenericNormalBaker : public PSNullBaker
{
};

//! Places a copy of the template mesh at each particle: every template position is turned and
//! scaled by the node transformation (without its translation), spun by the spin angle about the
//! spin axis, turned so the template's +z points along the velocity, and moved to the particle.
//! The particle's size does not scale the mesh.
class PSGenericPositionBaker
{
public:
	void beginBake(const SBakeContext& context);
	//! The velocity and spin rotations of the particle (identity for no velocity, a velocity along
	//! z or -z, or a spin angle of 0 or below).
	void beginParticle(const SParticle& particle);
	void bakeVertex(std::uint8_t* vertex, std::uint32_t index) const;

	//! The rotation matrix of the quaternion (x, y, z, w), applied x' = R[0] x + R[4] y + R[8] z.
	static core::CMatrix4<float> getRotation(float x, float y, float z, float w);

private:
	std::int32_t Offset = -1;
	const core::CMatrix4<float>* SceneNodeWorldMat = nullptr;
	core::CMatrix4<float> SpinMat;
	core::CMatrix4<float> RotMat;
	core::vector3d<float> Position;
};

//! Mesh particles keep the template's texture coordinates.
class PSGenericTexCoordsBaker : public PSNullBaker
{
};

} // namespace ps
} // namespace lumora

#endif
