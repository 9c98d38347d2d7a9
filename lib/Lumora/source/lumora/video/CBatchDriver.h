#ifndef LUMORA_VIDEO_CBATCHDRIVER_H
#define LUMORA_VIDEO_CBATCHDRIVER_H

#include <cstdint>
#include <cstring>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/ISplitSegmentChoiceCallback.h"

namespace lumora
{
namespace scene
{
class CAppendMeshBuffer;
}

namespace video
{
class CMaterial;

//! The driver a scene compile draws into: a null driver over the real driver's managers, with
//! batching on so every material change picks its baker. Each draw is cut into spatially compact
//! pieces (grid cells or k-d tree clusters, when the compile asks for either and the split choice
//! allows it), every piece is baked into the append buffer, and the compile's callbacks hear of
//! each baked piece and of each filled batch. A batch never holds more than 65535 vertices.
class CBatchDriver : public CNullDriver
{
public:
	//! Told about every draw baked into the open batch.
	class ISegmentCallback
	{
	public:
		virtual ~ISegmentCallback() = default;
		virtual void onSegment(const SBatchDraw& draw) = 0;
	};
	//! Given every batch that is closed with data in it, and the batch material it draws with.
	class IEndOfBatchCallback
	{
	public:
		virtual ~IEndOfBatchCallback() = default;
		virtual void onEndOfBatch(scene::CAppendMeshBuffer& buffer, const boost::intrusive_ptr<CMaterial>& material) = 0;
	};

	//! Over driver's managers (driver must outlive it), with batching switched on; the two byte
	//! capacities size the append buffer a compile opens.
	CBatchDriver(std::uint32_t vertexCapacity, std::uint32_t indexCapacity, IVideoDriver* driver);
	~CBatchDriver() override;

	//! The byte sizes of the driver's two append buffers: the device's creation settings (the
	//! defaults of those settings when the driver has no device).
	static void getAppendBufferSizes(const IVideoDriver* driver, std::uint32_t& vertexBytes,
									 std::uint32_t& indexBytes);

	// --- one compile -----------------------------------------------------------------------------
	//! Cutting by k-d tree clusters of about that many vertex bytes each (0: no cutting).
	void setSplitSize(std::uint32_t bytes);
	//! Cutting by grid cells of that size ((0, 0, 0): no cutting). A size that is zero on some
	//! axes only, or not finite, turns cutting off with a log line.
	void setSplitCellSize(const core::vector3d<float>& size);
	//! The callbacks of the compile (not owned; any may be null).
	void setCallbacks(IEndOfBatchCallback* endOfBatch, ISegmentCallback* segment, ISplitSegmentChoiceCallback* split);
	//! Makes the append buffer when there is none.
	void openAppendBuffer();
	//! Drops the append buffer, the callbacks, the baker and the materials of the compile.
	void releaseCompileData();

	//! Cuts the draw when asked to and bakes each piece into the open batch (closing it first when
	//! the piece does not fit). Left out, counted and logged: a draw that is not a 16-bit indexed
	//! triangle primitive, one of more vertices than a batch can index, one whose data is not in
	//! memory or whose indices or vertex range leave their buffers, and one without a baker. A draw
	//! whose positions are not finite is baked whole. Draws nothing.
	bool draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
			  CDriverBinding** binding, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer) override;
	//! Closes the open batch: the end-of-batch callback gets it when it holds vertices, then it
	//! is emptied.
	void flush() override;

	std::uint32_t getVertexCapacity() const { return VertexCapacity; }
	std::uint32_t getIndexCapacity() const { return IndexCapacity; }
	IVideoDriver* getDriver() const { return Driver; }
	std::uint32_t getSplitSize() const { return ClusterBytes; }
	const core::vector3d<float>& getSplitCellSize() const { return GridCellSize; }
	bool usesKdTree() const { return UseKdTree; }
	//! Draws left out since the last releaseCompileData.
	std::uint32_t getDroppedDrawCount() const { return DroppedDraws; }

	//! Counts the buffers made through this driver (the cut pieces' among them).
	boost::intrusive_ptr<IBuffer> createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size, void* data,
											   bool takeOwnership) override;
	//! Buffers made through this driver since the last releaseCompileData.
	std::uint32_t getCreatedBufferCount() const { return CreatedBuffers; }

private:
	//! Whether the open batch has room for the vertex range and triangles.
	static bool fits(const scene::CAppendMeshBuffer& buffer, std::uint32_t range, std::uint32_t triangles);
	//! Leaves a draw out, with the reason logged.
	void leaveOut(const char* why);
	//! Steps of one draw: cutting (when allowed and asked for) and baking every piece.
	void thisAppendBatch(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitive,
						 const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer);
	//! Whether the compile asks for cutting at all.
	bool cuttingIsOn() const;
	//! Bakes one piece behind what the batch holds (flushing first when it does not fit) and
	//! tells the segment callback; false when the piece was left out.
	bool bakePiece(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitive,
				   const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer);

	std::uint32_t VertexCapacity;
	std::uint32_t IndexCapacity;
	IVideoDriver* Driver; // not held: the scene manager releases this first
	IEndOfBatchCallback* EndOfBatchCallback = nullptr;
	ISegmentCallback* SegmentCallback = nullptr;
	ISplitSegmentChoiceCallback* SplitSegmentChoiceCallback = nullptr;
	SBatchDraw CurrentDraw;
	core::vector3d<float> GridCellSize{0.0f, 0.0f, 0.0f};
	std::uint32_t ClusterBytes = 0;
	bool UseKdTree = false;
	std::uint32_t DroppedDraws = 0;
	std::uint32_t CreatedBuffers = 0;
};

//! Appends each stream's values of source vertex index at out, in stream order, read from the
//! stream's buffer; advances out.
void copyPackedVertex(unsigned short index, const CVertexStreams& src, unsigned char*& out);

//! Appends source vertex index at out and advances out: with wholeRecord the S bytes at
//! record + index x S (S the first stream's step), else each stream's values in stream order,
//! read from its buffer. dst is not read. Inline: a cut copies every vertex through it.
inline void copyVertex(unsigned short index, const boost::intrusive_ptr<const CVertexStreams>& src,
					   const boost::intrusive_ptr<CVertexStreams>& /*dst*/, const unsigned char* record,
					   unsigned char*& out, bool wholeRecord)
{
	if (!wholeRecord)
	{
		copyPackedVertex(index, *src, out);
		return;
	}
	const std::uint32_t stride = src->begin()->getStep();
	const unsigned char* from = record + static_cast<std::size_t>(index) * stride;
	// The usual record sizes get a copy of known length, which compiles to a few moves.
	switch (stride)
	{
	case 12: std::memcpy(out, from, 12); break;
	case 16: std::memcpy(out, from, 16); break;
	case 20: std::memcpy(out, from, 20); break;
	case 24: std::memcpy(out, from, 24); break;
	case 28: std::memcpy(out, from, 28); break;
	case 32: std::memcpy(out, from, 32); break;
	case 36: std::memcpy(out, from, 36); break;
	case 40: std::memcpy(out, from, 40); break;
	case 48: std::memcpy(out, from, 48); break;
	default: std::memcpy(out, from, stride); break;
	}
	out += stride;
}

} // namespace video
} // namespace lumora

#endif
