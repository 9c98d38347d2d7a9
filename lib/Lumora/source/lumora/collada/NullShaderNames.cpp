#include "lumora/collada/NullShaderNames.h"

#include <cstdio>

namespace lumora
{
namespace collada
{

namespace
{
std::uint32_t NextNullShader = 0;
}

void formatNullShaderName(std::uint32_t n, SNullShaderName& out)
{
	// The name grows past six digits rather than overrunning a six-character buffer.
	std::snprintf(out, sizeof(out), "%u", static_cast<unsigned>(n));
}

void takeNextNullShaderName(SNullShaderName& out) { formatNullShaderName(NextNullShader++, out); }

} // namespace collada
} // namespace lumora
