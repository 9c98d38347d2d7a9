#include "lumora/video/CPrimitiveStream.h"

namespace lumora
{
namespace video
{

std::uint32_t CPrimitiveStream::getPrimitiveCount() const
{
	const std::uint32_t n = IndexCount;
	switch (PrimitiveType)
	{
	case EPT_POINTS:
	case EPT_LINE_LOOP:
		return n;
	case EPT_LINE_STRIP:
		return n > 1 ? n - 1 : 0;
	case EPT_LINES:
		return n / 2;
	case EPT_TRIANGLE_STRIP:
	case EPT_TRIANGLE_FAN:
		return n > 2 ? n - 2 : 0;
	case EPT_TRIANGLES:
		return n / 3;
	case EPT_QUAD_STRIP:
		// One index is no quad: (1 - 2) / 2 truncates to 0 and must not wrap as unsigned.
		return n >= 2 ? (n - 2) / 2 : 0;
	case EPT_QUADS:
		return n / 4;
	default:
		return 0;
	}
}

} // namespace video
} // namespace lumora
