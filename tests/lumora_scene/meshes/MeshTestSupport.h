/*
 * Lets mesh tests read back single vertices and indices from a buffer's raw memory. The attribute
 * getters all rely on address to find the first byte of a vertex's attribute, then copy from
 * there. An attribute with no stream or no buffer reads as zero, so a test expecting zero cannot
 * tell it from absent data.
 */
#ifndef KESTRANE_TESTS_LUMORA_SCENE_MESHES_MESHTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_SCENE_MESHES_MESHTESTSUPPORT_H

#include <cstdint>
#include <cstring>

#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/EVertexAttribute.h"

namespace meshtest
{

//! Position, TexCoord0, Normal and Color0: every attribute the generators write.
constexpr std::uint32_t kFullMask = (1u << lumora::video::EVA_POSITION) | (1u << lumora::video::EVA_TEXCOORD0) |
									(1u << lumora::video::EVA_NORMAL) | (1u << lumora::video::EVA_COLOR0);

//! Reads one vertex's attribute out of a mesh buffer's streams.
class VertexReader
{
public:
	explicit VertexReader(const lumora::scene::CMeshBuffer& buffer) : Buffer(buffer) {}

	lumora::core::vector3d<float> position(std::uint32_t v) const { return vector(lumora::video::EVA_POSITION, v); }
	lumora::core::vector3d<float> normal(std::uint32_t v) const { return vector(lumora::video::EVA_NORMAL, v); }
	float u(std::uint32_t v) const { return component(lumora::video::EVA_TEXCOORD0, v, 0); }
	float texV(std::uint32_t v) const { return component(lumora::video::EVA_TEXCOORD0, v, 1); }
	std::uint32_t color(std::uint32_t v) const
	{
		std::uint32_t value = 0;
		if (const std::uint8_t* at = address(lumora::video::EVA_COLOR0, v))
			std::memcpy(&value, at, 4);
		return value;
	}
	// Indices are taken as 16 bits wide; an index buffer must exist and i must be below
	// indexCount().
	std::uint16_t index(std::uint32_t i) const
	{
		return static_cast<const std::uint16_t*>(Buffer.getPrimitiveStream().IndexBuffer->getData())[i];
	}
	std::uint32_t vertexCount() const { return Buffer.getVertexStreams()->getVertexCount(); }
	std::uint32_t indexCount() const { return Buffer.getPrimitiveStream().IndexCount; }

private:
	const std::uint8_t* address(lumora::video::E_VERTEX_ATTRIBUTE attribute, std::uint32_t v) const
	{
		const lumora::video::CVertexStreams& streams = *Buffer.getVertexStreams();
		const lumora::video::SVertexStream* stream = streams.getStream(attribute);
		if (stream == streams.end() || !stream->Buffer)
			return nullptr;
		// Strides step over whole vertices: with Offset 12 and Stride 36, vertex 2 starts at byte
		// 12 + 2 * 36 = 84. v is not range-checked.
		return static_cast<const std::uint8_t*>(stream->Buffer->getData()) + stream->Offset + v * stream->Stride;
	}
	float component(lumora::video::E_VERTEX_ATTRIBUTE attribute, std::uint32_t v, int k) const
	{
		float value = 0;
		// k counts 4-byte floats, so k = 1 reads bytes 4 to 7 of the attribute; memcpy puts no
		// alignment demand on the stream.
		if (const std::uint8_t* at = address(attribute, v))
			std::memcpy(&value, at + 4 * k, 4);
		return value;
	}
	lumora::core::vector3d<float> vector(lumora::video::E_VERTEX_ATTRIBUTE attribute, std::uint32_t v) const
	{
		return lumora::core::vector3d<float>(component(attribute, v, 0), component(attribute, v, 1), component(attribute, v, 2));
	}

	// Held by reference, so the mesh buffer must outlive the reader.
	const lumora::scene::CMeshBuffer& Buffer;
};

} // namespace meshtest

#endif
