#ifndef LUMORA_SCENE_IBATCHSEGMENTLOOKUP_H
#define LUMORA_SCENE_IBATCHSEGMENTLOOKUP_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"

namespace lumora
{
namespace scene
{

//! Where a segment of merged static geometry lies: what the video driver's process buffers ask of
//! a batch mesh when a driver binding points into one (the video library knows no more of it).
class IBatchSegmentLookup
{
public:
	virtual ~IBatchSegmentLookup() = default;

	//! The mesh buffer of the segment's batch and the segment's first vertex; false when the
	//! segment lies in no batch.
	virtual bool getSegment(std::uint32_t segment, boost::intrusive_ptr<CMeshBuffer>& batch,
							std::uint16_t& firstVertex) const = 0;
};

} // namespace scene
} // namespace lumora

#endif
