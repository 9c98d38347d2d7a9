#ifndef LUMORA_VIDEO_PROCESSBUFFERSTREAMS_H
#define LUMORA_VIDEO_PROCESSBUFFERSTREAMS_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! How process buffers re-point a mesh's vertex streams at storage of their own: the masked
//! streams are laid out interleaved, vertex `first` at the start of the storage (their offsets
//! then hold -first x stride as a 32-bit value, which the readers take as signed).
namespace detail
{
//! Lays the streams of the mask out interleaved in stream order (offsets the running sum of
//! their vertex sizes) and answers the stride; 0 for an empty mask.
std::uint16_t getStrides(unsigned int mask, const boost::intrusive_ptr<CVertexStreams>& streams);

//! The masked streams take the buffer and the stride, and their offsets grow by offsetDelta.
void assignBuffer(const boost::intrusive_ptr<IBuffer>& buffer, unsigned int stride, int offsetDelta, unsigned int mask,
				  const boost::intrusive_ptr<CVertexStreams>& streams);

//! Detaches the masked streams: they lose their buffer (answered, from the first of them) and get
//! stride 0 and offsets reduced by first x that stream's stride.
boost::intrusive_ptr<IBuffer> clearBuffer(unsigned int first, unsigned int mask,
										  const boost::intrusive_ptr<CVertexStreams>& streams);

//! Where a process buffer's memory comes from (the buffer object to fill is in each).
struct SReuseBufferAllocator             // the buffer's storage, unchanged
{
	boost::intrusive_ptr<IBuffer> Buffer;
};
struct SProcessBufferHeapBufferAllocator // a block of the process-buffer heap, not owned by the buffer
{
	boost::intrusive_ptr<IBuffer> Buffer;
};
template <class Owner>
struct SNewBufferAllocator               // a new array, owned by the buffer
{
	boost::intrusive_ptr<IBuffer> Buffer;
};

//! Gives the policy's buffer storage for vertices [first, end) of the mask's interleaved layout
//! and points the masked streams at it; null (streams unchanged) for an empty mask or range, when
//! the size does not fit 32 bits, or when no memory is had.
template <class Policy>
boost::intrusive_ptr<IBuffer> allocateProcessBuffer(unsigned int first, unsigned int end, unsigned int mask,
													 const boost::intrusive_ptr<CVertexStreams>& streams,
													 const Policy& policy, unsigned short& stride);

//! Detaches a temporary process buffer from the masked streams and gives its memory back to the
//! heap; answers the emptied buffer (null for mask 0).
boost::intrusive_ptr<IBuffer> releaseProcessBuffer(unsigned int first, unsigned int mask,
												   const boost::intrusive_ptr<CVertexStreams>& streams,
												   const SProcessBufferHeapBufferAllocator& policy);

extern template boost::intrusive_ptr<IBuffer>
allocateProcessBuffer(unsigned int, unsigned int, unsigned int, const boost::intrusive_ptr<CVertexStreams>&,
					  const SReuseBufferAllocator&, unsigned short&);
extern template boost::intrusive_ptr<IBuffer>
allocateProcessBuffer(unsigned int, unsigned int, unsigned int, const boost::intrusive_ptr<CVertexStreams>&,
					  const SProcessBufferHeapBufferAllocator&, unsigned short&);
extern template boost::intrusive_ptr<IBuffer>
allocateProcessBuffer(unsigned int, unsigned int, unsigned int, const boost::intrusive_ptr<CVertexStreams>&,
					  const SNewBufferAllocator<IVideoDriver>&, unsigned short&);
} // namespace detail

} // namespace video
} // namespace lumora

#endif
