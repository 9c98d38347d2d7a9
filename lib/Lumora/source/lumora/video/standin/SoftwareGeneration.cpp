/*
 * Answers requests for software texture coordinates and colours with a logged error and false.
 * Neither function touches its output array, so callers must check the result before reading it,
 * and every call adds another log entry.
 */
#include "lumora/video/SoftwareGeneration.h"

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{
namespace detail
{

bool softTexGen(E_TEX_GEN_TYPE, const core::CMatrix4<float>&, const core::CMatrix4<float>&, const CVertexStreams*,
				const std::uint8_t*, const CPrimitiveStream&, core::SScopedProcessArray<core::vector2d<float>>&)
{
	os::Printer::log("softTexGen", "software texture-coordinate generation is not built yet", ELL_ERROR);
	return false;
}

bool softColorGen(E_COLOR_GEN, const core::CMatrix4<float>&, const CLight*, const CVertexStreams*,
				  const std::uint8_t*, const CPrimitiveStream&, core::SScopedProcessArray<SColorf>&)
{
	os::Printer::log("softColorGen", "software colour generation is not built yet", ELL_ERROR);
	return false;
}

} // namespace detail
} // namespace video
} // namespace lumora
