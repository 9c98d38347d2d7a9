#ifndef LUMORA_SCENE_CBATCHMESH_H
#define LUMORA_SCENE_CBATCHMESH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/IBatchSegmentLookup.h"
#include "lumora/scene/IMesh.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace io
{
class IFileSystem;
class CZipReader;
class IReadFile;
class IWriteFile;
} // namespace io
namespace collada
{
class CColladaFactory;
class CRootSceneNode;
} // namespace collada

namespace scene
{

//! Static geometry after merging: batches (one mesh buffer drawn with one material each) split
//! into segments (a contiguous vertex and index range of one batch with its own box), the unit
//! of culling and streaming. Segment records live in one byte array: a base record, then an
//! extension of (record size - 44) bytes that derived meshes keep their per-segment data in.
//! Filled by the scene compile (addBatch, addSegment, setBuffer), then sorted once. Main thread.
class CBatchMesh : public IMesh, public IBatchSegmentLookup
{
public:
	struct SSegmentInfo
	{
		std::uint32_t BatchIndex = 0;
		std::uint32_t IndexInBatch = 0; // position counted from the batch's FirstSegment
	};

	//! The base part of a segment record. Static segments have no Source; dynamic ones are
	//! rewritten at run time and take their box from their source's node.
	struct SSegment
	{
		const std::vector<SSegmentInfo>* Table;
		std::uint32_t Id;
		CMeshBuffer* Source;
		core::aabbox3d<float>* Box;
		std::uint32_t IndexStart;
		std::uint32_t IndexEnd;
		std::uint32_t IndexLimit;
		std::uint32_t LastVisibleTick;
		std::uint8_t Enabled;
		std::uint8_t OwnsBox; // Box came from the pool
		std::int16_t RenderingLayer;
		std::uint16_t VertexStart;
		std::uint16_t VertexEnd;
		std::uint16_t VertexLimit;

		//! Every base field; an owned box is copied into a new pool box of its own.
		void clone(const SSegment& other);
	};

	struct SBatch
	{
		boost::intrusive_ptr<CMeshBuffer> MeshBuffer;
		boost::intrusive_ptr<video::CMaterial> Material;
		boost::intrusive_ptr<video::CMaterialVertexAttributeMap> AttributeMap;
		std::uint16_t FirstSegment = 0;
		std::uint16_t EndSegment = 0;
		std::uint16_t StaticSegmentCount = 0;
		bool OwnsRenderer = false; // the material's renderer was made for this batch alone
	};

	//! Records of 44 bytes (a base record and no extension).
	CBatchMesh() : CBatchMesh(44) {}
	//! Records of the size the stored form names: 44 plus the extension.
	explicit CBatchMesh(std::uint32_t segmentRecordSize);
	//! Gives the pool boxes back; renderers made for a batch leave their manager when nothing
	//! else holds them.
	~CBatchMesh() override;

