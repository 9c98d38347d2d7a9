#ifndef LUMORA_PS_SRENDERDATA_H
#define LUMORA_PS_SRENDERDATA_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace ps
{

//! Vertex streams and the primitive range drawn over them: the template of one particle (what
//! "RenderMesh" points at, filled from the particle node's mesh buffer) or the baked particles.
struct SRenderData
{
	boost::intrusive_ptr<video::CVertexStreams> Streams;
	video::CPrimitiveStream Primitives;
};

} // namespace ps
} // namespace lumora

#endif
