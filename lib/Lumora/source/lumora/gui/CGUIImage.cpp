#include "lumora/gui/CGUIImage.h"

#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/io/IAttributes.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace gui
{

CGUIImage::CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					 const core::rect<std::int32_t>& rectangle)
	: IGUIImage(environment, parent, id, rectangle)
{
}

void CGUIImage::draw()
{
	if (!IsVisible)
		return;
	video::IVideoDriver* driver = Environment != nullptr ? Environment->getVideoDriver() : nullptr;
	if (!Texture)
	{
		if (IGUISkin* skin = detail::skinOf(Environment))
			skin->draw2DRectangle(this, skin->getColor(EGDC_3D_DARK_SHADOW), AbsoluteRect, &AbsoluteClippingRect);
	}
	else if (!ScaleImage)
	{
		video::C2DDriver::draw2DImage(driver, Texture, AbsoluteRect.UpperLeftCorner, detail::wholeTexture(Texture),
									  &AbsoluteClippingRect, Color, UseAlphaChannel);
	}
	else
	{
		const video::SColor corners[4] = {Color, Color, Color, Color};
		video::C2DDriver::draw2DImage(driver, Texture, AbsoluteRect, detail::wholeTexture(Texture),
									  &AbsoluteClippingRect, corners, UseAlphaChannel);
	}
	IGUIElement::draw();
}

void CGUIImage::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIImage::serializeAttributes(out, options);
	out->addTexture("Texture", Texture);
	out->addBool("UseAlphaChannel", UseAlphaChannel);
	out->addColor("Color", Color);
	out->addBool("ScaleImage", ScaleImage);
}

void CGUIImage::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIImage::deserializeAttributes(in, options);
	setImage(in->getTexture("Texture"));
	setUseAlphaChannel(in->getBool("UseAlphaChannel"));
	setColor(in->getColor("Color"));
	setScaleImage(in->getBool("ScaleImage"));
}

} // namespace gui
} // namespace lumora
