/*
 * Keeps a row of points, newest at index 0, in step with a vertex buffer that holds two vertices
 * per point in the same order. init allocates both and builds the index buffer and the scene node;
 * update then either drags point 0 along or calls addPoint, which shifts points and vertices one
 * place back. fade ages the points, writes their alpha and sets how many indices are drawn, so new
 * points show only after its next call. The vertex buffer holds state of its own: each new pair's
 * texture u is counted on from the u stored in its neighbour.
 */
#include "Game/Trail/Trail.h"

#include <cmath>
#include <cstring>

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EPrimitiveType.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

using lumora::core::vector3d;

// Named after the file: the game's sources share unity batches.
namespace trail
{
// Texture rows as (low, high) v pairs.
constexpr float kTextureRows[][2] = {{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.75f}};
// Must equal the number of pairs above: init checks the row against it, and buildVertexPair then
// indexes the table without a check.
constexpr int kTextureRowCount = 3;

lumora::IDevice* trailDevice()
{
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

// A zero vector comes back as zero instead of dividing by zero. Break points rely on this: their
// side becomes zero and both their vertices fall on the same spot.
vector3d<float> normalised(vector3d<float> v)
{
	const float length = v.getLength();
	return length > 0.0f ? v / length : vector3d<float>(0, 0, 0);
}

// Fills 24 of the stride's 36 bytes: position at 0, colour at 24, u and v at 28. Bytes 12 to 23
// stay as they were. The offsets must agree with the layout table in createMesh.
void putVertex(std::uint8_t* vertex, const vector3d<float>& position, lumora::video::SColor colour, float u, float v)
{
	const float xyz[3] = {position.X, position.Y, position.Z};
	std::memcpy(vertex, xyz, sizeof(xyz));
	std::memcpy(vertex + Trail::kColorOffset, &colour.color, 4);
	const float uv[2] = {u, v};
	std::memcpy(vertex + Trail::kTexCoordOffset, uv, sizeof(uv));
}

// Both vertices of a pair carry the same u, so reading the first one is enough.
float texCoordU(const std::uint8_t* vertex)
{
	float u = 0.0f;
	std::memcpy(&u, vertex + Trail::kTexCoordOffset, sizeof(u));
	return u;
}
} // namespace trail

Trail::Trail() = default;

// reset leaves the vertex buffer and the material alone, so they are let go here, after the node
// that draws with them.
Trail::~Trail()
{
	reset();
	vertexBuffer = nullptr;
	material = nullptr;
}

bool Trail::init(int newPointCount, int newTextureRow, int newLifetime, float newWidth, float minDistance)
{
	// Comes before the checks, so a refused call leaves the trail without points, and update,
	// addPoint and fade then return at once.
	reset();
	if (newPointCount < 2 || newPointCount > kMaxPoints)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Trail: %d points cannot make a ribbon (2 to %d): no mesh",
								  newPointCount, kMaxPoints);
		return false;
	}
	if (newLifetime < 1)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Trail: a lifetime of %d fades is below 1: no mesh", newLifetime);
		return false;
	}
	if (newTextureRow < 0 || newTextureRow >= trail::kTextureRowCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Trail: texture row %d does not exist: row 0 is used",
								  newTextureRow);
		newTextureRow = 0;
	}
	lifetime = newLifetime;
	width = newWidth;
	textureRow = newTextureRow;
	pointCount = newPointCount;
	// Ten points give 9 segments, 18 triangles, 20 vertices and 54 indices.
	segmentCount = pointCount - 1;
	triangleCount = 2 * pointCount - 2;
	vertexCount = 2 * pointCount;
	indexCount = 6 * pointCount - 6;
	minDistanceSquared = minDistance * minDistance;
	// The parentheses zero the points: with a life of 0, getNewestLife reports an unused trail as
	// fully faded.
	points = new SPoint[pointCount]();
	if (!createMesh())
	{
		reset();
		return false;
	}
	return true;
}

