#ifndef LUMORA_VIDEO_CBATCHDRIVER_H
#define LUMORA_VIDEO_CBATCHDRIVER_H

#include <cstdint>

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

//! Stands in for static geometry batching's batch driver until it is built: a null driver over
//! the real driver's managers that bakes every draw of a compile whole (no cutting) into one
//! append buffer through the drawn material's baker, and tells the compile's callbacks about
//! each draw and each filled batch.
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
	//! Cutting by vertex bytes per piece (kept; this driver bakes every draw whole).
	void setSplitSize(std::uint32_t bytes);
	//! Cutting by grid cells (kept; this driver bakes every draw whole).
	void setSplitCellSize(const core::vector3d<float>& size);
	//! The callbacks of the compile (not owned; any may be null).
	void setCallbacks(IEndOfBatchCallback* endOfBatch, ISegmentCallback* segment, ISplitSegmentChoiceCallback* split);
	//! Makes the append buffer when there is none.
	void openAppendBuffer();
	//! Drops the append buffer, the callbacks, the baker and the materials of the compile.
	void releaseCompileData();

	//! Bakes the draw into the open batch (closing it first when the draw does not fit). A draw
	//! that is not a 16-bit indexed triangle primitive is left out; one of more vertices than a
	//! batch can index, or without CPU data or a baker, is left out with a log line. Draws nothing.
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

private:
	//! Whether the open batch has room for the vertex range and triangles.
	static bool fits(const scene::CAppendMeshBuffer& buffer, std::uint32_t range, std::uint32_t triangles);
	//! Leaves a draw out, with the reason logged.
	void leaveOut(const char* why);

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
};

} // namespace video
} // namespace lumora

#endif
