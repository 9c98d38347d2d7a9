#ifndef LUMORA_SCENE_CPARTICLESIZEAFFECTOR_H
#define LUMORA_SCENE_CPARTICLESIZEAFFECTOR_H

#include "lumora/scene/IParticleSizeAffector.h"

namespace lumora
{
namespace scene
{

//! Writes each particle's size: the target less its own variation (drawn in its birth step),
//! grown in over the grow-for time after birth and shrunk out over the fade-for time before death.
class CParticleSizeAffector : public IParticleSizeAffector
{
public:
	CParticleSizeAffector(float targetSize = 1.0f, float variation = 0.0f, std::uint32_t growForTime = 1000, std::uint32_t fadeForTime = 0);

	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setTargetSize(float size) override { TargetSize = size; }
	void setVariation(float percent) override { Variation = percent; }
	void setGrowForTime(float timeMs) override { GrowForTime = timeMs; }
	void setFadeForTime(float timeMs) override { FadeForTime = timeMs; }
	float getTargetSize() const override { return TargetSize; }
	float getVariation() const override { return Variation; }
	float getGrowForTime() const override { return GrowForTime; }
	float getFadeForTime() const override { return FadeForTime; }

	//! "TargetSize", "Variation", "GrowForTime", "FadeForTime".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_SIZE; }

private:
	float TargetSize;
	float Variation;
	float GrowForTime;
	float FadeForTime;
};

} // namespace scene
} // namespace lumora

#endif
