/*
 * Writes and reads mesh buffers as binary records: a flag byte, vertex stream headers,
 * dequantization pairs, a vertex count, interleaved vertices, a 24-byte primitive header and the
 * indices. The save functions lay streams out afresh and pack them into one block per vertex,
 * whatever buffers they came from. The load functions read the parts in the same order, check
 * sizes against the bytes left before allocating, and put all streams of a set into one buffer.
 * With swap set, both directions reverse the bytes of each multi-byte value, so a record must be
 * read with the setting that matches how it was written.
 */
#include "lumora/scene/StreamRecords.h"

#include <cstring>
#include <new>
#include <vector>

#include "lumora/io/IReadFile.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace io
{
namespace
{
using video::SVertexStream;

constexpr std::uint32_t kMaxHeaders = video::EVA_COUNT;

void reverseRecordBytes(std::uint8_t* bytes, std::uint32_t size)
{
	for (std::uint32_t i = 0; i < size / 2; ++i)
		std::swap(bytes[i], bytes[size - 1 - i]);
}

template <class T>
void putRecordValue(std::vector<std::uint8_t>& out, T value, bool swap)
{
	std::uint8_t bytes[sizeof(T)];
	std::memcpy(bytes, &value, sizeof(T));
	if (swap)
		reverseRecordBytes(bytes, sizeof(T));
	out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
T takeRecordValue(const std::uint8_t* at, bool swap)
{
	std::uint8_t bytes[sizeof(T)];
	std::memcpy(bytes, at, sizeof(T));
	if (swap)
		reverseRecordBytes(bytes, sizeof(T));
	T value;
	std::memcpy(&value, bytes, sizeof(T));
	return value;
}

// Rounds up to a multiple of m: 18 with m = 4 gives 20. An m of 0 or 1 leaves v alone, which also
// avoids dividing by zero.
std::uint32_t roundUpRecord(std::uint32_t v, std::uint32_t m) { return m > 1 ? (v + m - 1) / m * m : v; }

// layOutRecord and save both filter with this test, which keeps headers[k] and sources[k] talking
// about the same stream.
bool isWrittenStream(const SVertexStream& s)
{
	return s.Buffer && s.ComponentCount != 0 && s.ValueType < video::EVAVT_COUNT;
}

//! One stored stream header.
struct SStreamHeader
{
	std::uint32_t Offset;
	std::uint16_t Attribute, ValueType, ComponentCount, Stride;
};

//! The headers of the set's written streams, offsets by the layout rule; the stride.
std::uint32_t layOutRecord(const video::CVertexStreams& set, std::vector<SStreamHeader>* headers)
{
	std::uint32_t running = 0, firstSize = 0;
	for (const SVertexStream& s : set)
	{
		if (!isWrittenStream(s))
			continue;
		const std::uint32_t size = video::getVertexValueTypeSize(s.ValueType);
		// The first written stream's element size decides how the finished stride is rounded.
		firstSize = firstSize == 0 ? size : firstSize;
		// Each stream starts at a multiple of its own element size. Three 4-byte components and
		// then three 2-byte ones get offsets 0 and 12 and end at 18, which the return rounds to a
		// stride of 20.
		const std::uint32_t offset = roundUpRecord(running, size);
		// Stride goes in as 0 because it is known only after the last stream; save writes the
		// final value instead of this field.
		if (headers != nullptr)
			headers->push_back({offset, s.Attribute, s.ValueType, s.ComponentCount, 0});
		running = offset + size * s.ComponentCount;
	}
	return roundUpRecord(running, firstSize);
}

int bytesLeftIn(const IReadFile* file) { return file->getSize() - file->getPos(); }

bool readRecordBytes(IReadFile* file, void* to, std::uint32_t size)
{
	// A size of 0 succeeds without touching the file. The sign is tested before the conversion to
	// unsigned, as a negative remainder would otherwise look like a huge one.
	return size == 0 || (bytesLeftIn(file) >= 0 && std::uint32_t(bytesLeftIn(file)) >= size &&
						 file->read(to, size) == static_cast<int>(size));
}

// Returns false so that a caller can log and fail in one return statement.
bool refuseRecord(const char* why)
{
	os::Printer::log("Mesh buffer record refused", why, ELL_ERROR);
	return false;
}

//! Reads the vertex headers, the pairs and the vertex count into a set without buffers.
bool readVertexHeaders(IReadFile* file, bool swap, boost::intrusive_ptr<video::CVertexStreams>& set,
					   std::vector<SStreamHeader>& headers, std::uint32_t& stride, std::uint32_t& count)
{
	std::uint8_t word[4];
	if (!readRecordBytes(file, word, 4))
		return refuseRecord("no vertex header count");
	const auto h = takeRecordValue<std::uint32_t>(word, swap);
	// Must come before the read below: raw has room for kMaxHeaders headers of 12 bytes and no
	// more.
	if (h == 0 || h > kMaxHeaders)
		return refuseRecord("vertex header count outside 1-24");
	std::uint8_t raw[12 * kMaxHeaders];
	if (!readRecordBytes(file, raw, 12 * h))
		return refuseRecord("short vertex headers");
	std::uint32_t mask = 0;
	for (std::uint32_t k = 0; k < h; ++k)
	{
		const std::uint8_t* at = raw + 12 * k;
		const SStreamHeader header{takeRecordValue<std::uint32_t>(at, swap), takeRecordValue<std::uint16_t>(at + 4, swap),
							 takeRecordValue<std::uint16_t>(at + 6, swap), takeRecordValue<std::uint16_t>(at + 8, swap),
							 takeRecordValue<std::uint16_t>(at + 10, swap)};
		// The range test also keeps the shift within the mask's 32 bits. Each attribute may appear
		// once, since the set is allocated from this mask.
		if (header.Attribute >= video::EVA_COUNT || (mask & (1u << header.Attribute)))
			return refuseRecord("a vertex attribute outside 0-23 or repeated");
		if (header.ValueType >= video::EVAVT_COUNT)
			return refuseRecord("a vertex value type outside 0-6");
		// The vertices are interleaved, so every header must carry the first header's stride and
		// each element must end within it. At stride 16, three 4-byte components fit at offset 4
		// (4 + 12 = 16) but not at offset 8. The offset is widened to 64 bits so that the sum
		// cannot wrap.
		if (header.ComponentCount == 0 || header.ComponentCount > 4 || header.Stride == 0 ||
			header.Stride != (headers.empty() ? header.Stride : headers[0].Stride) ||
			std::uint64_t(header.Offset) + header.ComponentCount * video::getVertexValueTypeSize(header.ValueType) >
				header.Stride)
			return refuseRecord("a vertex stream outside its stride");
		mask |= 1u << header.Attribute;
		headers.push_back(header);
	}
	stride = headers[0].Stride;
	set = video::CVertexStreams::allocate(mask);
	if (!set)
		return refuseRecord("no stream set");
	// One pair more than getPairCount, since pair 0 comes on top; each is two vectors of three
	// floats, 24 bytes. The second vector of pair 1 starts at byte 24 + 12 = 36.
	const std::uint32_t pairs = 1u + set->getPairCount();
	std::vector<std::uint8_t> floats(24 * pairs);
	if (!readRecordBytes(file, floats.data(), 24 * pairs))
		return refuseRecord("short dequantization pairs");
	for (std::uint32_t p = 0; p < pairs; ++p)
	{
		core::vector3d<float>* pair = set->getPair(p);
		for (std::uint32_t e = 0; e < 2; ++e)
		{
			const std::uint8_t* at = floats.data() + 24 * p + 12 * e;
			pair[e] = core::vector3d<float>(takeRecordValue<float>(at, swap), takeRecordValue<float>(at + 4, swap), takeRecordValue<float>(at + 8, swap));
		}
	}
	if (!readRecordBytes(file, word, 4))
		return refuseRecord("no vertex count");
	count = takeRecordValue<std::uint32_t>(word, swap);
	// Compared in 64 bits before any vertex memory is allocated. As the bytes left fit an int,
	// passing this test also means that stride * count in the callers fits 32 bits and the int
	// given to seek.
	if (std::uint64_t(count) * stride > std::uint64_t(bytesLeftIn(file) < 0 ? 0 : bytesLeftIn(file)))
		return refuseRecord("more vertices than the record holds");
	std::uint16_t states = 0;
	for (const SStreamHeader& header : headers)
	{
		// The lookup relies on allocate having made a stream for each attribute in the mask, which
		// was built from these same headers.
		SVertexStream& s = *set->getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(header.Attribute));
		s.Offset = header.Offset;
		s.ValueType = header.ValueType;
		s.ComponentCount = header.ComponentCount;
		s.Stride = header.Stride;
		// Any value type but float counts as quantized; the record stores no such flag, so the
		// states are worked out from the headers.
		const bool quantized = header.ValueType != video::EVAVT_FLOAT;
		if (header.Attribute == video::EVA_POSITION && quantized)
			states |= video::EVSS_QUANTIZED;
		// For attributes below EVA_TEXCOORD0 this wraps to a large unsigned number, which the
		// attribute test on the next line shuts out.
		const std::uint32_t unit = header.Attribute - video::EVA_TEXCOORD0;
		if (header.Attribute >= video::EVA_TEXCOORD0 && unit < set->getPairCount() && unit < 13 && quantized)
			states |= static_cast<std::uint16_t>(video::EVSS_QUANTIZED_TEXCOORD0 << unit);
	}
	// Clears the position flag and bits 3 to 15 before setting the derived ones, so no
	// quantization state left by allocate survives there. Those thirteen bits match the unit limit
	// of 13 above.
	set->setStates(static_cast<std::uint16_t>((set->getStates() & ~(video::EVSS_QUANTIZED | 0xFFF8u)) | states));
	set->setVertexCount(count);
	return true;
}

bool readPrimitiveHeader(IReadFile* file, bool swap, SPrimitiveStreamDesc& d)
{
	std::uint8_t raw[24];
	if (!readRecordBytes(file, raw, 24))
		return refuseRecord("short primitive header");
	// The order of this table is the stored order and must agree with the field list in the
	// primitive save.
	std::uint32_t* fields[6] = {&d.PrimitiveType, &d.IndexType, &d.IndexCount, &d.PrimitiveCount, &d.VertexStart, &d.VertexEnd};
	for (int k = 0; k < 6; ++k)
		*fields[k] = takeRecordValue<std::uint32_t>(raw + 4 * k, swap);
	if (d.PrimitiveType >= video::EPT_COUNT)
		return refuseRecord("a primitive type outside 0-8");
	if (d.IndexType > video::EIT_32BIT && d.IndexType != video::EIT_NONE)
		return refuseRecord("an index type other than 0, 1, 2 or 255");
	// Lets loadPS subtract the two for a count without wrapping.
	if (d.VertexEnd < d.VertexStart)
		return refuseRecord("a vertex range that ends before it starts");
	// For indexed primitives this bounds the index bytes by what the file still holds, so the
	// 32-bit products computed later from the same fields do not wrap.
	const std::uint64_t bytes = std::uint64_t(d.IndexCount) * video::getIndexTypeSize(video::E_INDEX_TYPE(d.IndexType));
	if (bytes > std::uint64_t(bytesLeftIn(file) < 0 ? 0 : bytesLeftIn(file)))
		return refuseRecord("more indices than the record holds");
	return true;
}
} // namespace

// Gives the stride a save would use, which can differ from the strides in the source buffers. It
// is 0 for a null set or one without written streams, and the mesh buffer save relies on that to
// refuse early.
std::uint32_t getVertexStreamsStride(const boost::intrusive_ptr<const video::CVertexStreams>& streams)
{
	return streams ? layOutRecord(*streams, nullptr) : 0;
}

// Returns the number of bytes in front of the vertex data, or 0 when the set is refused. The
// record is built in memory and written in one go at the end, so a refusal leaves the file
// untouched.
std::uint32_t save(const boost::intrusive_ptr<const video::CVertexStreams>& streams, IWriteFile* file, bool swap)
{
	if (!streams || file == nullptr)
		return 0;
	std::vector<SStreamHeader> headers;
	const std::uint32_t stride = layOutRecord(*streams, &headers);
	const std::uint32_t count = streams->getVertexCount();
	// The header stores the stride in 16 bits, so a wider vertex cannot be described.
	if (headers.empty() || stride > 0xFFFF)
		return 0;
	// Every source must hold the vertices it is asked for.
	std::vector<const SVertexStream*> sources;
	for (const SVertexStream& s : *streams)
	{
		if (!isWrittenStream(s))
			continue;
		// One past the last byte the stream touches: offset 12, 3 vertices, step 16 and 4 bytes
		// per vertex give 12 + 32 + 4 = 48. With no vertices the buffer is not examined at all.
		const std::int64_t last = std::int64_t(std::int32_t(s.Offset)) + (count != 0 ? std::int64_t(count - 1) * s.getStep() : 0) +
								  s.getVertexBytes();
		if (count != 0 && (s.Buffer->getData() == nullptr || std::int32_t(s.Offset) < 0 || last > s.Buffer->getSize()))
		{
			os::Printer::log("Vertex streams not written: a stream's vertices run past its buffer", ELL_ERROR);
			return 0;
		}
		sources.push_back(&s);
	}
	std::vector<std::uint8_t> out;
	putRecordValue<std::uint32_t>(out, static_cast<std::uint32_t>(headers.size()), swap);
	for (SStreamHeader& h : headers)
	{
		putRecordValue<std::uint32_t>(out, h.Offset, swap);
		putRecordValue<std::uint16_t>(out, h.Attribute, swap);
		putRecordValue<std::uint16_t>(out, h.ValueType, swap);
		putRecordValue<std::uint16_t>(out, h.ComponentCount, swap);
		putRecordValue<std::uint16_t>(out, static_cast<std::uint16_t>(stride), swap);
	}
	// The bound is inclusive because pair 0 comes on top of getPairCount; readVertexHeaders reads
	// the same 1 + getPairCount pairs.
	for (std::uint32_t p = 0; p <= streams->getPairCount(); ++p)
		for (std::uint32_t e = 0; e < 2; ++e)
		{
			const core::vector3d<float>& v = streams->getPair(p)[e];
			putRecordValue<float>(out, v.X, swap), putRecordValue<float>(out, v.Y, swap), putRecordValue<float>(out, v.Z, swap);
		}
	putRecordValue<std::uint32_t>(out, count, swap);
	// Two headers and a lone pair 0 give 4 + 24 + 24 + 4 = 56.
	const auto before = static_cast<std::uint32_t>(out.size());
	// Each vertex is one stride-long block with every element at its header offset, so the data
	// reads back where the headers say whatever the element sizes.
	std::vector<std::uint8_t> vertex(stride);
	for (std::uint32_t v = 0; v < count; ++v)
	{
		// Clears the block so that padding between elements is written as zeros rather than as
		// leftovers.
		std::fill(vertex.begin(), vertex.end(), 0);
		for (std::size_t k = 0; k < headers.size(); ++k)
		{
			const SVertexStream& s = *sources[k];
			const std::uint32_t size = video::getVertexValueTypeSize(s.ValueType);
			const std::uint8_t* from = static_cast<const std::uint8_t*>(s.Buffer->getData()) + s.Offset + std::size_t(v) * s.getStep();
			std::uint8_t* to = vertex.data() + headers[k].Offset;
			std::memcpy(to, from, size * s.ComponentCount);
			// Each component is reversed by itself; reversing the whole element would also swap
			// the order of its components.
			if (swap && size > 1)
				for (std::uint32_t c = 0; c < s.ComponentCount; ++c)
					reverseRecordBytes(to + c * size, size);
		}
		out.insert(out.end(), vertex.begin(), vertex.end());
	}
	file->write(out.data(), static_cast<unsigned>(out.size()));
	return before;
}

// Writes the 24-byte header and then the indices, returning the header size, or 0 without a file.
// Without an index buffer the type is stored as EIT_NONE and no index bytes follow.
std::uint32_t save(const video::CPrimitiveStream& p, IWriteFile* file, bool swap)
{
	if (file == nullptr)
		return 0;
	const std::uint32_t indexType = p.IndexBuffer ? p.IndexType : video::EIT_NONE;
	const std::uint32_t size = p.IndexBuffer ? video::getIndexTypeSize(p.IndexType) : 0;
	// The end is computed in 64 bits, so a large count cannot wrap past the size check.
	const bool readable = p.IndexBuffer && p.IndexBuffer->getData() != nullptr &&
						  p.IndexOffset + std::uint64_t(p.IndexCount) * size <= p.IndexBuffer->getSize();
	std::vector<std::uint8_t> out;
	for (std::uint32_t field : {std::uint32_t(p.PrimitiveType), indexType, p.IndexCount, p.getPrimitiveCount(),
								p.VertexStart, p.VertexEnd})
		putRecordValue<std::uint32_t>(out, field, swap);
	if (p.IndexBuffer)
	{
		const auto* from = static_cast<const std::uint8_t*>(p.IndexBuffer->getData()) + p.IndexOffset;
		const std::size_t at = out.size();
		// Growing with zeros keeps the record as long as its header promises even when the indices
		// cannot be read.
		out.resize(at + std::size_t(p.IndexCount) * size, 0);
		if (readable)
			std::memcpy(out.data() + at, from, std::size_t(p.IndexCount) * size);
		else
			os::Printer::log("Indices past their buffer written as zeros", ELL_ERROR);
		if (swap && size > 1)
			for (std::uint32_t i = 0; i < p.IndexCount; ++i)
				reverseRecordBytes(out.data() + at + i * size, size);
	}
	file->write(out.data(), static_cast<unsigned>(out.size()));
	return 24;
}

bool save(const boost::intrusive_ptr<const scene::CMeshBuffer>& buffer, IWriteFile* file, bool swap,
		  std::uint32_t* vertexDataOffset, std::uint32_t* primitiveHeaderSize)
{
	// Tested before the flag goes out, so a buffer without writable streams adds nothing to the
	// file.
	if (!buffer || file == nullptr || getVertexStreamsStride(buffer->getVertexStreams()) == 0)
		return false;
	const std::uint8_t flag = buffer->getFlag();
	file->write(&flag, 1);
	const std::uint32_t before = save(boost::intrusive_ptr<const video::CVertexStreams>(buffer->getVertexStreams()), file, swap);
	if (before == 0)
		return false;
	save(buffer->getPrimitiveStream(), file, swap);
	// Counted from the start of the whole record, hence one more for the flag byte: 56 becomes 57.
	if (vertexDataOffset != nullptr)
		*vertexDataOffset = before + 1;
	if (primitiveHeaderSize != nullptr)
		*primitiveHeaderSize = 24;
	return true;
}

// Returns a set whose streams share one new client buffer, or null on failure. The file is left
// just behind the vertex data, where loadPS expects the primitive header.
boost::intrusive_ptr<video::CVertexStreams> loadVS(IReadFile* file, bool swap, video::IVideoDriver* driver)
{
	boost::intrusive_ptr<video::CVertexStreams> set;
	std::vector<SStreamHeader> headers;
	std::uint32_t stride = 0, count = 0;
	if (file == nullptr || driver == nullptr || !readVertexHeaders(file, swap, set, headers, stride, count))
		return nullptr;
	// Cannot wrap, because readVertexHeaders has compared the same product in 64 bits with the
	// bytes left.
	const std::uint32_t bytes = stride * count;
	// Asks for at least one byte, so a record with no vertices still hands createBuffer a real
	// pointer.
	auto* data = new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]();
	if (data == nullptr || !readRecordBytes(file, data, bytes))
	{
		delete[] data;
		refuseRecord("short vertex data");
		return nullptr;
	}
	if (swap)
		for (std::uint32_t v = 0; v < count; ++v)
			for (const SStreamHeader& h : headers)
			{
				const std::uint32_t size = video::getVertexValueTypeSize(h.ValueType);
				// Works in place on each component at its header offset; padding bytes are left as
				// read.
				for (std::uint32_t c = 0; size > 1 && c < h.ComponentCount; ++c)
					reverseRecordBytes(data + std::size_t(v) * stride + h.Offset + c * size, size);
			}
	boost::intrusive_ptr<video::IBuffer> buffer = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, bytes, data, true);
	if (!buffer)
		return nullptr;
	// Streams that no header described still have no components and stay without a buffer.
	for (SVertexStream& s : *set)
		if (s.ComponentCount != 0)
			s.Buffer = buffer;
	// updateStates runs now that the buffers are attached, but only its two lowest bits are taken.
	// All higher bits come from the value saved before the call, which keeps the quantization bits
	// that readVertexHeaders worked out there.
	const std::uint16_t states = set->getStates();
	set->updateStates(false);
	set->setStates(static_cast<std::uint16_t>((set->getStates() & 0x3) | (states & ~0x3u)));
	return set;
}

