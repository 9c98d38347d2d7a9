/*
 * Runs the simulation step by step: new particles are generated and initialised, then all are
 * aged, culled, updated and handed to the render data. The order is fixed, as later stages read
 * what earlier ones wrote. Reset reseeds both generators from the same seed, so a restarted system
 * draws the same sequences again.
 */
#include "particlesystem/include/IParticleSystem.h"

#include <cmath>
#include <utility>

namespace lumora
{
namespace ps
{
namespace
{

bool isDead(const SParticle& p)
{
	// Written as "not younger than its life" so a life that is not a number dies too.
	return !(p.age < p.life) || p.age < 0;
}

bool isFiniteVector(const core::vector3d<float>& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

bool isNotFinite(const SParticle& p)
{
	return !isFiniteVector(p.position) || !isFiniteVector(p.velocity) || !isFiniteVector(p.spinAxis) || !std::isfinite(p.size) ||
	       !std::isfinite(p.spinAngle);
}

} // namespace

void IParticleSystem::reset()
{
	Random.setState(Seed);
	TurbulenceRandom.setState(Seed);
	Time = 0;
	PreviousTime = 0;
	resetGeneration();
	resetSize();
	resetColor();
	resetEmitter();
	resetMotion();
	sortForces();
	resetSpin();
	resetLife();
	prepareRenderData();
}

void IParticleSystem::update(float time)
{
	if (!std::isfinite(time))
		return;
	// Going back in time restarts from zero and covers the whole span in one step: from 5 back to
	// 2 gives a deltaTime of 2.
	if (time < Time)
		reset();
	PreviousTime = Time;
	Time = time;
	deltaTime = Time - PreviousTime;

	SParticle* first = generate();
	// Read after generate(), which may have changed the end of the list.
	SParticle* last = end();
	initColor(first, last);
	initSize(first, last);
	initPosition(first, last);
	initForces(first, last);
	initMotion(first, last);
	initSpin(first, last);
	initLife(first, last);
	initRenderData(first, last);

	updateLife(begin(), end());
	// Culling before updateSize guarantees age below life there, so its remaining time stays
	// positive.
	removeDeadParticles();

	updateColor(begin(), end());
	updateSize(begin(), end());
	applyForces(begin(), end());
	updateMotion(begin(), end());
	updateSpin(begin(), end());
	removeNonFiniteParticles();
	updateRenderData(begin(), end());
}

// Fills each dead slot with the last live particle, so order is not kept. For A, dead, B, dead the
// tail is dropped, B moves to slot 1 and the list shrinks to two.
template <class Dead>
void IParticleSystem::removeParticles(Dead dead)
{
	std::size_t live = Particles.size();
	std::size_t i = 0;
	while (i < live)
	{
		if (!dead(Particles[i]))
		{
			++i;
			continue;
		}
		while (live > i + 1 && dead(Particles[live - 1]))
			--live;
		--live;
		if (live == i)
			break;
		std::swap(Particles[i], Particles[live]);
		++i;
	}
	Particles.resize(live);
}

void IParticleSystem::removeDeadParticles()
{
	removeParticles(isDead);
}

void IParticleSystem::removeNonFiniteParticles()
{
	removeParticles(isNotFinite);
}

} // namespace ps
} // namespace lumora
