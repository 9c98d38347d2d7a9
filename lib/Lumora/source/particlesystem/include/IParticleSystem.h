#ifndef LUMORA_PS_IPARTICLESYSTEM_H
#define LUMORA_PS_IPARTICLESYSTEM_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

//! A composed particle system as its node drives it: reset once, then update with the absolute
//! scene time each frame, then draw the render data. Holds the generators and the node
//! transformation; the models (PSManager) do the rest. Delete it through this interface.
class IParticleSystem : public virtual IParticleContext
{
public:
	IParticleSystem() = default;

	PSRandom& getRandom() override { return Random; }
	PSRandom& getTurbulenceRandom() override { return TurbulenceRandom; }
	const core::CMatrix4<float>* getTransform() const override { return NodeTransform; }
	//! The owning node's absolute transformation, read at every step (not owned; null for none).
	void setTransform(const core::CMatrix4<float>* transform) { NodeTransform = transform; }
	std::int32_t getSeed() const { return Seed; }

	//! Both generators back to the seed, times to 0, then every model's reset in the fixed order
	//! (generation, size, colour, emitter, motion, force sort, spin, life, render data).
	virtual void reset();
	//! One step to the absolute time in seconds: a time below the last one resets first; births,
	//! their initialisation, ageing, removal of the dead, then every model's update. A time that is
	//! not a finite number is ignored. Particles whose position, velocity, size or spin is no longer
	//! a finite number are removed before the render data sees them.
	virtual void update(float time);

protected:
	//! Removes every particle with life <= age (or not a number) or age < 0: each dead one is
	//! swapped with the last live one, so survivors do not keep their order.
	void removeDeadParticles();
	void removeNonFiniteParticles();

private:
	template <class Dead>
	void removeParticles(Dead dead);

	PSRandom Random;
	std::int32_t Seed = PSRandom::DefaultSeed;
	const core::CMatrix4<float>* NodeTransform = nullptr;
	PSRandom TurbulenceRandom;
};

} // namespace ps
} // namespace lumora

#endif
