/*
 * Gathers vertices and 16-bit indices into a batch and draws it when the texture, blend mode or
 * primitive type changes or room runs out. The batch is the vertices from BaseVertex up to
 * VertexCount, and its indices count from BaseVertex. State setters flush before they store the
 * new value, because queued vertices must be drawn with the old one. The mask, reset and wire
 * methods instead rewrite pass states in the material's renderer without flushing, so vertices
 * meant for the earlier state have to be flushed by the caller first.
 */
#include "vecta/BufferedRenderer.h"

#include <algorithm>
#include <cstring>

#include "lumora/core/SColor.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/log.h"
#include "vecta/texture_cache.h"

namespace vecta
{

namespace lv = lumora::video;
using pass_state = lv::detail::renderpass::SRenderState;

namespace
{
constexpr int kInitialCapacity = 1024;
constexpr std::uint32_t kStride = sizeof(BufferedRenderer::Vertex);
} // namespace

// 0xFFFF stands for a parameter the renderer lacks, and flush and clearTextures skip it. A null
// material puts the entry back to its empty state.
void BufferedRenderer::MaterialData::setMaterial(const boost::intrusive_ptr<lv::CMaterial>& made)
{
	material = made;
	renderer = made ? made->getMaterialRenderer() : nullptr;
	textureParameter = renderer ? renderer->getParameterID(lv::ESPT_TEXTURE) : 0xFFFF;
	diffuseParameter = renderer ? renderer->getParameterID(lv::ESPT_DIFFUSE_COLOR) : 0xFFFF;
}

boost::intrusive_ptr<lv::CVertexStreams> BufferedRenderer::makeStreams(const boost::intrusive_ptr<lv::IBuffer>& buffer)
{
	boost::intrusive_ptr<lv::CVertexStreams> streams = lv::CVertexStreams::allocate(1, 1u << lv::EVA_COLOR0);
	if (!streams)
		return nullptr;
	// Streams come in attribute order: position, texture coordinate 0, colour 0.
	lv::SVertexStreamData data[3];
	// Vertex starts with u and v, then the colour, then the position, so the three offsets are 12,
	// 0 and 8.
	data[0] = {buffer.get(), offsetof(Vertex, x), lv::EVAVT_FLOAT, 3, kStride};
	data[1] = {buffer.get(), offsetof(Vertex, u), lv::EVAVT_FLOAT, 2, kStride};
	data[2] = {buffer.get(), offsetof(Vertex, color), lv::EVAVT_UBYTE, 4, kStride};
	streams->setupStreams(data, streams->getAttributeMask(), false);
	return streams;
}

BufferedRenderer::BufferedRenderer(lv::IVideoDriver* driver) : Driver(driver)
{
	VertexBuffer = Driver->createBuffer(lv::EBT_VERTEX, lv::EBU_CLIENT, 0, nullptr, true);
	IndexBuffer = Driver->createBuffer(lv::EBT_INDEX, lv::EBU_CLIENT, 0, nullptr, true);
	// Growing later resets the same buffer object, so the streams are built once and stay attached
	// to it.
	Streams = makeStreams(VertexBuffer);
	ensureBufferCapacity(kInitialCapacity);
}

BufferedRenderer::~BufferedRenderer()
{
	Texture = nullptr;
	for (MaterialData& data : Materials)
		data = MaterialData();
}

void BufferedRenderer::createBlendModeMaterial(const boost::intrusive_ptr<lv::CMaterialRenderer>& renderer, int mode,
											   const char* technique)
{
	if (mode < 0 || mode >= kBlendModeCount || !renderer)
		return;
	Materials[mode].setMaterial(lv::CMaterial::allocate(renderer));
	const std::uint8_t id = renderer->getTechniqueID(technique);
	if (id == 0xFF)
	{
		log_error("unsupported blend mode technique: %s\n", technique);
		return;
	}
	if (Materials[mode].material)
		Materials[mode].material->setTechnique(id);
}

void BufferedRenderer::ensureBufferCapacity(int count)
{
	// Capacity never shrinks. If a buffer could not be created it stays 0, and queueBuffer then
	// turns submissions down at its own capacity check.
	if (Capacity >= count || !VertexBuffer || !IndexBuffer)
		return;
	const std::uint32_t vertexBytes = static_cast<std::uint32_t>(count) * kStride;
	const std::uint32_t indexBytes = static_cast<std::uint32_t>(count) * 2;
	VertexBuffer->reset(vertexBytes, new unsigned char[vertexBytes](), true);
	IndexBuffer->reset(indexBytes, new unsigned char[indexBytes](), true);
	Capacity = count;
}

BufferedRenderer::Vertex* BufferedRenderer::vertices() const
{
	return static_cast<Vertex*>(VertexBuffer->getData());
}

std::uint16_t* BufferedRenderer::indices() const
{
	return static_cast<std::uint16_t*>(IndexBuffer->getData());
}

// May rewind to the front, so no undrawn batch may be pending when the data does not fit; the
// queue methods flush beforehand in that case.
void BufferedRenderer::makeRoom(int vertexCount, int indexCount)
{
	const int needed = std::max(VertexCount + vertexCount, indexCount);
	if (needed > Capacity)
	{
		// A kept frame (buffer mode 1) that no longer fits starts over at the front; growing
		// drops the old data anyway.
		VertexCount = 0;
		BaseVertex = 0;
	}
	// Worked out again after the rewind: with capacity 1024 and 1000 kept vertices, 100 more need
	// 1100, but after the rewind only 100, so nothing grows.
	ensureBufferCapacity(std::max(VertexCount + vertexCount, indexCount));
}

void BufferedRenderer::appendVertex(const Vertex& vertex, bool indexed)
{
	vertices()[VertexCount] = vertex;
	// flush shifts the streams to BaseVertex, so indices are relative to it: vertex 1005 in a
	// batch that starts at 1000 gets index 5.
	if (indexed)
		indices()[IndexCount++] = static_cast<std::uint16_t>(VertexCount - BaseVertex);
	++VertexCount;
}

bool BufferedRenderer::queueBuffer(const Vertex* source, int n, lv::E_PRIMITIVE_TYPE type)
{
	if (!source || n <= 0)
		return false;
	// The two spare places are for the repeated first and last vertex of a strip.
	if (n + 2 > kMaxVertices)
	{
		log_error("error: a submission of %d vertices is more than one draw can index\n", n);
		return false;
	}
	if (VertexCount + n + 2 >= Capacity || type != PrimitiveType)
	{
		// Has to come before the new type is stored, as flush draws with PrimitiveType.
		flush();
		PrimitiveType = type;
	}
	makeRoom(n + 2, 0);
	if (VertexCount + n + 2 > Capacity || IndexCount + n + 2 > Capacity)
		return false;
	// Strips A B C and D E F become A B C C D D E F F. Each triangle across the joint repeats a
	// vertex and so covers no area. The first strip of a batch needs no leading copy.
	const bool strip = type == lv::EPT_TRIANGLE_STRIP;
	if (strip && VertexCount > BaseVertex)
		appendVertex(source[0], true);
	for (int i = 0; i < n; ++i)
		appendVertex(source[i], true);
	if (strip)
		appendVertex(source[n - 1], true);
	return true;
}

bool BufferedRenderer::queueIndexedTriangles(const Vertex* source, int n, const std::uint16_t* list, int count)
{
	if (!source || !list || n <= 0 || count <= 0)
		return false;
	if (n > kMaxVertices || count > kMaxVertices)
	{
		log_error("error: a submission of %d vertices and %d indices is more than one draw can index\n", n, count);
		return false;
	}
	// Checked before anything is queued, so a refused list leaves the batch as it was. An index of
	// n or more would reach beyond this submission's own vertices.
	for (int i = 0; i < count; ++i)
	{
		if (list[i] >= n)
		{
			log_error("error: index %d of a triangle list of %d vertices is not drawn\n", list[i], n);
			return false;
		}
	}
	const int pending = VertexCount - BaseVertex;
	if (pending + n >= Capacity || VertexCount + n > Capacity || Capacity < IndexCount + count ||
		PrimitiveType != lv::EPT_TRIANGLES)
	{
		flush();
		PrimitiveType = lv::EPT_TRIANGLES;
	}
	makeRoom(n, IndexCount + count);
	const int offset = VertexCount - BaseVertex;
	std::uint16_t* out = indices() + IndexCount;
	// The list counts from its own first vertex and is moved behind the pending ones: with 8
	// pending, 0 1 2 2 1 3 becomes 8 9 10 10 9 11.
	for (int i = 0; i < count; ++i)
		out[i] = static_cast<std::uint16_t>(list[i] + offset);
	IndexCount += count;
	std::memcpy(vertices() + VertexCount, source, static_cast<std::size_t>(n) * kStride);
	VertexCount += n;
	return true;
}

BufferedRenderer::MaterialData* BufferedRenderer::materialFor(int mode)
{
	if (mode >= 0 && mode < kBlendModeCount && Materials[mode].material)
		return &Materials[mode];
	return Materials[0].material ? &Materials[0] : nullptr;
}

BufferedRenderer::MaterialData* BufferedRenderer::currentMaterial()
{
	if (WireFrame && Materials[kWireBlendMode].material)
		return &Materials[kWireBlendMode];
	return materialFor(BlendMode);
}

void BufferedRenderer::flush()
{
	const int batch = VertexCount - BaseVertex;
	if (batch <= 0)
		return;
	// Glyphs rendered since the last batch go up before the quads that use them are drawn.
	texture_cache::unlock_all(Context);
	MaterialData* data = currentMaterial();
	if (data && Streams)
	{
		lv::CMaterial& material = *data->material;
		if (data->textureParameter != 0xFFFF)
			material.setParameter(data->textureParameter, 0, Texture);
		if (data->diffuseParameter != 0xFFFF && Texture)
		{
			// The texture format picks the diffuse colour: (1, 1, 1, 0) for A8 and (0, 0, 0, 0)
			// for the others. Without a texture the parameter keeps its last value.
			const float rgb = Texture->getPixelFormat() == lv::A8 ? 1.0f : 0.0f;
			material.setParameterCvt(data->diffuseParameter, 0, lv::SColorf(rgb, rgb, rgb, 0.0f));
		}
		Driver->setMaterial(data->material, material.getTechnique(), nullptr);
		// In bytes: a batch starting at vertex 100 shifts the streams by 2400, so index 0 meets
		// its first vertex. The shift is undone after the draw because the next one is again
		// measured from the front of the buffer.
		const std::int32_t shift = BaseVertex * static_cast<std::int32_t>(kStride);
		Streams->addOffset(shift);
		Streams->setVertexCount(static_cast<std::uint32_t>(batch));
		const lv::CPrimitiveStream primitives(IndexBuffer, 0, static_cast<std::uint32_t>(IndexCount), 0,
											  static_cast<std::uint32_t>(batch), lv::EIT_16BIT, PrimitiveType);
		Driver->draw(Streams, primitives, nullptr, nullptr);
		Streams->addOffset(-shift);
	}
	// Without any material nothing can be drawn: the batch is dropped all the same.
	IndexCount = 0;
	// Buffer mode 1 keeps drawn vertices and puts the next batch behind them: after a first batch
	// of 100, both counters stand at 100. Indices are not kept in either case.
	if (BufferMode == 1)
		BaseVertex = VertexCount;
	else
		VertexCount = 0;
}

pass_state BufferedRenderer::passState(const MaterialData& data)
{
	if (!data.renderer || !data.material)
		return pass_state();
	const lv::STechnique& technique = data.renderer->getTechnique(data.material->getTechnique());
	return technique.passCount > 0 && technique.passes ? technique.passes[0].renderState : pass_state();
}

// The state is stored in the renderer under the technique, so modes that share both also share it.
// passState reads pass 0 only, so writing its edited result back gives the other passes the state
// of pass 0 as well.
void BufferedRenderer::setPassState(MaterialData& data, const pass_state& state)
{
	if (!data.renderer || !data.material)
		return;
	const std::uint8_t technique = data.material->getTechnique();
	const lv::STechnique& t = data.renderer->getTechnique(technique);
	for (std::uint8_t pass = 0; pass < t.passCount; ++pass)
		data.renderer->setRenderState(technique, pass, state);
}

// Works on the blend mode's material even when wire frame is on.
void BufferedRenderer::applyMaskState(int state)
{
	MaterialData* data = materialFor(BlendMode);
	if (!data)
		return;
	pass_state s = passState(*data);
	const bool colour = state != MASK_SUBMIT;
	s.ColorMaskRed = s.ColorMaskGreen = s.ColorMaskBlue = s.ColorMaskAlpha = colour ? 1 : 0;
	switch (state)
	{
	case MASK_NONE:
		s.DepthTestEnable = 0;
		s.DepthMask = 0;
		break;
	// The mask is laid down in depth alone, with colour writes off. MASK_TEST then passes only
	// where the depth is equal, so masked content must be drawn at the depth of its mask.
	case MASK_SUBMIT:
		s.DepthTestEnable = 1;
		s.DepthFunc = lv::ECF_LEQUAL;
		s.DepthMask = 1;
		s.BlendEnable = 0;
		break;
	case MASK_TEST:
		s.DepthTestEnable = 1;
		s.DepthFunc = lv::ECF_EQUAL;
		s.DepthMask = 0;
		s.BlendEnable = 1;
		break;
	default:
		// Leaves before setPassState, so an unknown state changes nothing.
		return;
	}
	setPassState(*data, s);
}

// Queued vertices are thrown away undrawn. Texture, blend mode and primitive type carry over from
// the last frame.
void BufferedRenderer::reset()
{
	IndexCount = 0;
	VertexCount = 0;
	BaseVertex = 0;
	MaterialData& normal = Materials[0];
	pass_state s = passState(normal);
	s.ColorMaskRed = s.ColorMaskGreen = s.ColorMaskBlue = s.ColorMaskAlpha = 1;
	s.BlendEnable = 1;
	s.DepthTestEnable = 0;
	s.PolygonModeFront = lv::EPM_FILL;
	s.PolygonModeBack = lv::EPM_FILL;
	setPassState(normal, s);
}

// The entry must have been created first: without a material the state is not stored, and the
// empty entry is returned.
BufferedRenderer::MaterialData& BufferedRenderer::getWireMaterial()
{
	MaterialData& wire = Materials[kWireBlendMode];
	pass_state s = passState(wire);
	s.LineWidth = 1.0f;
	s.ColorMaskRed = s.ColorMaskGreen = s.ColorMaskBlue = s.ColorMaskAlpha = 1;
	s.BlendEnable = 0;
	s.DepthTestEnable = 0;
	s.PolygonModeFront = lv::EPM_LINE;
	s.PolygonModeBack = lv::EPM_LINE;
	setPassState(wire, s);
	return wire;
}

void BufferedRenderer::clearTextures()
{
	// The pending batch still needs the texture. Clearing the member alone would not be enough, as
	// flush has also set the texture on the materials it drew with.
	if (Texture)
		flush();
	Texture = nullptr;
	const boost::intrusive_ptr<lv::ITexture> none;
	for (MaterialData& data : Materials)
		if (data.material && data.textureParameter != 0xFFFF)
			data.material->setParameter(data.textureParameter, 0, none);
}

void BufferedRenderer::setTexture(lv::ITexture* texture)
{
	if (Texture.get() == texture)
		return;
	flush();
	Texture = texture;
}

void BufferedRenderer::setBlendMode(int mode)
{
	if (mode == BlendMode)
		return;
	flush();
	// Not checked for range here: materialFor draws a mode outside the table, such as 40, with
	// entry 0.
	BlendMode = mode;
}

} // namespace vecta
