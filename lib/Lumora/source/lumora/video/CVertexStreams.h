#ifndef LUMORA_VIDEO_CVERTEXSTREAMS_H
#define LUMORA_VIDEO_CVERTEXSTREAMS_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/video/SVertexStream.h"

namespace lumora
{
namespace video
{

//! State bits of a stream set.
enum E_VERTEX_STREAMS_STATE : std::uint16_t
{
	EVSS_HOMOGENEOUS = 0x1,         // every stream with a buffer uses one and the same buffer
	EVSS_CPU_DATA = 0x2,            // every stream buffer has a CPU copy
	EVSS_QUANTIZED = 0x4,           // positions are stored scaled and offset (pair 0)
	EVSS_QUANTIZED_TEXCOORD0 = 0x8  // texture-coordinate set n: 0x8 << n (pair 1 + n)
};

//! A mesh's vertex data: one stream per attribute of the mask (Position always), in ascending
//! attribute order, each pointing into an IBuffer, plus 1 + pairCount dequantisation pairs
//! (scale, then offset; a stored value v means v x scale + offset), the first for Position and
//! then one per texture-coordinate stream. Header, streams and pairs share one heap block that
//! the last reference frees together with the streams' buffer references. Counted from 0: hold
//! it in a boost::intrusive_ptr. Not thread-safe.
class CVertexStreams
{
public:
	//! Streams for mask | Position (bits of attributes that do not exist are ignored), one pair per
	//! texture-coordinate bit; vertex count 0, every stream empty, pairs zero.
	static boost::intrusive_ptr<CVertexStreams> allocate(std::uint32_t mask);
	//! Streams for mask | Position | TexCoord0 .. TexCoord(n - 1), with n pairs when the mask
	//! names no further texture-coordinate sets (one pair per texture-coordinate stream
	//! otherwise); null with a log line when n exceeds 16.
	static boost::intrusive_ptr<CVertexStreams> allocate(std::uint8_t texCoordCount, std::uint32_t mask);
	//! A set in one block: stream k gets the k-th attribute of the mask and a copy of streams[k]
	//! (the buffer shared) or the empty values when streams is null; the 1 + pairCount pairs are
	//! copied, or zero when pairs is null. Position is always added to the mask; bits of
	//! attributes that do not exist are ignored.
	static boost::intrusive_ptr<CVertexStreams> create(std::uint32_t vertexCount, std::uint32_t mask,
	                                                   std::uint8_t pairCount, const SVertexStream* streams,
	                                                   const core::vector3d<float>* pairs);

	CVertexStreams(const CVertexStreams&) = delete;
	CVertexStreams& operator=(const CVertexStreams&) = delete;

	SVertexStream* begin() { return reinterpret_cast<SVertexStream*>(this + 1); }
	const SVertexStream* begin() const { return reinterpret_cast<const SVertexStream*>(this + 1); }
	SVertexStream* end() { return StreamsEnd; }
	const SVertexStream* end() const { return StreamsEnd; }

	//! Walks from first towards last while the attribute is lower; the stream of exactly that
	//! attribute, or end() (the end of the whole stream array, not last).
	SVertexStream* getStream(E_VERTEX_ATTRIBUTE attribute, SVertexStream* first, SVertexStream* last);
	const SVertexStream* getStream(E_VERTEX_ATTRIBUTE attribute, const SVertexStream* first,
	                               const SVertexStream* last) const;
	SVertexStream* getStream(E_VERTEX_ATTRIBUTE attribute) { return getStream(attribute, begin(), end()); }
	const SVertexStream* getStream(E_VERTEX_ATTRIBUTE attribute) const { return getStream(attribute, begin(), end()); }

	//! Pair k (0 for Position): element 0 the scale, element 1 the offset; null for k beyond
	//! getPairCount().
	core::vector3d<float>* getPair(std::uint32_t k) { return k <= PairCount ? getPairs() + 2 * k : nullptr; }
	const core::vector3d<float>* getPair(std::uint32_t k) const
	{
		return k <= PairCount ? getPairs() + 2 * k : nullptr;
	}

