/*
 * Keeps a value between 0 and Max and lets arrow buttons, dragging, the tray, the wheel and keys
 * change it. setPos clamps the value and has updateSlider turn it into pixels; positionUnder maps
 * a pointer back to a value. onEvent only records a press on the tray, and the walk towards it
 * happens in repeatTray, which draw calls. draw also sets SliderRect, against which the next press
 * is tested, so hit testing follows what was last painted. setPos itself is silent: the parent
 * hears of changes through sendChanged.
 */
#include "lumora/gui/CGUIScrollBar.h"

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::uint32_t kTrayRepeatMs = 200;

// One arrow button's look and place.
void layOutButton(CGUIButton* button, const IGUIEnvironment* environment, EGUI_DEFAULT_ICON icon,
				  const core::rect<std::int32_t>& rectangle, EGUI_ALIGNMENT left, EGUI_ALIGNMENT right,
				  EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom)
{
	detail::setSkinIcon(button, environment, icon);
	button->setRelativePosition(rectangle);
	button->setAlignment(left, right, top, bottom);
}
} // namespace

CGUIScrollBar::CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
							 const core::rect<std::int32_t>& rectangle, bool noClip)
	: IGUIScrollBar(environment, parent, id, rectangle), Horizontal(horizontal)
{
	// Creates the arrows, which later calls only place again.
	refreshControls();
	NoClip = noClip;
	setTabStop(true);
	setTabOrder(-1);
	setPos(0);
}

CGUIScrollBar::~CGUIScrollBar()
{
	dropAndClear(UpButton);
	dropAndClear(DownButton);
}

std::int32_t CGUIScrollBar::thickness() const
{
	return detail::clampToInt32(Horizontal ? detail::height64(RelativeRect) : detail::width64(RelativeRect));
}

std::int32_t CGUIScrollBar::length() const
{
	return detail::clampToInt32(Horizontal ? detail::width64(RelativeRect) : detail::height64(RelativeRect));
}

void CGUIScrollBar::setPos(std::int32_t pos)
{
	// With Max at 0 this leaves 0 as the one possible position.
	Pos = pos < 0 ? 0 : pos > Max ? Max : pos;
	updateSlider();
}

void CGUIScrollBar::updateSlider()
{
	const float thick = static_cast<float>(thickness());
	// A tray of zero or negative length gives no room to move: the slider stays at the start.
	const float tray = static_cast<float>(length()) - 3.0f * thick;
	const float factor = Max != 0 && tray > 0.0f ? tray / static_cast<float>(Max) : 0.0f;
	SliderPos = detail::truncateToInt32(thick * 0.5f + static_cast<float>(Pos) * factor);
	SliderLength = thickness();
}

void CGUIScrollBar::setMax(std::int32_t max)
{
	// A maximum below 1 becomes 0, which turns the arrows off and hides the slider.
	Max = max >= 1 ? max : 0;
	const bool enable = Max != 0;
	if (UpButton != nullptr)
		UpButton->setEnabled(enable);
	if (DownButton != nullptr)
		DownButton->setEnabled(enable);
	// Brings a position beyond the new maximum back into range and rescales the slider.
	setPos(Pos);
}

void CGUIScrollBar::setSmallStep(std::int32_t step) { SmallStep = step >= 1 ? step : 10; }

// Must stay positive: with a step of 0, repeatTray would find a target ahead and move towards it
// by nothing.
void CGUIScrollBar::setLargeStep(std::int32_t step) { LargeStep = step >= 1 ? step : 50; }

void CGUIScrollBar::updateAbsolutePosition()
{
	IGUIElement::updateAbsolutePosition();
	// Follows the base layout, because both calls work from RelativeRect, which it may change.
	refreshControls();
	updateSlider();
}

