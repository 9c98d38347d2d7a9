#ifndef LUMORA_SCENE_CBATCHMESH_H
#define LUMORA_SCENE_CBATCHMESH_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"

namespace lumora
{
namespace scene
{

//! Stands in for static geometry batching's batch mesh until it is built: the segment lookup that
//! the driver's process buffers ask answers "no batch".
class CBatchMesh
{
public:
	virtual ~CBatchMesh() = default;

	//! The mesh buffer of the segment's batch and the segment's first vertex; false when the
	//! segment lies in no batch.
	virtual bool getSegment(std::uint32_t segment, boost::intrusive_ptr<CMeshBuffer>& batch,
							std::uint16_t& firstVertex) const;
};

} // namespace scene
} // namespace lumora

#endif
