/*
 * Collects sheet modules as textured quads in one vertex buffer and submits them with a single
 * draw. create allocates and builds the batch and publishes it as ASprite::s_batch; addQuad then
 * writes at vertexCount, and flush draws everything below that count. flush keeps the count, so
 * clear has to run before the next frame's quads, or the old ones are drawn again.
 */
#include "Data/ASprite/ASpriteBatch.h"

#include <cstring>
#include <new>

#include "Data/ASprite/ASprite.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "memory/TrackedAllocator.h"

namespace aspritebatch
{
constexpr const char* kAllocTag = "sources/Data/ASprite/ASprite";
// Byte offsets inside a 24-byte vertex: position fills 0 to 11, texture coordinates 12 to 19,
// colour 20 to 23. The layout in build and the copies in addQuad both rely on them, so they change
// together with kVertexSize.
constexpr std::uint32_t kUvOffset = 12;
constexpr std::uint32_t kColorOffset = 20;
} // namespace aspritebatch

ASpriteBatch* ASpriteBatch::create(lumora::video::IVideoDriver* driver,
								   const boost::intrusive_ptr<lumora::video::ITexture>& texture)
{
	// The object is placed in a MemAlloc block, so it has to be released through destroy, not with
	// delete.
	void* block = MemAlloc(sizeof(ASpriteBatch), aspritebatch::kAllocTag, __LINE__, 0);
	if (block == nullptr)
		return nullptr;
	auto* batch = new (block) ASpriteBatch(driver, texture);
	if (!batch->build())
	{
		// s_batch has not been touched yet, so a failed build leaves the batch that was current
		// before in place.
		destroy(batch);
		return nullptr;
	}
	ASprite::s_batch = batch;
	return batch;
}

ASpriteBatch::ASpriteBatch(lumora::video::IVideoDriver* videoDriver,
						   const boost::intrusive_ptr<lumora::video::ITexture>& sheetTexture)
	: driver(videoDriver), texture(sheetTexture)
{
}

ASpriteBatch::~ASpriteBatch()
{
	// Only the current batch clears the pointer: if a second one was created since, destroying the
	// first leaves the second current.
	if (ASprite::s_batch == this)
		ASprite::s_batch = nullptr;
}

void ASpriteBatch::destroy(ASpriteBatch* batch)
{
	if (batch == nullptr)
		return;
	batch->~ASpriteBatch();
	MemFree(batch, 0);
}

bool ASpriteBatch::build()
{
	using namespace lumora::video;
	CMaterialRendererManager* renderers = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	// A texture with a zero side is refused here because the inverse sizes below divide by both.
	if (!texture || renderers == nullptr || texture->getWidth() == 0 || texture->getHeight() == 0)
	{
		lumora::os::Printer::log("Sprite batch: no driver or texture: modules are drawn one by one", lumora::ELL_ERROR);
		return false;
	}
	material = renderers->createMaterialInstance(EMT_UNLIT_TEXTURED_BLEND_NO_DEPTH);
	if (!material || material->getMaterialRenderer() == nullptr)
	{
		lumora::os::Printer::log("Sprite batch: the textured 2D material cannot be made", lumora::ELL_ERROR);
		return false;
	}
	material->setParameter(material->getMaterialRenderer()->getParameterID(ESPT_TEXTURE, 0), 0, texture);
	// Turns texels into 0 to 1 coordinates by multiplication: on a texture 256 wide, a source x of
	// 64 becomes 0.25.
	inverseWidth = 1.0f / static_cast<float>(texture->getWidth());
	inverseHeight = 1.0f / static_cast<float>(texture->getHeight());
	constexpr std::uint32_t bytes = kMaxVertices * kVertexSize;
	auto* storage = static_cast<std::uint8_t*>(MemAlloc(bytes, aspritebatch::kAllocTag, __LINE__, 0));
	if (storage == nullptr)
		return false;
	std::memset(storage, 0, bytes);
	buffer = driver->createBuffer(EBT_VERTEX, EBU_DYNAMIC, bytes, storage, true);
	streams = CVertexStreams::allocate(1, (1u << EVA_TEXCOORD0) | (1u << EVA_COLOR0));
	if (!buffer || !streams)
		return false;
	const struct
	{
		E_VERTEX_ATTRIBUTE Attribute;
		std::uint32_t Offset;
		E_VERTEX_ATTRIBUTE_VALUE_TYPE Type;
		std::uint8_t Components;
	} layout[] = {{EVA_POSITION, 0, EVAVT_FLOAT, 3},
				  {EVA_TEXCOORD0, aspritebatch::kUvOffset, EVAVT_FLOAT, 2},
				  {EVA_COLOR0, aspritebatch::kColorOffset, EVAVT_UBYTE, 4}};
	for (const auto& l : layout)
	{
		SVertexStream* stream = streams->getStream(l.Attribute);
		// The three attributes are interleaved in the same buffer, so they share the stride and
		// differ only in offset and format.
		stream->Buffer = buffer;
		stream->Offset = l.Offset;
		stream->ValueType = l.Type;
		stream->ComponentCount = l.Components;
		stream->Stride = kVertexSize;
	}
	streams->setVertexCount(kMaxVertices);
	streams->updateHomogeneityInternal(false);
	return true;
}

