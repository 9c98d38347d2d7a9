// Cones, cylinders and the arrow made of both.
#include <cmath>
#include <cstring>

#include "lumora/os/Printer.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/GeometryWriter.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr float kTwoPi = 6.2831855f;

// Takes its argument by value because normalize() changes the vector it is called on; the caller's
// position stays as it was.
core::vector3d<float> normalized(core::vector3d<float> v)
{
	return v.normalize();
}

// Runs before a builder allocates anything: both builders divide by the tesselation, so 0 has to
// stop them here.
bool checkTesselation(std::uint32_t tesselation, const char* shape)
{
	if (tesselation != 0)
		return true;
	os::Printer::logf(ELL_ERROR, "A %s needs a tesselation of at least 1; none is built", shape);
	return false;
}

// The ring has two points per tesselation step, one on the step and one half a step on: t = 4
// gives 8 ring points 45 degrees apart, 10 vertices and 48 indices (8 side and 8 bottom
// triangles). Texture coordinates are not written and stay at the zeros the writer's buffer starts
// with.
boost::intrusive_ptr<CMesh> buildCone(std::uint32_t mask, video::IVideoDriver* driver, float radius, float length,
									  std::uint32_t t, video::SColor top, video::SColor bottom, float oblique)
{
	if (!checkTesselation(t, "cone"))
		return nullptr;
	CGeometryWriter writer(driver, mask, 2 * t + 2, 12 * t);
	// Mapping has to come before the first set call: the writer drops writes while nothing is
	// mapped, and indices() is null until then.
	writer.map(video::EBMA_ACCESS_5, video::EBMA_ACCESS_5);
	const float step = kTwoPi / static_cast<float>(t);
	for (std::uint32_t j = 0; j < t; ++j)
	{
		const float angles[2] = {static_cast<float>(j) * step, static_cast<float>(j) * step + step * 0.5f};
		for (std::uint32_t k = 0; k < 2; ++k)
		{
			const core::vector3d<float> position(radius * std::cos(angles[k]), 0, radius * std::sin(angles[k]));
			writer.setPosition(2 * j + k, position);
			// The ring lies at y 0, so its normalized position points level, straight away from
			// the axis.
			writer.setNormal(2 * j + k, normalized(position));
			writer.setColor(2 * j + k, top.color);
		}
	}
	const std::uint32_t apex = 2 * t, centre = 2 * t + 1;
	writer.setPosition(apex, core::vector3d<float>(oblique, length, 0));
	writer.setNormal(apex, core::vector3d<float>(0, 1, 0));
	writer.setColor(apex, top.color);
	writer.setPosition(centre, core::vector3d<float>(0, 0, 0));
	writer.setNormal(centre, core::vector3d<float>(0, -1, 0));
	// Only the centre takes the bottom colour. The side and the bottom share the ring, which has
	// the top colour, so the underside blends from one to the other.
	writer.setColor(centre, bottom.color);

	std::uint16_t* indices = writer.indices();
	const std::uint32_t ring = 2 * t;
	std::uint32_t k = 0;
	// The modulo closes the ring: with t = 4 the last side triangle is 7, 8, 0.
	for (std::uint32_t i = 0; i < ring; ++i)
	{
		indices[k++] = static_cast<std::uint16_t>(i);
		indices[k++] = static_cast<std::uint16_t>(apex);
		indices[k++] = static_cast<std::uint16_t>((i + 1) % ring);
	}
	// The bottom runs a ring edge from i to i + 1 where the side runs it from i + 1 to i, so both
	// face outwards.
	for (std::uint32_t i = 0; i < ring; ++i)
	{
		indices[k++] = static_cast<std::uint16_t>(centre);
		indices[k++] = static_cast<std::uint16_t>(i);
		indices[k++] = static_cast<std::uint16_t>((i + 1) % ring);
	}
	return writer.finish();
}

