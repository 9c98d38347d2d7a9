#ifndef LUMORA_VIDEO_CVIDEOMODELIST_H
#define LUMORA_VIDEO_CVIDEOMODELIST_H

#include <cstdint>
#include <vector>

#include "lumora/core/dimension2d.h"

namespace lumora
{
namespace video
{

//! The video modes a device offers; the phone's device keeps it empty.
class CVideoModeList
{
public:
	struct SVideoMode
	{
		core::dimension2d<std::int32_t> size;
		std::int32_t depth;
	};

	std::int32_t getVideoModeCount() const { return static_cast<std::int32_t>(Modes.size()); }
	//! Size of mode i, or 0 x 0 when out of range.
	core::dimension2d<std::int32_t> getVideoModeResolution(std::int32_t i) const
	{
		return i >= 0 && i < getVideoModeCount() ? Modes[static_cast<size_t>(i)].size : core::dimension2d<std::int32_t>();
	}
	void addMode(const core::dimension2d<std::int32_t>& size, std::int32_t depth) { Modes.push_back({size, depth}); }

private:
	std::vector<SVideoMode> Modes;
};

} // namespace video
} // namespace lumora

#endif
