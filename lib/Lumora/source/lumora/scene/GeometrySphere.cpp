/*
 * Builds a sphere from y rows of x + 1 vertices, with one vertex for each pole after the rows. The
 * polygon counts are limited first, because the buffer sizes, the indices and the vertex loop all
 * rest on them. The indices come from the counts alone, while the vertices are walked row by row
 * from the top, so both passes have to agree on the same vertex order.
 */
#include <algorithm>
#include <cmath>

#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/GeometryWriter.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr double kOneOverPi = 0.3183098861837907;
constexpr std::uint32_t kSphereColor = 0x64FFFFFFu;

// The polygon counts that keep the vertex count within 16-bit indices.
void limitPolygonCounts(std::uint32_t& x, std::uint32_t& y)
{
	x = std::max<std::uint32_t>(x, 2);
	y = std::max<std::uint32_t>(y, 2);
	// Multiplied in 64 bits so that large counts cannot wrap round and pass the test.
	if (static_cast<std::uint64_t>(x) * y < 32768)
		return;
	// The larger count gives way: 400 by 200 becomes 162 by 200, which makes 163 * 200 + 2 = 32602
	// vertices.
	if (x > y)
		x = 32767 / y - 1;
	else
		y = 32767 / (x + 1);
}

// Writes 6xy indices: y - 1 bands of x quads, and a fan of x triangles at each pole.
void writeSphereIndices(std::uint16_t* indices, std::uint32_t x, std::uint32_t y)
{
	const std::uint32_t pitch = x + 1;
	std::uint32_t n = 0;
	auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
		indices[n++] = static_cast<std::uint16_t>(a);
		indices[n++] = static_cast<std::uint16_t>(b);
		indices[n++] = static_cast<std::uint16_t>(c);
	};
	for (std::uint32_t row = 0; row + 1 < y; ++row)
	{
		for (std::uint32_t i = 0; i < x; ++i)
		{
			const std::uint32_t c = row * pitch + i;
			triangle(c + pitch, c, c + 1);
			triangle(c + pitch, c + 1, c + 1 + pitch);
		}
	}
	const std::uint32_t lastRow = (y - 1) * pitch;
	const std::uint32_t top = pitch * y, bottom = top + 1;
	for (std::uint32_t i = 0; i < x; ++i)
	{
		triangle(top, i + 1, i);
		if (i + 1 < x)
			triangle(lastRow + i, lastRow + i + 1, bottom);
		else
			triangle(lastRow + x - 1, lastRow, bottom);
	}
}

// The first row's texture u, from the angle around the axis.
float firstRowU(const core::vector3d<float>& normal, double sinRow)
{
	if (normal.Y == -1.0f || normal.Y == 1.0f)
		return 0.5f;
	// Dividing by sinRow leaves the cosine of the column angle. Rounding can push it just past 1,
	// where acos gives NaN, hence the clamp.
	const double ratio = std::clamp(static_cast<double>(normal.X) / sinRow, -1.0, 1.0);
	double u = std::acos(ratio) * 0.5 * kOneOverPi;
	// acos covers half a turn and Z picks the half: 90 degrees gives 0.25, 270 degrees 1 - 0.25 =
	// 0.75.
	if (normal.Z < 0.0f)
		u = 1.0 - u;
	return static_cast<float>(u);
}
} // namespace

boost::intrusive_ptr<IMesh> createSphereMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius,
											 std::uint32_t polyCountX, std::uint32_t polyCountY)
{
	std::uint32_t x = polyCountX, y = polyCountY;
	limitPolygonCounts(x, y);
	const std::uint32_t pitch = x + 1;
	CGeometryWriter writer(driver, mask, pitch * y + 2, 6 * x * y);
	writer.map(video::EBMA_WRITE_ONLY, video::EBMA_ACCESS_5);
	writeSphereIndices(writer.indices(), x, y);

	const float columnStep = 6.2831855f / static_cast<float>(x);
	const float rowStep = 3.1415927f / static_cast<float>(y);
	double rowAngle = 0;
	std::uint32_t vertex = 0;
	for (std::uint32_t row = 0; row < y; ++row)
	{
		// Stepped before use, so y = 4 puts the rows at 45, 90, 135 and 180 degrees.
		rowAngle += rowStep;
		const double sinRow = std::sin(rowAngle);
		const float textureV = static_cast<float>(rowAngle * kOneOverPi);
		double columnAngle = 0;
		for (std::uint32_t column = 0; column < x; ++column, ++vertex)
		{
			const core::vector3d<float> position(static_cast<float>(radius * std::cos(columnAngle) * sinRow),
												 static_cast<float>(radius * std::cos(rowAngle)),
												 static_cast<float>(radius * std::sin(columnAngle) * sinRow));
			core::vector3d<float> normal = position;
			normal.normalize();
			float textureU = 0.5f;
			// Row 0 has no row above it; later rows take the u of the same column one row up.
			if (row == 0)
				textureU = firstRowU(normal, sinRow);
			else if (writer.hasTexCoord())
				textureU = writer.getTexCoordU(vertex - pitch);
			writer.setPosition(vertex, position);
			writer.setNormal(vertex, normal);
			writer.setTexCoord(vertex, textureU, textureV);
			writer.setColor(vertex, kSphereColor);
			columnAngle += columnStep;
		}
		// The seam: the row's first vertex again, at u 1.
		writer.copyVertex(vertex - x, vertex);
		// Has to follow the copy, which brought the first vertex's u along.
		writer.setTexCoord(vertex, 1.0f, textureV);
		++vertex;
	}
	const std::uint32_t top = pitch * y, bottom = top + 1;
	writer.setPosition(top, core::vector3d<float>(0, radius, 0));
	writer.setTexCoord(top, 0.5f, 0.0f);
	writer.setNormal(top, core::vector3d<float>(0, 1, 0));
	writer.setColor(top, kSphereColor);
	writer.setPosition(bottom, core::vector3d<float>(0, -radius, 0));
	writer.setTexCoord(bottom, 0.5f, 1.0f);
	writer.setNormal(bottom, core::vector3d<float>(0, -1, 0));
	writer.setColor(bottom, kSphereColor);
	return writer.finish();
}

} // namespace scene
} // namespace lumora