// Each ring point makes a lower and an upper vertex. The side takes 4t triangles and a cap 2t,
// hence 18t indices with the bottom alone and 24t with both caps; t = 4 gives 17 vertices and 72
// indices, or 18 and 96.
boost::intrusive_ptr<CMesh> buildCylinder(std::uint32_t mask, video::IVideoDriver* driver, float radius, float length,
										  std::uint32_t t, video::SColor color, bool closeTop, float oblique)
{
	if (!checkTesselation(t, "cylinder"))
		return nullptr;
	CGeometryWriter writer(driver, mask, closeTop ? 4 * t + 2 : 4 * t + 1, closeTop ? 24 * t : 18 * t);
	writer.map(video::EBMA_ACCESS_5, video::EBMA_ACCESS_5);
	const float u = 1.0f / static_cast<float>(t);
	const float halfStep = u * kTwoPi * 0.5f;
	float textureU = 0;
	for (std::uint32_t j = 0; j < t; ++j)
	{
		const float angle = static_cast<float>(j) * u * kTwoPi;
		const float angles[2] = {angle, angle + halfStep};
		// u grows by half a step between ring points: t = 4 gives 0, 0.125, 0.25 and so on up to
		// 0.875.
		const float textureUs[2] = {textureU, textureU + u * 0.5f};
		for (std::uint32_t k = 0; k < 2; ++k)
		{
			const float x = radius * std::cos(angles[k]), z = radius * std::sin(angles[k]);
			// Lower vertices are even and upper ones odd: j = 1, k = 1 gives 6 and 7. The
			// triangles below count on this pairing.
			const std::uint32_t lower = 4 * j + 2 * k, upper = lower + 1;
			const core::vector3d<float> bottomPoint(x, 0, z), topPoint(x + oblique, length, z);
			writer.setPosition(lower, bottomPoint);
			writer.setTexCoord(lower, textureUs[k], 0);
			writer.setNormal(lower, normalized(bottomPoint));
			writer.setColor(lower, color.color);
			writer.setPosition(upper, topPoint);
			writer.setTexCoord(upper, textureUs[k], 1);
			writer.setNormal(upper, normalized(topPoint));
			writer.setColor(upper, color.color);
		}
		textureU += u;
	}
	const std::uint32_t bottomCentre = 4 * t, topCentre = 4 * t + 1;
	writer.setPosition(bottomCentre, core::vector3d<float>(0, 0, 0));
	writer.setTexCoord(bottomCentre, 1, 1);
	writer.setNormal(bottomCentre, core::vector3d<float>(0, -1, 0));
	writer.setColor(bottomCentre, color.color);
	// Without a top cap the buffer ends at bottomCentre, so topCentre may only be written when
	// closeTop made room for it.
	if (closeTop)
	{
		writer.setPosition(topCentre, core::vector3d<float>(oblique, length, 0));
		writer.setTexCoord(topCentre, 0, 0);
		writer.setNormal(topCentre, core::vector3d<float>(0, 1, 0));
		writer.setColor(topCentre, color.color);
	}

	std::uint16_t* indices = writer.indices();
	std::uint32_t n = 0;
	auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
		indices[n++] = static_cast<std::uint16_t>(a);
		indices[n++] = static_cast<std::uint16_t>(b);
		indices[n++] = static_cast<std::uint16_t>(c);
	};
	const std::uint32_t last = 2 * t - 1; // ring vertices k = 0 .. 2t - 1: 2k below, 2k + 1 above
	// Stops one segment early, because the last one joins back to vertices 0 and 1. With t = 4, k
	// = 7 would reach 2k + 2 = 16, which is the bottom centre.
	for (std::uint32_t k = 0; k < last; ++k)
	{
		triangle(2 * k + 2, 2 * k, 2 * k + 1);
		triangle(2 * k + 2, 2 * k + 1, 2 * k + 3);
	}
	triangle(0, 4 * t - 2, 4 * t - 1);
	triangle(0, 4 * t - 1, 1);
	for (std::uint32_t k = 0; k < last; ++k)
		triangle(bottomCentre, 2 * k, 2 * k + 2);
	triangle(bottomCentre, 4 * t - 2, 0);
	if (closeTop)
	{
		// Names the ring edge in the opposite turn to the bottom cap, so that this cap faces up.
		for (std::uint32_t k = 0; k < last; ++k)
			triangle(2 * k + 1, topCentre, 2 * k + 3);
		triangle(4 * t - 1, topCentre, 1);
	}
	return writer.finish();
}

