/*
 * Turns mouse, key and focus events into a pressed state and click events, and draws the button
 * from that state. Event handling changes the state only through setPressed, which also stamps
 * ClickTime, the start of the sprite animation. Clicks go to the parent through sendClick. draw
 * then picks pane, image, sprite and caption position by the same flag. Font and sprite bank are
 * raw counted pointers released by hand, while the images are intrusive pointers.
 */
#include "lumora/gui/CGUIButton.h"

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace gui
{
CGUIButton::CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					   const core::rect<std::int32_t>& rectangle, bool noClip)
	: IGUIButton(environment, parent, id, rectangle)
{
	NoClip = noClip;
	setTabStop(true);
	setTabOrder(-1);
}

CGUIButton::~CGUIButton()
{
	// The font and the sprite bank are raw pointers that hold a reference each, so they must be
	// dropped by hand.
	if (OverrideFont != nullptr)
		OverrideFont->drop();
	if (SpriteBank != nullptr)
		SpriteBank->drop();
	// Intrusive pointers would let go by themselves; resetting them here only fixes the order,
	// after the font and the bank.
	PressedImage.reset();
	Image.reset();
}

// Enabled buttons:
//   focus lost (this button)      a normal button comes up; on to the parent
//   left down                     with the focus and outside: gives the focus up, false;
//                                 else a normal button goes down, takes the focus, true
//   left up outside               a normal button comes up; true, no click
//   left up inside                a normal button comes up, a push button toggles; a click when a
//                                 normal button was down or for a push button; true
//   Return or Space down          a push button toggles, a normal button goes down; true
//   Escape down while down        a normal button comes up, no click; true
//   Return or Space up while down a normal button comes up; a click when there is a parent; true
//   anything else                 to the parent
bool CGUIButton::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		// Focus events of other elements can pass through here as well, so the caller is compared.
		// A push button keeps its state, because there being down is a lasting choice and not a
		// held press. The event goes on to the base class in either case.
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST && event.GUIEvent.Caller == this && !IsPushButton)
			setPressed(false);
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
		// Tested against the clipped rectangle, so a part of the button that is cut off does not
		// count as inside.
		const bool inside = detail::containsInclusive(AbsoluteClippingRect, point);
		if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
		{
			// A focused button can be handed presses that lie outside it. Answering false after
			// giving up the focus leaves the press unhandled for whoever sent it.
			if (Environment != nullptr && Environment->hasFocus(this) && !inside)
			{
				Environment->removeFocus(this);
				return false;
			}
			// A push button does not change yet; its toggle waits for the release inside.
			if (!IsPushButton)
				setPressed(true);
			if (Environment != nullptr)
				Environment->setFocus(this);
			return true;
		}
		if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP)
		{
			if (!inside)
			{
				if (!IsPushButton)
					setPressed(false);
				return true;
			}
			// Must be read before setPressed: for a normal button the next line clears the flag,
			// and the click test after it would always fail.
			const bool wasPressed = Pressed;
			setPressed(IsPushButton ? !Pressed : false);
			// A normal button needs an earlier press of its own, so dragging the mouse in from
			// elsewhere and releasing it here is no click.
			if (IsPushButton || wasPressed)
				sendClick();
			return true;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		const std::int32_t key = event.KeyInput.Key;
		const bool confirm = key == EKC_RETURN || key == EKC_SPACE;
		if (event.KeyInput.PressedDown && confirm)
		{
			setPressed(IsPushButton ? !Pressed : true);
			return true;
		}
		// Escape is taken only while there is a press to cancel; otherwise it falls through to the
		// base class at the end.
		if (event.KeyInput.PressedDown && key == EKC_ESCAPE && Pressed && !IsPushButton)
		{
			setPressed(false);
			return true;
		}
		if (!event.KeyInput.PressedDown && confirm && Pressed)
		{
			// The button comes up before the click goes out, so a handler that asks isPressed
			// already sees the final state.
			if (!IsPushButton)
				setPressed(false);
			sendClick();
			return true;
		}
	}
	return IGUIElement::onEvent(event);
}

