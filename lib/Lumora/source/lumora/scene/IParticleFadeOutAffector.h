#ifndef LUMORA_SCENE_IPARTICLEFADEOUTAFFECTOR_H
#define LUMORA_SCENE_IPARTICLEFADEOUTAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"
#include "lumora/core/SColor.h"

namespace lumora
{
namespace scene
{

//! Blends a particle from its birth colour to a target colour over its last milliseconds.
class IParticleFadeOutAffector : public IParticleAffector
{
public:
	virtual void setTargetColor(const video::SColor& color) = 0;
	virtual void setFadeOutTime(float timeMs) = 0;
	virtual const video::SColor& getTargetColor() const = 0;
	virtual float getFadeOutTime() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
