#ifndef LUMORA_SCENE_CPARTICLECYLINDEREMITTER_H
#define LUMORA_SCENE_CPARTICLECYLINDEREMITTER_H

#include <cstdint>

#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleCylinderEmitter.h"

namespace lumora
{
namespace scene
{

//! Places each particle at a drawn radius about the center in the XZ plane (the full radius when
//! outline only), turned by whole degrees, then offset along the axis by a drawn share of the length.
//! A radius or length of 0 keeps the center or the base.
class CParticleCylinderEmitter : public CParticleEmitterBase<IParticleCylinderEmitter>
{
public:
	CParticleCylinderEmitter(const core::vector3df& center, float radius, const core::vector3df& axis, float length,
							 bool outlineOnly, const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
		std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
		std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees);

	std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) override;
	std::int32_t getType() const override { return EPET_CYLINDER; }
	//! "Center", "Axis", "Radius", "Length", "OutlineOnly", then the emission block.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleEmitter::deserializeAttributes;
	//! Reads every value by name (the start index is ignored); answers the index of "MaxAngleDegrees", or -1.
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
									   io::SAttributeReadWriteOptions* options = nullptr) override;

	void setCenter(const core::vector3df& center) override { Center = center; }
	void setAxis(const core::vector3df& axis) override { Axis = axis; }
	void setRadius(float radius) override { Radius = radius; }
	void setLength(float length) override { Length = length; }
	void setOutlineOnly(bool outlineOnly) override { OutlineOnly = outlineOnly; }
	const core::vector3df& getCenter() const override { return Center; }
	const core::vector3df& getAxis() const override { return Axis; }
	float getRadius() const override { return Radius; }
	float getLength() const override { return Length; }
	bool getOutlineOnly() const override { return OutlineOnly; }
	std::uint32_t getMinLifeTime() const override { return MinLifeTime; }
	std::uint32_t getMaxLifeTime() const override { return MaxLifeTime; }
	std::int32_t getMaxAngleDegrees() const override { return MaxAngleDegrees; }

private:
	core::vector3df Center;
	core::vector3df Axis;
	float Radius;
	float Length;
	bool OutlineOnly;
};

} // namespace scene
} // namespace lumora

#endif
