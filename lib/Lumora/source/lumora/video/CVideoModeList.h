#ifndef LUMORA_VIDEO_CVIDEOMODELIST_H
#define LUMORA_VIDEO_CVIDEOMODELIST_H

#include <cstdint>
#include <vector>

#include "lumora/core/IObject.h"
#include "lumora/core/dimension2d.h"

namespace lumora
{
namespace video
{

//! The video modes a device offers.
class IVideoModeList : public IObject
{
public:
	virtual std::int32_t getVideoModeCount() const = 0;
	//! Size of mode i, or 0 x 0 when out of range.
	virtual core::dimension2d<std::int32_t> getVideoModeResolution(std::int32_t i) const = 0;
	//! Depth of mode i, or 0 when out of range.
	virtual std::int32_t getVideoModeDepth(std::int32_t i) const = 0;
	virtual const core::dimension2d<std::int32_t>& getDesktopResolution() const = 0;
	virtual std::int32_t getDesktopDepth() const = 0;
};

//! The device's list; nothing in the engine adds modes, so it reports none and a 0 x 0 desktop.
class CVideoModeList : public IVideoModeList
{
public:
	struct SVideoMode
	{
		core::dimension2d<std::int32_t> size;
		std::int32_t depth;
	};

	std::int32_t getVideoModeCount() const override { return static_cast<std::int32_t>(Modes.size()); }
	core::dimension2d<std::int32_t> getVideoModeResolution(std::int32_t i) const override
	{
		return isValid(i) ? Modes[static_cast<std::size_t>(i)].size : core::dimension2d<std::int32_t>(0, 0);
	}
	std::int32_t getVideoModeDepth(std::int32_t i) const override
	{
		return isValid(i) ? Modes[static_cast<std::size_t>(i)].depth : 0;
	}
	const core::dimension2d<std::int32_t>& getDesktopResolution() const override { return DesktopResolution; }
	std::int32_t getDesktopDepth() const override { return DesktopDepth; }

	void addMode(const core::dimension2d<std::int32_t>& size, std::int32_t depth) { Modes.push_back({size, depth}); }

private:
	bool isValid(std::int32_t i) const { return i >= 0 && i < getVideoModeCount(); }

	std::vector<SVideoMode> Modes;
	core::dimension2d<std::int32_t> DesktopResolution{0, 0};
	std::int32_t DesktopDepth = 0;
};

} // namespace video
} // namespace lumora

#endif
