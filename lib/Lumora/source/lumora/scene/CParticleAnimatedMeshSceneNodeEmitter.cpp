/*
 * Ties an emitter to an animated mesh node and tallies the vertices of that node's mesh. The
 * constructor hands the emission settings to the base class and leaves the node to
 * setAnimatedMeshSceneNode, so construction and a later change of node follow the same steps. The
 * counts are a snapshot: a change to the mesh shows only after the node is set again.
 */
#include "lumora/scene/CParticleAnimatedMeshSceneNodeEmitter.h"

#include "lumora/os/Printer.h"
#include "lumora/scene/IAnimatedMeshSceneNode.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace scene
{

CParticleAnimatedMeshSceneNodeEmitter::CParticleAnimatedMeshSceneNodeEmitter(
	IAnimatedMeshSceneNode* node, bool flag1, const core::vector3df& direction, float factor, std::int32_t number,
	bool flag2, std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
	const video::SColor& minStartColor, const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
	std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
	: CParticleEmitterBase(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
						   lifeTimeMin, lifeTimeMax, maxAngleDegrees),
	  Number(number), Flag2(flag2), Flag1(flag1), Factor(factor)
{
	setAnimatedMeshSceneNode(node);
}

std::uint32_t CParticleAnimatedMeshSceneNodeEmitter::emitt(std::uint32_t now, std::uint32_t timeSinceLastCall,
														   SParticle*& outArray)
{
	return 0;
}

// A null node, or one without a mesh, is accepted: the mesh pointers become null, the counts zero,
// and a warning is logged.
void CParticleAnimatedMeshSceneNodeEmitter::setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node)
{
	Node = node;
	AnimatedMesh = node != nullptr ? node->getMesh() : nullptr;
	// Counting is done on the mesh of frame 0.
	BaseMesh = AnimatedMesh ? AnimatedMesh->getMesh(0, 255, -1, -1) : nullptr;
	// Counted afresh, so a second node does not pile its buffers' counts onto the first's.
	TotalVertexCount = 0;
	MeshBufferCount = 0;
	VertexCountPerBuffer.clear();
	if (!BaseMesh)
	{
		os::Printer::log("Particle animated mesh emitter: no node with a mesh given, it keeps no vertex counts.",
						 ELL_WARNING);
		return;
	}
	MeshBufferCount = BaseMesh->getMeshBufferCount();
	for (std::uint32_t i = 0; i < MeshBufferCount; ++i)
	{
		const boost::intrusive_ptr<CMeshBuffer> buffer = BaseMesh->getMeshBuffer(i);
		// A missing buffer or one without vertex streams still gets an entry of 0, so the list
		// stays parallel to the mesh's buffer indices. Buffers of 24, none and 8 vertices give 24,
		// 0, 8 and a total of 32.
		const std::uint32_t count =
			buffer && buffer->getVertexStreams() ? buffer->getVertexStreams()->getVertexCount() : 0;
		VertexCountPerBuffer.push_back(count);
		TotalVertexCount += count;
	}
}

} // namespace scene
} // namespace lumora
