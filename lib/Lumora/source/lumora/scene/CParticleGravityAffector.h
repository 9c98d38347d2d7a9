#ifndef LUMORA_SCENE_CPARTICLEGRAVITYAFFECTOR_H
#define LUMORA_SCENE_CPARTICLEGRAVITYAFFECTOR_H

#include "lumora/scene/IParticleGravityAffector.h"

namespace lumora
{
namespace scene
{

//! Takes a particle's velocity from its birth velocity at birth to the gravity vector once it is
//! time force lost old; a time of 0 (or less) gives the gravity vector at once.
class CParticleGravityAffector : public IParticleGravityAffector
{
public:
	CParticleGravityAffector(const core::vector3d<float>& gravity = core::vector3d<float>(0.0f, -0.03f, 0.0f), std::uint32_t timeForceLost = 1000);

	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setTimeForceLost(float timeMs) override { TimeForceLost = timeMs; }
	void setGravity(const core::vector3d<float>& gravity) override { Gravity = gravity; }
	float getTimeForceLost() const override { return TimeForceLost; }
	const core::vector3d<float>& getGravity() const override { return Gravity; }

	//! "Gravity", "TimeForceLost".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_GRAVITY; }

private:
	float TimeForceLost;
	core::vector3d<float> Gravity;
};

} // namespace scene
} // namespace lumora

#endif