void CGUIScrollBar::refreshControls()
{
	const auto make = [this](CGUIButton*& button) {
		if (button != nullptr)
			return;
		button = new CGUIButton(Environment, this, -1, core::rect<std::int32_t>(0, 0, 1, 1), NoClip);
		button->setSubElement(true);
		button->setTabStop(false);
	};
	make(UpButton);
	make(DownButton);

	// The arrows are squares of the bar's thickness at its two ends: a horizontal bar of 260 by 20
	// has them at 0 to 20 and 240 to 260. The alignments tie them to those ends.
	const std::int32_t w = detail::clampToInt32(detail::width64(RelativeRect));
	const std::int32_t h = detail::clampToInt32(detail::height64(RelativeRect));
	if (Horizontal)
	{
		layOutButton(UpButton, Environment, EGDI_CURSOR_LEFT, core::rect<std::int32_t>(0, 0, h, h),
					 EGUIA_UPPERLEFT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
		layOutButton(DownButton, Environment, EGDI_CURSOR_RIGHT,
					 core::rect<std::int32_t>(detail::addClamped(w, -std::int64_t(h)), 0, w, h), EGUIA_LOWERRIGHT,
					 EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	}
	else
	{
		layOutButton(UpButton, Environment, EGDI_CURSOR_UP, core::rect<std::int32_t>(0, 0, w, w),
					 EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
		layOutButton(DownButton, Environment, EGDI_CURSOR_DOWN,
					 core::rect<std::int32_t>(0, detail::addClamped(h, -std::int64_t(w)), w, h), EGUIA_UPPERLEFT,
					 EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT);
	}
}

std::int32_t CGUIScrollBar::positionUnder(std::int32_t x, std::int32_t y) const
{
	const float thick = static_cast<float>(thickness());
	const float tray = static_cast<float>(length()) - 3.0f * thick;
	// Without a tray there is nothing to map onto: every pointer means the start.
	if (tray <= 0.0f)
		return 0;
	const std::int64_t offset = Horizontal ? std::int64_t(x) - AbsoluteRect.UpperLeftCorner.X
										   : std::int64_t(y) - AbsoluteRect.UpperLeftCorner.Y;
	// The inverse of updateSlider, aimed at the slider's middle: with length 260, thickness 20 and
	// Max 100, a pointer 130 from the start gives (130 - 30) / 200 * 100 = 50. Near the ends the
	// result can fall below 0 or above Max; setPos clamps it.
	return detail::truncateToInt32((static_cast<float>(offset) - 1.5f * thick) / tray * static_cast<float>(Max));
}

void CGUIScrollBar::sendChanged()
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_SCROLL_BAR_CHANGED));
}

void CGUIScrollBar::movePos(std::int32_t pos)
{
	const std::int32_t old = Pos;
	setPos(pos);
	// Unlike an arrow click, a move that ends where it began is not reported.
	if (Pos != old)
		sendChanged();
}

void CGUIScrollBar::decideGrab(std::int32_t x, std::int32_t y)
{
	// SliderRect dates from the last draw. With Max at 0 it is the whole bar, so a press there
	// counts as a grab and starts no walk.
	SliderGrabbed = detail::containsInclusive(SliderRect, core::position2d<std::int32_t>(x, y));
	TrayPressed = !SliderGrabbed;
}

bool CGUIScrollBar::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_BUTTON_CLICKED)
		{
			if (event.GUIEvent.Caller == UpButton)
				setPos(detail::addClamped(Pos, -std::int64_t(SmallStep)));
			else if (event.GUIEvent.Caller == DownButton)
				setPos(detail::addClamped(Pos, SmallStep));
			// An arrow at the end still reports, so the parent sees every click.
			sendChanged();
			return true;
		}
		// Losing the focus ends a drag, as the release may then go elsewhere.
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST && event.GUIEvent.Caller == this)
			Dragging = false;
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const std::int32_t x = event.MouseInput.X;
		const std::int32_t y = event.MouseInput.Y;
		const bool inside = detail::containsInclusive(AbsoluteClippingRect, core::position2d<std::int32_t>(x, y));
		switch (event.MouseInput.Event)
		{
		case EMIE_LMOUSE_PRESSED_DOWN:
			if (!inside)
				break;
			// The press itself moves nothing: a grabbed slider waits for the pointer to move, and
			// a press on the tray is worked off by repeatTray.
			Dragging = true;
			decideGrab(x, y);
			TargetPos = positionUnder(x, y);
			return true;
		case EMIE_LMOUSE_LEFT_UP:
		case EMIE_MOUSE_MOVED:
		{
			if (!Dragging)
				break;
			const bool up = event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP;
			if (up)
				Dragging = false;
			const std::int32_t p = positionUnder(x, y);
			// A tray press is judged again on each move, so it turns into a drag once the pointer
			// is over the slider. A grabbed slider skips this and follows the pointer even off the
			// bar.
			if (!SliderGrabbed)
			{
				if (inside)
					decideGrab(x, y);
				else
				{
					// Off the bar the tray press pauses where it was aimed.
					TrayPressed = false;
					if (!up)
						return true;
				}
			}
			if (SliderGrabbed)
				movePos(p);
			else
				TargetPos = p;
			return true;
		}
		case EMIE_MOUSE_WHEEL:
		{
			if (Environment == nullptr || !Environment->hasFocus(this))
				break;
			const std::int64_t steps = detail::truncateToInt32(event.MouseInput.Wheel);
			// A positive wheel value moves towards 0: from 50 with a small step of 10, two notches
			// give 30. The parent is told even if the position stays.
			setPos(detail::clampToInt32(std::int64_t(Pos) - std::int64_t(SmallStep) * steps));
			sendChanged();
			return true;
		}
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown)
	{
		std::int64_t pos;
		switch (event.KeyInput.Key)
		{
		case EKC_PAGE_UP:
			pos = std::int64_t(Pos) - LargeStep;
			break;
		case EKC_PAGE_DOWN:
			pos = std::int64_t(Pos) + LargeStep;
			break;
		case EKC_END:
			pos = Max;
			break;
		case EKC_HOME:
			pos = 0;
			break;
		case EKC_LEFT:
		case EKC_UP:
			pos = std::int64_t(Pos) - SmallStep;
			break;
		case EKC_RIGHT:
		case EKC_DOWN:
			pos = std::int64_t(Pos) + SmallStep;
			break;
		default:
			return IGUIElement::onEvent(event);
		}
		// The keys compute in 64 bits, so a step near the integer limits cannot overflow before it
		// is clamped. The key counts as handled even if the position stays.
		movePos(detail::clampToInt32(pos));
		return true;
	}
	return IGUIElement::onEvent(event);
}

