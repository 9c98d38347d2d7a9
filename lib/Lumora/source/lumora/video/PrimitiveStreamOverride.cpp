// Turning one draw's primitives into rebased 16-bit triangle-list indices.
#include <cstring>

#include "lumora/video/VertexRewriting.h"

namespace lumora
{
namespace core
{
namespace
{
// Any other primitive type counts as zero triangles, so both functions below answer 0 for it.
bool isRewrittenTriangleType(std::uint32_t type)
{
	return type == video::EPT_TRIANGLES || type == video::EPT_TRIANGLE_STRIP || type == video::EPT_TRIANGLE_FAN;
}

//! Triangles of an unindexed range of n vertices.
std::uint32_t unindexedTriangles(std::uint32_t type, std::uint32_t n)
{
	// Keeps n - 2 from wrapping for 0 or 1 vertices. Seven vertices give 2 list triangles, with
	// one vertex left over, or 5 strip or fan triangles.
	if (n < 3)
		return 0;
	return type == video::EPT_TRIANGLES ? n / 3 : n - 2;
}
} // namespace

// An indexed stream takes its count from [first, end) alone; an unindexed one uses its whole
// vertex range and ignores both arguments.
std::uint32_t getRewrittenTriangleCount(const video::CPrimitiveStream& src, unsigned int first, unsigned int end)
{
	if (!isRewrittenTriangleType(src.PrimitiveType))
		return 0;
	if (!src.IndexBuffer)
		return src.VertexEnd > src.VertexStart ? unindexedTriangles(src.PrimitiveType, src.VertexEnd - src.VertexStart)
											   : 0;
	return end > first ? end - first : 0;
}

std::uint32_t overridePrimitiveStream(const video::CPrimitiveStream& src, unsigned int first, unsigned int end,
									  video::CPrimitiveStream& dst, unsigned int dstTriangle, int indexOffset)
{
	const std::uint32_t triangles = getRewrittenTriangleCount(src, first, end);
	// A triangle takes three 16-bit indices, 6 bytes. The sum is done in 64 bits so that it cannot
	// wrap: with dstTriangle 10 and 4 triangles the buffer must hold IndexOffset + 84 bytes.
	if (triangles == 0 || !dst.IndexBuffer ||
		dst.IndexOffset + 6ull * (static_cast<std::uint64_t>(dstTriangle) + triangles) > dst.IndexBuffer->getSize())
		return 0;
	// Rebasing works modulo 65536, so a negative offset wraps into place: -4 becomes 65532, and
	// index 10 plus 65532 gives 6.
	const auto o = static_cast<std::uint16_t>(indexOffset);
	const std::uint32_t type = src.PrimitiveType;

	if (src.IndexBuffer)
	{
		// Number of source indices up to the last one read. For end = 5 that is 15 in a list and 7
		// in a strip or fan.
		const std::uint64_t read = type == video::EPT_TRIANGLES ? 3ull * end : end + 2ull;
		if (src.IndexOffset + 2 * read > src.IndexBuffer->getSize())
			return 0;
		video::CPrimitiveStream::SMapBuffer<const std::uint8_t> in(src.IndexBuffer, video::EBRMA_CPU);
		video::CPrimitiveStream::SMapBuffer<std::uint8_t> out(dst.IndexBuffer, video::EBMA_CPU_WRITE);
		if (!in || !out)
			return 0;
		const std::uint8_t* i = in.get() + src.IndexOffset;
		std::uint8_t* to = out.get() + dst.IndexOffset + 6ull * dstTriangle;
		// With nothing to add, list indices already have the output form and can be copied as
		// bytes.
		if (type == video::EPT_TRIANGLES && o == 0)
		{
			std::memcpy(to, i + 6ull * first, 6ull * triangles);
			return triangles;
		}
		auto at = [&](std::uint64_t k) {
			std::uint16_t v;
			std::memcpy(&v, i + 2 * k, 2);
			return static_cast<std::uint16_t>(v + o);
		};
		// Strip parity follows k, the triangle's number in the whole strip, so a range with an odd
		// first keeps its winding. Triangle 3 reads entries 4, 3, 5.
		for (std::uint32_t k = first; k < end; ++k, to += 6)
		{
			std::uint16_t t[3];
			if (type == video::EPT_TRIANGLES)
				t[0] = at(3ull * k), t[1] = at(3ull * k + 1), t[2] = at(3ull * k + 2);
			else if (type == video::EPT_TRIANGLE_FAN)
				t[0] = at(0), t[1] = at(k + 1ull), t[2] = at(k + 2ull);
			else if ((k & 1u) == 0)
				t[0] = at(k), t[1] = at(k + 1ull), t[2] = at(k + 2ull);
			else
				t[0] = at(k + 1ull), t[1] = at(k), t[2] = at(k + 2ull);
			std::memcpy(to, t, 6);
		}
		return triangles;
	}

	video::CPrimitiveStream::SMapBuffer<std::uint8_t> out(dst.IndexBuffer, video::EBMA_CPU_WRITE);
	if (!out)
		return 0;
	std::uint8_t* to = out.get() + dst.IndexOffset + 6ull * dstTriangle;
	const auto base = static_cast<std::uint16_t>(src.VertexStart + o);
	for (std::uint32_t j = 0; j < triangles; ++j, to += 6)
	{
		std::uint16_t t[3];
		if (type == video::EPT_TRIANGLES)
		{
			const auto b = static_cast<std::uint16_t>(base + 3 * j);
			t[0] = b, t[1] = static_cast<std::uint16_t>(b + 1), t[2] = static_cast<std::uint16_t>(b + 2);
		}
		else if (type == video::EPT_TRIANGLE_FAN)
			t[0] = base, t[1] = static_cast<std::uint16_t>(base + j + 1), t[2] = static_cast<std::uint16_t>(base + j + 2);
		else
		{
			// Odd triangles swap their last two vertices here, not the first two as in the indexed
			// path: for b = 1 that is 1, 3, 2 instead of 2, 1, 3, the same winding from another
			// first vertex.
			const auto b = static_cast<std::uint16_t>(base + j);
			t[0] = b;
			t[1] = static_cast<std::uint16_t>(b + ((j & 1u) ? 2 : 1));
			t[2] = static_cast<std::uint16_t>(b + ((j & 1u) ? 1 : 2));
		}
		std::memcpy(to, t, 6);
	}
	return triangles;
}

} // namespace core
} // namespace lumora
