// The mesh buffer's class lives in the video library, which draws it, though its header sits with
// the scene graph; its construction from a container's mesh record is in the collada library.
#include "lumora/scene/CMeshBuffer.h"

#include "lumora/video/CDriverBinding.h"

namespace lumora
{
namespace scene
{

CMeshBuffer::CMeshBuffer()
{
	ReferenceCounter = 0;
}

CMeshBuffer::CMeshBuffer(const boost::intrusive_ptr<video::CVertexStreams>& streams,
						 const video::CPrimitiveStream& primitives)
	: VertexStreams(streams), PrimitiveStream(primitives)
{
	ReferenceCounter = 0;
}

CMeshBuffer::~CMeshBuffer()
{
	delete DriverBinding;
	DriverBinding = nullptr;
	PrimitiveStream.IndexBuffer.reset();
	VertexStreams.reset();
}

void CMeshBuffer::onDelete()
{
	if (DriverBinding != nullptr)
		DriverBinding->releaseDriverResources();
}

} // namespace scene
} // namespace lumora
