#ifndef LUMORA_GUI_IGUIINOUTFADER_H
#define LUMORA_GUI_IGUIINOUTFADER_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! Covers its rectangle with a colour whose opacity runs over a given time, to fade a screen in or out.
class IGUIInOutFader : public IGUIElement
{
public:
	IGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_IN_OUT_FADER, environment, parent, id, rectangle)
	{
	}

	//! The destination colour.
	virtual video::SColor getColor() const = 0;
	//! The colour opaque as the source and transparent as the destination.
	virtual void setColor(video::SColor color) = 0;
	//! Also changes a running fade at once.
	virtual void setColor(video::SColor source, video::SColor dest) = 0;
	//! From now, over time milliseconds; restarts from any state.
	virtual void fadeIn(std::uint32_t time) = 0;
	virtual void fadeOut(std::uint32_t time) = 0;
	//! Whether the device time has passed the end of the fade.
	virtual bool isReady() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