	// --- the mesh ----------------------------------------------------------------------------
	boost::intrusive_ptr<IMesh> clone() const override { return nullptr; }
	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Batches.size()); }
	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t i) const override { return Batches[i].MeshBuffer; }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t i) const override { return Batches[i].Material; }
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t i) const override
	{
		return Batches[i].AttributeMap;
	}
	//! Ignored for a batch that does not exist.
	void setMaterial(std::uint32_t i, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	//! The static box, with the dynamic segments' boxes folded in at most once per tick.
	const core::aabbox3d<float>& getBoundingBox() const override;
	void setBoundingBox(const core::aabbox3d<float>& box) override;

	// --- filling -----------------------------------------------------------------------------
	//! A new empty batch after the others; its index.
	std::uint32_t addBatch();
	//! A segment of the last batch, right after its previous segment's vertices and indices (at
	//! vertex 0 and index 0 for the batch's first); its id.
	std::uint32_t addSegment(std::uint16_t vertexCount, std::uint32_t indexCount, std::int16_t renderingLayer);
	//! Batch i's merged geometry and a private copy of the material, named by 14 random characters.
	void setBuffer(std::uint32_t i, const boost::intrusive_ptr<CMeshBuffer>& buffer,
				   const boost::intrusive_ptr<video::CMaterial>& material);

	//! Batch i's material renderer was made for it alone (a compile's): it is removed from the
	//! driver's renderer manager when the batch goes.
	void ownRenderer(std::uint32_t i)
	{
		if (i < Batches.size())
			Batches[i].OwnsRenderer = true;
	}

	// --- ordering ----------------------------------------------------------------------------
	//! Solid batches first (not a stable order); order[new position] = old position. Answers the
	//! solid batch count.
	std::uint32_t sortBatches(video::IVideoDriver* driver, std::uint32_t* order);
	//! sortBatches, then every batch's static segments first with their geometry packed from 0;
	//! the static segments' boxes move into StaticBoxes. Answers the solid batch count.
	std::uint32_t sort(video::IVideoDriver* driver);
	void updateBoundingBox() const;
	//! Each static segment's box from its vertex range.
	void initStaticSegmentBoundingBoxes();
	//! Batches without dynamic segments get a quantized copy of their mesh buffer.
	void quantizeComponents(bool shortNormals, bool quantizePositions, video::IVideoDriver* driver);
	//! Called once the mesh is set up; nothing here.
	virtual void init() {}

	// --- the container -----------------------------------------------------------------------
	//! The batch materials of a container, by index: what its "materials.bdae" member gives.
	class IMaterialSource
	{
	public:
		virtual ~IMaterialSource() = default;
		//! Material `index` of the member, or null.
		virtual boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver* driver,
																		 std::uint32_t index) = 0;
	};
	//! Opens the materials member (the collada layer installs one; this library reads no collada
	//! container itself). Null when the member cannot be read.
	using MaterialSourceOpener = IMaterialSource* (*)(io::IReadFile* member, collada::CColladaFactory* factory,
													   collada::CRootSceneNode* root);
	static void setMaterialSourceOpener(MaterialSourceOpener opener);

	//! Writes the zip container: big-endian for endian 1, little-endian otherwise (byte 3 keeps
	//! the value, 2 stored as 0); with streaming the per-segment data offsets are added. Each
	//! batch record names its batch's position as its material index. False when a member could
	//! not be written.
	bool save(io::IWriteFile* file, video::IVideoDriver* driver, int endian, bool unused, bool streaming) const;
	//! Fills this empty mesh from a container; false (the mesh left empty) with a log line naming
	//! the member for a container that is incomplete, inconsistent or would place a record
	//! outside the segment array.
	virtual bool load(io::IReadFile* file, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
					  collada::CRootSceneNode* root, collada::CColladaFactory* factory);
	//! The extension bytes of one record, written and read right after it; nothing here.
	virtual void saveSegmentExtension(const std::uint8_t* extension, io::IWriteFile* file, bool swap) const;
	virtual bool loadSegmentExtension(std::uint8_t* extension, io::IReadFile* file, bool swap);

	// --- segments ----------------------------------------------------------------------------
	std::uint32_t getSegmentCount() const { return static_cast<std::uint32_t>(SegmentTable.size()); }
	//! The record at a position (batch by batch); null past the end.
	SSegment* getSegmentAt(std::uint32_t position);
	const SSegment* getSegmentAt(std::uint32_t position) const;
	//! The record of a segment id, through the table; null for an unknown id.
	SSegment* getSegmentById(std::uint32_t id);
	const SSegment* getSegmentById(std::uint32_t id) const;
	//! The extension bytes of the record at a position.
	std::uint8_t* getSegmentExtension(std::uint32_t position);
	virtual void getIndexRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t segment) const;
	//! The centre of the segment's box, or of its vertices' box when it has none.
	core::vector3d<float> getBatchSegmentCenter(std::uint32_t segment) const;
	bool getSegment(std::uint32_t segment, boost::intrusive_ptr<CMeshBuffer>& batch,
					std::uint16_t& firstVertex) const override;

	//! Whether the batch's material draws blended (its current technique's first pass).
	bool isTransparent(std::uint32_t batch) const;

	const std::vector<SBatch>& getBatches() const { return Batches; }
	const std::vector<SSegmentInfo>& getSegmentTable() const { return SegmentTable; }
	const std::vector<core::aabbox3d<float>>& getStaticBoxes() const { return StaticBoxes; }
	//! The box of the static segments, recomputed first when they changed.
	const core::aabbox3d<float>& getStaticBoundingBox() const
	{
		if (StaticBoxDirty)
			updateBoundingBox();
		return StaticBoundingBox;
	}
	std::uint32_t getDynamicBatchCount() const { return DynamicBatchCount; }
	std::uint32_t getSegmentRecordSize() const { return SegmentRecordSize; }
	//! Bytes from one record to the next in memory: the base record, the extension, alignment.
	std::size_t getRecordStride() const { return RecordStride; }

	//! A box of the process-wide pool, set to (-1,-1,-1)-(1,1,1); back to the pool with releaseBox.
	static core::aabbox3d<float>* takeBox();
	static void releaseBox(core::aabbox3d<float>* box);

protected:
	//! What a mesh that loads a container its own way adds to the checks and placement of load.
	class IContainerReader
	{
	public:
		virtual ~IContainerReader() = default;
		//! Once the members load needs are there: the reader's own members and the header's
		//! stored record size; false refuses the container (the reader logs why).
		virtual bool begin(io::CZipReader& zip, std::uint32_t segmentCount, std::uint32_t storedRecordSize) = 0;
		//! A batch's geometry from its record in "batch_data.bin" (positioned at it), with the
		//! stored vertex and index counts its segments must lie in; null refuses.
		virtual boost::intrusive_ptr<CMeshBuffer> readGeometry(io::IReadFile* data, bool swap, video::IVideoDriver* driver,
															   std::uint32_t& vertexCount, std::uint32_t& indexCount) = 0;
		//! A batch whose records and geometry passed the checks, before it joins built; false refuses.
		virtual bool endBatch(const CBatchMesh& built, std::uint32_t index, const SBatch& batch) = 0;
	};
	//! load, with the reader's steps in place of reading every batch's data (the whole data
	//! member is then never read); a null reader is load's own way.
	bool loadContainer(io::IReadFile* file, video::IVideoDriver* driver, collada::CRootSceneNode* root,
					   collada::CColladaFactory* factory, IContainerReader* reader);

	//! Moves a batch's dynamic records behind its static ones and repacks its geometry.
	void partitionBatch(SBatch& batch);

	std::vector<std::uint8_t> SegmentData;
	std::vector<SSegmentInfo> SegmentTable;
	std::vector<SBatch> Batches;
	std::vector<core::aabbox3d<float>> StaticBoxes;
	mutable core::aabbox3d<float> StaticBoundingBox;
	mutable core::aabbox3d<float> BoundingBox;
	std::uint32_t DynamicBatchCount = 0;
	mutable std::uint32_t BoundingBoxTick = 0xFFFFFFFFu;
	std::uint32_t SegmentRecordSize;
	std::size_t RecordStride;
	mutable bool StaticBoxDirty = true;
};

} // namespace scene
} // namespace lumora

#endif