void ASpriteBatch::addQuad(const lumora::core::rect<std::int32_t>& rect, const lumora::core::rect<std::int32_t>& source,
						   lumora::video::SColor color)
{
	if (!buffer)
		return;
	// 1024 is no multiple of 6: 170 quads take 1020 vertices, and the 171st would need 1026, so it
	// triggers the early draw.
	if (vertexCount + kVerticesPerQuad > kMaxVertices)
	{
		// A full buffer: what it holds is drawn now, and the frame goes on from the start.
		flush();
		vertexCount = 0;
	}
	lumora::video::CPrimitiveStream::SMapBuffer<std::uint8_t> mapped(buffer, lumora::video::EBMA_CPU_WRITE);
	// When the buffer cannot be mapped the quad is dropped and the count stays, so no unwritten
	// vertices get drawn.
	if (!mapped)
		return;
	const float l = static_cast<float>(rect.UpperLeftCorner.X), t = static_cast<float>(rect.UpperLeftCorner.Y);
	const float r = static_cast<float>(rect.LowerRightCorner.X), b = static_cast<float>(rect.LowerRightCorner.Y);
	const float uL = static_cast<float>(source.UpperLeftCorner.X) * inverseWidth;
	const float uR = static_cast<float>(source.LowerRightCorner.X) * inverseWidth;
	const float vT = static_cast<float>(source.UpperLeftCorner.Y) * inverseHeight;
	const float vB = static_cast<float>(source.LowerRightCorner.Y) * inverseHeight;
	// Two triangles sharing the diagonal from bottom left to top right, both wound the same way;
	// each row is x, y, u, v.
	const float corners[kVerticesPerQuad][4] = {{r, b, uR, vB}, {r, t, uR, vT}, {l, b, uL, vB},
												{l, b, uL, vB}, {r, t, uR, vT}, {l, t, uL, vT}};
	// Stored byte by byte as red, green, blue, alpha, whatever order SColor packs its channels in.
	const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(color.getRed()), static_cast<std::uint8_t>(color.getGreen()),
								  static_cast<std::uint8_t>(color.getBlue()), static_cast<std::uint8_t>(color.getAlpha())};
	for (int v = 0; v < kVerticesPerQuad; ++v)
	{
		std::uint8_t* out = mapped.get() + static_cast<std::size_t>(vertexCount + v) * kVertexSize;
		const float xyz[3] = {corners[v][0], corners[v][1], 0.0f};
		std::memcpy(out, xyz, sizeof(xyz));
		std::memcpy(out + aspritebatch::kUvOffset, &corners[v][2], 2 * sizeof(float));
		std::memcpy(out + aspritebatch::kColorOffset, rgba, sizeof(rgba));
	}
	vertexCount += kVerticesPerQuad;
}

void ASpriteBatch::flush()
{
	if (driver == nullptr || !material || !streams)
		return;
	driver->setMaterial(material, material->getTechnique(), nullptr);
	const auto count = static_cast<std::uint32_t>(vertexCount);
	// There is no index buffer: each three consecutive vertices from 0 up to count form a
	// triangle.
	const lumora::video::CPrimitiveStream triangles(nullptr, 0, count, 0, count, lumora::video::EIT_NONE,
													lumora::video::EPT_TRIANGLES);
	driver->draw(streams, triangles, nullptr, nullptr);
}
