/*
 * Repacks an effect pass's render-state words into eight words and copies them over the pass
 * state: two are assembled from bit fields of words 0, 2, 3 and 4, six are whole words.
 */
#include "lumora/collada/RenderStateConversion.h"

#include <cstdint>
#include <cstring>

namespace lumora
{
namespace collada
{

namespace
{
// Bits [from, from + count) of the word, moved to start at bit `to`.
constexpr std::uint32_t field(std::uint32_t word, unsigned from, unsigned count, unsigned to)
{
	return ((word >> from) & ((1u << count) - 1u)) << to;
}
} // namespace

video::detail::renderpass::SRenderState convertRenderState(const SRenderStatesGLES& source)
{
	const std::uint32_t* s = source.S;
	std::uint32_t r[8];
	r[0] = field(s[0], 0, 8, 0) | field(s[0], 16, 8, 8) | field(s[0], 24, 8, 16) | field(s[2], 8, 4, 24) |
		   field(s[2], 12, 3, 28) | field(s[3], 19, 1, 31);
	r[1] = field(s[3], 12, 3, 0) | field(s[2], 18, 12, 3) | field(s[2], 30, 2, 15) | field(s[3], 15, 4, 17) |
		   field(s[3], 20, 4, 21) | field(s[3], 25, 6, 25) | field(s[4], 0, 1, 31);
	r[2] = s[5];
	for (int i = 0; i < 5; ++i)
		r[3 + i] = s[10 + i];
	video::detail::renderpass::SRenderState state;
	// Copies 32 bytes over the state's own layout, so its members must keep matching the bit
	// positions assembled above.
	std::memcpy(&state, r, sizeof(r));
	return state;
}

} // namespace collada
} // namespace lumora
