/*
 * Creates mesh buffers from the parts of a container's mesh record and checks their streams, index
 * data, sharing and lifetime. The helpers describe a mesh, SLoadedMesh writes and loads it,
 * optionally patching the written bytes in between, and CMeshBuffer::create then takes the record
 * and a part number. Index and vertex buffers are views of the container's data and are kept in
 * its object table, which is how parts and repeated calls come to share them. When the container
 * goes, buffers that are still held lose their data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CNullDriver.h"
#include "lumora_collada/ContainerTestSupport.h"

using namespace containertest;
using lumora::collada::SBufferConfig;
using lumora::res::File;
using lumora::scene::CMeshBuffer;
namespace video = lumora::video;

namespace
{
//! Buffers that count their binds and unbinds and keep the driver flags as a real driver would.
class CountingBuffer : public video::CNullDriver::CBuffer
{
public:
	using CBuffer::CBuffer;
	// Counts the calls that reach bindImpl; a bind that is skipped earlier does not show.
	int Binds = 0;
	int Unbinds = 0;
	// False before the first bind too, so a check for false means something only together with the
	// count in Binds.
	bool LastBindArgument = false;

protected:
	// The flags matter as much as the count: a buffer in the driver and not dirty is what a later
	// create leaves alone. Without them the same buffer would be bound again on each call.
	bool bindImpl(bool release) override
	{
		++Binds;
		LastBindArgument = release;
		addFlags(video::EBUF_IN_DRIVER);
		clearFlags(video::EBUF_DIRTY);
		return true;
	}
	void unbindImpl() override
	{
		++Unbinds;
		clearFlags(video::EBUF_IN_DRIVER);
	}
};

class CountingBufferDriver : public video::CNullDriver
{
public:
	CountingBufferDriver() : CNullDriver(static_cast<lumora::IDevice*>(nullptr)) {}
	boost::intrusive_ptr<video::IBuffer> createBuffer(video::E_BUFFER_TYPE type, video::E_BUFFER_USAGE usage, unsigned int size,
													  void* data, bool takeOwnership) override
	{
		// Index and vertex buffers both come through here, so the count covers the two kinds
		// together.
		++Created;
		return new CountingBuffer(type, usage, size, data, takeOwnership);
	}
	int Created = 0;
};

// Unchecked cast: valid only for buffers made by a CountingBufferDriver.
CountingBuffer* counting(video::IBuffer* buffer) { return static_cast<CountingBuffer*>(buffer); }

// A loaded container with one geometry.
struct SLoadedMesh
{
	// The patch runs after finish() has placed all records, so Written gives their positions, and
	// before build() turns them into the bytes to load. It can therefore store values that
	// disagree with the rest of the record.
	explicit SLoadedMesh(const ColladaWriter::SMesh& description, const std::function<void(ContainerWriter&, const ColladaWriter::SWritten&)>& patch = nullptr)
		: Container("mesh.bdae")
	{
		ContainerWriter writer;
		ColladaWriter collada(writer);
		collada.addGeometry("mesh", description);
		Written = collada.finish();
		if (patch)
			patch(writer, Written);
		// loadStreamed returns 0 on success. On failure Mesh stays null, so a test has to assert
		// Loaded before it uses Mesh.
		Loaded = loadStreamed(Container, writer.build()) == 0;
		if (!Loaded)
			return;
		lumora::collada::SCollada* root = lumora::collada::getRoot(Container);
		Mesh = File::table(root->Geometries)[0].Mesh.get();
	}

	// Holds the loaded data that Mesh points into, so Mesh is valid only as long as this object
	// lives.
	File Container;
	ColladaWriter::SWritten Written;
	bool Loaded = false;
	lumora::collada::SMesh* Mesh = nullptr;
};

// The last field counts single floats, not vertices: 3 components for 3 vertices give 9 values,
// numbered 0 to 8.
ColladaWriter::SSource floatSource(std::uint32_t components, std::uint32_t vertices)
{
	std::vector<float> values(static_cast<std::size_t>(components) * vertices);
	for (std::size_t i = 0; i < values.size(); ++i)
		values[i] = static_cast<float>(i);
	return {video::EVAVT_FLOAT, components, ColladaWriter::floats(values), static_cast<std::int32_t>(values.size())};
}

// The argument is both the third index and the recorded last vertex, so the two agree unless a
// test changes one of them.
ColladaWriter::SPart triangle(std::uint32_t last = 2)
{
	ColladaWriter::SPart part;
	part.Indices = {0, 1, last};
	part.LastVertex = last;
	return part;
}

// Separate streams: positions (source 0), one texture-coordinate set (1), normals (2); two parts.
ColladaWriter::SMesh separateMesh(std::uint32_t vertices = 3)
{
	ColladaWriter::SMesh mesh;
	mesh.Sources = {floatSource(3, vertices), floatSource(2, vertices), floatSource(3, vertices)};
	// With the default of 3 vertices the last one is 2. In Streams the position is the slot and
	// the value is the source: slot 1 is the first texture-coordinate set, slot 5 the normals.
	ColladaWriter::SPart part = triangle(vertices - 1);
	part.Streams[1] = 1;
	part.Streams[5] = 2;
	mesh.Parts = {part, part};
	return mesh;
}

// Interleaved: position (12 bytes), two texture-coordinate sets (8 each), with value ranges for
// the position and the first set.
ColladaWriter::SMesh interleavedMesh()
{
	ColladaWriter::SMesh mesh;
	mesh.Interleaved = true;
	mesh.VertexCount = 4;
	// 12 + 8 + 8 bytes. The first set is two shorts and does not fill its 8 bytes, so the next
	// offset, 20, comes from the layout and not from the value size.
	mesh.Stride = 28;
	mesh.VertexBytes.assign(4 * 28, '\0');
	// Offset, value type, components, whether a value range follows, and the six numbers of that
	// range, which the buffer returns as a pair of vectors.
	mesh.Streams = {{0, video::EVAVT_FLOAT, 3, true, {2, 2, 2, -1, -1, -1}},
					{12, video::EVAVT_SHORT, 2, true, {0.5f, 0.5f, 1, 0, 0, 0}},
					{20, video::EVAVT_FLOAT, 2, false, {}}};
	// For interleaved data the slots refer to entries of mesh.Streams and not to sources: slot 2
	// takes entry 2, at offset 20.
	ColladaWriter::SPart part = triangle(3);
	part.Streams[1] = 1;
	part.Streams[2] = 2;
	mesh.Parts = {part, part};
	return mesh;
}

const SBufferConfig kClient{video::EBU_CLIENT, false, false};
} // namespace

TEST(MeshBufferFromPart, TheLastVertexChoosesTheIndexWidthAndTheKindThePrimitives)
{
	struct SCase
	{
		std::uint32_t last;
		std::int32_t kind;
		video::E_INDEX_TYPE type;
		std::uint32_t bytesPerIndex;
		video::E_PRIMITIVE_TYPE primitive;
	};
	// 65535 is the largest index that fits 16 bits and 65536 the first that needs 32, so the first
	// two rows sit on either side of the switch. The kinds 0 to 5 each appear once.
	const SCase cases[] = {{65535, 0, video::EIT_16BIT, 2, video::EPT_TRIANGLES},
						   {65536, 1, video::EIT_32BIT, 4, video::EPT_TRIANGLE_STRIP},
						   {2, 2, video::EIT_16BIT, 2, video::EPT_LINES},
						   {2, 3, video::EIT_16BIT, 2, video::EPT_LINE_STRIP},
						   {2, 4, video::EIT_16BIT, 2, video::EPT_LINE_LOOP},
						   {2, 5, video::EIT_16BIT, 2, video::EPT_POINTS}};
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	for (const SCase& c : cases)
	{
		SCOPED_TRACE("last vertex " + std::to_string(c.last) + ", kind " + std::to_string(c.kind));
		ColladaWriter::SMesh description;
		// One vertex more than the last index, because a part whose last vertex is not below the
		// vertex count is refused.
		description.Sources = {floatSource(3, c.last + 1)};
		ColladaWriter::SPart part = triangle(c.last);
		part.Kind = c.kind;
		// Not zero, so that VertexStart is seen to come from the record. Index 0 lies below it and
		// does not stop the build.
		part.FirstVertex = 1;
		description.Parts = {part};
		SLoadedMesh loaded(description);
		ASSERT_TRUE(loaded.Loaded);
		boost::intrusive_ptr<CMeshBuffer> buffer = CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient);
		ASSERT_TRUE(buffer);
		const video::CPrimitiveStream& primitives = buffer->getPrimitiveStream();
		EXPECT_EQ(c.type, primitives.IndexType);
		EXPECT_EQ(c.primitive, primitives.PrimitiveType);
		EXPECT_EQ(3u, primitives.IndexCount);
		EXPECT_EQ(1u, primitives.VertexStart);
		// The end is exclusive: a last vertex of 2 gives 3.
		EXPECT_EQ(c.last + 1, primitives.VertexEnd);
		ASSERT_TRUE(primitives.IndexBuffer);
		EXPECT_EQ(3 * c.bytesPerIndex, primitives.IndexBuffer->getSize());
		// Reads the third index at the width in use: byte offset 8 for 32-bit indices, element 2
		// for 16-bit ones.
		EXPECT_EQ(c.last, c.bytesPerIndex == 4 ? read32(static_cast<const std::uint8_t*>(primitives.IndexBuffer->getData()) + 8)
											   : static_cast<const std::uint16_t*>(primitives.IndexBuffer->getData())[2]);
		// The index data is the container's own, not a copy.
		EXPECT_TRUE(loaded.Container.contains(primitives.IndexBuffer->getData(), 3 * c.bytesPerIndex));
	}
}

TEST(MeshBufferFromPart, TextureCoordinatesStopAtTheFirstAbsentIndex)
{
	ColladaWriter::SMesh description = separateMesh();
	description.Parts[0].Streams[2] = -1; // TexCoord1 absent ...
	description.Parts[0].Streams[3] = 1;  // ... so TexCoord2 is not taken
	SLoadedMesh loaded(description);
	ASSERT_TRUE(loaded.Loaded);
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	boost::intrusive_ptr<CMeshBuffer> buffer = CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient);
	ASSERT_TRUE(buffer);
	const video::CVertexStreams& streams = *buffer->getVertexStreams();
	// Comparing the whole mask also shows that the stop concerns texture coordinates only: the
	// normals, in a later slot, are still taken.
	EXPECT_EQ((1u << video::EVA_POSITION) | (1u << video::EVA_TEXCOORD0) | (1u << video::EVA_NORMAL), streams.getAttributeMask());
	const video::SVertexStream* texCoord = streams.getStream(video::EVA_TEXCOORD0);
	EXPECT_EQ(2u, texCoord->ComponentCount);
	EXPECT_EQ(8u, texCoord->Stride);
	EXPECT_EQ(0u, texCoord->Offset);
	// Separate streams report no common vertex count; the interleaved mesh further down reports 4.
	EXPECT_EQ(0u, streams.getVertexCount());
	// Each separate stream has its own buffer over its source's data.
	EXPECT_NE(streams.getStream(video::EVA_POSITION)->Buffer, texCoord->Buffer);
	EXPECT_EQ(3u * 8u, texCoord->Buffer->getSize());
}

// The steps run in order on one container and one driver, and each count below includes the binds
// and unbinds of the steps before it.
TEST(MeshBufferFromPart, BuffersOfOneRecordShareTheDriverBuffersAndLaterOnesOnlyApplyUsageAndBind)
{
	for (bool interleaved : {false, true})
	{
		SCOPED_TRACE(interleaved ? "interleaved" : "separate");
		SLoadedMesh loaded(interleaved ? interleavedMesh() : separateMesh());
		ASSERT_TRUE(loaded.Loaded);
		CountingBufferDriver driver;
		// The third value is what reaches bindImpl as its argument; dynamicBound below differs in
		// it so that the check can tell them apart.
		const SBufferConfig staticBound{video::EBU_STATIC, true, true};
		boost::intrusive_ptr<CMeshBuffer> first = CMeshBuffer::create(&driver, *loaded.Mesh, 0, staticBound, staticBound);
		ASSERT_TRUE(first);
		// Taken as a base line, because the number depends on the layout: separate streams need an
		// index buffer and three vertex buffers, interleaved ones fewer.
		const int created = driver.Created;
		CountingBuffer* index = counting(first->getPrimitiveStream().IndexBuffer.get());
		CountingBuffer* position = counting(first->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer.get());
		EXPECT_EQ(1, index->Binds);
		EXPECT_TRUE(index->LastBindArgument);
		// Bound once, even in the interleaved mesh, where several streams use this one buffer.
		EXPECT_EQ(1, position->Binds);

		// The same part again makes nothing new; bound and clean buffers are not bound again.
		boost::intrusive_ptr<CMeshBuffer> again = CMeshBuffer::create(&driver, *loaded.Mesh, 0, staticBound, staticBound);
		ASSERT_TRUE(again);
		EXPECT_EQ(created, driver.Created);
		EXPECT_EQ(index, again->getPrimitiveStream().IndexBuffer.get());
		EXPECT_EQ(position, again->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer.get());
		EXPECT_EQ(1, position->Binds);
		// The record's other part has its own indices over the same vertex buffers.
		boost::intrusive_ptr<CMeshBuffer> other = CMeshBuffer::create(&driver, *loaded.Mesh, 1, staticBound, staticBound);
		ASSERT_TRUE(other);
		// The one new buffer is the index buffer of part 1.
		EXPECT_EQ(created + 1, driver.Created);
		EXPECT_NE(index, other->getPrimitiveStream().IndexBuffer.get());
		EXPECT_EQ(position, other->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer.get());

		// Another usage: unbound, changed, dirty, and bound again by the bind rule.
		const SBufferConfig dynamicBound{video::EBU_DYNAMIC, true, false};
		boost::intrusive_ptr<CMeshBuffer> dynamic = CMeshBuffer::create(&driver, *loaded.Mesh, 0, dynamicBound, dynamicBound);
		ASSERT_TRUE(dynamic);
		// Usage belongs to the shared buffer, so the mesh buffers created earlier see the change
		// as well; the latest create decides.
		EXPECT_EQ(video::EBU_DYNAMIC, position->getUsage());
		EXPECT_EQ(1, position->Unbinds);
		EXPECT_EQ(2, position->Binds);
		EXPECT_FALSE(position->LastBindArgument);

		// Client buffers are never bound, and never marked dirty.
		const SBufferConfig clientBound{video::EBU_CLIENT, true, true};
		boost::intrusive_ptr<CMeshBuffer> client = CMeshBuffer::create(&driver, *loaded.Mesh, 0, clientBound, clientBound);
		ASSERT_TRUE(client);
		EXPECT_EQ(video::EBU_CLIENT, position->getUsage());
		// The configuration asks for a bind, but client usage overrides it. The buffer is only
		// taken out of the driver, hence the second unbind and still two binds.
		EXPECT_EQ(2, position->Binds);
		EXPECT_EQ(2, position->Unbinds);
		EXPECT_FALSE(position->hasFlag(video::EBUF_DIRTY));
	}
}

TEST(MeshBufferFromPart, InterleavedStreamsTakeTheRecordsLayoutAndValueRanges)
{
	SLoadedMesh loaded(interleavedMesh());
	ASSERT_TRUE(loaded.Loaded);
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	boost::intrusive_ptr<CMeshBuffer> buffer = CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient);
	ASSERT_TRUE(buffer);
	const video::CVertexStreams& streams = *buffer->getVertexStreams();
	EXPECT_EQ(4u, streams.getVertexCount());
	const video::SVertexStream* texCoord0 = streams.getStream(video::EVA_TEXCOORD0);
	const video::SVertexStream* texCoord1 = streams.getStream(video::EVA_TEXCOORD1);
	EXPECT_EQ(12u, texCoord0->Offset);
	EXPECT_EQ(video::EVAVT_SHORT, texCoord0->ValueType);
	EXPECT_EQ(20u, texCoord1->Offset);
	EXPECT_EQ(28u, texCoord1->Stride);
	// One buffer serves the streams, and its size is that of the whole block, 4 * 28 = 112 bytes.
	EXPECT_EQ(texCoord0->Buffer, streams.getStream(video::EVA_POSITION)->Buffer);
	EXPECT_EQ(4u * 28u, texCoord0->Buffer->getSize());

	// The mask takes in the bits of both texture-coordinate sets, so the comparison also fails if
	// the second set, which has no range, is marked as quantized.
	EXPECT_EQ(video::EVSS_QUANTIZED | video::EVSS_QUANTIZED_TEXCOORD0,
			  streams.getStates() & (video::EVSS_QUANTIZED | (video::EVSS_QUANTIZED_TEXCOORD0 * 3)));
	EXPECT_EQ(lumora::core::vector3d<float>(2, 2, 2), streams.getPair(0)[0]);
	EXPECT_EQ(lumora::core::vector3d<float>(-1, -1, -1), streams.getPair(0)[1]);
	EXPECT_EQ(lumora::core::vector3d<float>(0.5f, 0.5f, 1), streams.getPair(1)[0]);
	// Pair 0 belongs to the position and the following ones to the texture-coordinate sets; a set
	// without a range has a zero vector here.
	EXPECT_EQ(lumora::core::vector3d<float>(0, 0, 0), streams.getPair(2)[0]);
}

TEST(MeshBufferFromPart, APartThatDoesNotFitItsRecordGivesNoBufferAndTheOtherPartStillBuilds)
{
	using Patch = std::function<void(ContainerWriter&, const ColladaWriter::SWritten&)>;
	struct SCase
	{
		const char* name;
		// Edits the description before it is written, whereas patch edits the bytes afterwards.
		std::function<void(ColladaWriter::SMesh&)> change; // applied to part 0
		Patch patch;
		const char* reason;
	};
	// Overwrites one 32-bit field of part 0 of the first geometry. Offset and value are captured
	// by copy, because the returned function runs long after this call has ended.
	const auto partField = [](std::uint32_t offset, std::uint32_t value) -> Patch {
		return [offset, value](ContainerWriter& writer, const ColladaWriter::SWritten& written) {
			writer.put32(written.Parts[0][0] + offset, value);
		};
	};
	// Several values are the first that fail: sources are numbered 0 to 2, so 3 is out, and a last
	// vertex of 3 is not below 3 vertices. Others are far off: 100000 indices of 2 bytes would
	// need 200000 bytes. Reason is a piece of the expected log text, so each case has to fail for
	// its own cause and not for another.
	const SCase cases[] = {
		{"a position index past the sources", [](ColladaWriter::SMesh& m) { m.Parts[0].Streams[0] = 3; }, nullptr, "exceeds the 3 vertex sources"},
		{"a normal index past the sources", [](ColladaWriter::SMesh& m) { m.Parts[0].Streams[5] = 7; }, nullptr, "exceeds the 3 vertex sources"},
		{"more indices than the container holds", nullptr, partField(offsetof(lumora::collada::SMeshPart, IndexCount), 100000), "indices lie outside"},
		{"a last vertex past the vertices", nullptr, partField(offsetof(lumora::collada::SMeshPart, LastVertex), 3), "not below the 3 vertices"},
		{"an index past the last vertex", [](ColladaWriter::SMesh& m) { m.Parts[0].Indices[1] = 5; }, nullptr, "past its last vertex"},
		{"an unknown primitive kind", [](ColladaWriter::SMesh& m) { m.Parts[0].Kind = 9; }, nullptr, "primitive kind 9"},
		{"a first vertex past the last", [](ColladaWriter::SMesh& m) { m.Parts[0].FirstVertex = 3; }, nullptr, "past its last"},
		{"a source of an unknown value type", [](ColladaWriter::SMesh& m) { m.Sources[2].ValueType = 9; }, nullptr, "value type 9"},
		{"indices off their alignment", nullptr,
		 [](ContainerWriter& writer, const ColladaWriter::SWritten& written) {
			 const std::uint32_t slot = written.Parts[0][0] + offsetof(lumora::collada::SMeshPart, Indices);
			 ContainerWriter::STarget target = writer.targetOf(slot);
			 // One byte further on, the 16-bit indices no longer start on a 2-byte boundary.
			 target.Position += 1;
			 writer.retarget(slot, target);
		 },
		 "not aligned"},
		{"a source counting more positions than the container holds", [](ColladaWriter::SMesh& m) { m.Sources[0].ValueCount = 3000000; }, nullptr, "lie outside the container"},
	};
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ColladaWriter::SMesh description = separateMesh();
		// Part 1 is saved before the change and put back after it, so only a change to the sources
		// can reach it.
		ColladaWriter::SPart good = description.Parts[1];
		if (c.change)
			c.change(description);
		description.Parts[1] = good;
		SLoadedMesh loaded(description, c.patch);
		// Loading has to succeed even with the bad values: they are found when the mesh buffer is
		// created.
		ASSERT_TRUE(loaded.Loaded);
		LogCapture log;
		EXPECT_FALSE(CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient));
		EXPECT_TRUE(log.contains("Mesh part 0 of a container mesh gives no mesh buffer")) << log.text();
		EXPECT_TRUE(log.contains(c.reason)) << log.text();
		// Both parts read the same sources, so a broken source also stops part 1. These cases are
		// recognised by a name that starts with "a source"; a new case that damages a source needs
		// such a name too.
		const bool sharedRecordBroken = c.change && !c.patch && std::string(c.name).find("a source") == 0;
		if (!sharedRecordBroken)
		{
			EXPECT_TRUE(CMeshBuffer::create(&driver, *loaded.Mesh, 1, kClient, kClient));
		}
	}

	// A zeroed record on the stack lies in no loaded container, and create refuses it with a
	// message of its own.
	lumora::collada::SMesh outside{};
	LogCapture log;
	EXPECT_FALSE(CMeshBuffer::create(&driver, outside, 0, kClient, kClient));
	EXPECT_TRUE(log.contains("outside any container")) << log.text();
}

TEST(MeshBufferFromPart, ARunTimeFieldTheFileFilledInHoldsNothing)
{
	// Part 1's index-buffer field holds 1, the index part 0's buffer gets in the table.
	SLoadedMesh loaded(separateMesh(), [](ContainerWriter& writer, const ColladaWriter::SWritten& written) {
		// Parts[0][1] is part 1 of the first geometry. The field is meant to be filled at run
		// time, so a value from the file must not count.
		writer.put32(written.Parts[0][1] + offsetof(lumora::collada::SMeshPart, IndexBuffer), 1);
	});
	ASSERT_TRUE(loaded.Loaded);
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	boost::intrusive_ptr<CMeshBuffer> first = CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient);
	boost::intrusive_ptr<CMeshBuffer> second = CMeshBuffer::create(&driver, *loaded.Mesh, 1, kClient, kClient);
	ASSERT_TRUE(first && second);
	// Had the stored 1 been used as a table index, part 1 would have received the index buffer of
	// part 0.
	EXPECT_NE(first->getPrimitiveStream().IndexBuffer, second->getPrimitiveStream().IndexBuffer);
	EXPECT_EQ(2u * 3u, second->getPrimitiveStream().IndexBuffer->getSize());
}

TEST(MeshBufferFromPart, BuffersStillHeldWhenTheContainerGoesNoLongerPointIntoIt)
{
	video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	// Declared outside the block so that it outlives the container, and after the driver so that
	// it is released before it.
	boost::intrusive_ptr<CMeshBuffer> buffer;
	{
		SLoadedMesh loaded(separateMesh());
		ASSERT_TRUE(loaded.Loaded);
		buffer = CMeshBuffer::create(&driver, *loaded.Mesh, 0, kClient, kClient);
		ASSERT_TRUE(buffer);
		EXPECT_EQ(4u, loaded.Container.getObjects().getCount()); // index buffer and three sources
	}
	// The buffer object lives on through its reference; its pointer and size are cleared because
	// the memory belonged to the container.
	EXPECT_EQ(nullptr, buffer->getPrimitiveStream().IndexBuffer->getData());
	EXPECT_EQ(0u, buffer->getPrimitiveStream().IndexBuffer->getSize());
	EXPECT_EQ(nullptr, buffer->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer->getData());
}
