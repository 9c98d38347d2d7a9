/*
 * Merges draws that share a material into one append buffer, with vertices converted to the
 * buffer's layout and moved to world space, and primitives rewritten as a 16-bit triangle list.
 * The buffer is first laid out from the shader's attributes. Accepting a material then records its
 * renderer and parameter bytes, and later draws are compared with that record. Baking itself keeps
 * no position between draws: the caller names the first vertex and triangle to write each time.
 */
#include <algorithm>
#include <cstring>

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/IShader.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
//! Whether vertices [first, end) of the stream lie inside its buffer's CPU copy.
bool readable(const SVertexStream& stream, std::uint32_t first, std::uint32_t end)
{
	if (!stream.Buffer || stream.Buffer->getData() == nullptr || stream.ComponentCount == 0 ||
		stream.getVertexBytes() == 0)
		return false;
	// An empty range touches no byte, so it passes whatever the offset.
	if (end <= first)
		return true;
	// Computed in 64 bits so that large counts cannot wrap. The last vertex needs only its own
	// bytes, not a full step: offset 12, step 24, 12-byte vertices and end 3 give 12 + 48 + 12 =
	// 72.
	const std::uint64_t last = static_cast<std::uint64_t>(stream.Offset) + static_cast<std::uint64_t>(end - 1) * stream.getStep() +
							   stream.getVertexBytes();
	return last <= stream.Buffer->getSize();
}

//! Component k of an array of T, read bytewise (vertex data need not be aligned).
template <class T>
float componentAs(const std::uint8_t* at, std::uint32_t k)
{
	T v;
	std::memcpy(&v, at + sizeof(T) * k, sizeof(T));
	return static_cast<float>(v);
}

//! Component k of a vertex as a float (raw value for the integer types).
float component(const std::uint8_t* at, std::uint32_t valueType, std::uint32_t k)
{
	switch (valueType)
	{
	case EVAVT_BYTE: return componentAs<std::int8_t>(at, k);
	case EVAVT_UBYTE: return componentAs<std::uint8_t>(at, k);
	case EVAVT_SHORT: return componentAs<std::int16_t>(at, k);
	case EVAVT_USHORT: return componentAs<std::uint16_t>(at, k);
	case EVAVT_INT: return componentAs<std::int32_t>(at, k);
	case EVAVT_UINT: return componentAs<std::uint32_t>(at, k);
	case EVAVT_FLOAT: return componentAs<float>(at, k);
	// An unlisted type yields 0, which replaces the default of each component the stream claims to
	// have.
	default: return 0.0f;
	}
}

//! Reads up to four components of vertex i of the stream; missing components keep their defaults.
void readVertex(const SVertexStream& stream, std::uint32_t i, float (&out)[4])
{
	// There is no bounds check here: the caller must have passed the range through readable first.
	const std::uint8_t* at = static_cast<const std::uint8_t*>(stream.Buffer->getData()) + stream.Offset +
							 static_cast<std::size_t>(i) * stream.getStep();
	// Four is the size of out. A three-component position leaves out[3] as the caller set it.
	for (std::uint32_t k = 0; k < std::min<std::uint32_t>(stream.ComponentCount, 4); ++k)
		out[k] = component(at, stream.ValueType, k);
}

bool isDirection(std::uint32_t attribute)
{
	return attribute == EVA_NORMAL || attribute == EVA_TANGENT || attribute == EVA_BINORMAL;
}

bool isTexCoord(std::uint32_t attribute) { return attribute >= EVA_TEXCOORD0 && attribute <= EVA_TEXCOORD15; }

