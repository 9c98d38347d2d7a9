/*
 * Finds a free strip under the bars already at the top of the parent, then keeps the width in step
 * with the parent on every layout. The vertical place is worked out once, in the constructor, and
 * does not follow later changes to the strips above. Buttons are laid out by a running position,
 * ButtonX, so the order of the addButton calls is their order on the bar.
 */
#include "lumora/gui/CGUIToolBar.h"

#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace gui
{

CGUIToolBar::CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						 const core::rect<std::int32_t>& rectangle)
	: IGUIToolBar(environment, parent, id, rectangle)
{
	std::int32_t w = 100;
	std::int32_t y = 0;
	if (Parent != nullptr)
	{
		w = detail::clampToInt32(detail::width64(Parent->getAbsolutePosition()));
		// Strips across the whole parent resting on the ones before them, in list order.
		for (const IGUIElement* child : Parent->getChildren())
		{
			// In a parent 640 wide, a strip from (0, 0) to (640, 20) moves y to 20, and a
			// following one from (0, 20) to (640, 50) moves it to 50.
			const core::rect<std::int32_t>& r = child->getAbsolutePosition();
			if (child != this && r.UpperLeftCorner.X == 0 && r.UpperLeftCorner.Y <= y && r.LowerRightCorner.X == w)
				y = r.LowerRightCorner.Y;
		}
	}
	const std::int32_t h = detail::skinSize(Environment, EGDS_MENU_HEIGHT);
	setRelativePosition(core::rect<std::int32_t>(0, y, w, detail::addClamped(y, h)));
}

void CGUIToolBar::updateAbsolutePosition()
{
	if (Parent != nullptr)
	{
		// Set before the base call, which lays the element out from DesiredRect.
		DesiredRect.UpperLeftCorner.X = 0;
		DesiredRect.LowerRightCorner.X = detail::clampToInt32(detail::width64(Parent->getAbsolutePosition()));
	}
	IGUIElement::updateAbsolutePosition();
}

bool CGUIToolBar::onEvent(const SEvent& event)
{
	if (isEnabled() && event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN &&
		detail::containsInclusive(AbsoluteClippingRect,
								  core::position2d<std::int32_t>(event.MouseInput.X, event.MouseInput.Y)))
		return true;
	return IGUIElement::onEvent(event);
}

void CGUIToolBar::draw()
{
	if (!IsVisible)
		return;
	if (IGUISkin* skin = detail::skinOf(Environment))
		skin->draw3DToolBar(this, AbsoluteRect, &AbsoluteClippingRect);
	IGUIElement::draw();
}

IGUIButton* CGUIToolBar::addButton(std::int32_t id, const wchar_t* text, const wchar_t* toolTipText,
								   const boost::intrusive_ptr<video::ITexture>& img,
								   const boost::intrusive_ptr<video::ITexture>& pressedImg, bool isPushButton,
								   bool useAlphaChannel)
{
	ButtonX = detail::addClamped(ButtonX, 3);
	core::rect<std::int32_t> r(ButtonX, 2, 0, 0);
	if (img)
	{
		r.LowerRightCorner.X = detail::clampToInt32(std::int64_t(ButtonX) + img->getWidth() + 8);
		r.LowerRightCorner.Y = detail::clampToInt32(std::int64_t(img->getHeight()) + 8);
	}
	// From the starting 5, a 16-pixel-wide image gives a button from 8 to 32 and leaves ButtonX at
	// 32, so the next one begins at 35. Without an image the right edge is 0, ButtonX falls back
	// to 0 and the next button begins at 3.
	ButtonX = detail::clampToInt32(std::int64_t(ButtonX) + r.LowerRightCorner.X - r.UpperLeftCorner.X);

	CGUIButton* button = new CGUIButton(Environment, this, id, r);
	// Gives up the creation reference; from here the bar, as parent, keeps the button alive. The
	// returned pointer carries no reference for the caller.
	button->drop();
	if (text != nullptr)
		button->setText(text);
	if (toolTipText != nullptr)
		button->setToolTipText(toolTipText);
	if (img)
		button->setImage(img);
	if (pressedImg)
		button->setPressedImage(pressedImg);
	if (isPushButton)
		button->setIsPushButton(true);
	if (useAlphaChannel)
		button->setUseAlphaChannel(true);
	return button;
}

} // namespace gui
} // namespace lumora