void CGUIScrollBar::repeatTray()
{
	// Walks only while the button is held on the tray with the pointer on the bar.
	if (!Dragging || SliderGrabbed || !TrayPressed)
		return;
	const std::uint32_t now = os::Timer::getRealTime();
	// Measured as a difference, so the wrap of the 32-bit clock does not stop the walk.
	if (now - LastRepeatTime <= kTrayRepeatMs)
		return;
	LastRepeatTime = now;
	// Whole large steps while the target is at least one away, then the rest in one move: from 0
	// to a target of 120 with a step of 50 it goes 50, 100, 120. At the target, movePos reports
	// nothing more.
	if (std::int64_t(TargetPos) >= std::int64_t(Pos) + LargeStep)
		movePos(detail::addClamped(Pos, LargeStep));
	else if (std::int64_t(TargetPos) <= std::int64_t(Pos) - LargeStep)
		movePos(detail::addClamped(Pos, -std::int64_t(LargeStep)));
	else
		movePos(TargetPos);
}

void CGUIScrollBar::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin == nullptr)
		return;

	// Runs before the slider is placed, so a step shows in this same draw. It also means that the
	// parent's handler can be called from within draw.
	repeatTray();

	SliderRect = AbsoluteRect;
	skin->draw2DRectangle(this, skin->getColor(EGDC_SCROLLBAR), SliderRect, &AbsoluteClippingRect);
	if (Max != 0)
	{
		const std::int32_t start = Horizontal ? AbsoluteRect.UpperLeftCorner.X : AbsoluteRect.UpperLeftCorner.Y;
		// SliderPos is the slider's middle counted from the end of the first arrow. With SliderPos
		// 110, thickness 20 and the bar at 0, the slider covers 110 + 20 - 10 = 120 to 140.
		const std::int32_t from =
			detail::clampToInt32(std::int64_t(start) + SliderPos + thickness() - SliderLength / 2);
		const std::int32_t to = detail::addClamped(from, SliderLength);
		if (Horizontal)
		{
			SliderRect.UpperLeftCorner.X = from;
			SliderRect.LowerRightCorner.X = to;
		}
		else
		{
			SliderRect.UpperLeftCorner.Y = from;
			SliderRect.LowerRightCorner.Y = to;
		}
		skin->draw3DButtonPaneStandard(this, SliderRect, &AbsoluteClippingRect);
	}
	IGUIElement::draw();
}

void CGUIScrollBar::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIScrollBar::serializeAttributes(out, options);
	out->addBool("Horizontal", Horizontal);
	out->addInt("Value", Pos);
	out->addInt("Max", Max);
	out->addInt("SmallStep", SmallStep);
	out->addInt("LargeStep", LargeStep);
}

void CGUIScrollBar::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIScrollBar::deserializeAttributes(in, options);
	Horizontal = in->getBool("Horizontal");
	// Max has to be read before the value, which setPos clamps to it: a value of 80 would shrink
	// to 50 under an old maximum of 50.
	setMax(in->getInt("Max"));
	setPos(in->getInt("Value"));
	setSmallStep(in->getInt("SmallStep"));
	setLargeStep(in->getInt("LargeStep"));
	// The orientation may have changed, so the arrows get their icons, places and alignments
	// again.
	refreshControls();
}

} // namespace gui
} // namespace lumora