// An empty stream is returned on failure, so ok is how a caller tells a failed read from a good
// one. It is cleared first and set only just before a successful return.
video::CPrimitiveStream loadPS(IReadFile* file, bool swap, video::IVideoDriver* driver, bool* ok)
{
	SPrimitiveStreamDesc d;
	if (ok != nullptr)
		*ok = false;
	if (file == nullptr || driver == nullptr || !readPrimitiveHeader(file, swap, d))
		return {};
	const auto type = static_cast<video::E_INDEX_TYPE>(d.IndexType);
	const auto primitive = static_cast<video::E_PRIMITIVE_TYPE>(d.PrimitiveType);
	if (type == video::EIT_NONE)
	{
		if (ok != nullptr)
			*ok = true;
		// Without indices the count comes from the vertex range, not from the stored index count:
		// a range of 4 to 10 gives 6.
		return video::CPrimitiveStream(nullptr, 0, d.VertexEnd - d.VertexStart, d.VertexStart, d.VertexEnd, type, primitive);
	}
	const std::uint32_t size = video::getIndexTypeSize(type);
	const std::uint32_t bytes = d.IndexCount * size;
	auto* data = new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]();
	if (data == nullptr || !readRecordBytes(file, data, bytes))
	{
		delete[] data;
		refuseRecord("short indices");
		return {};
	}
	for (std::uint32_t i = 0; swap && size > 1 && i < d.IndexCount; ++i)
		reverseRecordBytes(data + i * size, size);
	boost::intrusive_ptr<video::IBuffer> buffer = driver->createBuffer(video::EBT_INDEX, video::EBU_CLIENT, bytes, data, true);
	if (!buffer)
		return {};
	if (ok != nullptr)
		*ok = true;
	// The index offset is 0, as the new buffer holds these indices alone.
	return video::CPrimitiveStream(buffer, 0, d.IndexCount, d.VertexStart, d.VertexEnd, type, primitive);
}

