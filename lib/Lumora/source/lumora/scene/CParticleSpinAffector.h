#ifndef LUMORA_SCENE_CPARTICLESPINAFFECTOR_H
#define LUMORA_SCENE_CPARTICLESPINAFFECTOR_H

#include "lumora/scene/IParticleSpinAffector.h"

namespace lumora
{
namespace scene
{

//! Writes each particle's spin angle: one full turn every spin time, shortened by the particle's own
//! variation (drawn in its birth step).
class CParticleSpinAffector : public IParticleSpinAffector
{
public:
	//! A spin time of 0 becomes 1000 ms.
	CParticleSpinAffector(std::uint32_t spinTime = 1000, float variation = 0.0f);

	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setSpinTime(float timeMs) override;
	void setVariation(float percent) override { Variation = percent; }
	float getSpinTime() const override { return (float)SpinTime; }
	float getVariation() const override { return Variation; }

	//! "SpinTime", "Variation".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_SPIN; }

private:
	std::uint32_t SpinTime;
	float Variation;
};

} // namespace scene
} // namespace lumora

#endif
