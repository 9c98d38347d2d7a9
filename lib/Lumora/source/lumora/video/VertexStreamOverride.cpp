// Copying one draw's vertices into a merged layout (overrideVertexStreams) and the range checks
// made before any byte of a merge is written.
#include <cmath>
#include <cstring>

#include "lumora/core/SColor.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/VertexRewriting.h"

namespace lumora
{
namespace core
{
namespace
{
using video::SVertexStream;

// Null for a null material, no renderer, a technique index past the count or a technique without
// passes. overrideVertexStreams and canRewrite both take their attribute list from here, so the
// check and the copy look at the same shader.
const video::IShader* rewriteShaderOf(const video::CMaterial* material, unsigned char technique)
{
	if (material == nullptr || !material->getMaterialRenderer())
		return nullptr;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	if (technique >= renderer.getTechniqueCount() || renderer.getTechnique(technique).passCount == 0)
		return nullptr;
	return renderer.getTechnique(technique).passes[0].shader.get();
}

bool isRewrittenTexCoord(std::uint32_t a) { return a >= video::EVA_TEXCOORD0 && a <= video::EVA_TEXCOORD0 + 7; }
bool isRewrittenDirection(std::uint32_t a) { return a == video::EVA_NORMAL || a == video::EVA_TANGENT || a == video::EVA_BINORMAL; }

//! Bytes one vertex of the attribute takes in the merged layout; 0 for attributes never written.
std::uint32_t rewrittenBytes(std::uint32_t a)
{
	// Three floats for positions and directions, two for texture coordinates, four bytes for the
	// colour. Both attribute loops skip an attribute that answers 0.
	if (a == video::EVA_POSITION || isRewrittenDirection(a))
		return 12;
	if (isRewrittenTexCoord(a))
		return 8;
	return a == video::EVA_COLOR0 ? 4 : 0;
}

//! Offsets may hold a negative value (process buffers point them before their storage).
std::int64_t signedStreamOffset(const SVertexStream& s) { return static_cast<std::int32_t>(s.Offset); }

//! Whether vertices [first, end) of bytes each lie in the stream's buffer.
bool streamRangeFits(const SVertexStream& s, std::uint32_t first, std::uint32_t end, std::uint32_t bytes)
{
	if (!s.Buffer)
		return false;
	// An empty range fits any buffer. Answering here also keeps end - 1 from wrapping when end is
	// 0.
	if (end <= first)
		return true;
	// Worked out in signed 64 bits, so a negative offset is accepted as long as the first vertex
	// used lies inside the storage: offset -64 with step 32 and first 2 begins at byte 0.
	const std::int64_t begin = signedStreamOffset(s) + static_cast<std::int64_t>(first) * s.getStep();
	// The last vertex counts with its own bytes, not a whole step, so a buffer may end right after
	// it. Offset 12, step 32, vertices [2, 5) of 12 bytes: begin is 76 and last is 12 + 128 + 12 =
	// 152.
	const std::int64_t last = signedStreamOffset(s) + static_cast<std::int64_t>(end - 1) * s.getStep() + bytes;
	return begin >= 0 && last <= static_cast<std::int64_t>(s.Buffer->getSize());
}

const SVertexStream* rewriteStreamAt(const video::CVertexStreams& set, unsigned char position)
{
	// The map's 255 for "none" is turned into null by the same comparison that rejects any
	// position past the stream count.
	return position < set.getStreamCount() ? set.begin() + position : nullptr;
}

//! Every buffer a call maps, mapped once and unmapped together at the end.
class CRewriteMappings
{
public:
	~CRewriteMappings()
	{
		// Runs on every way out of the copy, once per recorded buffer, so pointers from write()
		// and read() must not outlive this object.
		for (unsigned int i = 0; i < Count; ++i)
			Entries[i].Buffer->unmap();
	}
	std::uint8_t* write(video::IBuffer* buffer) { return find(buffer, true); }
	const std::uint8_t* read(video::IBuffer* buffer) { return find(buffer, false); }

private:
	struct SEntry
	{
		video::IBuffer* Buffer;
		std::uint8_t* Data;
	};
	// Looks the buffer up by address before mapping it, so attributes interleaved in one buffer
	// share a single mapping. Null means a full table or a failed map; neither adds an entry, so
	// the destructor unmaps just what was mapped.
	std::uint8_t* find(video::IBuffer* buffer, bool forWrite)
	{
		for (unsigned int i = 0; i < Count; ++i)
			if (Entries[i].Buffer == buffer)
				return Entries[i].Data;
		if (Count == kMax)
			return nullptr;
		// The cast to a const buffer picks the read-only overload of map. The const_cast is there
		// to keep both kinds in one table; read() hands the pointer out as const again.
		void* data = forWrite ? buffer->map(video::EBMA_CPU_WRITE)
							  : const_cast<void*>(static_cast<const video::IBuffer*>(buffer)->map(video::EBRMA_CPU));
		if (data == nullptr)
			return nullptr;
		Entries[Count++] = {buffer, static_cast<std::uint8_t*>(data)};
		return static_cast<std::uint8_t*>(data);
	}
	// Room for one source and one destination buffer per attribute id.
	static constexpr unsigned int kMax = 2 * video::EVA_COUNT;
	SEntry Entries[kMax];
	unsigned int Count = 0;
};

//! The material's first diffuse colour as bytes R, G, B, A; white without one.
std::uint32_t diffuseWordOf(const video::CMaterial* material)
{
	// The material and its renderer are used without a check: the caller gets here only after
	// rewriteShaderOf has found a shader, which needs both.
	const video::CMaterialRenderer* renderer = material->getMaterialRenderer().get();
	const std::uint16_t id = renderer->getParameterID(video::ESPT_DIFFUSE_COLOR);
	// An id at or past the parameter count means that the material has no such parameter.
	if (id >= renderer->getParameterCount())
		return 0xFFFFFFFFu;
	video::SColor packed;
	// The parameter may be stored packed or as floats, so the packed form is tried first and the
	// float form is converted to the same word.
	if (material->getParameter(id, 0, packed))
		return packed.color;
	video::SColorf colour;
	if (material->getParameter(id, 0, colour))
		return colour.toSColor().color;
	return 0xFFFFFFFFu;
}

// Writes the low byte first whatever the machine's byte order, and needs no alignment: 0x04030201
// becomes 01 02 03 04.
void writeColourWordAt(std::uint8_t* at, std::uint32_t word)
{
	for (unsigned int k = 0; k < 4; ++k)
		at[k] = static_cast<std::uint8_t>(word >> (8 * k));
}

//! Directions under a general matrix get their length back.
void renormalizeDirections(std::uint8_t* at, std::uint32_t stride, std::uint32_t count)
{
	for (std::uint32_t i = 0; i < count; ++i, at += stride)
	{
		float v[3];
		std::memcpy(v, at, sizeof v);
		const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
		// A zero vector stays zero; dividing by its length would fill it with NaN.
		if (length > 0.0f)
		{
			for (float& c : v)
				c /= length;
			std::memcpy(at, v, sizeof v);
		}
	}
}

//! The matrix that takes normals along with positions: the inverse transpose of the 3 x 3 part,
//! up to a positive factor (renormalised after).
CMatrix4<float> normalMatrixOf(const CMatrix4<float>& w)
{
	const float a = w[0], b = w[4], c = w[8], d = w[1], e = w[5], f = w[9], g = w[2], h = w[6], i = w[10];
	// Cofactors, in the same column-major layout (element 4 col + row).
	const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
	const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
	const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
	// Expansion along the first row, reusing its cofactors; only the sign is needed.
	const float det = a * c00 + b * c01 + c * c02;
	// The inverse transpose is the cofactor matrix divided by det. The size of det drops out in
	// renormalizeDirections, but its sign must stay or a mirroring world would turn normals
	// around. For scale (-1, 1, 1) the cofactors are (1, -1, -1) and det is -1, which gives (-1,
	// 1, 1).
	const float s = det < 0.0f ? -1.0f : 1.0f;
	CMatrix4<float> n;
	n[0] = s * c00, n[4] = s * c01, n[8] = s * c02;
	n[1] = s * c10, n[5] = s * c11, n[9] = s * c12;
	n[2] = s * c20, n[6] = s * c21, n[10] = s * c22;
	n.setIdentityFlag(false);
	return n;
}
} // namespace

// Works attribute by attribute: find and check the destination stream, map it, then either convert
// the source values or fill in defaults. An attribute whose destination is absent, too small or
// cannot be mapped is passed over and the rest still go on.
template <bool A, bool TransformTexCoords, bool C>
void overrideVertexStreams(const unsigned char* srcMap, const boost::intrusive_ptr<const video::CVertexStreams>& src,
						   std::uint16_t vertexStart, std::uint16_t vertexEnd, const unsigned char* dstMap,
						   const boost::intrusive_ptr<video::CVertexStreams>& dst, const video::CMaterial* material,
						   unsigned char technique, const video::IVideoDriver* driver, std::uint16_t dstVertexBase,
						   std::uint32_t attributeMask)
{
	// A shader found here also proves that material and its renderer are not null, which the code
	// below relies on.
	const video::IShader* shader = rewriteShaderOf(material, technique);
	if (shader == nullptr || !src || !dst || srcMap == nullptr || dstMap == nullptr || driver == nullptr ||
		vertexEnd < vertexStart)
		return;
	const std::uint32_t n = vertexEnd - vertexStart;
	const std::uint32_t mask = attributeMask & shader->getVertexAttributeMask() & dst->getAttributeMask();
	const CMatrix4<float>& world = driver->getTransform(video::ETS_WORLD);
	const bool worldIdentity = world.getIdentityFlag();
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	CRewriteMappings mappings;
	std::uint16_t nextTextureMatrix = 0;
	bool haveDiffuse = false;
	std::uint32_t diffuse = 0xFFFFFFFFu;

	for (std::uint8_t k = 0; k < shader->getVertexAttributeCount(); ++k)
	{
		const std::uint32_t a = shader->getVertexAttributes()[k].Type;
		// The comparison with EVA_COUNT comes first because it bounds the shift that follows.
		if (a >= video::EVA_COUNT || !(mask & (1u << a)) || rewrittenBytes(a) == 0)
			continue;
		const SVertexStream* out = rewriteStreamAt(*dst, dstMap[a]);
		if (out == nullptr || !streamRangeFits(*out, dstVertexBase, dstVertexBase + n, rewrittenBytes(a)))
			continue;
		const std::uint32_t outStep = out->getStep();

		STransformTexCoordComponent texture;
		if (isRewrittenTexCoord(a) && TransformTexCoords)
		{
			// Texture coordinates that get this far take the material's texture matrices in turn,
			// in the shader's attribute order. If the first finds id 3, the search for the next
			// starts at 4. Once none is found, the start is set to the parameter count.
			const std::uint16_t id = renderer.getParameterID(video::ESPT_TEXTURE_MATRIX, nextTextureMatrix);
			if (id < renderer.getParameterCount())
			{
				nextTextureMatrix = static_cast<std::uint16_t>(id + 1);
				CMatrix4<float> m;
				if (material->getParameter(id, 0, m))
				{
					texture.Matrix = m;
					texture.IsIdentity = m.getIdentityFlag();
				}
			}
			else
				nextTextureMatrix = renderer.getParameterCount();
		}

		// Mapped before the source is looked at, since the defaults are written through it too.
		std::uint8_t* to = mappings.write(out->Buffer.get());
		if (to == nullptr)
			continue;
		to += signedStreamOffset(*out) + static_cast<std::int64_t>(dstVertexBase) * outStep;
		const SVertexStream* in = rewriteStreamAt(*src, srcMap[a]);
		// A source stream that is absent, has no buffer or does not cover the vertex range counts
		// as missing, and so does one that cannot be mapped; the attribute then gets the defaults
		// below.
		const bool present = in != nullptr && in->Buffer && streamRangeFits(*in, vertexStart, vertexEnd, in->getVertexBytes());
		const std::uint8_t* from = present ? mappings.read(in->Buffer.get()) : nullptr;
		if (from != nullptr)
		{
			from += signedStreamOffset(*in) + static_cast<std::int64_t>(vertexStart) * in->getStep();
			const std::uint32_t inStep = in->getStep();
			if (a == video::EVA_POSITION)
			{
				STransformPositionComponent c;
				c.Matrix = world;
				c.IsIdentity = worldIdentity;
				if (src->hasState(video::EVSS_QUANTIZED))
				{
					// Pair 0 belongs to the position: its first vector is the scale, its second
					// the offset, each read as floats from X on.
					c.Scale = &src->getPair(0)[0].X;
					c.Offset = &src->getPair(0)[1].X;
				}
				if (in->ValueType == video::EVAVT_FLOAT && in->ComponentCount >= 3)
					copyComponent<vector3d<float>, STransformPositionComponent>(to, outStep, from, inStep, n, c);
				else if (in->ValueType == video::EVAVT_SHORT && in->ComponentCount >= 3)
					copyComponent<vector3d<float>, vector3d<short>, STransformPositionComponent>(
						to, outStep, from, inStep, n, foldDequantization(c));
			}
			else if (isRewrittenTexCoord(a))
			{
				const std::uint32_t unit = a - video::EVA_TEXCOORD0;
				// Each unit has its own state bit and its own pair, shifted by one because pair 0
				// is the position's: unit 2 tests the first bit shifted left by 2 and reads pair
				// 3.
				if (src->hasState(static_cast<std::uint16_t>(video::EVSS_QUANTIZED_TEXCOORD0 << unit)) &&
					src->getPair(1 + unit) != nullptr)
				{
					texture.Scale = &src->getPair(1 + unit)[0].X;
					texture.Offset = &src->getPair(1 + unit)[1].X;
				}
				if (in->ComponentCount >= 2)
					copyComponentSF<vector2d<float>, STransformTexCoordComponent>(to, outStep, from, inStep,
																				 in->ValueType, n, texture);
			}
			else if (isRewrittenDirection(a))
			{
				STransformNormalComponent c;
				// Normals need the inverse transpose to stay perpendicular under uneven scaling.
				// Tangents and binormals lie along the surface and follow the world matrix itself.
				// With scale (2, 1, 1) the normal (1, 1, 0) becomes (1, 2, 0) before it is
				// renormalised.
				c.Matrix = a == video::EVA_NORMAL && !worldIdentity ? normalMatrixOf(world) : world;
				c.IsIdentity = worldIdentity;
				if (in->ComponentCount >= 3)
				{
					copyComponentBSF<vector3d<float>, STransformNormalComponent>(to, outStep, from, inStep,
																				 in->ValueType, n, c);
					// Under an identity world the stored lengths are kept as they are.
					if (!worldIdentity)
						renormalizeDirections(to, outStep, n);
				}
			}
			else if (in->ValueType == video::EVAVT_UBYTE && in->ComponentCount == 4)
			{
				// Color0 is the one attribute left for this branch and the next, as rewrittenBytes
				// has filtered out the others. Its four bytes are copied in their stored order.
				for (std::uint32_t i = 0; i < n; ++i)
					std::memcpy(to + i * outStep, from + i * inStep, 4);
			}
			else if (in->ValueType == video::EVAVT_FLOAT && in->ComponentCount == 4)
			{
				for (std::uint32_t i = 0; i < n; ++i)
				{
					float f[4];
					std::memcpy(f, from + i * inStep, sizeof f);
					writeColourWordAt(to + i * outStep, video::SColorf(f[0], f[1], f[2], f[3]).toSColor().color);
				}
			}
			// The source has supplied this attribute, so the defaults below must not overwrite it.
			continue;
		}
		// The source lacks the attribute: neutral values.
		for (std::uint32_t i = 0; i < n; ++i, to += outStep)
		{
			if (isRewrittenTexCoord(a))
				std::memset(to, 0, 8);
			else if (isRewrittenDirection(a))
			{
				const float up[3] = {0.0f, 1.0f, 0.0f};
				std::memcpy(to, up, sizeof up);
			}
			else if (a == video::EVA_COLOR0)
			{
				// Looked up at the first vertex that needs it and kept for the rest, so a draw
				// that brings its own colours never asks the material.
				if (!haveDiffuse)
					diffuse = diffuseWordOf(material), haveDiffuse = true;
				writeColourWordAt(to, diffuse);
			}
		}
	}
}

// The template body lives in this source file, so other files can link only against the two
// instantiations made here, which match the extern declarations in the header.
template void overrideVertexStreams<true, false, true>(const unsigned char*,
													   const boost::intrusive_ptr<const video::CVertexStreams>&,
													   std::uint16_t, std::uint16_t, const unsigned char*,
													   const boost::intrusive_ptr<video::CVertexStreams>&,
													   const video::CMaterial*, unsigned char, const video::IVideoDriver*,
													   std::uint16_t, std::uint32_t);
template void overrideVertexStreams<true, true, true>(const unsigned char*,
													  const boost::intrusive_ptr<const video::CVertexStreams>&,
													  std::uint16_t, std::uint16_t, const unsigned char*,
													  const boost::intrusive_ptr<video::CVertexStreams>&,
													  const video::CMaterial*, unsigned char, const video::IVideoDriver*,
													  std::uint16_t, std::uint32_t);

// Picks attributes by the same tests as overrideVertexStreams; a change to the selection in one
// has to be made in the other, or the copy could touch ranges that were not checked.
bool canRewrite(const unsigned char* srcMap, const video::CVertexStreams& src, const video::CPrimitiveStream& srcPrimitive,
				const unsigned char* dstMap, const video::CVertexStreams& dst, const video::CPrimitiveStream& dstPrimitive,
				const video::CMaterial* material, unsigned char technique, std::uint32_t vertexStart,
				std::uint32_t vertexEnd, std::uint32_t firstPrimitive, std::uint32_t endPrimitive,
				std::uint32_t dstVertexBase, std::uint32_t dstTriangle, std::uint32_t attributeMask)
{
	auto refuse = [](const char* why) {
		os::Printer::log("Draw not merged", why, ELL_ERROR);
		return false;
	};
	if (srcMap == nullptr || dstMap == nullptr)
		return refuse("no attribute map");
	// Merged indices have 16 bits, so the last merged vertex may be number 65535: base 65000 takes
	// 536 vertices but not 537.
	if (vertexEnd < vertexStart || vertexEnd > 0xFFFFu || dstVertexBase + (vertexEnd - vertexStart) > 0x10000u)
		return refuse("vertex range outside 16 bits");
	const std::uint32_t n = vertexEnd - vertexStart;
	// Without a shader the copy writes no vertices, so there is nothing to check here; the indices
	// are still checked below.
	if (const video::IShader* shader = rewriteShaderOf(material, technique))
	{
		const std::uint32_t mask = attributeMask & shader->getVertexAttributeMask() & dst.getAttributeMask();
		for (std::uint8_t k = 0; k < shader->getVertexAttributeCount(); ++k)
		{
			const std::uint32_t a = shader->getVertexAttributes()[k].Type;
			if (a >= video::EVA_COUNT || !(mask & (1u << a)) || rewrittenBytes(a) == 0)
				continue;
			const SVertexStream* out = rewriteStreamAt(dst, dstMap[a]);
			if (out == nullptr || !out->Buffer)
				continue;
			// The second test concerns the room inside one vertex: an element narrower than the
			// written value would let it spill over whatever follows.
			if (!streamRangeFits(*out, dstVertexBase, dstVertexBase + n, rewrittenBytes(a)) || out->getVertexBytes() < rewrittenBytes(a))
				return refuse("the merged vertices would not fit their buffer");
			const SVertexStream* in = rewriteStreamAt(src, srcMap[a]);
			// A missing source stream is no reason to refuse, because the copy fills in defaults
			// for it.
			if (in != nullptr && in->Buffer && !streamRangeFits(*in, vertexStart, vertexEnd, in->getVertexBytes()))
				return refuse("the draw's vertex range runs past its buffer");
		}
	}
	// Indices: inside their buffer, addressing the draw's own vertices, and room for the result.
	const std::uint32_t triangles = getRewrittenTriangleCount(srcPrimitive, firstPrimitive, endPrimitive);
	if (srcPrimitive.IndexBuffer)
	{
		if (srcPrimitive.IndexType != video::EIT_16BIT)
			return refuse("indices other than 16-bit");
		// One past the last index position read. For end 4 a list reads up to 12, while a strip or
		// fan reads up to 6, since each triangle after the first adds one index.
		const std::uint64_t read = srcPrimitive.PrimitiveType == video::EPT_TRIANGLES ? 3ull * endPrimitive
																					  : endPrimitive + 2ull;
		const void* data = static_cast<const video::IBuffer*>(srcPrimitive.IndexBuffer.get())->getData();
		// An empty result reads no indices, so it passes whatever the buffer holds. The offset is
		// in bytes and each index takes two.
		if (triangles != 0 &&
			(data == nullptr || srcPrimitive.IndexOffset + 2 * read > srcPrimitive.IndexBuffer->getSize()))
			return refuse("the draw's primitive range runs past its indices");
		if (triangles != 0)
		{
			const std::uint8_t* indices = static_cast<const std::uint8_t*>(data) + srcPrimitive.IndexOffset;
			const std::uint64_t first = srcPrimitive.PrimitiveType == video::EPT_TRIANGLES ? 3ull * firstPrimitive
																						   : firstPrimitive;
			auto inside = [&](std::uint64_t i) {
				// Copied out bytewise because the index offset need not be even.
				std::uint16_t v;
				std::memcpy(&v, indices + 2 * i, 2);
				return v >= vertexStart && v < vertexEnd;
			};
			// All triangles of a fan share index 0, which the loop misses when the range starts
			// later: for primitives [5, 7) it visits positions 5 to 8.
			bool ok = srcPrimitive.PrimitiveType != video::EPT_TRIANGLE_FAN || inside(0);
			for (std::uint64_t i = first; i < read && ok; ++i)
				ok = inside(i);
			if (!ok)
				return refuse("an index outside the draw's vertex range");
		}
	}
	else if (triangles != 0 && (srcPrimitive.VertexStart < vertexStart || srcPrimitive.VertexEnd > vertexEnd))
		return refuse("the draw's vertices outside its range");
	// A triangle takes three 2-byte indices: 4 triangles written from triangle 10 on need 6 * 14 =
	// 84 bytes after the offset.
	if (triangles != 0 &&
		(!dstPrimitive.IndexBuffer ||
		 dstPrimitive.IndexOffset + 6ull * (static_cast<std::uint64_t>(dstTriangle) + triangles) >
			 dstPrimitive.IndexBuffer->getSize()))
		return refuse("the merged indices would not fit their buffer");
	return true;
}

} // namespace core
} // namespace lumora