// Needs the counts init has just set. On false it may leave some buffers made; init then calls
// reset.
bool Trail::createMesh()
{
	lumora::IDevice* device = trail::trailDevice();
	lumora::video::IVideoDriver* driver = device != nullptr ? device->getVideoDriver() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (driver == nullptr || scenes == nullptr)
	{
		lumora::os::Printer::log("Trail", "no video driver or scene: no mesh", lumora::ELL_ERROR);
		return false;
	}
	const std::uint32_t vertexBytes = kVertexStride * static_cast<std::uint32_t>(vertexCount);
	vertexBuffer = driver->createBuffer(lumora::video::EBT_VERTEX, lumora::video::EBU_DYNAMIC, vertexBytes,
										new std::uint8_t[vertexBytes](), true);
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams = lumora::video::CVertexStreams::allocate(
		(1u << lumora::video::EVA_TEXCOORD0) | (1u << lumora::video::EVA_COLOR0));
	if (!vertexBuffer || !streams)
	{
		lumora::os::Printer::log("Trail", "the vertex buffer could not be made: no mesh", lumora::ELL_ERROR);
		return false;
	}
	// The three attributes are interleaved in one buffer, so they share buffer and stride and
	// differ in offset and format.
	const struct
	{
		lumora::video::E_VERTEX_ATTRIBUTE Attribute;
		std::uint32_t Offset;
		std::uint16_t ValueType;
		std::uint16_t Components;
	} layout[] = {{lumora::video::EVA_POSITION, 0, lumora::video::EVAVT_FLOAT, 3},
				  {lumora::video::EVA_TEXCOORD0, kTexCoordOffset, lumora::video::EVAVT_FLOAT, 2},
				  {lumora::video::EVA_COLOR0, kColorOffset, lumora::video::EVAVT_UBYTE, 4}};
	for (const auto& l : layout)
	{
		lumora::video::SVertexStream* stream = streams->getStream(l.Attribute);
		stream->Buffer = vertexBuffer;
		stream->Offset = l.Offset;
		stream->ValueType = l.ValueType;
		stream->ComponentCount = l.Components;
		stream->Stride = kVertexStride;
	}
	streams->setVertexCount(static_cast<std::uint32_t>(vertexCount));
	streams->updateHomogeneityInternal(false);

	const std::uint32_t indexBytes = 2 * static_cast<std::uint32_t>(indexCount);
	auto* indices = new std::uint16_t[indexCount];
	// Segment 0 gets the indices 0 1 2, 3 2 1 and segment 1 gets 2 3 4, 5 4 3, so neighbours share
	// a pair of vertices. As points move through the slots and the slots stay put, these indices
	// never need rewriting. With 32768 points the last index is 65535, the highest 16 bits can
	// hold.
	for (int i = 0; i < segmentCount; ++i)
	{
		const auto n = static_cast<std::uint16_t>(2 * i);
		const std::uint16_t segment[6] = {n, static_cast<std::uint16_t>(n + 1), static_cast<std::uint16_t>(n + 2),
										  static_cast<std::uint16_t>(n + 3), static_cast<std::uint16_t>(n + 2),
										  static_cast<std::uint16_t>(n + 1)};
		std::memcpy(indices + 6 * i, segment, sizeof(segment));
	}
	const boost::intrusive_ptr<lumora::video::IBuffer> indexBuffer =
		driver->createBuffer(lumora::video::EBT_INDEX, lumora::video::EBU_STATIC, indexBytes, indices, true);
	meshBuffer = new lumora::scene::CMeshBuffer(
		streams, lumora::video::CPrimitiveStream(indexBuffer, 0, 0, 0, static_cast<std::uint32_t>(vertexCount),
												 lumora::video::EIT_16BIT, lumora::video::EPT_TRIANGLES));

	if (lumora::video::CMaterialRendererManager* renderers = driver->getMaterialRendererManager())
		material = renderers->createMaterialInstance(static_cast<lumora::video::E_MATERIAL_TYPE>(kRenderer));
	if (!material)
		lumora::os::Printer::log("Trail", "no material of renderer 6: the ribbon draws untextured", lumora::ELL_WARNING);
	else if (const auto& renderer = material->getMaterialRenderer())
	{
		// 0xFFFF is taken as no such parameter: no texture is then loaded and no warning is
		// logged.
		const std::uint16_t slot = renderer->getParameterID(lumora::video::ESPT_TEXTURE, 0);
		lumora::video::CTextureManager* textures = driver->getTextureManager();
		const boost::intrusive_ptr<lumora::video::ITexture> texture =
			slot != 0xFFFF && textures != nullptr ? textures->getTexture(kTextureFile) : nullptr;
		if (texture)
			material->setParameter(slot, 0, texture);
		else if (slot != 0xFFFF)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Trail: %s could not be loaded", kTextureFile);
	}

	boost::intrusive_ptr<lumora::scene::CMesh> mesh(new lumora::scene::CMesh);
	mesh->addMeshBuffer(meshBuffer, material, nullptr);
	node = new lumora::scene::CMeshSceneNode(mesh, -1);
	scenes->getRootSceneNode()->addChild(node);
	node->setName(kNodeName);
	// Nothing here updates a bounding box as the vertices change, so culling against one could
	// hide a ribbon that is in view.
	node->setAutomaticCulling(lumora::scene::EAC_OFF);
	node->setVisible(false);
	return true;
}