// Lifts every vertex of the buffer's position stream by the offset, in place.
void liftPositions(const boost::intrusive_ptr<CMeshBuffer>& buffer, float offset)
{
	const boost::intrusive_ptr<video::CVertexStreams>& streams = buffer->getVertexStreams();
	video::SVertexStream* position = streams->getStream(video::EVA_POSITION);
	// getStream answers end() for an attribute that is not there; the buffer is then never mapped.
	if (position == streams->end() || !position->Buffer)
		return;
	auto* data = static_cast<std::uint8_t*>(position->Buffer->map(video::EBMA_READ_WRITE));
	if (data == nullptr)
		return;
	for (std::uint32_t i = 0; i < streams->getVertexCount(); ++i)
	{
		float y;
		// Skips X to reach Y. The stride steps over whatever is interleaved with the position, and
		// memcpy copes with an address that is not aligned for a float.
		std::uint8_t* at = data + position->Offset + static_cast<std::size_t>(i) * position->Stride + sizeof(float);
		std::memcpy(&y, at, sizeof(y));
		y += offset;
		std::memcpy(at, &y, sizeof(y));
	}
	position->Buffer->unmap();
}
} // namespace

boost::intrusive_ptr<IMesh> createConeMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius, float length,
										   std::uint32_t tesselation, video::SColor topColor, video::SColor bottomColor,
										   float obliqueOffset)
{
	return buildCone(mask, driver, radius, length, tesselation, topColor, bottomColor, obliqueOffset);
}

boost::intrusive_ptr<IMesh> createCylinderMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius,
											   float length, std::uint32_t tesselation, video::SColor color,
											   bool closeTop, float obliqueOffset)
{
	return buildCylinder(mask, driver, radius, length, tesselation, color, closeTop, obliqueOffset);
}

// Builds both parts standing on y 0, then raises the cone by the shaft height and adds its buffer
// to the shaft's mesh. With a total height of 10 and a shaft of 7, the cone is 3 long and its apex
// goes from 3 to 10.
boost::intrusive_ptr<IMesh> createArrowMesh(std::uint32_t mask, video::IVideoDriver* driver,
											std::uint32_t shaftTesselation, std::uint32_t headTesselation,
											float totalHeight, float shaftHeight, float shaftRadius, float headRadius,
											video::SColor shaftColor, video::SColor headColor)
{
	// The shaft gets no top cap: the cone brings its own bottom, which ends up at the same height.
	boost::intrusive_ptr<CMesh> shaft =
		buildCylinder(mask, driver, shaftRadius, shaftHeight, shaftTesselation, shaftColor, false, 0);
	boost::intrusive_ptr<CMesh> head =
		buildCone(mask, driver, headRadius, totalHeight - shaftHeight, headTesselation, headColor, shaftColor, 0);
	if (!shaft || !head)
		return nullptr;
	for (std::uint32_t i = 0; i < head->getMeshBufferCount(); ++i)
	{
		boost::intrusive_ptr<CMeshBuffer> buffer = head->getMeshBuffer(i);
		liftPositions(buffer, shaftHeight);
		shaft->addMeshBuffer(buffer, nullptr, nullptr);
	}
	// finish() measured this mesh with only the shaft in it, so the box has to be taken again with
	// the head.
	shaft->recalculateBoundingBox();
	return shaft;
}

} // namespace scene
} // namespace lumora
