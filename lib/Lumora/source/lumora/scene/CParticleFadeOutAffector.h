#ifndef LUMORA_SCENE_CPARTICLEFADEOUTAFFECTOR_H
#define LUMORA_SCENE_CPARTICLEFADEOUTAFFECTOR_H

#include "lumora/scene/IParticleFadeOutAffector.h"

namespace lumora
{
namespace scene
{

//! Over a particle's last fade-out milliseconds, blends each colour byte from its birth colour to
//! the target colour. A particle past its death time is left alone.
class CParticleFadeOutAffector : public IParticleFadeOutAffector
{
public:
	//! A time of 0 becomes 1 ms.
	CParticleFadeOutAffector(const video::SColor& targetColor = video::SColor(0, 0, 0, 0), std::uint32_t fadeOutTime = 1000);

	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setTargetColor(const video::SColor& color) override { TargetColor = color; }
	void setFadeOutTime(float timeMs) override { FadeOutTime = timeMs; }
	const video::SColor& getTargetColor() const override { return TargetColor; }
	float getFadeOutTime() const override { return FadeOutTime; }

	//! "TargetColor", "FadeOutTime".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_FADE_OUT; }

private:
	video::SColor TargetColor;
	float FadeOutTime;
};

} // namespace scene
} // namespace lumora

#endif