void Trail::reset()
{
	// The node goes first, before the mesh buffer reference and the points. Both references have
	// to end: remove takes the node from its parent and drop gives up the one held since new.
	if (node != nullptr)
	{
		node->remove();
		node->drop();
		node = nullptr;
	}
	meshBuffer = nullptr;
	lifetime = kDefaultLifetime;
	width = kDefaultWidth;
	// The counts and the points pointer must be cleared together: getNewestLife and getPoint trust
	// pointCount before they index points.
	pointCount = segmentCount = triangleCount = vertexCount = indexCount = 0;
	visibleCount = addedCount = 0;
	delete[] points;
	points = nullptr;
}

bool Trail::update(const vector3d<float>& position, const vector3d<float>& normal, bool forceNewPoint)
{
	if (points == nullptr)
		return false;
	if (endOfStrip != 0)
	{
		// Cleared at once, so each ended strip opens one gap at most; an empty ribbon needs none.
		// Forcing the point keeps the drag below from overwriting the break point that now lies at
		// index 0.
		endOfStrip = 0;
		if (addedCount > 0)
		{
			addStripGap(position);
			forceNewPoint = true;
		}
	}
	// A drag needs a second point to give the direction, so the first two points are added
	// whatever the distance. lastPosition is where the newest point was added, not where it was
	// dragged to, so slow moves add up: with a minimum of 10 and steps of 4, the point is dragged
	// at 4 and 8 and a new one is added at 12.
	if (addedCount > 1 && !forceNewPoint)
	{
		const float dx = position.X - lastPosition.X, dy = position.Y - lastPosition.Y;
		if (dx * dx + dy * dy <= minDistanceSquared)
		{
			// The life is renewed too, so the newest point does not age away while it follows a
			// slow move.
			points[0] = {position, normal, lifetime};
			lumora::video::CPrimitiveStream::SMapBuffer<std::uint8_t> vertices(vertexBuffer, lumora::video::EBMA_CPU_WRITE);
			if (vertices)
				buildVertexPair(vertices.get(), 0);
			return false;
		}
	}
	addPoint(position, normal);
	return true;
}

void Trail::addPoint(const vector3d<float>& position, const vector3d<float>& normal)
{
	if (points == nullptr)
		return;
	lastPosition = position;
	// The ranges overlap, hence memmove. The oldest point falls off the end once the row is full.
	std::memmove(points + 1, points, sizeof(SPoint) * static_cast<std::size_t>(pointCount - 1));
	points[0] = {position, normal, lifetime};
	addedCount = addedCount + 1 < pointCount ? addedCount + 1 : pointCount;
	lumora::video::CPrimitiveStream::SMapBuffer<std::uint8_t> vertices(vertexBuffer, lumora::video::EBMA_CPU_WRITE);
	if (!vertices)
		return;
	// The same shift keeps pair i belonging to point i. Moved pairs keep their u, so the texture
	// does not slide along the ground as the ribbon grows.
	std::memmove(vertices.get() + 2 * kVertexStride, vertices.get(),
				 2 * kVertexStride * static_cast<std::size_t>(pointCount - 1));
	// The first point of the ribbon, or of a strip after a gap, gets its side once the second
	// point gives it a direction.
	const bool firstOfStrip = addedCount == 2 || (addedCount > 2 && isBreakPoint(points[2]) && !isBreakPoint(points[1]));
	// Right after a gap the new strip's first point lies on the break point behind it, so its pair
	// has no width. When the next point arrives, the break point is at index 2 and pair 1 is built
	// again with a real direction. It must precede pair 0, which reads its u.
	if (firstOfStrip)
		buildVertexPair(vertices.get(), 1);
	if (addedCount > 1)
		buildVertexPair(vertices.get(), 0);
}

