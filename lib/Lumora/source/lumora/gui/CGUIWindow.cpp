/*
 * Runs a framed window with a caption and three title-bar buttons. Pointer input goes through a
 * shared drag helper that keeps its state in Dragging and DragStart, while button clicks and focus
 * changes arrive as GUI events in the same onEvent. Gaining focus or being pressed raises the
 * window among its siblings, and a click on the close button asks the parent before the window
 * removes itself.
 */
#include "lumora/gui/CGUIWindow.h"

#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::int32_t kTitleButtonWidthWithoutSkin = 15;

// One title-bar button, kept to the window's right edge, held by the window.
IGUIButton* titleButton(IGUIEnvironment* environment, IGUIElement* window, std::int32_t x, std::int32_t w,
						EGUI_DEFAULT_TEXT toolTip, EGUI_DEFAULT_ICON icon)
{
	// The creation reference is not dropped here: it passes to the caller, and the window's
	// destructor releases it.
	CGUIButton* button =
		new CGUIButton(environment, window, -1, core::rect<std::int32_t>(x, 3, detail::addClamped(x, w), 3 + w));
	button->setToolTipText(detail::skinText(environment, toolTip));
	button->setSubElement(true);
	button->setTabStop(false);
	button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
	detail::setSkinIcon(button, environment, icon);
	return button;
}
} // namespace

CGUIWindow::CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					   const core::rect<std::int32_t>& rectangle)
	: CGUIWindow(EGUIET_WINDOW, environment, parent, id, rectangle)
{
}

CGUIWindow::CGUIWindow(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
					   const core::rect<std::int32_t>& rectangle)
	: IGUIWindow(type, environment, parent, id, rectangle)
{
	const std::int32_t w = detail::skinOf(Environment) != nullptr ? detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH)
																  : kTitleButtonWidthWithoutSkin;
	// Places go from right to left with a margin of 4 and gaps of 2. A window 300 wide with
	// buttons of 15 puts close at 281, maximize at 264 and minimize at 247. The hidden buttons
	// keep their places.
	std::int64_t x = detail::width64(RelativeRect) - w - 4;
	CloseButton = titleButton(Environment, this, detail::clampToInt32(x), w, EGDT_WINDOW_CLOSE, EGDI_WINDOW_CLOSE);
	x -= std::int64_t(w) + 2;
	MaximizeButton = titleButton(Environment, this, detail::clampToInt32(x), w, EGDT_WINDOW_RESTORE, EGDI_WINDOW_RESTORE);
	MaximizeButton->setVisible(false);
	x -= std::int64_t(w) + 2;
	MinimizeButton =
		titleButton(Environment, this, detail::clampToInt32(x), w, EGDT_WINDOW_MINIMIZE, EGDI_WINDOW_MINIMIZE);
	MinimizeButton->setVisible(false);

	// A tab group numbers itself after the highest tab group of the whole tree.
	setTabGroup(true);
	setTabStop(true);
	setTabOrder(-1);
}

// Releases the references titleButton handed over; the window holds them besides those the element
// tree has.
CGUIWindow::~CGUIWindow()
{
	dropAndClear(MinimizeButton);
	dropAndClear(MaximizeButton);
	dropAndClear(CloseButton);
}

bool CGUIWindow::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		switch (event.GUIEvent.GUIEventType)
		{
		// Without the focus the release may never arrive, so the drag ends here. The event still
		// goes on to the base.
		case EGUI_EVENT_FOCUS_LOST:
			Dragging = false;
			break;
		case EGUI_EVENT_FOCUSED:
			// Focus gained by an element inside the window raises it as well.
			if (Parent != nullptr && (event.GUIEvent.Caller == this || isMyChild(event.GUIEvent.Caller)))
				Parent->bringToFront(this);
			break;
		case EGUI_EVENT_BUTTON_CLICKED:
			// remove() may release the last reference to this window, so nothing after it may
			// touch a member; only a constant is returned. A window without a parent is removed
			// without asking.
			if (event.GUIEvent.Caller == CloseButton)
			{
				// The parent may keep the window open by answering true.
				if (Parent == nullptr || !Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_ELEMENT_CLOSED)))
					remove();
				return true;
			}
			break;
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		// The helper changes Dragging and DragStart through references. Only a press raises the
		// window; whatever the helper does not take goes to the base.
		switch (detail::frameDrag(this, event.MouseInput, Dragging, DragStart))
		{
		case detail::EFrameDrag::Pressed:
			if (Parent != nullptr)
				Parent->bringToFront(this);
			return true;
		case detail::EFrameDrag::Taken:
			return true;
		case detail::EFrameDrag::Other:
			break;
		}
	}
	return IGUIElement::onEvent(event);
}

void CGUIWindow::updateAbsolutePosition() { IGUIElement::updateAbsolutePosition(); }

void CGUIWindow::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	// Without a skin the frame and caption are left out, but the children are still drawn.
	if (skin == nullptr)
	{
		IGUIElement::draw();
		return;
	}
	core::rect<std::int32_t> r = skin->draw3DWindowBackground(this, true, skin->getColor(EGDC_ACTIVE_BORDER),
															   AbsoluteRect, &AbsoluteClippingRect);
	// The background call returns the caption's area, which is narrowed here: a right edge of 300
	// with a button width of 15 becomes 290. When the skin has no font only the caption is
	// skipped.
	if (!Text.empty())
	{
		r.UpperLeftCorner.X = detail::addClamped(r.UpperLeftCorner.X, skin->getSize(EGDS_TEXT_DISTANCE_X));
		r.UpperLeftCorner.Y = detail::addClamped(r.UpperLeftCorner.Y, skin->getSize(EGDS_TEXT_DISTANCE_Y));
		r.LowerRightCorner.X =
			detail::clampToInt32(std::int64_t(r.LowerRightCorner.X) - skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) + 5);
		if (IGUIFont* font = skin->getFont(WindowFont))
			font->draw(Text.c_str(), r, skin->getColor(EGDC_ACTIVE_CAPTION), false, true, &AbsoluteClippingRect);
	}
	// Children come last, so the title buttons lie on top of the frame and caption.
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
