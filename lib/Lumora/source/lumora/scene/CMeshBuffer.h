#ifndef LUMORA_SCENE_CMESHBUFFER_H
#define LUMORA_SCENE_CMESHBUFFER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace collada
{
struct SMesh;
struct SBufferConfig;
} // namespace collada

namespace video
{
class CDriverBinding;
class IVideoDriver;
} // namespace video

namespace scene
{
class IMesh;

//! Where a sorted batch mesh placed the geometry of a dynamic source buffer: the mesh and the id
//! of the segment holding its vertices. Kept by the owner of the source geometry.
struct SBatchLink
{
	IMesh* Mesh = nullptr; // not held
	std::uint32_t SegmentId = 0xFFFFFFFFu;
};

//! The smallest drawable unit: one set of vertex streams and one primitive stream, drawn with one
//! material, plus the binding the driver keeps for it between draws (made on the driver's first
//! draw of the buffer; owned here). Counted from 0: hold it in a boost::intrusive_ptr. The class
//! compiles into the video library, which passes it through its draws; building one from a part of
//! a container's mesh record belongs to the collada library. Main thread only.
class CMeshBuffer : public IObject
{
public:
	//! No streams, an empty primitive stream, no binding.
	CMeshBuffer();
	//! The given streams and primitives.
	CMeshBuffer(const boost::intrusive_ptr<video::CVertexStreams>& streams, const video::CPrimitiveStream& primitives);
	//! Builds part `part` of a container's mesh record: the record's driver buffers are made on first
	//! use and kept in the record, so every buffer of that record shares them. A part that does not
	//! fit its container leaves this buffer without streams, with a log line.
	CMeshBuffer(video::IVideoDriver* driver, collada::SMesh& mesh, unsigned int part,
				const collada::SBufferConfig& vertexConfig, const collada::SBufferConfig& indexConfig);
	//! Deletes the driver binding, then releases the index buffer and the streams.
	~CMeshBuffer() override;

	//! The buffer of a mesh-record part, or null (with a log line) when the part does not fit its
	//! container; the rest of the record is not affected.
	static boost::intrusive_ptr<CMeshBuffer> create(video::IVideoDriver* driver, collada::SMesh& mesh,
													unsigned int part, const collada::SBufferConfig& vertexConfig,
													const collada::SBufferConfig& indexConfig);

	const boost::intrusive_ptr<video::CVertexStreams>& getVertexStreams() const { return VertexStreams; }
	void setVertexStreams(const boost::intrusive_ptr<video::CVertexStreams>& streams) { VertexStreams = streams; }
	video::CPrimitiveStream& getPrimitiveStream() { return PrimitiveStream; }
	const video::CPrimitiveStream& getPrimitiveStream() const { return PrimitiveStream; }

	//! The binding slot handed to the driver's draw, which stores the binding it makes there.
	video::CDriverBinding** getDriverBindingSlot() const { return &DriverBinding; }
	video::CDriverBinding* getDriverBinding() const { return DriverBinding; }

	//! The record a batch mesh fills when it places this buffer's geometry (not owned; null: none).
	SBatchLink* getBatchLink() const { return BatchLink; }
	void setBatchLink(SBatchLink* link) { BatchLink = link; }

	//! A byte the batching format stores with the buffer: 1 when the geometry is rewritten at run
	//! time; 0 at construction.
	std::uint8_t getFlag() const { return Flag; }
	void setFlag(std::uint8_t flag) { Flag = flag; }

protected:
	//! Lets the driver binding give back its driver resources before the buffer goes.
	void onDelete() override;

	boost::intrusive_ptr<video::CVertexStreams> VertexStreams;
	video::CPrimitiveStream PrimitiveStream;
	mutable video::CDriverBinding* DriverBinding = nullptr;
	SBatchLink* BatchLink = nullptr;
	std::uint8_t Flag = 0;
};

} // namespace scene
} // namespace lumora

#endif
