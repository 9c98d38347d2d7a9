/*
 * Undoes the temporary vertex data of a skinned buffer after use and decides which world matrix a
 * skinned mesh is drawn with, both depending on the skinning switch.
 */
#include "lumora/collada/ISkinnedMesh.h"

#include "lumora/collada/MaterialPasses.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{

void ISkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer)
{
	// The switch goes on before getMeshBuffer, so the buffer released is the one used while
	// skinning.
	const bool wasOff = !SkinningEnabled;
	if (wasOff)
		setIsSkinningEnabled(true);
	const boost::intrusive_ptr<scene::CMeshBuffer> meshBuffer = getMeshBuffer(buffer);
	if (meshBuffer && driver != nullptr)
	{
		const boost::intrusive_ptr<video::CMaterial> material = getMaterial(buffer);
		driver->releaseProcessBuffer(video::EPBT_TEMPORARY, meshBuffer->getVertexStreams(),
									 meshBuffer->getPrimitiveStream().VertexStart,
									 firstPassAttributeMask(material.get()) & kPositionNormalMask, meshBuffer->getDriverBinding());
	}
	ProcessBufferMask &= ~(1u << (buffer & 31));
	if (wasOff)
		setIsSkinningEnabled(false);
}

core::CMatrix4<float> ISkinnedMesh::getTransform(const core::CMatrix4<float>& nodeMatrix) const
{
	// Skinned vertices count as already placed, so applying the node matrix as well would move
	// them twice.
	if (SkinningEnabled || (ProcessBufferMask & 1u) != 0)
		return core::CMatrix4<float>();
	return nodeMatrix;
}

void ISkinnedMesh::setTransform(video::IVideoDriver* driver, const core::CMatrix4<float>& nodeMatrix)
{
	if (driver != nullptr)
		driver->setTransform(video::ETS_WORLD, getTransform(nodeMatrix));
}

} // namespace collada
} // namespace lumora
