// CMeshBuffer's construction from one part of a container's mesh record. The class compiles into
// the video library; this part reads the container's records and so lives in the collada library.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "lumora/collada/SBufferConfig.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace scene
{
namespace
{
using collada::SBufferConfig;
using collada::SInterleavedStream;
using collada::SInterleavedVertices;
using collada::SMesh;
using collada::SMeshPart;
using collada::SVertexSource;
using video::IBuffer;

// collectStreams adds a stream place at most once, so the twelve places of the table below fit
// with room to spare.
constexpr std::uint32_t kStreamDescriptions = 24;
constexpr std::uint32_t kFirstWideIndex = 65536;
// Attribute of each stream place of a part, in attribute order.
constexpr std::uint8_t kPlaceAttributes[collada::EMPS_COUNT] = {
	video::EVA_POSITION, video::EVA_TEXCOORD0,    video::EVA_TEXCOORD0 + 1, video::EVA_TEXCOORD0 + 2,
	video::EVA_TEXCOORD0 + 3, video::EVA_NORMAL,  video::EVA_COLOR0,        video::EVA_COLOR1,
	video::EVA_TANGENT,  video::EVA_BINORMAL,     video::EVA_SKIN_WEIGHTS,  video::EVA_SKIN_INDICES};
// Indexed by the record's primitive kind, which checkPart has to range-check before the
// constructor looks it up.
constexpr video::E_PRIMITIVE_TYPE kPrimitiveTypes[collada::EMPP_COUNT] = {
	video::EPT_TRIANGLES,  video::EPT_TRIANGLE_STRIP, video::EPT_LINES,
	video::EPT_LINE_STRIP, video::EPT_LINE_LOOP,      video::EPT_POINTS};

// One stream the part uses: where its values are.
struct SPartStream
{
	std::uint32_t Place;
	// Index into the interleaved record's stream table or into the mesh's vertex sources,
	// depending on how the mesh stores its vertices.
	std::int32_t Index;
};

// Everything of a part that was checked against its container, ready to build from.
struct SCheckedPart
{
	SMeshPart* Part = nullptr;
	res::File* PartOwner = nullptr;
	// Set only for a mesh with shared vertices; the constructor tests it to tell the interleaved
	// layout from separate sources.
	SInterleavedVertices* Interleaved = nullptr;
	const SInterleavedStream* InterleavedStreams = nullptr;
	res::File* InterleavedOwner = nullptr;
	SVertexSource* Sources = nullptr;
	res::File* SourcesOwner = nullptr;
	std::uint32_t VertexCount = 0;
	std::uint32_t IndexSize = 2;
	SPartStream Streams[collada::EMPS_COUNT];
	std::uint32_t StreamCount = 0;
	// One bit for each attribute in Streams. No attribute is written into the stream descriptions,
	// so their order and this mask have to agree.
	std::uint32_t Mask = 0;
};

// Logs the reason and returns false, so that a check can refuse and leave in one statement. The
// attribute lets the compiler check the arguments against the format; text beyond 199 characters
// is cut off.
bool refusePart(unsigned int part, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool refusePart(unsigned int part, const char* format, ...)
{
	char reason[200];
	va_list arguments;
	va_start(arguments, format);
	std::vsnprintf(reason, sizeof(reason), format, arguments);
	va_end(arguments);
	os::Printer::logf(ELL_ERROR, "Mesh part %u of a container mesh gives no mesh buffer: %s", part, reason);
	return false;
}

// Has to pass before the size of a value type is looked up, since the type comes straight from the
// record.
bool checkStreamLayout(std::uint32_t valueType, std::uint32_t components)
{
	return valueType < video::EVAVT_COUNT && components >= 1 && components <= 4;
}

// The part's streams in attribute order: Position, the texture coordinates up to the first absent
// one, then each further attribute that is present.
void collectStreams(const SMeshPart& part, SCheckedPart& out)
{
	auto add = [&out](std::uint32_t place, std::int32_t index) {
		out.Streams[out.StreamCount++] = SPartStream{place, index};
		out.Mask |= 1u << kPlaceAttributes[place];
	};
	// Position is added without a test for absence, so it is always Streams[0], which
	// checkSeparate relies on. Its index is tested later with those of the other streams.
	add(collada::EMPS_POSITION, part.Streams[collada::EMPS_POSITION]);
	// With sets 0 and 2 present but set 1 absent, only set 0 is taken, so the texture-coordinate
	// attributes in use have no gaps.
	for (std::uint32_t place = collada::EMPS_TEXCOORD0; place < collada::EMPS_TEXCOORD0 + 4; ++place)
	{
		if (part.Streams[place] == collada::kNoStream)
			break;
		add(place, part.Streams[place]);
	}
	for (std::uint32_t place = collada::EMPS_NORMAL; place < collada::EMPS_COUNT; ++place)
	{
		if (part.Streams[place] != collada::kNoStream)
			add(place, part.Streams[place]);
	}
}

// Reads the mesh's vertex pointer as one interleaved record and checks the record, its data and
// then just the streams that this part uses. It needs the list made by collectStreams.
bool checkInterleaved(unsigned int partIndex, const SMesh& mesh, SCheckedPart& out)
{
	out.Interleaved = res::File::record(res::Ptr32<SInterleavedVertices>{mesh.Vertices.Value});
	if (out.Interleaved == nullptr)
		return refusePart(partIndex, "its interleaved vertex record lies outside the container");
	const SInterleavedVertices& vertices = *out.Interleaved;
	out.InterleavedOwner = res::File::findOwner(out.Interleaved);
	out.VertexCount = vertices.VertexCount;
	// The stride is later stored in a 16-bit field, so a larger one would be cut short there.
	if (vertices.Stride == 0 || vertices.Stride > 0xFFFF)
		return refusePart(partIndex, "its vertex stride of %u bytes is out of range", vertices.Stride);
	// The product is taken in 64 bits and must fit 32, because the constructor computes the buffer
	// size in 32 bits. For example, 70000 vertices of 65535 bytes make 4587450000 bytes and are
	// refused. An empty vertex block skips the readability test.
	const std::uint64_t bytes = static_cast<std::uint64_t>(vertices.VertexCount) * vertices.Stride;
	if (bytes > 0xFFFFFFFFu || (bytes != 0 && !res::File::isReadable(vertices.Data.get(), bytes)))
		return refusePart(partIndex, "its %u vertices of %u bytes lie outside the container", vertices.VertexCount,
						  vertices.Stride);
	if (vertices.Data.Value % 4 != 0)
		return refusePart(partIndex, "its vertex data is not 4-byte aligned");
	out.InterleavedStreams = res::File::table(vertices.Streams);
	const std::int32_t streamCount = out.InterleavedStreams != nullptr ? vertices.Streams.Count : 0;
	for (std::uint32_t k = 0; k < out.StreamCount; ++k)
	{
		const std::int32_t index = out.Streams[k].Index;
		if (index < 0 || index >= streamCount)
			return refusePart(partIndex, "stream index %d exceeds the %d streams of its record", index, streamCount);
		const SInterleavedStream& stream = out.InterleavedStreams[index];
		// The layout test comes first, so the size lookup sees only known value types. A stream
		// may end exactly at the stride: at offset 20, three 4-byte values end at 32 and fit a
		// 32-byte vertex, while at offset 24 they end at 36 and are refused.
		if (!checkStreamLayout(stream.ValueType, stream.ComponentCount) ||
			stream.Offset + static_cast<std::uint64_t>(video::getVertexValueTypeSize(stream.ValueType)) *
									stream.ComponentCount >
				vertices.Stride)
			return refusePart(partIndex, "interleaved stream %d does not fit its vertex", index);
		const std::uint32_t valueSize = video::getVertexValueTypeSize(stream.ValueType);
		// With offset and stride both multiples of the value size, offset + n * stride is one too
		// for every vertex n.
		if (stream.Offset % valueSize != 0 || vertices.Stride % valueSize != 0)
			return refusePart(partIndex, "interleaved stream %d is not aligned for its values", index);
		// A stream may go without a range, but one that is set must be readable, as the
		// constructor reads its six values without another check.
		if (stream.Range && res::File::record(stream.Range) == nullptr)
			return refusePart(partIndex, "the value range of stream %d lies outside the container", index);
	}
	return true;
}

// Reads the same vertex pointer as an array of sources, one per stream. The position source sets
// the vertex count, and each source in use must hold that many vertices.
bool checkSeparate(unsigned int partIndex, const SMesh& mesh, SCheckedPart& out)
{
	const std::int32_t sourceCount = mesh.VertexSourceCount;
	// The sign is tested before the cast, since a negative count would turn into a huge unsigned
	// one.
	out.Sources = sourceCount > 0 ? res::File::record(res::Ptr32<SVertexSource>{mesh.Vertices.Value},
													   static_cast<std::uint32_t>(sourceCount))
								  : nullptr;
	if (out.Sources == nullptr)
		return refusePart(partIndex, "its %d vertex sources lie outside the container", sourceCount);
	out.SourcesOwner = res::File::findOwner(out.Sources);
	// All indices are checked in a loop of their own, because the position source is looked up
	// through Streams[0] right after it.
	for (std::uint32_t k = 0; k < out.StreamCount; ++k)
	{
		const std::int32_t index = out.Streams[k].Index;
		if (index < 0 || index >= sourceCount)
			return refusePart(partIndex, "stream index %d exceeds the %d vertex sources of its record", index,
							  sourceCount);
	}
	const std::int32_t positionValues = out.Sources[out.Streams[0].Index].ValueCount;
	if (positionValues < 0)
		return refusePart(partIndex, "its position count %d is negative", positionValues);
	// ValueCount counts single values, three to a position: 36 values give 12 vertices, and a
	// remainder of one or two is dropped.
	out.VertexCount = static_cast<std::uint32_t>(positionValues / 3);
	for (std::uint32_t k = 0; k < out.StreamCount; ++k)
	{
		const SVertexSource& source = out.Sources[out.Streams[k].Index];
		if (!checkStreamLayout(source.ValueType, source.ComponentCount))
			return refusePart(partIndex, "vertex source %d has value type %u with %u components",
							  out.Streams[k].Index, source.ValueType, source.ComponentCount);
		// Sources are tightly packed, so the size is value size times components times vertices:
		// 12 vertices of three 4-byte values need 144 bytes. It must fit 32 bits for the same
		// reason as the interleaved block.
		const std::uint64_t bytes = static_cast<std::uint64_t>(video::getVertexValueTypeSize(source.ValueType)) *
									source.ComponentCount * out.VertexCount;
		if (bytes > 0xFFFFFFFFu || (bytes != 0 && !res::File::isReadable(source.Data.get(), bytes)))
			return refusePart(partIndex, "the %u vertices of vertex source %d lie outside the container",
							  out.VertexCount, out.Streams[k].Index);
		// Checking the start is enough here: the values follow each other without gaps, so the
		// later ones are aligned as well.
		if (source.Data.Value % video::getVertexValueTypeSize(source.ValueType) != 0)
			return refusePart(partIndex, "vertex source %d is not aligned for its values", out.Streams[k].Index);
	}
	return true;
}

// Every index must name a vertex of the part's range, or a draw would read past the vertex data.
bool checkIndexValues(unsigned int partIndex, const SMeshPart& part, std::uint32_t indexSize)
{
	const auto* bytes = static_cast<const std::uint8_t*>(part.Indices.get());
	// The byte offsets below do not wrap, because checkPart has already limited the whole index
	// block to a 32-bit size.
	for (std::uint32_t i = 0; i < part.IndexCount; ++i)
	{
		std::uint32_t value;
		if (indexSize == 2)
		{
			std::uint16_t narrow;
			std::memcpy(&narrow, bytes + 2 * i, 2);
			value = narrow;
		}
		else
		{
			std::memcpy(&value, bytes + 4 * i, 4);
		}
		if (value > part.LastVertex)
			return refusePart(partIndex, "index %u is %u, past its last vertex %u", i, value, part.LastVertex);
	}
	return true;
}

// Fills the checked part step by step, and each step depends on the ones before it: the record is
// tested before its fields are read, and the streams are collected before their layout is checked.
// On false the contents of out are incomplete and must not be used.
bool checkPart(SMesh& mesh, unsigned int partIndex, SCheckedPart& out)
{
	// The mesh arrives as a plain reference, so its address is tested for alignment and
	// readability before the first field is read.
	if (reinterpret_cast<std::uintptr_t>(&mesh) % alignof(SMesh) != 0 || !res::File::isReadable(&mesh, sizeof(SMesh)))
		return refusePart(partIndex, "its mesh record lies outside any container");
	SMeshPart* parts = res::File::table(mesh.Parts);
	if (parts == nullptr || partIndex >= static_cast<std::uint32_t>(mesh.Parts.Count))
		return refusePart(partIndex, "the mesh's %d parts do not hold it inside the container", mesh.Parts.Count);
	SMeshPart& part = parts[partIndex];
	out.Part = &part;
	out.PartOwner = res::File::findOwner(&part);
	if (part.PrimitiveKind < 0 || part.PrimitiveKind >= collada::EMPP_COUNT)
		return refusePart(partIndex, "primitive kind %d is unknown", part.PrimitiveKind);
	if (part.FirstVertex > part.LastVertex)
		return refusePart(partIndex, "its first vertex %u lies past its last %u", part.FirstVertex, part.LastVertex);
	// The index width is not stored in the part but follows from its last vertex: 65535 still
	// means 2-byte indices, 65536 means 4-byte ones. The index data has to be laid out to match.
	out.IndexSize = part.LastVertex >= kFirstWideIndex ? 4 : 2;
	const std::uint64_t indexBytes = static_cast<std::uint64_t>(part.IndexCount) * out.IndexSize;
	if (indexBytes > 0xFFFFFFFFu || (indexBytes != 0 && !res::File::isReadable(part.Indices.get(), indexBytes)))
		return refusePart(partIndex, "its %u indices lie outside the container", part.IndexCount);
	if (part.Indices.Value % out.IndexSize != 0)
		return refusePart(partIndex, "its indices are not aligned for their size");
	collectStreams(part, out);
	if (!(mesh.SharedVertices ? checkInterleaved(partIndex, mesh, out) : checkSeparate(partIndex, mesh, out)))
		return false;
	// This also refuses a record without vertices, and it keeps LastVertex + 1 in the constructor
	// from wrapping to zero.
	if (part.LastVertex >= out.VertexCount)
		return refusePart(partIndex, "its last vertex %u is not below the %u vertices of its record", part.LastVertex,
						  out.VertexCount);
	// The scan over all indices runs only while the part has no index buffer yet. The constructor
	// makes that buffer after checkPart has passed, so later mesh buffers of the same part skip
	// the scan.
	return out.PartOwner->getObjects().get(part.IndexBuffer) != nullptr || checkIndexValues(partIndex, part, out.IndexSize);
}

// A buffer made earlier for a record takes the configuration's usage: held by the driver it is
// unbound first, and unless the new usage is client it becomes dirty when it has data.
void applyUsage(IBuffer& buffer, const SBufferConfig& config)
{
	buffer.changeUsage(static_cast<video::E_BUFFER_USAGE>(config.Usage));
}

// Client buffers are never bound. Others are bound when they are not yet in the driver or have
// changed since, so a second mesh buffer over an unchanged record causes no further bind.
void applyBind(IBuffer& buffer, const SBufferConfig& config)
{
	if (!config.Bind || buffer.getUsage() == video::EBU_CLIENT)
		return;
	if (!buffer.hasFlag(video::EBUF_IN_DRIVER) || buffer.hasFlag(video::EBUF_DIRTY))
		buffer.bind(config.BindArgument);
}

// The record's driver buffer over its data: made on first use and kept in the record's run-time
// field, so every mesh buffer of the record shares it; later uses only apply the usage.
IBuffer* sharedBuffer(video::IVideoDriver* driver, res::File& owner, res::Ref32<IBuffer>& field,
					  video::E_BUFFER_TYPE type, std::uint32_t size, const void* data, const SBufferConfig& config)
{
	IBuffer* buffer = owner.getObjects().get(field);
	if (buffer == nullptr)
	{
		boost::intrusive_ptr<IBuffer> made = driver->createBuffer(
			type, static_cast<video::E_BUFFER_USAGE>(config.Usage), size, const_cast<void*>(data), false);
		// The local pointer ends with this block, so the raw pointer returned below relies on the
		// owner's table keeping the buffer.
		owner.getObjects().set(field, made.get());
		buffer = made.get();
	}
	else
	{
		applyUsage(*buffer, config);
	}
	if (buffer != nullptr)
		applyBind(*buffer, config);
	return buffer;
}

// The scratch descriptions come from the process-buffer heap, aligned for their pointers.
class CStreamDescriptions
{
public:
	CStreamDescriptions()
	{
		// Asks for one alignment more than the entries need, so that the start can be rounded up
		// without running past the end.
		Block = core::allocProcessBuffer(kStreamDescriptions * sizeof(video::SVertexStreamData) +
										 alignof(video::SVertexStreamData));
		void* start = Fallback;
		if (Block != nullptr)
		{
			const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(Block);
			// Rounds up to the next multiple of the alignment: for an alignment of 8, address
			// 0x1004 becomes 0x1008 and 0x1008 stays.
			const std::uintptr_t aligned = (address + alignof(video::SVertexStreamData) - 1) &
										   ~static_cast<std::uintptr_t>(alignof(video::SVertexStreamData) - 1);
			start = reinterpret_cast<void*>(aligned);
		}
		// The entries lie in the block, or inside this object when no block was to be had, so
		// callers need not handle a failed allocation.
		Entries = new (start) video::SVertexStreamData[kStreamDescriptions];
	}
	~CStreamDescriptions() { core::releaseProcessBuffer(Block); }
	// A copy would release the same block twice, or point into the other object's fallback
	// storage.
	CStreamDescriptions(const CStreamDescriptions&) = delete;
	CStreamDescriptions& operator=(const CStreamDescriptions&) = delete;

	video::SVertexStreamData& operator[](std::uint32_t k) { return Entries[k]; }
	const video::SVertexStreamData* get() const { return Entries; }

private:
	void* Block = nullptr;
	alignas(video::SVertexStreamData) unsigned char Fallback[kStreamDescriptions * sizeof(video::SVertexStreamData)];
	video::SVertexStreamData* Entries = nullptr;
};
} // namespace

// Builds nothing until checkPart has accepted the part. On refusal it returns with VertexStreams
// unset, which is the sign of failure that create looks for.
CMeshBuffer::CMeshBuffer(video::IVideoDriver* driver, collada::SMesh& mesh, unsigned int partIndex,
						 const collada::SBufferConfig& vertexConfig, const collada::SBufferConfig& indexConfig)
{
	ReferenceCounter = 0;
	SCheckedPart checked;
	if (driver == nullptr || !checkPart(mesh, partIndex, checked))
		return;
	SMeshPart& part = *checked.Part;

	PrimitiveStream.IndexOffset = 0;
	PrimitiveStream.IndexCount = part.IndexCount;
	PrimitiveStream.VertexStart = part.FirstVertex;
	// The end is exclusive while the record's last vertex is inclusive: vertices 0 to 99 become
	// start 0 and end 100.
	PrimitiveStream.VertexEnd = part.LastVertex + 1;
	PrimitiveStream.IndexType = checked.IndexSize == 4 ? video::EIT_32BIT : video::EIT_16BIT;
	PrimitiveStream.PrimitiveType = kPrimitiveTypes[part.PrimitiveKind];
	// The 32-bit size cannot wrap, as checkPart has tested the same product in 64 bits. The buffer
	// belongs to the part, while the vertex buffers below belong to the vertex records and can
	// serve several parts.
	PrimitiveStream.IndexBuffer = sharedBuffer(driver, *checked.PartOwner, part.IndexBuffer, video::EBT_INDEX,
											   part.IndexCount * checked.IndexSize, part.Indices.get(), indexConfig);

	// All streams of an interleaved record share this one buffer and differ in their offsets.
	IBuffer* interleavedBuffer = nullptr;
	if (checked.Interleaved != nullptr)
	{
		SInterleavedVertices& vertices = *checked.Interleaved;
		interleavedBuffer = sharedBuffer(driver, *checked.InterleavedOwner, vertices.Buffer, video::EBT_VERTEX,
										 vertices.VertexCount * vertices.Stride, vertices.Data.get(), vertexConfig);
	}

	CStreamDescriptions descriptions;
	for (std::uint32_t k = 0; k < checked.StreamCount; ++k)
	{
		video::SVertexStreamData& description = descriptions[k];
		const std::int32_t index = checked.Streams[k].Index;
		if (checked.Interleaved != nullptr)
		{
			const SInterleavedStream& stream = checked.InterleavedStreams[index];
			description.Buffer = interleavedBuffer;
			description.Offset = stream.Offset;
			description.ValueType = stream.ValueType;
			description.ComponentCount = static_cast<std::uint16_t>(stream.ComponentCount);
			// The cast loses nothing, since checkInterleaved refuses strides above 0xFFFF.
			description.Stride = static_cast<std::uint16_t>(checked.Interleaved->Stride);
			continue;
		}
		SVertexSource& source = checked.Sources[index];
		// A separate source has its own buffer holding one attribute, so the offset is 0 and the
		// stride is the size of one value group: three 4-byte components give 12.
		const std::uint32_t vertexBytes = video::getVertexValueTypeSize(source.ValueType) * source.ComponentCount;
		description.Buffer = sharedBuffer(driver, *checked.SourcesOwner, source.Buffer, video::EBT_VERTEX,
										  vertexBytes * checked.VertexCount, source.Data.get(), vertexConfig);
		description.Offset = 0;
		description.ValueType = source.ValueType;
		description.ComponentCount = static_cast<std::uint16_t>(source.ComponentCount);
		description.Stride = static_cast<std::uint16_t>(vertexBytes);
	}

	// The descriptions were filled in the attribute order of collectStreams, the same set of
	// attributes that the mask allocates.
	VertexStreams = video::CVertexStreams::allocate(checked.Mask);
	VertexStreams->setupStreams(descriptions.get(), 0xFFFFFFFFu, false);
	// Separate sources store a count of 0 here. Code that needs the real extent has to look at the
	// primitive stream's VertexEnd as well, as vertexCountOf in the modular skin does.
	VertexStreams->setVertexCount(checked.Interleaved != nullptr ? checked.Interleaved->VertexCount : 0);
	if (checked.Interleaved == nullptr)
		return;

	// Value ranges of the position and texture-coordinate streams go to the streams' range table.
	std::uint16_t states = VertexStreams->getStates();
	for (std::uint32_t k = 0; k < checked.StreamCount; ++k)
	{
		const std::uint32_t place = checked.Streams[k].Place;
		// Streams are in attribute order, so the first place past the four texture-coordinate sets
		// ends the search for ranges.
		if (place > collada::EMPS_TEXCOORD0 + 3)
			break;
		const collada::SValueRange* range = checked.InterleavedStreams[checked.Streams[k].Index].Range.get();
		if (range == nullptr)
			continue;
		core::vector3d<float>* pair = VertexStreams->getPair(place);
		pair[0] = core::vector3d<float>(range->Values[0], range->Values[1], range->Values[2]);
		pair[1] = core::vector3d<float>(range->Values[3], range->Values[4], range->Values[5]);
		// Each range sets a state bit of its own: the position has one, and the texture sets use
		// consecutive bits, so place 1 shifts by 0 and place 3 by 2. The bits are gathered here
		// and stored once after the loop.
		states |= place == collada::EMPS_POSITION ? std::uint16_t(video::EVSS_QUANTIZED)
												  : std::uint16_t(video::EVSS_QUANTIZED_TEXCOORD0 << (place - 1));
	}
	VertexStreams->setStates(states);
}

boost::intrusive_ptr<CMeshBuffer> CMeshBuffer::create(video::IVideoDriver* driver, collada::SMesh& mesh,
													  unsigned int part, const collada::SBufferConfig& vertexConfig,
													  const collada::SBufferConfig& indexConfig)
{
	// The pointer owns the object from the start, so a buffer whose construction was refused is
	// freed when null is returned.
	boost::intrusive_ptr<CMeshBuffer> buffer(new CMeshBuffer(driver, mesh, part, vertexConfig, indexConfig));
	return buffer->VertexStreams ? buffer : nullptr;
}

} // namespace scene
} // namespace lumora
