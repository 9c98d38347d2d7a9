#ifndef LUMORA_SCENE_IPARTICLESPINAFFECTOR_H
#define LUMORA_SCENE_IPARTICLESPINAFFECTOR_H

#include "lumora/scene/IParticleAffector.h"

namespace lumora
{
namespace scene
{

//! Gives particles a spin angle making one full turn per spin time (ms, varied by a percentage).
class IParticleSpinAffector : public IParticleAffector
{
public:
	//! Stored as whole milliseconds.
	virtual void setSpinTime(float timeMs) = 0;
	virtual void setVariation(float percent) = 0;
	virtual float getSpinTime() const = 0;
	virtual float getVariation() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
