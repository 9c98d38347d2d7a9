/*
 * Keeps four vertices in an array and draws them as one triangle strip. The constructor wraps the
 * array in a client buffer and binds the vertex streams to it; later writes through the setters go
 * to that same array. A caller fills in positions and normals first and then calls draw, or
 * setDrawState followed by drawStrip.
 */
#include "lumora/scene/CFacingQuad.h"

#include "lumora/core/CMatrix4.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// TexCoord0 comes with the count; normal and colour from the mask.
constexpr std::uint32_t kQuadAttributes = (1u << video::EVA_NORMAL) | (1u << video::EVA_COLOR0);
// Indexed by corner in strip order: 0, 1, 2 form the first triangle and 1, 2, 3 the second, so
// corners 1 and 2 are the shared diagonal.
constexpr float kCornerTexCoords[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
} // namespace

CFacingQuad::CFacingQuad(video::IVideoDriver* driver) : Vertices{}
{
	for (std::uint32_t k = 0; k < 4; ++k)
	{
		Vertices[k].TexCoord[0] = kCornerTexCoords[k][0];
		Vertices[k].TexCoord[1] = kCornerTexCoords[k][1];
		Vertices[k].Color = video::SColor(0xFFFFFFFFu);
	}
	Streams = video::CVertexStreams::allocate(1, kQuadAttributes);
	// Without a driver the streams get neither a buffer nor the count of four set below.
	if (!Streams || driver == nullptr)
		return;
	const boost::intrusive_ptr<video::IBuffer> buffer =
		driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, sizeof(Vertices), Vertices, false);
	if (buffer)
		Streams->setupStreams(buffer, 0xFFFFFFFFu);
	Streams->setVertexCount(4);
}

void CFacingQuad::setPosition(std::uint32_t corner, const core::vector3d<float>& position)
{
	Vertices[corner].Position[0] = position.X;
	Vertices[corner].Position[1] = position.Y;
	Vertices[corner].Position[2] = position.Z;
}

core::vector3d<float> CFacingQuad::getPosition(std::uint32_t corner) const
{
	const float* p = Vertices[corner].Position;
	return core::vector3d<float>(p[0], p[1], p[2]);
}

void CFacingQuad::setNormals(const core::vector3d<float>& normal)
{
	for (SFacingQuadVertex& vertex : Vertices)
	{
		vertex.Normal[0] = normal.X;
		vertex.Normal[1] = normal.Y;
		vertex.Normal[2] = normal.Z;
	}
}

void CFacingQuad::draw(video::IVideoDriver& driver, const boost::intrusive_ptr<video::CMaterial>& material) const
{
	setDrawState(driver, material);
	drawStrip(driver);
}

void CFacingQuad::setDrawState(video::IVideoDriver& driver, const boost::intrusive_ptr<video::CMaterial>& material) const
{
	// The corners are taken as world positions; a matrix left by an earlier draw would move them.
	driver.setTransform(video::ETS_WORLD, core::CMatrix4<float>());
	driver.setMaterial(material, material ? material->getTechnique() : 0xFF, nullptr);
}

void CFacingQuad::drawStrip(video::IVideoDriver& driver) const
{
	// No index buffer: vertices 0 to 3 in order give 4 - 2 = 2 triangles.
	const video::CPrimitiveStream strip(nullptr, 0, 4, 0, 4, video::EIT_NONE, video::EPT_TRIANGLE_STRIP);
	driver.draw(Streams, strip, nullptr, nullptr);
}

} // namespace scene
} // namespace lumora
