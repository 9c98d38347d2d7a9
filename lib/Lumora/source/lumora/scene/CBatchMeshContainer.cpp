// The batch-mesh container: a zip archive of the header, the segment table, the batch and
// segment records and the batches' mesh-buffer records, with the materials in a member of their
// own. Readers take nothing on trust: every count and record is checked against its member before
// the mesh is touched.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lumora/core/EEndian.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/StreamRecords.h"
#include "lumora/video/CVertexAttributeMap.h"

namespace lumora
{
namespace scene
{
namespace
{
// Shared by all batch meshes, as it sits at namespace scope. It is null until
// setMaterialSourceOpener runs, and loadContainer refuses a container while it is null.
CBatchMesh::MaterialSourceOpener Opener = nullptr;

// 4 mark bytes, 24 for the box and four 32-bit counts: 4 + 24 + 16 = 44. Changing what save puts
// in the header means changing this too.
constexpr std::uint32_t kHeaderSize = 44;
// Bytes of one stored segment without its extension: Id 4, box 24, three index values 12, Enabled
// 1, RenderingLayer 2, three vertex values 6, which adds up to 49. The in-memory SSegment is
// larger and holds pointers, so it is not written as it stands.
constexpr std::uint32_t kStoredSegmentSize = 49;

// Works in place on raw bytes, so a float is not handled as a number while its bytes are reversed.
// The 32-bit value 44 goes from 2C 00 00 00 to 00 00 00 2C; a single byte stays as it is.
void reverseContainerBytes(std::uint8_t* b, std::size_t n)
{
	for (std::size_t i = 0; i < n / 2; ++i)
		std::swap(b[i], b[n - 1 - i]);
}

//! Appends values in the container's byte order.
struct SContainerOut
{
	bool Swap;
	std::vector<std::uint8_t> Bytes;
	// The argument's type decides how many bytes are stored, so the casts at the call sites are
	// part of the format: a count passed as 16 bits instead of 32 would shift what follows.
	// Returning the object lets calls be chained in file order.
	template <class T>
	SContainerOut& operator()(T v)
	{
		std::uint8_t b[sizeof(T)];
		std::memcpy(b, &v, sizeof(T));
		if (Swap)
			reverseContainerBytes(b, sizeof(T));
		Bytes.insert(Bytes.end(), b, b + sizeof(T));
		return *this;
	}
	void box(const core::aabbox3d<float>& box)
	{
		(*this)(box.MinEdge.X)(box.MinEdge.Y)(box.MinEdge.Z)(box.MaxEdge.X)(box.MaxEdge.Y)(box.MaxEdge.Z);
	}
};

//! Reads values in the container's byte order from a member's bytes; Ok turns false past the end.
struct SContainerIn
{
	// A reference, so the byte vector has to outlive the reader.
	const std::vector<std::uint8_t>& Bytes;
	bool Swap;
	std::size_t Pos = 0;
	bool Ok = true;
	template <class T>
	T get()
	{
		// A read past the end yields zero and leaves Pos where it was. A smaller read after it may
		// still succeed, but Ok stays false, so a caller can read a group of fields and test Ok
		// once at the end.
		if (Pos + sizeof(T) > Bytes.size())
		{
			Ok = false;
			return T();
		}
		std::uint8_t b[sizeof(T)];
		std::memcpy(b, Bytes.data() + Pos, sizeof(T));
		Pos += sizeof(T);
		if (Swap)
			reverseContainerBytes(b, sizeof(T));
		// Copied out through memcpy because the stored fields are packed and need not be aligned
		// for T.
		T v;
		std::memcpy(&v, b, sizeof(T));
		return v;
	}
	core::aabbox3d<float> box()
	{
		core::aabbox3d<float> b;
		// The comma operator fixes the order of the reads. As arguments of one function call they
		// could run in another order and mix up the coordinates.
		b.MinEdge.X = get<float>(), b.MinEdge.Y = get<float>(), b.MinEdge.Z = get<float>();
		b.MaxEdge.X = get<float>(), b.MaxEdge.Y = get<float>(), b.MaxEdge.Z = get<float>();
		return b;
	}
	std::size_t left() const { return Pos <= Bytes.size() ? Bytes.size() - Pos : 0; }
};

// Returns false so that a failed check can log and leave in a single return statement.
bool refuseContainer(const char* member, const char* why)
{
	os::Printer::log((std::string("Batch container refused: ") + member).c_str(), why, ELL_ERROR);
	return false;
}

//! A member's bytes; false when it is missing or cannot be read whole.
bool readContainerMember(io::CZipReader& zip, const char* name, std::vector<std::uint8_t>& bytes)
{
	io::IReadFile* member = zip.findFile(name) >= 0 ? zip.openFile(name) : nullptr;
	if (member == nullptr)
		return false;
	// A member of size zero gives an empty vector and counts as read, so callers that need content
	// have to test the size themselves.
	bytes.resize(member->getSize() > 0 ? std::size_t(member->getSize()) : 0);
	const bool ok = bytes.empty() || member->read(bytes.data(), unsigned(bytes.size())) == int(bytes.size());
	// The opened member is released on both outcomes, before the result of the read is returned.
	member->drop();
	return ok;
}

// Sums the passes over the techniques; techniques with 1 and 2 passes give 3. save derives the
// size of a batch's attribute block from it and loadContainer checks that size against it, so both
// must count alike.
std::uint32_t totalPassCount(const video::CMaterialRenderer& renderer)
{
	std::uint32_t passes = 0;
	for (std::uint8_t t = 0; t < renderer.getTechniqueCount(); ++t)
		passes += renderer.getTechnique(t).passCount;
	return passes;
}
} // namespace

void CBatchMesh::setMaterialSourceOpener(MaterialSourceOpener opener) { Opener = opener; }

// Hook for data kept behind the base record; here there is none. An override has to write exactly
// the bytes its loadSegmentExtension reads, since the next segment record follows directly in the
// same member.
void CBatchMesh::saveSegmentExtension(const std::uint8_t*, io::IWriteFile*, bool) const {}

bool CBatchMesh::loadSegmentExtension(std::uint8_t*, io::IReadFile*, bool) { return true; }

bool CBatchMesh::save(io::IWriteFile* file, video::IVideoDriver*, int endian, bool, bool streaming) const
{
	if (file == nullptr)
		return false;
	// Swapping for a big-endian request takes the host to be little-endian.
	const bool swap = endian == os::EE_BIG_ENDIAN;
	const auto segmentCount = static_cast<std::uint32_t>(SegmentTable.size());
	// Byte 3 keeps the order asked for; 2 and anything else that would read as big-endian store 0.
	const int order = swap || endian == os::EE_LITTLE_ENDIAN || (endian & 0xFF) == 1 ? (swap ? 1 : 0) : endian & 0xFF;
	// The first four bytes are the mark and the order byte. loadContainer tests that byte for 1
	// and takes other values as unswapped.
	SContainerOut header{swap, {'B', 'A', 'T', static_cast<std::uint8_t>(order)}};
	header.box(StaticBoundingBox);
	header(DynamicBatchCount)(static_cast<std::uint32_t>(Batches.size()))(segmentCount)(SegmentRecordSize);
	SContainerOut table{swap, {}};
	for (const SSegmentInfo& info : SegmentTable)
		table(info.BatchIndex)(info.IndexInBatch);

	// The streaming offsets are left in host order whatever byte order was asked for, unlike the
	// other tables here.
	SContainerOut offsets{false, {}}, batchInfo{swap, {}};
	io::CMemoryWriteFile segments(SegmentRecordSize * segmentCount + 1), data(1000u * unsigned(Batches.size()) + 1);
	std::uint32_t recordStart = 0;
	for (std::uint32_t b = 0; b < Batches.size(); ++b)
	{
		const SBatch& batch = Batches[b];
		// io::save sets this relative to the start of the record it appends, hence the addition of
		// recordStart below.
		std::uint32_t dataOffset = 0;
		if (!batch.MeshBuffer ||
			!io::save(boost::intrusive_ptr<const CMeshBuffer>(batch.MeshBuffer), &data, swap, &dataOffset, nullptr))
		{
			os::Printer::log("Batch container not written: a batch without geometry", ELL_ERROR);
			return false;
		}
		const video::CPrimitiveStream& p = batch.MeshBuffer->getPrimitiveStream();
		const std::uint32_t stride = io::getVertexStreamsStride(batch.MeshBuffer->getVertexStreams());
		const std::uint32_t indexSize = p.IndexBuffer ? video::getIndexTypeSize(p.IndexType) : 0;
		// Offsets into batch_data.bin of the first segment's vertices and indices. The index data
		// lies behind the whole vertex block plus 24 bytes: with vertexAt 100, 10 vertices and a
		// stride of 32, indexAt is 100 + 320 + 24 = 444.
		std::uint32_t vertexAt = recordStart + dataOffset;
		std::uint32_t indexAt = vertexAt + batch.MeshBuffer->getVertexStreams()->getVertexCount() * stride + 24;
		// The end of this record is the start of the next, so this has to come after vertexAt has
		// used the old value.
		recordStart = static_cast<std::uint32_t>(data.getPos());

		// A batch without a material or renderer gets zero passes, and so an attribute block of
		// size 0.
		const video::CMaterialRenderer* renderer = batch.Material ? batch.Material->getMaterialRenderer().get() : nullptr;
		const std::uint32_t passes = renderer != nullptr ? totalPassCount(*renderer) : 0;
		batchInfo('A')('B')('A')('T');
		batchInfo(static_cast<std::uint16_t>(batch.EndSegment - batch.FirstSegment))(batch.StaticSegmentCount);
		// The material index is the batch's position: the tool completing the container follows it.
		batchInfo(static_cast<std::uint16_t>(24 * passes))(static_cast<std::uint16_t>(b));
		// One table per pass, technique by technique, in the order loadContainer reads them back.
		// A pass without a map is filled with 0xFF so that the block keeps its announced size.
		for (std::uint8_t t = 0; renderer != nullptr && t < renderer->getTechniqueCount(); ++t)
			for (std::uint8_t pass = 0; pass < renderer->getTechnique(t).passCount; ++pass)
			{
				const video::CVertexAttributeMap* map = batch.AttributeMap ? batch.AttributeMap->get(t, pass).get() : nullptr;
				for (std::uint32_t a = 0; a < video::EVA_COUNT; ++a)
					batchInfo(map != nullptr ? map->getTable()[a] : std::uint8_t(0xFF));
			}

		// Records go out in position order, batch after batch. They carry no position of their
		// own, so loadContainer depends on this order and on the segment count in the batch
		// record.
		for (std::uint32_t position = batch.FirstSegment; position < batch.EndSegment; ++position)
		{
			const SSegment& s = *getSegmentAt(position);
			SContainerOut record{swap, {}};
			record(s.Id);
			// A segment without a box still writes a default one, which keeps the record at 49
			// bytes.
			record.box(s.Box != nullptr ? *s.Box : core::aabbox3d<float>());
			record(s.IndexStart)(s.IndexEnd)(s.IndexLimit)(s.Enabled)(s.RenderingLayer)(s.VertexStart)(s.VertexEnd)(s.VertexLimit);
			segments.write(record.Bytes.data(), unsigned(record.Bytes.size()));
			saveSegmentExtension(reinterpret_cast<const std::uint8_t*>(&s) + sizeof(SSegment), &segments, swap);
			offsets(vertexAt)(indexAt);
			// The next segment's offset is found by adding this one's size, which fits the data
			// when the ranges follow each other without gaps in position order. A segment of
			// vertices 10 to 14 with stride 32 moves vertexAt on by 128.
			vertexAt += stride * (s.VertexEnd - s.VertexStart);
			indexAt += indexSize * (s.IndexEnd - s.IndexStart);
		}
	}

	io::CZipWriter zip(file);
	bool ok = zip.addNewFile("header.bin", header.Bytes.data(), unsigned(header.Bytes.size())) &&
			  zip.addNewFile("segments_table.bin", table.Bytes.data(), unsigned(table.Bytes.size()));
	if (streaming)
		ok = ok && zip.addNewFile("segment_streaming_info.bin", offsets.Bytes.data(), unsigned(offsets.Bytes.size()));
	ok = ok && zip.addNewFile("batch_info.bin", batchInfo.Bytes.data(), unsigned(batchInfo.Bytes.size())) &&
		 zip.addNewFile("segments_info.bin", segments.getBuffer(), segments.getBufferSize()) &&
		 zip.addNewFile("batch_data.bin", data.getBuffer(), data.getBufferSize());
	// close comes first so that it runs even after a failed addNewFile; with ok on the left it
	// would be skipped.
	return zip.close() && ok;
}

bool CBatchMesh::load(io::IReadFile* file, video::IVideoDriver* driver, io::IFileSystem*, collada::CRootSceneNode* root,
					  collada::CColladaFactory* factory)
{
	return loadContainer(file, driver, root, factory, nullptr);
}

// With a null reader the geometry is read whole and turned into mesh buffers by io::loadMB. With a
// reader, its begin, readGeometry and endBatch are called around the same checks, in that order,
// and the geometry is taken from the open zip member. A false return leaves the mesh's tables,
// batches and bounding boxes unchanged.
bool CBatchMesh::loadContainer(io::IReadFile* file, video::IVideoDriver* driver, collada::CRootSceneNode* root,
							   collada::CColladaFactory* factory, IContainerReader* reader)
{
	if (file == nullptr || driver == nullptr)
		return false;
	// Loading replaces the contents and does not merge them, so a filled mesh is turned away
	// before the file is looked at.
	if (!Batches.empty() || !SegmentTable.empty())
		return refuseContainer("header.bin", "the mesh is not empty");
	io::CZipReader zip(file, false, false);
	if (!zip.isZip())
		return refuseContainer("header.bin", "not a zip archive");
	std::vector<std::uint8_t> header, table, batchInfo, segmentsInfo, data, materials;
	if (!readContainerMember(zip, "header.bin", header) || header.size() != kHeaderSize)
		return refuseContainer("header.bin", "missing or not 44 bytes");
	const bool swap = header[3] == 1;
	// Starts at 4, behind the mark and the order byte.
	SContainerIn h{header, swap, 4};
	const core::aabbox3d<float> staticBox = h.box();
	const auto dynamicCount = h.get<std::uint32_t>();
	const auto batchCount = h.get<std::uint32_t>();
	const auto segmentCount = h.get<std::uint32_t>();
	const auto storedRecordSize = h.get<std::uint32_t>();
	// SBatch keeps segment positions in 16 bits, so a larger count could not be represented in
	// FirstSegment and EndSegment.
	if (segmentCount > 0xFFFF || batchCount > 0xFFFF || dynamicCount > batchCount)
		return refuseContainer("header.bin", "counts outside 16 bits");
	if (!readContainerMember(zip, "segments_table.bin", table) || table.size() != 8ull * segmentCount)
		return refuseContainer("segments_table.bin", "missing or not 8 bytes per segment");
	if (!readContainerMember(zip, "batch_info.bin", batchInfo))
		return refuseContainer("batch_info.bin", "missing");
	// A lower bound, not an exact size, because extensions may add bytes behind each record.
	if (!readContainerMember(zip, "segments_info.bin", segmentsInfo) || segmentsInfo.size() < std::size_t(kStoredSegmentSize) * segmentCount)
		return refuseContainer("segments_info.bin", "missing or shorter than its records");
	// With a reader the member is looked up here but not loaded, so a large geometry block need
	// not be held in memory whole.
	if (reader == nullptr ? !readContainerMember(zip, "batch_data.bin", data) : zip.findFile("batch_data.bin") < 0)
		return refuseContainer("batch_data.bin", "missing");
	if (!readContainerMember(zip, "materials.bdae", materials))
		return refuseContainer("materials.bdae", "missing");
	if (Opener == nullptr)
		return refuseContainer("materials.bdae", "no reader of material containers installed");
	io::CMemoryReadFile materialFile(materials.data(), int(materials.size()), "materials.bdae", false);
	// Declared after materials and materialFile, so it is destroyed before the bytes it was opened
	// on.
	std::unique_ptr<IMaterialSource> source(Opener(&materialFile, factory, root));
	if (!source)
		return refuseContainer("materials.bdae", "not a material container");
	if (reader != nullptr && !reader->begin(zip, segmentCount, storedRecordSize))
		return false;

	// Everything is built aside and only taken over when the whole container is sound.
	CBatchMesh built(SegmentRecordSize);
	SContainerIn t{table, swap};
	built.SegmentTable.resize(segmentCount);
	for (SSegmentInfo& info : built.SegmentTable)
		info.BatchIndex = t.get<std::uint32_t>(), info.IndexInBatch = t.get<std::uint32_t>();
	// Zero-filled, so extension bytes that loadSegmentExtension does not set read as zero.
	built.SegmentData.assign(std::size_t(segmentCount) * built.RecordStride, 0);
	std::vector<bool> placed(segmentCount, false);
	SContainerIn bi{batchInfo, swap};
	io::CMemoryReadFile segmentFile(segmentsInfo.data(), int(segmentsInfo.size()), "segments_info.bin", false);
	io::CMemoryReadFile dataFile(data.data(), int(data.size()), "batch_data.bin", false);
	boost::intrusive_ptr<io::IReadFile> dataMember;
	if (reader != nullptr)
	{
		// The false takes over the reference openFile returned instead of adding another, so the
		// member is released when this pointer goes. It is declared after zip and therefore goes
		// first.
		dataMember.reset(zip.openFile("batch_data.bin"), false);
		if (!dataMember)
			return refuseContainer("batch_data.bin", "cannot be opened");
	}
	io::IReadFile* dataSource = reader != nullptr ? dataMember.get() : &dataFile;
	for (std::uint32_t b = 0; b < batchCount; ++b)
	{
		// A braced list is evaluated from left to right, which keeps the four reads in file order.
		const std::uint8_t magic[4] = {bi.get<std::uint8_t>(), bi.get<std::uint8_t>(), bi.get<std::uint8_t>(),
									   bi.get<std::uint8_t>()};
		const auto n = bi.get<std::uint16_t>(), statics = bi.get<std::uint16_t>(), blockSize = bi.get<std::uint16_t>(),
				   materialIndex = bi.get<std::uint16_t>();
		// One test covers the eight reads above, since Ok stays false once a read has failed. It
		// also makes sure that the announced attribute block is there before its tables are read.
		if (!bi.Ok || std::memcmp(magic, "ABAT", 4) != 0 || statics > n || bi.left() < blockSize)
			return refuseContainer("batch_info.bin", "a batch record that is short, unmarked or counts more static segments");
		SBatch batch;
		batch.StaticSegmentCount = statics;
		batch.Material = source->constructMaterial(driver, materialIndex);
		if (!batch.Material || !batch.Material->getMaterialRenderer())
			return refuseContainer("materials.bdae", "no material at a batch's index");
		const video::CMaterialRenderer& renderer = *batch.Material->getMaterialRenderer();
		// Three passes need 72 bytes. The loop below reads EVA_COUNT bytes per pass, so the 24
		// here and in save must agree with that constant or the next batch record would be read
		// from the wrong place.
		if (blockSize != 24 * totalPassCount(renderer))
			return refuseContainer("batch_info.bin", "attribute maps that do not match the material's passes");
		batch.AttributeMap = video::CMaterialVertexAttributeMap::allocate(batch.Material->getMaterialRenderer());
		for (std::uint8_t tech = 0; tech < renderer.getTechniqueCount(); ++tech)
			for (std::uint8_t pass = 0; pass < renderer.getTechnique(tech).passCount; ++pass)
			{
				std::uint8_t bytes[video::EVA_COUNT];
				for (std::uint8_t& byte : bytes)
					byte = bi.get<std::uint8_t>();
				boost::intrusive_ptr<video::CVertexAttributeMap> map =
					new video::CVertexAttributeMap(boost::intrusive_ptr<const video::CVertexStreams>());
				map->setTable(bytes);
				// The bytes have been consumed by now even if there is no attribute map to store
				// them in, so the reader stays in step.
				if (batch.AttributeMap)
					batch.AttributeMap->set(tech, pass, map);
			}
		for (std::uint32_t k = 0; k < n; ++k)
		{
			std::uint8_t raw[kStoredSegmentSize];
			if (segmentFile.read(raw, kStoredSegmentSize) != int(kStoredSegmentSize))
				return refuseContainer("segments_info.bin", "short segment records");
			const std::vector<std::uint8_t> rawBytes(raw, raw + kStoredSegmentSize);
			SContainerIn r{rawBytes, swap};
			const auto id = r.get<std::uint32_t>();
			if (k == 0)
			{
				// With 8 segments, a first Id of 5 and n of 3 just fits (positions 5, 6, 7); n of
				// 4 is refused. Without this test getSegmentAt and placed would be indexed past
				// their ends.
				if (id >= segmentCount || std::uint64_t(id) + n > segmentCount)
					return refuseContainer("segments_info.bin", "a batch whose records would reach past the segment count");
				// The first record's Id gives the batch its first position, and the records after
				// it take the positions that follow.
				batch.FirstSegment = static_cast<std::uint16_t>(id);
			}
			const std::uint32_t position = batch.FirstSegment + k;
			if (placed[position])
				return refuseContainer("segments_info.bin", "two records at one position");
			placed[position] = true;
			SSegment& s = *built.getSegmentAt(position);
			// Points to this mesh's table, not to that of built: the swap at the end exchanges the
			// contents while the member keeps its address.
			s.Table = &SegmentTable;
			s.Id = id;
			s.Source = nullptr;
			s.Box = takeBox();
			s.OwnsBox = s.Box != nullptr;
			// Read even when takeBox gave nothing, because the fields behind the box are reached
			// by reading past it.
			const core::aabbox3d<float> box = r.box();
			if (s.Box != nullptr)
				*s.Box = box;
			s.IndexStart = r.get<std::uint32_t>(), s.IndexEnd = r.get<std::uint32_t>(), s.IndexLimit = r.get<std::uint32_t>();
			s.LastVisibleTick = 0;
			s.Enabled = r.get<std::uint8_t>();
			s.RenderingLayer = r.get<std::int16_t>();
			s.VertexStart = r.get<std::uint16_t>(), s.VertexEnd = r.get<std::uint16_t>(), s.VertexLimit = r.get<std::uint16_t>();
			if (s.IndexEnd < s.IndexStart || s.VertexEnd < s.VertexStart)
				return refuseContainer("segments_info.bin", "a segment range that ends before it starts");
			// Called on this mesh, but the bytes go into built. It reads from the shared segment
			// file right behind the 49 bytes, so reading too much or too little would misplace the
			// next record.
			if (!loadSegmentExtension(built.getSegmentExtension(position), &segmentFile, swap))
				return refuseContainer("segments_info.bin", "a short segment extension");
		}
		// With no records FirstSegment was not set from the file; an end of 0 keeps the range loop
		// below from running.
		batch.EndSegment = static_cast<std::uint16_t>(n != 0 ? batch.FirstSegment + n : 0);
		std::uint32_t vertices = 0, indices = 0;
		batch.MeshBuffer = reader != nullptr ? reader->readGeometry(dataSource, swap, driver, vertices, indices)
											 : io::loadMB(dataSource, swap, driver);
		if (!batch.MeshBuffer)
			return refuseContainer("batch_data.bin", "a mesh buffer record that does not read");
		if (reader == nullptr)
		{
			const video::CPrimitiveStream& p = batch.MeshBuffer->getPrimitiveStream();
			vertices = batch.MeshBuffer->getVertexStreams()->getVertexCount();
			// Without an index buffer there is no count to compare with, so the largest value lets
			// the segments' index ranges pass.
			indices = p.IndexBuffer ? p.IndexCount : 0xFFFFFFFFu;
		}
		for (std::uint32_t position = batch.FirstSegment; position < batch.EndSegment; ++position)
		{
			const SSegment& s = *built.getSegmentAt(position);
			if (s.VertexEnd > vertices || s.IndexEnd > indices)
				return refuseContainer("segments_info.bin", "a segment past its batch's geometry");
		}
		// Runs after the range checks and before the batch is appended, so built.Batches holds b
		// batches at this point and the current one is handed over separately.
		if (reader != nullptr && !reader->endBatch(built, b, batch))
			return false;
		built.Batches.push_back(batch);
	}
	// Has to wait until the batches are read, as an entry is checked against the size of the batch
	// it names: in a batch of 3 segments the index may be 0, 1 or 2.
	for (std::uint32_t id = 0; id < segmentCount; ++id)
	{
		const SSegmentInfo& info = built.SegmentTable[id];
		if (info.BatchIndex >= batchCount ||
			info.IndexInBatch >= std::uint32_t(built.Batches[info.BatchIndex].EndSegment - built.Batches[info.BatchIndex].FirstSegment))
			return refuseContainer("segments_table.bin", "an entry naming no record");
	}
	// Taken over: the records' boxes now belong to this mesh.
	SegmentTable.swap(built.SegmentTable);
	SegmentData.swap(built.SegmentData);
	Batches.swap(built.Batches);
	StaticBoundingBox = staticBox;
	BoundingBox = staticBox;
	DynamicBatchCount = dynamicCount;
	// The stored box stands only while no batch was read: the segments read decide it.
	StaticBoxDirty = !Batches.empty();
	return true;
}

} // namespace scene
} // namespace lumora
