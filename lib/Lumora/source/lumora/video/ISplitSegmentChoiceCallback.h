#ifndef LUMORA_VIDEO_ISPLITSEGMENTCHOICECALLBACK_H
#define LUMORA_VIDEO_ISPLITSEGMENTCHOICECALLBACK_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace scene
{
class CMeshBuffer;
}

namespace video
{

//! One draw the batch driver is given while a scene compiles (or one piece cut from it): the
//! streams and primitives it reads and the mesh buffer that issued it (may be null).
struct SBatchDraw
{
	boost::intrusive_ptr<const CVertexStreams> Streams;
	const CPrimitiveStream* Primitive = nullptr;
	boost::intrusive_ptr<const scene::CMeshBuffer> MeshBuffer;
};

//! Asked by the batch driver for every draw of a compile whether it may be cut into smaller
//! pieces; the compile's caller supplies it.
class ISplitSegmentChoiceCallback
{
public:
	virtual ~ISplitSegmentChoiceCallback() = default;
	virtual bool mayCut(const SBatchDraw& draw) = 0;
};

} // namespace video
} // namespace lumora

#endif