void Trail::addStripGap(const vector3d<float>& position)
{
	// One break point where the old strip ends and one where the new one starts: each lies on its
	// neighbour, so every segment from the old strip's end to the new one's start has no area.
	const vector3d<float> none(0.0f, 0.0f, 0.0f);
	// Has to be the first of the two calls, because the second moves lastPosition to the new
	// strip's start.
	addPoint(lastPosition, none);
	addPoint(position, none);
}

void Trail::buildVertexPair(std::uint8_t* vertices, int i) const
{
	// Both branches below give the direction of travel, from older to newer point. Moving along +X
	// over ground with normal +Z gives a side along +Y, so a width of 25 puts the vertices 12.5 to
	// either side.
	const SPoint& p = points[i];
	const vector3d<float> forward =
		trail::normalised(i > 0 ? points[i - 1].position - p.position : points[0].position - points[1].position);
	// normal x forward: the segments' triangles then wind counter-clockwise seen from the normal's
	// side, so a mark on the ground faces up and survives back-face culling.
	const vector3d<float> side = trail::normalised(p.normal.crossProduct(forward)) * (width / 2.0f);
	// Point 0 continues from its neighbour: with 0.5 stored there and 250 between them, u becomes
	// 0.75. Point 1 starts at 0, so the texture begins afresh with each strip.
	float u = 0.0f;
	if (i == 0 && addedCount > 1)
		u = trail::texCoordU(vertices + 2 * kVertexStride) + p.position.getDistanceFrom(points[1].position) / kTextureLength;
	// v is flipped: row 1, the pair 0.25 and 0.5, gives v 0.5 on the first vertex and 0.75 on the
	// second.
	const float* row = trail::kTextureRows[textureRow];
	std::uint8_t* pair = vertices + 2 * kVertexStride * static_cast<std::size_t>(i);
	trail::putVertex(pair, p.position - side, colour, u, 1.0f - row[1]);
	trail::putVertex(pair + kVertexStride, p.position + side, colour, u, 1.0f - row[0]);
}

void Trail::fade()
{
	if (points == nullptr)
		return;
	// Lives go on falling even when the buffer cannot be mapped; only the alpha bytes are then
	// left unwritten.
	lumora::video::CPrimitiveStream::SMapBuffer<std::uint8_t> vertices(vertexBuffer, lumora::video::EBMA_CPU_WRITE);
	int visible = 0;
	bool counting = true;
	for (int i = 0; i < addedCount; ++i)
	{
		SPoint& p = points[i];
		// The alpha of the life the point enters the frame with: a new point shows at full alpha.
		int alpha = static_cast<int>(static_cast<float>(p.life) / static_cast<float>(lifetime) * kMaxAlpha);
		// With a lifetime of 600, a life of 300 gives alpha 96. This replaces the alpha that
		// setColour's colour brought into the vertex.
		alpha = alpha < 0 ? 0 : (alpha > kMaxAlpha ? kMaxAlpha : alpha);
		p.life = p.life > 1 ? p.life - 1 : 0;
		if (counting && p.life >= 1)
			++visible;
		else
			counting = false;
		if (vertices)
		{
			std::uint8_t* pair = vertices.get() + 2 * kVertexStride * static_cast<std::size_t>(i);
			pair[kColorOffset + 3] = static_cast<std::uint8_t>(alpha);
			pair[kVertexStride + kColorOffset + 3] = static_cast<std::uint8_t>(alpha);
		}
	}
	visibleCount = visible;
	// Three visible points make two segments, so 12 indices are drawn.
	setDrawnIndices(visibleCount * 6 - 6);
}

void Trail::setDrawnIndices(int indices)
{
	// One visible point gives 0 and none gives -6; both hide the node, and the negative value
	// never reaches the unsigned IndexCount.
	const bool shown = indices > 0;
	if (meshBuffer)
		meshBuffer->getPrimitiveStream().IndexCount = shown ? static_cast<std::uint32_t>(indices) : 0;
	if (node != nullptr)
		node->setVisible(shown);
}