//! Scale and offset of the source's stored values: its dequantisation pair when it has one, the
//! fixed pipeline's mapping of integer directions onto [-1, 1], or none.
void decodingOf(const CVertexStreams& streams, const SVertexStream& stream, float (&scale)[3], float (&offset)[3])
{
	std::fill(std::begin(scale), std::end(scale), 1.0f);
	std::fill(std::begin(offset), std::end(offset), 0.0f);
	const std::uint32_t attribute = stream.Attribute;
	// All bits set means that no pair applies. Positions use pair 0, a texture coordinate the pair
	// numbered like its attribute.
	std::uint32_t pair = 0xFFFFFFFFu;
	if (attribute == EVA_POSITION && streams.hasState(EVSS_QUANTIZED))
		pair = 0;
	else if (isTexCoord(attribute) && attribute - EVA_TEXCOORD0 < 13 &&
			 streams.hasState(static_cast<std::uint16_t>(EVSS_QUANTIZED_TEXCOORD0 << (attribute - EVA_TEXCOORD0))))
		pair = attribute;
	// A flagged stream whose pair is null falls through and, unless it is an integer direction,
	// keeps scale 1 and offset 0. Otherwise p[0] is the scale and p[1] the offset.
	if (const core::vector3d<float>* p = pair != 0xFFFFFFFFu ? streams.getPair(pair) : nullptr)
	{
		scale[0] = p[0].X, scale[1] = p[0].Y, scale[2] = p[0].Z;
		offset[0] = p[1].X, offset[1] = p[1].Y, offset[2] = p[1].Z;
		return;
	}
	if (isDirection(attribute) && stream.ValueType != EVAVT_FLOAT)
	{
		const bool bytes = stream.ValueType == EVAVT_BYTE || stream.ValueType == EVAVT_UBYTE;
		// With the offset below this is (2c + 1) / 255 for bytes, so -128 gives -1 and 127 gives
		// 1; shorts work alike with 65535.
		std::fill(std::begin(scale), std::end(scale), bytes ? 2.0f / 255.0f : 2.0f / 65535.0f);
		std::fill(std::begin(offset), std::end(offset), bytes ? 1.0f / 255.0f : 1.0f / 65535.0f);
	}
}

//! The baked value of one vertex in the append buffer's layout.
void writeVertex(const SVertexStream& out, std::uint8_t* at, const float (&value)[4])
{
	if (out.ValueType == EVAVT_UBYTE)
	{
		// The clamp comes before the cast, as converting a float beyond the byte's range is
		// undefined. The fraction is dropped: 127.5 is stored as 127.
		for (std::uint32_t k = 0; k < std::min<std::uint32_t>(out.ComponentCount, 4); ++k)
			at[k] = static_cast<std::uint8_t>(std::clamp(value[k], 0.0f, 255.0f));
		return;
	}
	// Every other stream is taken to hold 4-byte floats, as configureAppendBuffer lays them out.
	std::memcpy(at, value, 4u * std::min<std::uint32_t>(out.ComponentCount, 4));
}

//! The triangle-list corners of primitive p of a triangle list, strip or fan (positions in the
//! source's index list).
void cornersOf(std::uint32_t type, std::uint32_t p, std::uint32_t (&corners)[3])
{
	switch (type)
	{
	// For example, p = 0 gives corners 0, 1, 2 and p = 1 gives 2, 1, 3.
	case EPT_TRIANGLE_STRIP:
		// Every other triangle of a strip turns the other way: keep the winding.
		if (p & 1u)
			corners[0] = p + 1, corners[1] = p, corners[2] = p + 2;
		else
			corners[0] = p, corners[1] = p + 1, corners[2] = p + 2;
		return;
	// All triangles share corner 0: p = 2 gives 0, 3, 4.
	case EPT_TRIANGLE_FAN: corners[0] = 0, corners[1] = p + 1, corners[2] = p + 2; return;
	// Any other type is read as a list: p = 2 gives 6, 7, 8.
	default: corners[0] = 3 * p, corners[1] = 3 * p + 1, corners[2] = 3 * p + 2; return;
	}
}
} // namespace

CGenericBaker::CGenericBaker(const IShader* shader) : Shader(shader)
{
	// Bound to no streams yet; configureAppendBuffer fills it once the layout is known.
	AttributeMap = new CVertexAttributeMap(boost::intrusive_ptr<const CVertexStreams>());
}

// Packs the streams without gaps in the order the shader lists its attributes. Position, normal,
// one colour and one texture coordinate land at offsets 0, 12, 24 and 28, with a stride of 36.
// Without a shader the stride is 0 and the map empty.
void CGenericBaker::configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer)
{
	if (!buffer)
		return;
	buffer->reset();
	int offset = 0;
	std::vector<std::uint8_t> pairs;
	const std::uint8_t count = Shader != nullptr ? Shader->getVertexAttributeCount() : 0;
	for (std::uint8_t i = 0; i < count; ++i)
	{
		const std::uint32_t attribute = Shader->getVertexAttributes()[i].Type;
		// Later attributes get no stream and take no room in the vertex.
		if (attribute > EVA_BINORMAL)
			continue;
		if (attribute == EVA_POSITION || isDirection(attribute))
		{
			buffer->configureStream(static_cast<unsigned char>(attribute), offset, EVAVT_FLOAT, 3);
			offset += 12;
		}
		else if (attribute == EVA_COLOR0 || attribute == EVA_COLOR1)
		{
			buffer->configureStream(static_cast<unsigned char>(attribute), offset, EVAVT_UBYTE, 4);
			offset += 4;
		}
		else
		{
			// Two floats only, so a third or fourth source component is not carried over.
			buffer->configureStream(static_cast<unsigned char>(attribute), offset, EVAVT_FLOAT, 2);
			offset += 8;
		}
		// The map takes its entries as byte pairs, here with both halves the same attribute, hence
		// the halved size below.
		pairs.push_back(static_cast<std::uint8_t>(attribute));
		pairs.push_back(static_cast<std::uint8_t>(attribute));
	}
	buffer->adjustStride(static_cast<unsigned short>(offset));
	AttributeMap->set(buffer->getVertexStreams(), static_cast<std::uint32_t>(pairs.size() / 2), pairs.data(), false);
}

