/*
 * Holds a mesh and tallies its vertices per buffer and in total, while emission itself answers 0
 * particles. The constructor and later mesh changes both go through setMesh, which rebuilds the
 * tallies from nothing. They are a snapshot: vertices added to the mesh afterwards are not counted
 * until setMesh runs again.
 */
#include "lumora/scene/CParticleMeshEmitter.h"

#include "lumora/os/Printer.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace scene
{

CParticleMeshEmitter::CParticleMeshEmitter(const IMesh* mesh, bool flag1, const core::vector3df& direction,
										   float factor, std::int32_t number, bool flag2, std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
	const video::SColor& minStartColor, const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
	std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Number(number), Flag2(flag2), Flag1(flag1), Factor(factor)
{
	setMesh(mesh);
}

std::uint32_t CParticleMeshEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray)
{
	// The accumulator is not advanced either, so no time builds up.
	return 0;
}

void CParticleMeshEmitter::setMesh(const IMesh* mesh)
{
	Mesh = mesh;
	// Counted afresh, so setting a mesh again does not pile the old buffers' counts onto the new.
	TotalVertexCount = 0;
	MeshBufferCount = 0;
	VertexCountPerBuffer.clear();
	if (mesh == nullptr)
	{
		os::Printer::log("Particle mesh emitter: no mesh given, it keeps no vertex counts.", ELL_WARNING);
		return;
	}
	MeshBufferCount = mesh->getMeshBufferCount();
	for (std::uint32_t i = 0; i < MeshBufferCount; ++i)
	{
		const boost::intrusive_ptr<CMeshBuffer> buffer = mesh->getMeshBuffer(i);
		const std::uint32_t count =
			buffer && buffer->getVertexStreams() ? buffer->getVertexStreams()->getVertexCount() : 0;
		// A buffer without streams still gets an entry of 0, keeping entry i matched to buffer i:
		// 24, none and 8 vertices store 24, 0, 8 and total 32.
		VertexCountPerBuffer.push_back(count);
		TotalVertexCount += count;
	}
}

} // namespace scene
} // namespace lumora
