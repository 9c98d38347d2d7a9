#ifndef LUMORA_SCENE_IPARTICLESIZEAFFECTOR_H
#define LUMORA_SCENE_IPARTICLESIZEAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"

namespace lumora
{
namespace scene
{

//! Gives particles a size that grows in after birth and shrinks out before death (times in ms,
//! variation in percent).
class IParticleSizeAffector : public IParticleAffector
{
public:
	virtual void setTargetSize(float size) = 0;
	virtual void setVariation(float percent) = 0;
	virtual void setGrowForTime(float timeMs) = 0;
	virtual void setFadeForTime(float timeMs) = 0;
	virtual float getTargetSize() const = 0;
	virtual float getVariation() const = 0;
	virtual float getGrowForTime() const = 0;
	virtual float getFadeForTime() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