boost::intrusive_ptr<CMaterial> CGenericBaker::getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
																unsigned char technique)
{
	// The previous batch is forgotten first, so after a refusal isCompatible answers false for
	// every material.
	BatchRenderer = nullptr;
	BatchValues.clear();
	if (!material || !material->getMaterialRenderer())
		return nullptr;
	const CMaterialRenderer& renderer = *material->getMaterialRenderer();
	// A batch is drawn with technique 0 and one attribute map: only such techniques are batched.
	if (technique != 0 || renderer.getTechniqueCount() == 0 || renderer.getTechnique(0).passCount != 1)
		return nullptr;
	BatchRenderer = &renderer;
	// The bytes are copied, so later changes to the material do not alter what isCompatible
	// compares with.
	const std::uint8_t* values = material->getParameterValues();
	BatchValues.assign(values, values + renderer.getValueSize());
	return material->clone();
}

bool CGenericBaker::isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const
{
	// The renderer must match before the bytes are compared, because the length of the recorded
	// block comes from that renderer.
	if (!material || technique != 0 || BatchRenderer == nullptr || material->getMaterialRenderer().get() != BatchRenderer)
		return false;
	// Equality is bytewise, so parameters of 0.0 and -0.0 count as different.
	return std::memcmp(material->getParameterValues(), BatchValues.data(), BatchValues.size()) == 0;
}