// Reads the parts in the order the mesh buffer save writes them. Each loader leaves the file where
// the next one begins, so the calls cannot be reordered.
boost::intrusive_ptr<scene::CMeshBuffer> loadMB(IReadFile* file, bool swap, video::IVideoDriver* driver)
{
	std::uint8_t flag = 0;
	if (file == nullptr || !readRecordBytes(file, &flag, 1))
		return refuseRecord("no mesh buffer flag"), nullptr;
	boost::intrusive_ptr<video::CVertexStreams> set = loadVS(file, swap, driver);
	if (!set)
		return nullptr;
	bool ok = false;
	video::CPrimitiveStream primitives = loadPS(file, swap, driver, &ok);
	// Only ok is checked, since a primitive stream without an index buffer is a valid result.
	if (!ok)
		return nullptr;
	boost::intrusive_ptr<scene::CMeshBuffer> buffer = new scene::CMeshBuffer(set, primitives);
	buffer->setFlag(flag);
	return buffer;
}

// Returns the set with formats, offsets, states and vertex count but no buffers, and fills out
// with the primitive header. The vertex and index bytes are passed over by relative seeks, so on
// success the file stands just behind the record. When null is returned, out may already hold part
// of the header's values.
boost::intrusive_ptr<video::CVertexStreams> loadHeadersAndSkipData(IReadFile* file, SPrimitiveStreamDesc& out, bool swap)
{
	std::uint8_t flag = 0;
	if (file == nullptr || !readRecordBytes(file, &flag, 1))
		return refuseRecord("no mesh buffer flag"), nullptr;
	boost::intrusive_ptr<video::CVertexStreams> set;
	std::vector<SStreamHeader> headers;
	std::uint32_t stride = 0, count = 0;
	if (!readVertexHeaders(file, swap, set, headers, stride, count))
		return nullptr;
	if (!file->seek(static_cast<int>(stride * count), true) || !readPrimitiveHeader(file, swap, out))
		return refuseRecord("short mesh buffer record"), nullptr;
	// Unindexed primitives store no index bytes whatever their index count says, so nothing is
	// skipped for them.
	const std::uint32_t indexBytes =
		out.IndexType == video::EIT_NONE ? 0 : out.IndexCount * video::getIndexTypeSize(video::E_INDEX_TYPE(out.IndexType));
	if (!file->seek(static_cast<int>(indexBytes), true))
		return refuseRecord("short indices"), nullptr;
	return set;
}

} // namespace io
} // namespace lumora
