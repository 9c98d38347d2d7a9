#include "lumora/scene/CParticleSystemSceneNode.h"

#include <algorithm>
#include <cmath>

#include "lumora/os/Printer.h"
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

void CParticleSystemSceneNode::setParticleSize(const core::dimension2d<float>& size)
{
	// A size that is not a number would leave every box it widens not a number too.
	if (!std::isfinite(size.Width) || !std::isfinite(size.Height))
	{
		os::Printer::log("Particle system: a particle size that is not a number is ignored.", ELL_WARNING);
		return;
	}
	ParticleSize = size;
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

	// The box starts at the node's place (world space) or its origin (node space).
	const core::vector3d<float> start = ParticlesAreGlobal ? m.getTranslation() : core::vector3d<float>(0, 0, 0);
	float lo[3] = {start.X, start.Y, start.Z};
	float hi[3] = {start.X, start.Y, start.Z};

	// One stable pass: survivors move down over the dead, in order.
	const float step = static_cast<float>(dt);
	SParticle* const data = Particles.data();
	const std::size_t count = Particles.size();
	std::size_t kept = 0;
	for (std::size_t i = 0; i < count; ++i)
	{
		if (now > data[i].deathTime)
			continue;
		// The record is copied before its new position is written: reading a record just written
		// in part stalls the copy.
		const core::vector3d<float> at = data[i].position + data[i].velocity * step;
		if (kept != i)
			data[kept] = data[i];
		data[kept++].position = at;
		lo[0] = std::min(lo[0], at.X);
		lo[1] = std::min(lo[1], at.Y);
		lo[2] = std::min(lo[2], at.Z);
		hi[0] = std::max(hi[0], at.X);
		hi[1] = std::max(hi[1], at.Y);
		hi[2] = std::max(hi[2], at.Z);
	}
	Particles.resize(kept);
	Box.MinEdge = core::vector3d<float>(lo[0], lo[1], lo[2]);
	Box.MaxEdge = core::vector3d<float>(hi[0], hi[1], hi[2]);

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