// Writes the vertices, then the indices. Both source ranges are half-open, and the driver's world
// transform must already be the one for this draw, since it is applied to the vertices here.
void CGenericBaker::bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
						 const CMaterial*, unsigned char, const unsigned char* srcMap,
						 const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive, const CMaterial*,
						 const unsigned char*, const IVideoDriver* driver, std::uint32_t vertexStart,
						 std::uint32_t vertexEnd, std::uint32_t firstPrimitive, std::uint32_t endPrimitive,
						 std::uint32_t dstVertexBase, std::uint32_t dstTriangle, std::uint32_t attributeMask)
{
	// A reversed vertex range is refused because count would wrap to a huge number.
	if (!src || !dst || driver == nullptr || srcMap == nullptr || vertexEnd < vertexStart)
		return;
	const core::CMatrix4<float>& world = driver->getTransform(ETS_WORLD);
	const std::uint32_t count = vertexEnd - vertexStart;

	// Vertices: every configured stream of the append buffer, from the source's stream of the
	// same attribute (defaults where the source has none it can read).
	for (SVertexStream& out : *dst)
	{
		// The attribute is range-checked before it serves as a shift count and as an index into
		// srcMap. The readable test covers the destination range about to be written.
		if (!out.Buffer || out.Buffer->getData() == nullptr || out.Attribute >= EVA_COUNT ||
			!(attributeMask & (1u << out.Attribute)) || !readable(out, dstVertexBase, dstVertexBase + count))
			continue;
		// A slot at or past the stream count means the source lacks this attribute.
		const std::uint8_t slot = srcMap[out.Attribute];
		const SVertexStream* in = slot < src->getStreamCount() ? &src->begin()[slot] : nullptr;
		// Decided for the whole range: one vertex outside the buffer gives every vertex of this
		// stream the defaults.
		const bool usable = in != nullptr && readable(*in, vertexStart, vertexEnd);
		float scale[3] = {1, 1, 1}, offset[3] = {0, 0, 0};
		if (usable)
			decodingOf(*src, *in, scale, offset);
		std::uint8_t* at = static_cast<std::uint8_t*>(out.Buffer->getData()) + out.Offset +
						   static_cast<std::size_t>(dstVertexBase) * out.getStep();
		for (std::uint32_t k = 0; k < count; ++k, at += out.getStep())
		{
			const bool colour = out.Attribute == EVA_COLOR0 || out.Attribute == EVA_COLOR1;
			// Defaults are opaque white for colours, (0, 0, 1) for directions and (0, 0, 0, 1) for
			// the rest.
			float v[4] = {0.0f, 0.0f, isDirection(out.Attribute) ? 1.0f : 0.0f, colour ? 255.0f : 1.0f};
			if (colour)
				v[0] = v[1] = v[2] = 255.0f;
			if (usable)
			{
				readVertex(*in, vertexStart + k, v);
				// Float colours run from 0 to 1 and the output is bytes. An alpha the source lacks
				// goes from 255 to 65025 here, and writeVertex clamps it back to 255.
				if (colour && in->ValueType == EVAVT_FLOAT)
					for (float& c : v)
						c *= 255.0f;
				for (int c = 0; c < 3 && !colour; ++c)
					v[c] = v[c] * scale[c] + offset[c];
			}
			if (out.Attribute == EVA_POSITION && !world.getIdentityFlag())
			{
				// Copied first because the loop overwrites v while all three inputs are still
				// needed. Elements 12 to 14 hold the translation.
				const float x = v[0], y = v[1], z = v[2];
				for (int r = 0; r < 3; ++r)
					v[r] = world[r] * x + world[4 + r] * y + world[8 + r] * z + world[12 + r];
			}
			else if (isDirection(out.Attribute) && !world.getIdentityFlag())
			{
				// The translation is left out, so a world that only moves the mesh keeps (0, 0, 1)
				// as it is.
				const float x = v[0], y = v[1], z = v[2];
				for (int r = 0; r < 3; ++r)
					v[r] = world[r] * x + world[4 + r] * y + world[8 + r] * z;
			}
			writeVertex(out, at, v);
		}
	}

	// Indices: the source's triangles as a list, rebased onto the appended vertices; an index
	// outside the draw's range becomes the first appended vertex (a degenerate triangle).
	IBuffer* indexBuffer = dstPrimitive.IndexBuffer.get();
	// Returning from here on leaves the vertices written but adds no triangle.
	if (indexBuffer == nullptr || indexBuffer->getData() == nullptr)
		return;
	// The min turns a reversed primitive range into zero triangles instead of a wrapped count.
	// With dstTriangle 10 and primitives 0 to 4 the end is 14 x 3 = 42 indices, or 84 bytes.
	const std::uint64_t endIndex = (static_cast<std::uint64_t>(dstTriangle) + (endPrimitive - std::min(firstPrimitive, endPrimitive))) * 3u;
	if (endIndex * 2u > indexBuffer->getSize())
		return;
	std::uint16_t* out = static_cast<std::uint16_t*>(indexBuffer->getData()) + static_cast<std::size_t>(dstTriangle) * 3u;
	const std::uint8_t* indices = nullptr;
	if (srcPrimitive.IndexBuffer)
	{
		indices = static_cast<const std::uint8_t*>(srcPrimitive.IndexBuffer->getData());
		// IndexOffset counts bytes while IndexCount counts 16-bit indices.
		const std::uint64_t needed = static_cast<std::uint64_t>(srcPrimitive.IndexOffset) + 2ull * srcPrimitive.IndexCount;
		if (indices == nullptr || needed > srcPrimitive.IndexBuffer->getSize())
			return;
		indices += srcPrimitive.IndexOffset;
	}
	for (std::uint32_t p = firstPrimitive; p < endPrimitive; ++p)
	{
		std::uint32_t corners[3];
		cornersOf(srcPrimitive.PrimitiveType, p, corners);
		for (std::uint32_t c : corners)
		{
			// No vertexEnd can exceed this value, so a corner past IndexCount always fails the
			// inside test.
			std::uint32_t vertex = 0xFFFFFFFFu;
			if (c < srcPrimitive.IndexCount)
			{
				// A stored index is used as it stands; VertexStart is added only when there is no
				// index buffer.
				if (indices != nullptr)
				{
					std::uint16_t value;
					// Copied bytewise because IndexOffset may be odd.
					std::memcpy(&value, indices + 2u * c, 2);
					vertex = value;
				}
				else
					vertex = srcPrimitive.VertexStart + c;
			}
			// With vertexStart 100 and dstVertexBase 40, vertex 103 becomes 43 and one outside the
			// range becomes 40. The result is cut to 16 bits, so the caller must keep the appended
			// vertices below 65536.
			const bool inside = vertex >= vertexStart && vertex < vertexEnd;
			*out++ = static_cast<std::uint16_t>(dstVertexBase + (inside ? vertex - vertexStart : 0));
		}
	}
}

} // namespace video
} // namespace lumora
