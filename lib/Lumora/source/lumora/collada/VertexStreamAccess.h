#ifndef LUMORA_COLLADA_VERTEXSTREAMACCESS_H
#define LUMORA_COLLADA_VERTEXSTREAMACCESS_H
// Float vertex data of one stream through one mapping of its buffer, for the meshes that compute
// positions and normals on the processor. A stream is usable only when it holds at least the
// asked components as floats and the whole vertex range lies inside its buffer (offsets are
// taken as signed: process buffers shift them by the first vertex).

#include <cstdint>

#include <type_traits>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/IBuffer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/SVertexStream.h"

namespace lumora
{
namespace collada
{

//! Whether vertices [first, end) of a float stream with at least `components` components lie
//! inside its buffer.
inline bool floatStreamCovers(const video::SVertexStream& stream, std::uint32_t first, std::uint32_t end,
							  std::uint32_t components)
{
	if (!stream.Buffer || stream.ValueType != video::EVAVT_FLOAT || stream.ComponentCount < components)
		return false;
	if (end <= first)
		return true;
	const std::int64_t offset = static_cast<std::int32_t>(stream.Offset);
	const std::int64_t step = stream.getStep();
	const std::int64_t begin = offset + step * first;
	const std::int64_t last = offset + step * (end - 1) + 4 * components;
	return begin >= 0 && last <= static_cast<std::int64_t>(stream.Buffer->getSize());
}

//! A mapped float stream: vertex v at data + offset + v x step. Empty (null at) when the stream
//! does not cover the range or cannot be mapped; ends its mapping when it goes.
template <bool Write>
class TFloatStream
{
public:
	using Byte = std::conditional_t<Write, std::uint8_t, const std::uint8_t>;
	using Float = std::conditional_t<Write, float, const float>;

	TFloatStream() = default;
	TFloatStream(const video::SVertexStream& stream, std::uint32_t first, std::uint32_t end, std::uint32_t components)
	{
		if (!floatStreamCovers(stream, first, end, components))
			return;
		Buffer = stream.Buffer;
		if constexpr (Write)
			Data = static_cast<Byte*>(Buffer->map(video::EBMA_CPU_WRITE));
		else
			Data = static_cast<Byte*>(static_cast<const video::IBuffer&>(*Buffer).map(video::EBRMA_CURRENT));
		if (Data == nullptr)
		{
			Buffer.reset();
			return;
		}
		Data += static_cast<std::int32_t>(stream.Offset);
		Step = stream.getStep();
	}
	~TFloatStream()
	{
		if (Buffer)
			Buffer->unmap();
	}
	TFloatStream(const TFloatStream&) = delete;
	TFloatStream& operator=(const TFloatStream&) = delete;

	explicit operator bool() const { return Buffer != nullptr; }
	Float* at(std::uint32_t vertex) const { return reinterpret_cast<Float*>(Data + static_cast<std::size_t>(vertex) * Step); }
	std::uint32_t getStep() const { return Step; }

private:
	boost::intrusive_ptr<video::IBuffer> Buffer;
	Byte* Data = nullptr;
	std::uint32_t Step = 0;
};

using CFloatStreamReader = TFloatStream<false>;
using CFloatStreamWriter = TFloatStream<true>;

//! A stream of the set, or null when the set has none of that attribute.
inline video::SVertexStream* findStream(video::CVertexStreams& streams, video::E_VERTEX_ATTRIBUTE attribute)
{
	video::SVertexStream* stream = streams.getStream(attribute);
	return stream != streams.end() ? stream : nullptr;
}

//! Points the stream at nothing: the driver's process buffer supplies it while deforming.
inline void detachStream(video::SVertexStream& stream, std::uint16_t components)
{
	stream.Buffer.reset();
	stream.Offset = 0;
	stream.ValueType = video::EVAVT_FLOAT;
	stream.ComponentCount = components;
	stream.Stride = 0;
}

} // namespace collada
} // namespace lumora

#endif
