/*
 * Fills a caller's four-word array from a platform record, cutting each value to 32 bits.
 */
#include "lumora/video/PlatformWords.h"

#include <brix/AppSettings.h>

namespace lumora
{
namespace video
{

void copyPlatformWords(const brix::PlatformInfo& platform, std::uint32_t (&words)[4])
{
	auto word = [&](unsigned int k) -> std::uint32_t {
		if (k == 0)
			return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(platform.hWindow));
		// Index 0 is the window handle, hence k - 1; k = 5 gives 0.
		return k <= 4 ? static_cast<std::uint32_t>(platform.other.words[k - 1]) : 0u;
	};
	words[0] = word(2);
	words[1] = word(5);
	words[2] = word(3);
	words[3] = word(4);
}

} // namespace video
} // namespace lumora
