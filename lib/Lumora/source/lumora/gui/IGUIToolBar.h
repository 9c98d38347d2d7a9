#ifndef LUMORA_GUI_IGUITOOLBAR_H
#define LUMORA_GUI_IGUITOOLBAR_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace video
{
class ITexture;
}

namespace gui
{
class IGUIButton;

//! A strip across the top of its parent, below the strips already there, holding image buttons
//! from left to right.
class IGUIToolBar : public IGUIElement
{
public:
	IGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_TOOL_BAR, environment, parent, id, rectangle)
	{
	}

	//! A new button after the last one, sized to its image (empty without one); the bar owns it.
	virtual IGUIButton* addButton(std::int32_t id = -1, const wchar_t* text = nullptr,
								  const wchar_t* toolTipText = nullptr,
								  const boost::intrusive_ptr<video::ITexture>& img = nullptr,
								  const boost::intrusive_ptr<video::ITexture>& pressedImg = nullptr,
								  bool isPushButton = false, bool useAlphaChannel = false) = 0;
};

} // namespace gui
} // namespace lumora

#endif
