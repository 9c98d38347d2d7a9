/*
 * Rewrites a mesh buffer's float vertex data as 8 or 16 bit integers in a new mesh buffer.
 * createQuantizedBuffer first plans the layout, with one op per usable stream and one new driver
 * buffer per distinct source buffer, then allocates the memory, then runs the ops to convert or
 * copy the vertices. Positions and texture coordinates are mapped from their own value range; the
 * scale and offset that undo this, v = q * scale + offset, go into the pairs of the new stream
 * set. Normals use a fixed factor and need no pair.
 */
#include "lumora/scene/MeshBufferQuantization.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "lumora/os/Printer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace core
{
namespace
{
using video::SVertexStream;

//! trunc(x) as a value of T, held inside T's symmetric range.
template <class T>
T truncatedInRange(float x, float limit)
{
	// NaN is the one value unequal to itself; it becomes 0 because converting it to an integer is
	// undefined.
	if (!(x == x))
		return 0;
	const float t = std::trunc(x);
	// The clamp comes before the cast, since converting a float outside T's range is undefined
	// too.
	return static_cast<T>(t > limit ? limit : (t < -limit ? -limit : t));
}

//! trunc((v - offset) / scale) as 16 bits; 0 on a flat axis instead of dividing by 0.
std::int16_t quantizedAxis(float v, float scale, float offset)
{
	// With scale 0.5 and offset 10, 12.8 gives 5.6 and is stored as 5.
	return scale != 0.0f ? truncatedInRange<std::int16_t>((v - offset) / scale, 32767.0f) : 0;
}

float readSourceFloat(const std::uint8_t* at, std::uint32_t k)
{
	float v;
	// Copied bytewise, so an interleaved stream need not be aligned for float.
	std::memcpy(&v, at + 4 * k, 4);
	return v;
}

struct SQuantizationOpData
{
	const SVertexStream* SourceStream;
	// The list may reallocate while it grows, which would leave a pointer dangling.
	std::size_t TargetBuffer; // index into the buffer list
	std::uint32_t TargetOffset;
	std::uint16_t TargetType;
	std::uint16_t ComponentCount;
	// Stays 0 until every stream is placed, as the vertex size is not final before that.
	std::uint16_t TargetStride;
};

struct SBufferData
{
	const video::IBuffer* Source;
	boost::intrusive_ptr<video::IBuffer> NewBuffer;
	// Bytes per vertex placed so far; once rounded up to Alignment it is the stride.
	std::uint16_t Size = 0;
	std::uint16_t Alignment = 0;
	std::uint8_t* Data = nullptr;
};

bool isQuantizedTexCoord(std::uint32_t a) { return a >= video::EVA_TEXCOORD0 && a <= video::EVA_TEXCOORD15; }

//! texCoordPairs: the units that have a dequantization pair in the new set.
std::uint16_t quantizedTargetType(const SVertexStream& s, bool shortNormals, bool quantizePositions, std::uint32_t texCoordPairs)
{
	if (s.ValueType != video::EVAVT_FLOAT)
		return s.ValueType;
	// With 2 pairs, units 0 and 1 become shorts while unit 2 stays float.
	if (isQuantizedTexCoord(s.Attribute))
		return std::uint32_t(s.Attribute - video::EVA_TEXCOORD0) < texCoordPairs ? std::uint16_t(video::EVAVT_SHORT) : s.ValueType;
	if (s.Attribute == video::EVA_NORMAL)
		return shortNormals ? video::EVAVT_SHORT : video::EVAVT_BYTE;
	if (s.Attribute == video::EVA_POSITION && quantizePositions)
		return video::EVAVT_SHORT;
	return s.ValueType;
}

std::uint32_t roundUpQuantized(std::uint32_t v, std::uint32_t m) { return m != 0 ? (v + m - 1) / m * m : v; }
} // namespace

template <>
void quantizeScaleOffset<vector3d<short>, vector3d<float>>(void* dst, std::uint32_t dstStride, const void* src,
														   std::uint32_t srcStride, std::uint32_t count,
														   vector3d<float>& scale, vector3d<float>& offset)
{
	const auto* in = static_cast<const std::uint8_t*>(src);
	float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
	for (std::uint32_t i = 0; i < count; ++i)
		for (std::uint32_t k = 0; k < 3; ++k)
		{
			const float v = readSourceFloat(in + std::size_t(i) * srcStride, k);
			// The first vertex seeds both bounds, so the zeros above survive only when count is 0.
			lo[k] = i == 0 || v < lo[k] ? v : lo[k];
			hi[k] = i == 0 || v > hi[k] ? v : hi[k];
		}
	// Very nearly 1 / 65535. With the midpoint as offset, the ends of an axis land near -32767.5
	// and 32767.5 and truncate to -32767 and 32767; an axis from 0 to 65535 gets scale 1 and
	// offset 32767.5.
	const float unit = 0x10001p-32f;
	scale = vector3d<float>((hi[0] - lo[0]) * unit, (hi[1] - lo[1]) * unit, (hi[2] - lo[2]) * unit);
	offset = vector3d<float>((lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f);
	// Scale and offset are set by now even if there is nothing to write. The 64-bit product cannot
	// wrap round to 0.
	if (std::uint64_t(dstStride) * count == 0)
		return;
	const float s[3] = {scale.X, scale.Y, scale.Z}, o[3] = {offset.X, offset.Y, offset.Z};
	auto* out = static_cast<std::uint8_t*>(dst);
	for (std::uint32_t i = 0; i < count; ++i)
	{
		std::int16_t q[3];
		for (std::uint32_t k = 0; k < 3; ++k)
			q[k] = quantizedAxis(readSourceFloat(in + std::size_t(i) * srcStride, k), s[k], o[k]);
		std::memcpy(out + std::size_t(i) * dstStride, q, sizeof q);
	}
}

boost::intrusive_ptr<scene::CMeshBuffer> createQuantizedBuffer(const boost::intrusive_ptr<const scene::CMeshBuffer>& mb,
															   bool shortNormals, bool quantizePositions,
															   video::IVideoDriver* driver)
{
	if (!mb || !mb->getVertexStreams() || driver == nullptr)
		return nullptr;
	const video::CVertexStreams& source = *mb->getVertexStreams();
	const std::uint32_t n = source.getVertexCount();
	const auto texCoordPairs = static_cast<std::uint32_t>(
		__builtin_popcount(source.getActiveAttributeMask() & video::EVA_TEXCOORD_MASK));

	// Layout: streams of one source buffer stay interleaved in one new buffer, in source order.
	std::vector<SBufferData> buffers;
	std::vector<SQuantizationOpData> ops;
	for (const SVertexStream& s : source)
	{
		if (!s.Buffer || s.ComponentCount == 0)
			continue;
		// End of the last vertex in bytes, in 64 bits against overflow: offset 12, step 32, 3
		// vertices of 12 bytes need 12 + 64 + 12 = 88. The test on n keeps n - 1 from wrapping.
		const std::uint64_t last = std::uint64_t(s.Offset) + (n != 0 ? std::uint64_t(n - 1) * s.getStep() : 0) +
								   s.getVertexBytes();
		if (s.Buffer->getData() == nullptr || (n != 0 && last > s.Buffer->getSize()))
		{
			os::Printer::log("Mesh buffer not quantizedAxis: a stream's vertices run past its buffer", ELL_ERROR);
			return nullptr;
		}
		// Streams that share a source buffer find the same entry here, which keeps them
		// interleaved.
		std::size_t b = 0;
		while (b < buffers.size() && buffers[b].Source != s.Buffer.get())
			++b;
		if (b == buffers.size())
		{
			SBufferData data;
			data.Source = s.Buffer.get();
			data.NewBuffer = driver->createBuffer(video::EBT_VERTEX, s.Buffer->getUsage(), 0, nullptr, true);
			if (!data.NewBuffer)
				return nullptr;
			buffers.push_back(data);
		}
		const std::uint16_t type = quantizedTargetType(s, shortNormals, quantizePositions, texCoordPairs);
		const std::uint32_t size = video::getVertexValueTypeSize(type);
		SBufferData& data = buffers[b];
		data.Alignment = static_cast<std::uint16_t>(data.Alignment > size ? data.Alignment : size);
		// Each stream starts at a multiple of its value size. Three short positions take bytes 0
		// to 5, three byte normals 6 to 8, and two short texture coordinates start at 10, not 9,
		// for a size of 14.
		const std::uint32_t offset = roundUpQuantized(data.Size, size);
		ops.push_back({&s, b, offset, type, s.ComponentCount, 0});
		data.Size = static_cast<std::uint16_t>(offset + s.ComponentCount * size);
	}
	for (SBufferData& data : buffers)
	{
		// Padding the vertex to the largest value size keeps the values aligned in every following
		// vertex as well.
		data.Size = static_cast<std::uint16_t>(roundUpQuantized(data.Size, data.Alignment));
		const std::uint32_t bytes = std::uint32_t(data.Size) * n;
		// Allocated only after the last early return, so those exits have no memory to free. The
		// bytes start as zero, which also fills the padding. The ops below write through this same
		// pointer after reset has received it.
		data.Data = bytes != 0 ? new std::uint8_t[bytes]() : nullptr;
		data.NewBuffer->reset(bytes, data.Data, true);
	}

	boost::intrusive_ptr<video::CVertexStreams> target = video::CVertexStreams::allocate(source.getActiveAttributeMask());
	target->setVertexCount(n);
	std::uint16_t states = 0;
	for (SQuantizationOpData& op : ops)
	{
		const SVertexStream& s = *op.SourceStream;
		SBufferData& data = buffers[op.TargetBuffer];
		op.TargetStride = data.Size;
		const auto* in = static_cast<const std::uint8_t*>(s.Buffer->getData()) + s.Offset;
		std::uint8_t* out = data.Data != nullptr ? data.Data + op.TargetOffset : nullptr;
		const std::uint32_t step = s.getStep();
		// Unchanged types are copied as they are; this test comes first, so the branches below see
		// only streams that change type. Without vertices out is null and just the stream
		// descriptions are set.
		if (out != nullptr && op.TargetType == s.ValueType)
			for (std::uint32_t i = 0; i < n; ++i)
				std::memcpy(out + std::size_t(i) * op.TargetStride, in + std::size_t(i) * step, s.getVertexBytes());
		else if (out != nullptr && s.Attribute == video::EVA_POSITION)
		{
			// Pair 0 belongs to the positions; texture unit u uses pair 1 + u.
			vector3d<float>* pair = target->getPair(0);
			quantizeScaleOffset<vector3d<short>, vector3d<float>>(out, op.TargetStride, in, step, n, pair[0], pair[1]);
			states |= video::EVSS_QUANTIZED;
		}
		else if (out != nullptr && s.Attribute == video::EVA_NORMAL)
			for (std::uint32_t i = 0; i < n; ++i)
				for (std::uint32_t k = 0; k < s.ComponentCount; ++k)
				{
					const float v = readSourceFloat(in + std::size_t(i) * step, k);
					if (op.TargetType == video::EVAVT_SHORT)
					{
						// Assumes components from -1 to 1; anything beyond is clamped. 0.5 gives
						// 16383 here and 63 in the byte form.
						const std::int16_t q = truncatedInRange<std::int16_t>(v * 32767.0f, 32767.0f);
						std::memcpy(out + std::size_t(i) * op.TargetStride + 2 * k, &q, 2);
					}
					else
						out[std::size_t(i) * op.TargetStride + k] = static_cast<std::uint8_t>(truncatedInRange<std::int8_t>(v * 127.0f, 127.0f));
				}
		else if (out != nullptr && isQuantizedTexCoord(s.Attribute))
		{
			const std::uint32_t unit = s.Attribute - video::EVA_TEXCOORD0;
			vector3d<float>* pair = target->getPair(1 + unit);
			float lo[2] = {0, 0}, hi[2] = {0, 0};
			// A pair carries scale and offset for two components only, so any further ones are
			// written as 0 below.
			const std::uint32_t comps = s.ComponentCount < 2 ? s.ComponentCount : 2;
			for (std::uint32_t i = 0; i < n; ++i)
				for (std::uint32_t k = 0; k < comps; ++k)
				{
					const float v = readSourceFloat(in + std::size_t(i) * step, k);
					lo[k] = i == 0 || v < lo[k] ? v : lo[k];
					hi[k] = i == 0 || v > hi[k] ? v : hi[k];
				}
			// Same mapping as for positions: u from 0 to 2 gets offset 1, and u = 2 is stored as
			// 32767.
			const float scale[2] = {(hi[0] - lo[0]) / 65535.0f, (hi[1] - lo[1]) / 65535.0f};
			const float offset[2] = {(lo[0] + hi[0]) / 2.0f, (lo[1] + hi[1]) / 2.0f};
			for (std::uint32_t i = 0; i < n; ++i)
				for (std::uint32_t k = 0; k < s.ComponentCount; ++k)
				{
					const std::int16_t q = k < 2 ? quantizedAxis(readSourceFloat(in + std::size_t(i) * step, k), scale[k], offset[k]) : 0;
					std::memcpy(out + std::size_t(i) * op.TargetStride + 2 * k, &q, 2);
				}
			if (pair != nullptr)
			{
				pair[0] = vector3d<float>(scale[0], scale[1], 0.0f);
				pair[1] = vector3d<float>(offset[0], offset[1], 0.0f);
				// Only units 0 to 12 get a state flag of their own.
				if (unit < 13)
					states |= static_cast<std::uint16_t>(video::EVSS_QUANTIZED_TEXCOORD0 << unit);
			}
		}
		SVertexStream* to = target->getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(s.Attribute));
		if (to == target->end())
			continue;
		to->Buffer = data.NewBuffer;
		to->Offset = op.TargetOffset;
		to->ValueType = op.TargetType;
		to->ComponentCount = op.ComponentCount;
		to->Stride = op.TargetStride;
	}
	target->updateStates(false);
	// The quantization flags are added after updateStates, on top of the states it leaves.
	target->setStates(static_cast<std::uint16_t>(target->getStates() | states));
	// Vertex count and order are unchanged, so the source's primitive stream still fits and is
	// shared.
	boost::intrusive_ptr<scene::CMeshBuffer> result = new scene::CMeshBuffer(target, mb->getPrimitiveStream());
	result->setFlag(mb->getFlag());
	return result;
}

} // namespace core
} // namespace lumora
