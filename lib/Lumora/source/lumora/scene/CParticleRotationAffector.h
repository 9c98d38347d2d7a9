#ifndef LUMORA_SCENE_CPARTICLEROTATIONAFFECTOR_H
#define LUMORA_SCENE_CPARTICLEROTATIONAFFECTOR_H

#include "lumora/scene/IParticleRotationAffector.h"

namespace lumora
{
namespace scene
{

//! Turns particle positions about the pivot, first about X, then Y, then Z, by the speed times the
//! time since the previous call. The first call only records the time.
class CParticleRotationAffector : public IParticleRotationAffector
{
public:
	CParticleRotationAffector(const core::vector3d<float>& speed = core::vector3d<float>(5.0f, 5.0f, 5.0f),
		const core::vector3d<float>& pivotPoint = core::vector3d<float>());

	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setPivotPoint(const core::vector3d<float>& point) override { PivotPoint = point; }
	void setSpeed(const core::vector3d<float>& speed) override { Speed = speed; }
	const core::vector3d<float>& getPivotPoint() const override { return PivotPoint; }
	const core::vector3d<float>& getSpeed() const override { return Speed; }

	//! "PivotPoint", "Speed".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_ROTATE; }

private:
	core::vector3d<float> PivotPoint;
	core::vector3d<float> Speed;
	std::uint32_t LastTime = 0;
};

} // namespace scene
} // namespace lumora

#endif
