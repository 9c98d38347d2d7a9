#include "lumora/scene/CParticleSystemSceneNode.h"

#include <algorithm>
#include <cmath>

#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ESceneNodeRenderPass.h"
#include "lumora/scene/IParticleAffector.h"
#include "lumora/scene/IParticleEmitter.h"

namespace lumora
{
namespace scene
{

CParticleSystemSceneNode::CParticleSystemSceneNode(bool withDefaultEmitter, std::int32_t id,
												   const core::vector3d<float>& position,
												   const core::vector3d<float>& rotation,
												   const core::vector3d<float>& scale)
	: IParticleSystemSceneNode(id, position, rotation, scale)
{
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
	if (Emitter != nullptr)
		Emitter->drop();
	removeAllAffectors();
}

void CParticleSystemSceneNode::setEmitter(IParticleEmitter* emitter)
{
	if (emitter == Emitter)
		return;
	if (emitter != nullptr)
		emitter->grab();
	if (Emitter != nullptr)
		Emitter->drop();
	Emitter = emitter;
}

void CParticleSystemSceneNode::addAffector(IParticleAffector* affector)
{
	if (affector == nullptr)
		return;
	affector->grab();
	Affectors.push_back(affector);
}

void CParticleSystemSceneNode::removeAllAffectors()
{
	for (IParticleAffector* affector : Affectors)
		affector->drop();
	Affectors.clear();
}

bool CParticleSystemSceneNode::onRegisterSceneNode()
{
	static int registered = 1; // a non-null marker: the pass draws what it registered
	if (!Particles.empty() && SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, Material, &registered, ESNRP_AUTOMATIC, nullptr,
											   kOwnRenderingLayer);
	return true;
}

void CParticleSystemSceneNode::onAnimate(std::uint32_t timeMs)
{
	ISceneNode::onAnimate(timeMs);
	// The node runs on the engine clock, not on the scene time it is handed.
	if (os::Timer::isStopped())
		return;
	doParticleSystem(os::Timer::getTime());
}

void CParticleSystemSceneNode::doParticleSystem(std::uint32_t now)
{
	if (LastEmitTime == 0)
	{
		LastEmitTime = now;
		return;
	}
	const std::uint32_t dt = now - LastEmitTime;
	LastEmitTime = now;
	const core::CMatrix4<float>& m = AbsoluteTransformation;

	if (Emitter != nullptr && isVisible() && Emitter->getMaxParticlesPerSecond() != 0)
	{
		SParticle* born = nullptr;
		const std::uint32_t count = Emitter->emitt(now, dt, born);
		if (count > 0 && born != nullptr)
		{
			const std::size_t room = kMaxParticles - std::min<std::size_t>(Particles.size(), kMaxParticles);
			const std::size_t taken = std::min<std::size_t>(count, room);
			const std::size_t first = Particles.size();
			Particles.insert(Particles.end(), born, born + taken);
			for (std::size_t i = first; i < Particles.size(); ++i)
			{
				SParticle& particle = Particles[i];
				const core::vector3d<float> velocity = particle.birthVelocity;
				m.rotateVect(particle.birthVelocity, velocity);
				if (ParticlesAreGlobal)
					m.transformVect(particle.position);
			}
		}
	}

	if (Particles.empty())
		return;

	for (IParticleAffector* affector : Affectors)
		affector->affect(now, Particles.data(), static_cast<std::uint32_t>(Particles.size()));

	if (ParticlesAreGlobal)
		Box.reset(m.getTranslation());
	else
		Box.reset(0.0f, 0.0f, 0.0f);

	// One stable pass: survivors move down over the dead, in order.
	const float step = static_cast<float>(dt);
	std::size_t kept = 0;
	for (std::size_t i = 0; i < Particles.size(); ++i)
	{
		SParticle& particle = Particles[i];
		if (now > particle.deathTime)
			continue;
		particle.position += particle.velocity * step;
		Box.addInternalPoint(particle.position);
		if (kept != i)
			Particles[kept] = particle;
		++kept;
	}
	Particles.resize(kept);

	const float h = 0.5f * std::max(ParticleSize.Width, ParticleSize.Height);
	Box.MinEdge -= core::vector3d<float>(h, h, h);
	Box.MaxEdge += core::vector3d<float>(h, h, h);

	if (!ParticlesAreGlobal)
		return;
	// Back into node space; a transform that cannot be inverted collapses the box to the origin.
	core::CMatrix4<float> inverse;
	if (!m.getInverse(inverse))
	{
		const float zero[16] = {};
		inverse = core::CMatrix4<float>(zero);
	}
	const float* n = inverse.pointer();
	const float mins[3] = {Box.MinEdge.X, Box.MinEdge.Y, Box.MinEdge.Z};
	const float maxs[3] = {Box.MaxEdge.X, Box.MaxEdge.Y, Box.MaxEdge.Z};
	float outMin[3] = {n[12], n[13], n[14]};
	float outMax[3] = {n[12], n[13], n[14]};
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
		{
			const float a = n[j * 4 + i] * mins[j];
			const float b = n[j * 4 + i] * maxs[j];
			outMin[i] += std::min(a, b);
			outMax[i] += std::max(a, b);
		}
	Box.MinEdge = core::vector3d<float>(outMin[0], outMin[1], outMin[2]);
	Box.MaxEdge = core::vector3d<float>(outMax[0], outMax[1], outMax[2]);
}

} // namespace scene
} // namespace lumora