	std::uint32_t getAttributeMask() const { return AttributeMask; }
	//! Bits of the attributes whose stream has a buffer.
	std::uint32_t getActiveAttributeMask() const;
	std::uint32_t getVertexCount() const { return VertexCount; }
	void setVertexCount(std::uint32_t count) { VertexCount = count; }
	std::uint8_t getPairCount() const { return PairCount; }
	std::uint8_t getStreamCount() const { return StreamCount; }
	std::uint16_t getStates() const { return States; }
	bool hasState(std::uint16_t state) const { return (States & state) != 0; }
	void setStates(std::uint16_t states) { States = states; }
	std::int32_t getReferenceCount() const { return RefCount; }

	//! Adds delta to every stream's offset.
	void addOffset(std::int32_t delta);

	//! Recomputes EVSS_CPU_DATA and EVSS_HOMOGENEOUS; force clears the homogeneous bit.
	void updateStates(bool forceInhomogeneous);
	//! Recomputes EVSS_HOMOGENEOUS only; force clears it.
	void updateHomogeneityInternal(bool forceInhomogeneous);

	//! Stream k takes data[k] (by stream position) when its attribute is in mask, else becomes
	//! empty. data holds getStreamCount() records. Answers mask & the set's mask.
	std::uint32_t setupStreams(const SVertexStreamData* data, std::uint32_t mask, bool forceInhomogeneous);
	//! Lays the streams of mask out interleaved in buffer with the default layouts, in attribute
	//! order; the others become empty. Answers the stride (Position + TexCoord0 + Color0: 24).
	std::uint32_t setupStreams(const boost::intrusive_ptr<IBuffer>& buffer, std::uint32_t mask);
	//! Streams of mask & other's mask & this mask take the other's streams, offsets moved by
	//! delta; others stay. A stream whose offset would become negative is not taken (logged).
	//! Answers the attributes taken.
	std::uint32_t setStreams(const boost::intrusive_ptr<CVertexStreams>& other, std::uint32_t mask,
	                         std::int32_t offsetDelta, bool forceInhomogeneous);
	//! Copies the other's vertices [first, end) of the attributes of mask & both masks to this
	//! set's vertices from destinationFirst on, where both streams have a buffer and the same
	//! layout and the copy fits both buffers. Answers the attributes copied.
	std::uint32_t copyStreams(const boost::intrusive_ptr<const CVertexStreams>& other, std::uint32_t first,
	                          std::uint32_t end, std::int32_t destinationFirst, std::uint32_t mask);

	//! The same vertex count, mask, pairs, states and streams (buffers shared) in a new set.
	boost::intrusive_ptr<CVertexStreams> clone() const;

	//! The box of the positions [first, end), dequantised when EVSS_QUANTIZED. False with a log
	//! line (box untouched) when there is no position data or the range leaves its buffer.
	bool computeBoundingBox(std::uint32_t first, std::uint32_t end, core::aabbox3d<float>& box) const;

	//! Bytes of the block that holds a set of that many streams and pairs.
	static std::size_t getBlockSize(std::uint32_t streamCount, std::uint32_t pairCount);

private:
	CVertexStreams(std::uint32_t vertexCount, std::uint32_t mask, std::uint8_t pairCount, std::uint8_t streamCount,
	               const SVertexStream* streams, const core::vector3d<float>* pairs);
	~CVertexStreams() = default;

	core::vector3d<float>* getPairs() { return reinterpret_cast<core::vector3d<float>*>(StreamsEnd); }
	const core::vector3d<float>* getPairs() const { return reinterpret_cast<const core::vector3d<float>*>(StreamsEnd); }
	bool computeHomogeneous() const;

	friend void intrusive_ptr_add_ref(const CVertexStreams* streams);
	friend void intrusive_ptr_release(const CVertexStreams* streams);

	mutable std::int32_t RefCount;
	std::uint32_t AttributeMask;
	std::uint32_t VertexCount;
	std::uint8_t PairCount;
	std::uint8_t StreamCount;
	std::uint16_t States;
	SVertexStream* StreamsEnd;
};

void intrusive_ptr_add_ref(const CVertexStreams* streams);
//! The last release drops every stream's buffer and frees the block.
void intrusive_ptr_release(const CVertexStreams* streams);

} // namespace video
} // namespace lumora

#endif
