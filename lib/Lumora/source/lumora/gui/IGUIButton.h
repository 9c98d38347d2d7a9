#ifndef LUMORA_GUI_IGUIBUTTON_H
#define LUMORA_GUI_IGUIBUTTON_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace video
{
class ITexture;
}

namespace gui
{
class IGUIFont;
class IGUISpriteBank;

//! States a button keeps a sprite for; only the first two are drawn, the others are kept for
//! programs that set them.
enum EGUI_BUTTON_STATE : std::int32_t
{
	EGBS_BUTTON_UP = 0,
	EGBS_BUTTON_DOWN,
	EGBS_BUTTON_SPARE_2,
	EGBS_BUTTON_SPARE_3,
	EGBS_BUTTON_SPARE_4,
	EGBS_BUTTON_SPARE_5,
	EGBS_COUNT
};

//! A clickable pane with a caption, optional images and sprites per state; as a push button it
//! stays down until clicked again. Tells its parent EGUI_EVENT_BUTTON_CLICKED.
class IGUIButton : public IGUIElement
{
public:
	IGUIButton(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_BUTTON, environment, parent, id, rectangle)
	{
	}

	//! Takes a reference; null means the skin's button font.
	virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
	//! The whole texture (or, when null, the area kept) shown up; also the pressed image while none
	//! is set.
	virtual void setImage(const boost::intrusive_ptr<video::ITexture>& image) = 0;
	//! An area of the texture shown up; also the pressed image while none is set.
	virtual void setImage(const boost::intrusive_ptr<video::ITexture>& image, const core::rect<std::int32_t>& area) = 0;
	virtual void setPressedImage(const boost::intrusive_ptr<video::ITexture>& image) = 0;
	virtual void setPressedImage(const boost::intrusive_ptr<video::ITexture>& image,
								 const core::rect<std::int32_t>& area) = 0;
	//! Takes a reference.
	virtual void setSpriteBank(IGUISpriteBank* bank) = 0;
	//! The sprite of a state (0 to 5); without a sprite bank the state is left without a sprite.
	virtual void setSprite(EGUI_BUTTON_STATE state, std::int32_t index, video::SColor color = video::SColor(0xFFFFFFFFu),
						   bool loop = false) = 0;
	virtual void setIsPushButton(bool isPushButton) = 0;
	//! A change restarts the sprite clock; the same value changes nothing.
	virtual void setPressed(bool pressed) = 0;
	virtual bool isPressed() const = 0;
	virtual void setUseAlphaChannel(bool useAlphaChannel) = 0;
	virtual bool isAlphaChannelUsed() const = 0;
	virtual bool isPushButton() const = 0;
	virtual void setDrawBorder(bool border) = 0;
	virtual bool isDrawingBorder() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
