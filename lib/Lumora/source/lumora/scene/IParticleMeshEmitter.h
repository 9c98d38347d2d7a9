#ifndef LUMORA_SCENE_IPARTICLEMESHEMITTER_H
#define LUMORA_SCENE_IPARTICLEMESHEMITTER_H

#include <cstdint>

#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{
class IMesh;

//! An emitter that keeps a mesh and its settings; it never emits.
class IParticleMeshEmitter : public IParticleEmitter
{
public:
	//! Counts the mesh's vertices per buffer; a null mesh keeps no counts (with a log line).
	virtual void setMesh(const IMesh* mesh) = 0;
	virtual void setFlag1(bool flag1) = 0;
	virtual void setFactor(float factor) = 0;
	virtual void setFlag2(bool flag2) = 0;
	virtual const IMesh* getMesh() const = 0;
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
