#ifndef LUMORA_GUI_IGUIIMAGE_H
#define LUMORA_GUI_IGUIIMAGE_H

#include <cstdint>

#include <boost/intrusive_ptr.hpp>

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

//! Shows a texture, unscaled at its upper-left corner or stretched over its rectangle, tinted.
class IGUIImage : public IGUIElement
{
public:
	IGUIImage(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			  const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_IMAGE, environment, parent, id, rectangle)
	{
	}

	//! Null shows a dark rectangle.
	virtual void setImage(const boost::intrusive_ptr<video::ITexture>& image) = 0;
	virtual void setColor(video::SColor color) = 0;
	virtual void setScaleImage(bool scale) = 0;
	virtual void setUseAlphaChannel(bool use) = 0;
	virtual bool isImageScaled() const = 0;
	virtual bool isAlphaChannelUsed() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
