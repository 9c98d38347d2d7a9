#ifndef LUMORA_SCENE_IPARTICLEANIMATEDMESHSCENENODEEMITTER_H
#define LUMORA_SCENE_IPARTICLEANIMATEDMESHSCENENODEEMITTER_H

#include <cstdint>

#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{
class IAnimatedMeshSceneNode;

//! An emitter that keeps an animated mesh scene node (no reference) and its settings; it never emits.
class IParticleAnimatedMeshSceneNodeEmitter : public IParticleEmitter
{
public:
	//! Takes the node's animated mesh and its frame 0; a node without a mesh keeps none (with a log line).
	virtual void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) = 0;
	virtual void setFlag1(bool flag1) = 0;
	virtual void setFactor(float factor) = 0;
	virtual void setFlag2(bool flag2) = 0;
	virtual IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const = 0;
	virtual bool getFlag1() const = 0;
	virtual float getFactor() const = 0;
	virtual bool getFlag2() const = 0;
	virtual std::int32_t getNumber() const = 0;
	virtual std::uint32_t getMinLifeTime() const = 0;
	virtual std::uint32_t getMaxLifeTime() const = 0;
	virtual std::int32_t getMaxAngleDegrees() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
