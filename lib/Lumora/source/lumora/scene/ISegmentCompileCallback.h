#ifndef LUMORA_SCENE_ISEGMENTCOMPILECALLBACK_H
#define LUMORA_SCENE_ISEGMENTCOMPILECALLBACK_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace scene
{
class CBatchMesh;
class CSceneManager;

//! The geometry a compile turned into one segment, as the batch driver baked it.
struct SSegmentRecord
{
	boost::intrusive_ptr<const video::CVertexStreams> Streams;
	const video::CPrimitiveStream* Primitive = nullptr;
	CSceneManager* SceneManager = nullptr;
};

//! Told by a compile about every segment it adds to the target's batch mesh.
class ISegmentCompileCallback
{
public:
	virtual ~ISegmentCompileCallback() = default;
	virtual void onSegment(CBatchMesh& mesh, std::uint32_t segment, const SSegmentRecord& record) = 0;
};

} // namespace scene
} // namespace lumora

#endif
