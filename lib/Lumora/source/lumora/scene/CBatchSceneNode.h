#ifndef LUMORA_SCENE_CBATCHSCENENODE_H
#define LUMORA_SCENE_CBATCHSCENENODE_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{

//! A batch mesh in the scene graph: each frame its segments are culled one by one, batches with
//! visible solid segments are registered for the solid pass and every visible transparent
//! segment on its own, and each batch is drawn with one draw call over the gathered indices of
//! its visible segments (kept between frames in a cache while the visible set does not change).
class CBatchSceneNode : public IMeshSceneNode
{
public:
	//! Registration state of one batch.
	struct SBatchState
	{
		std::uint32_t VisibleCount = 0;  // segments listed this frame
		std::uint32_t PreviousCount = 0; // VisibleCount when last drawn
		std::uint32_t RegisterTick = 0;
		std::uint32_t IndicesDirty = 1;  // the visible set changed since the indices were gathered
		std::uint32_t SlotIndex = 0;     // the batch's first slot
	};
	//! Gathered indices of a solid batch.
	struct SCachedIndices
	{
		std::uint32_t Count = 0;
		std::vector<std::uint16_t> Indices; // the batch's index count of room
		// The client buffer over Indices, made at the first draw and pointed at the count since.
		boost::intrusive_ptr<video::IBuffer> Buffer;
	};

	CBatchSceneNode(std::int32_t id, const boost::intrusive_ptr<CBatchMesh>& mesh);
	//! Over a new empty mesh, culled whole by its box and six planes: the target of a compile.
	explicit CBatchSceneNode(std::int32_t id);
	~CBatchSceneNode() override;

	//! After the node's own: "SegmentAutomaticCulling", "RegisterSolidBatchesOnce",
	//! "HasVisibleIndexCache" and three read-only counts.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	bool onRegisterSceneNode() override;
	//! 0: every solid batch; 1 to 0xFFFF: solid batch data - 1; from 0x10000: the segment at
	//! position data / 0x10000 - 1 of batch data mod 0x10000.
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override;
	const core::aabbox3d<float>& getTransformedBoundingBox() const override { return getBoundingBox(); }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t i) const override;
	std::uint32_t getMaterialCount() const override;
	//! 'basn'.
	std::uint32_t getType() const override { return 0x6E736162u; }
	void setMesh(const boost::intrusive_ptr<IMesh>&) override {}
	const boost::intrusive_ptr<IMesh>& getMesh() const override { return MeshRef; }
	const boost::intrusive_ptr<CBatchMesh>& getBatchMesh() const { return Mesh; }

	//! Sorts the mesh, computes its boxes and runs postCompile unless skipPostCompile.
	virtual void setup(bool skipPostCompile, video::IVideoDriver* driver);
	//! Builds the batch states and the cache once the mesh is final.
	virtual void postCompile();
	virtual void beginRegistration() {}
	virtual bool isSegmentVisible(const CBatchMesh::SSegment& segment) const { return segment.Enabled != 0; }
	//! Gathers batch i's listed segments' indices into destination; their number.
	virtual std::uint32_t updateIndices(std::uint32_t batch, std::uint16_t* destination, std::uint32_t room,
										const video::IBuffer& source);

	void registerSolidBatches();
	void registerTransparentBatches();
	std::uint32_t updateInfo(std::uint32_t first, std::uint32_t end);
	void clearVisibleSegments();
	template <class Intersector>
	void addVisibleSegments(std::uint32_t batch, const Intersector& intersector);
	//! Marks one batch's indices dirty; 0xFFFFFFFF rebuilds the whole cache.
	void invalidateVisibleIndexCache(std::uint32_t batch);

	std::int32_t SegmentCulling = 2;
	std::uint32_t MaxSolidIndexCount = 0;
	std::uint32_t MaxTransparentIndexCount = 0;
	std::int32_t SolidBatchCount = -1;
	bool RegisterSolidBatchesOnce = true;
	bool HasVisibleIndexCache = true;
	std::int32_t TransparentCursor = -1;

	const std::vector<SBatchState>& getBatchStates() const { return BatchStates; }
	const std::vector<SCachedIndices>& getVisibleIndexCache() const { return VisibleIndexCache; }
	//! Times the source indices of a batch were read to gather (the cache's misses).
	std::uint32_t getGatherCount() const { return GatherCount; }

protected:
	void listSegment(std::uint32_t batch, CBatchMesh::SSegment& segment);
	void renderSolidBatch(video::IVideoDriver& driver, std::uint32_t batch);
	void renderTransparentSegment(video::IVideoDriver& driver, std::uint32_t batch, std::uint32_t position);
	void flushTransparentBatch(video::IVideoDriver& driver);
	//! Draws the batch's mesh buffer with count gathered indices in a buffer over storage.
	void drawBatch(video::IVideoDriver& driver, std::uint32_t batch, std::uint16_t* storage, std::uint32_t count);
	//! The same over a client index buffer the caller keeps.
	void drawBatch(video::IVideoDriver& driver, std::uint32_t batch, const boost::intrusive_ptr<video::IBuffer>& indices,
				   std::uint32_t count);

	boost::intrusive_ptr<CBatchMesh> Mesh;
	boost::intrusive_ptr<IMesh> MeshRef;
	std::vector<SBatchState> BatchStates;
	std::vector<CBatchMesh::SSegment*> Slots;
	std::vector<SCachedIndices> VisibleIndexCache;
	std::uint32_t GatherCount = 0;
};

} // namespace scene
} // namespace lumora

#endif