// The parent's answer is ignored. In onEvent this is the last step before returning, so nothing
// there relies on state that a click handler may have changed.
void CGUIButton::sendClick()
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_BUTTON_CLICKED));
}

void CGUIButton::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	// The corners are added in 64 bits because the sum of two 32-bit coordinates can overflow.
	// Edges at 10 and 110 give a centre of 60.
	const core::position2d<std::int32_t> centre(
		detail::clampToInt32((std::int64_t(AbsoluteRect.UpperLeftCorner.X) + AbsoluteRect.LowerRightCorner.X) / 2),
		detail::clampToInt32((std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + AbsoluteRect.LowerRightCorner.Y) / 2));

	if (DrawBorder && skin != nullptr)
	{
		if (Pressed)
			skin->draw3DButtonPanePressed(this, AbsoluteRect, &AbsoluteClippingRect);
		else
			skin->draw3DButtonPaneStandard(this, AbsoluteRect, &AbsoluteClippingRect);
	}
	// Comes after the pane and before the caption, so images and sprites cover the first and lie
	// under the second. It needs no skin.
	drawState(Pressed, centre);

	// The override font wins over the skin's button font; with neither, the caption is left out.
	IGUIFont* font = OverrideFont != nullptr ? OverrideFont : skin != nullptr ? skin->getFont(ButtonFont) : nullptr;
	// The caption's colour is the skin's: without a skin there is no caption.
	if (!Text.empty() && font != nullptr && skin != nullptr)
	{
		core::rect<std::int32_t> area = AbsoluteRect;
		// Only the top edge moves. As the text is centred in the area, it sinks by half of that: a
		// button from 0 to 20 has its middle at 10, and pressed, from 2 to 20, at 11.
		if (Pressed)
			area.UpperLeftCorner.Y = detail::addClamped(area.UpperLeftCorner.Y, 2);
		font->draw(Text.c_str(), area, skin->getColor(isEnabled() ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT), true, true,
				   &AbsoluteClippingRect);
	}
	// The base class draws the children, which therefore lie on top of the button's own look.
	IGUIElement::draw();
}

void CGUIButton::drawState(bool pressed, const core::position2d<std::int32_t>& centre)
{
	const boost::intrusive_ptr<video::ITexture>& image = pressed ? PressedImage : Image;
	const core::rect<std::int32_t>& area = pressed ? PressedImageRect : ImageRect;
	if (image)
	{
		// Centres the source area on the button without scaling: an area 20 wide around a centre
		// at 60 starts at 50. The clamped addition keeps extreme coordinates from wrapping.
		core::position2d<std::int32_t> at(detail::addClamped(centre.X, -(detail::width64(area) / 2)),
										  detail::addClamped(centre.Y, -(detail::height64(area) / 2)));
		// One image for both states still looks pressed.
		if (pressed && PressedImage == Image && PressedImageRect == ImageRect)
			at = core::position2d<std::int32_t>(detail::addClamped(at.X, 1), detail::addClamped(at.Y, 1));
		video::C2DDriver::draw2DImage(Environment != nullptr ? Environment->getVideoDriver() : nullptr, image, at, area,
								  &AbsoluteClippingRect, video::SColor(0xFFFFFFFFu), UseAlphaChannel);
	}
	const SButtonSprite& sprite = ButtonSprites[pressed ? EGBS_BUTTON_DOWN : EGBS_BUTTON_UP];
	// Index -1 means no sprite for this state and has to be ruled out before the cast to unsigned.
	// ClickTime is the animation's start, so each change of state plays the sprite from its
	// beginning.
	if (SpriteBank != nullptr && sprite.Index != -1)
		SpriteBank->draw2DSprite(static_cast<std::uint32_t>(sprite.Index), centre, &AbsoluteClippingRect, sprite.Color,
								 ClickTime, os::Timer::getTime(), sprite.Loop, true);
}

// The pointer must own a reference, since the destructor drops whatever it finds here.
void CGUIButton::setOverrideFont(IGUIFont* font) { detail::replaceCounted(OverrideFont, font); }

