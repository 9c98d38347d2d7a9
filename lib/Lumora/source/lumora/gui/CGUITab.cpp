/*
 * Draws a tab page and stores its settings; reading them back also registers the page with a
 * parent tab control.
 */
#include "lumora/gui/CGUITab.h"

#include "lumora/gui/IGUITabControl.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace gui
{

CGUITab::CGUITab(std::int32_t number, IGUIEnvironment* environment, IGUIElement* parent,
				 const core::rect<std::int32_t>& rectangle, std::int32_t id)
	: IGUITab(environment, parent, id, rectangle), Number(number), TextColor(video::colorFromARGB(0xFF000000u))
{
	// Without a skin the text stays opaque black.
	if (IGUISkin* skin = detail::skinOf(Environment))
		TextColor = skin->getColor(EGDC_BUTTON_TEXT);
}

void CGUITab::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	// The background goes first so that the children are painted over it.
	if (skin != nullptr && DrawBackground)
		skin->draw2DRectangle(this, BackColor, AbsoluteRect, &AbsoluteClippingRect);
	IGUIElement::draw();
}

void CGUITab::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUITab::serializeAttributes(out, options);
	out->addInt("TabNumber", Number);
	out->addBool("DrawBackground", DrawBackground);
	out->addColor("BackColor", BackColor);
	out->addColor("TextColor", TextColor);
}

void CGUITab::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUITab::deserializeAttributes(in, options);
	// The number must be set before addTab below, which reads it to choose the page's place.
	setNumber(in->getInt("TabNumber"));
	setDrawBackground(in->getBool("DrawBackground"));
	setBackgroundColor(in->getColor("BackColor"));
	setTextColor(in->getColor("TextColor"));
	if (IGUITabControl* control = dynamic_cast<IGUITabControl*>(Parent))
	{
		// The page has to be in the control's list before setActiveTab, which looks it up there;
		// addTab ignores a page already listed.
		control->addTab(this);
		if (isVisible())
			control->setActiveTab(this);
	}
}

} // namespace gui
} // namespace lumora