void CGUIButton::setImage(const boost::intrusive_ptr<video::ITexture>& image)
{
	Image = image;
	// With a null image the old area stays, which does no harm because drawState looks at the area
	// only when there is an image.
	if (Image)
		ImageRect = detail::wholeTexture(Image);
	// Only fills an empty pressed image. After setImage(a) and then setImage(b), the button shows
	// b when up and a when down.
	if (!PressedImage)
		setPressedImage(Image);
}

void CGUIButton::setImage(const boost::intrusive_ptr<video::ITexture>& image, const core::rect<std::int32_t>& area)
{
	Image = image;
	ImageRect = area;
	if (!PressedImage)
		setPressedImage(Image, ImageRect);
}

void CGUIButton::setPressedImage(const boost::intrusive_ptr<video::ITexture>& image)
{
	PressedImage = image;
	if (PressedImage)
		PressedImageRect = detail::wholeTexture(PressedImage);
}

void CGUIButton::setPressedImage(const boost::intrusive_ptr<video::ITexture>& image,
								 const core::rect<std::int32_t>& area)
{
	PressedImage = image;
	PressedImageRect = area;
}

void CGUIButton::setSpriteBank(IGUISpriteBank* bank) { detail::replaceCounted(SpriteBank, bank); }

void CGUIButton::setSprite(EGUI_BUTTON_STATE state, std::int32_t index, video::SColor color, bool loop)
{
	// The state is an index into ButtonSprites, so values outside the enum are ignored.
	if (state < 0 || state >= EGBS_COUNT)
		return;
	// An index means nothing without a bank, so the sprite is switched off instead. The bank
	// therefore has to be set before the sprites.
	if (SpriteBank == nullptr)
	{
		ButtonSprites[state].Index = -1;
		return;
	}
	ButtonSprites[state].Index = index;
	ButtonSprites[state].Color = color;
	ButtonSprites[state].Loop = loop;
}

void CGUIButton::setPressed(bool pressed)
{
	// A call without a change must not touch ClickTime: repeated key-down events for a held Return
	// would otherwise restart the sprite animation each time.
	if (Pressed == pressed)
		return;
	ClickTime = os::Timer::getTime();
	Pressed = pressed;
}

void CGUIButton::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIButton::serializeAttributes(out, options);
	out->addBool("PushButton", IsPushButton);
	// A normal button is down only while it is held, so its state is not worth saving; reading
	// back sets it to up.
	if (IsPushButton)
		out->addBool("Pressed", Pressed);
	out->addTexture("Image", Image);
	out->addRect("ImageRect", ImageRect);
	out->addTexture("PressedImage", PressedImage);
	out->addRect("PressedImageRect", PressedImageRect);
	out->addBool("Border", DrawBorder);
	out->addBool("UseAlphaChannel", UseAlphaChannel);
}

void CGUIButton::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIButton::deserializeAttributes(in, options);
	IsPushButton = in->getBool("PushButton");
	// Needs IsPushButton from the line before. It bypasses setPressed, so ClickTime is left as it
	// was.
	Pressed = IsPushButton ? in->getBool("Pressed") : false;

	const core::rect<std::int32_t> imageArea = in->getRect("ImageRect");
	if (imageArea.isValid())
		setImage(in->getTexture("Image"), imageArea);
	else
		setImage(in->getTexture("Image"));
	// Must follow setImage, which copies the normal image into an empty pressed one. This
	// overwrites that copy, so a button saved without a pressed image gets none back.
	const core::rect<std::int32_t> pressedArea = in->getRect("PressedImageRect");
	if (pressedArea.isValid())
		setPressedImage(in->getTexture("PressedImage"), pressedArea);
	else
		setPressedImage(in->getTexture("PressedImage"));

	setDrawBorder(in->getBool("Border"));
	UseAlphaChannel = in->getBool("UseAlphaChannel");
	updateAbsolutePosition();
}

} // namespace gui
} // namespace lumora
