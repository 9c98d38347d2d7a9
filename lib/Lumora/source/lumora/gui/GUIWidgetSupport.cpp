#include "lumora/gui/GUIWidgetSupport.h"

#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/GUIArithmetic.h"

namespace lumora
{
namespace gui
{
namespace detail
{

std::int32_t skinSize(const IGUIEnvironment* environment, EGUI_DEFAULT_SIZE size)
{
	if (IGUISkin* skin = skinOf(environment))
		return skin->getSize(size);
	return CGUISkin::getLookSize(EGST_WINDOWS_METALLIC, size);
}

bool setSkinIcon(IGUIButton* button, const IGUIEnvironment* environment, EGUI_DEFAULT_ICON icon)
{
	IGUISkin* skin = skinOf(environment);
	IGUISpriteBank* bank = skin != nullptr ? skin->getSpriteBank() : nullptr;
	if (bank == nullptr)
		return false;
	const std::int32_t sprite = static_cast<std::int32_t>(skin->getIcon(icon));
	const video::SColor colour = skin->getColor(EGDC_WINDOW_SYMBOL);
	button->setSpriteBank(bank);
	button->setSprite(EGBS_BUTTON_UP, sprite, colour);
	button->setSprite(EGBS_BUTTON_DOWN, sprite, colour);
	return true;
}

const wchar_t* skinText(const IGUIEnvironment* environment, EGUI_DEFAULT_TEXT text)
{
	if (IGUISkin* skin = skinOf(environment))
		return skin->getDefaultText(text);
	return CGUISkin::getStartingText(text);
}

namespace
{
void dragStep(IGUIElement* element, core::position2d<std::int32_t>& dragStart, std::int32_t x, std::int32_t y)
{
	if (IGUIElement* parent = element->getParent())
	{
		const core::rect<std::int32_t>& bounds = parent->getAbsolutePosition();
		if (std::int64_t(x) < std::int64_t(bounds.UpperLeftCorner.X) + 1 ||
			std::int64_t(y) < std::int64_t(bounds.UpperLeftCorner.Y) + 1 ||
			std::int64_t(x) > std::int64_t(bounds.LowerRightCorner.X) - 1 ||
			std::int64_t(y) > std::int64_t(bounds.LowerRightCorner.Y) - 1)
			return;
	}
	element->move(core::position2d<std::int32_t>(detail::clampToInt32(std::int64_t(x) - dragStart.X),
												 detail::clampToInt32(std::int64_t(y) - dragStart.Y)));
	dragStart = core::position2d<std::int32_t>(x, y);
}
} // namespace

EFrameDrag frameDrag(IGUIElement* element, const SEvent::SMouseInput& input, bool& dragging,
					 core::position2d<std::int32_t>& dragStart)
{
	switch (input.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN:
		dragStart = core::position2d<std::int32_t>(input.X, input.Y);
		dragging = true;
		return EFrameDrag::Pressed;
	case EMIE_LMOUSE_LEFT_UP:
		dragging = false;
		return EFrameDrag::Taken;
	case EMIE_MOUSE_MOVED:
		if (!dragging)
			return EFrameDrag::Other;
		dragStep(element, dragStart, input.X, input.Y);
		return EFrameDrag::Taken;
	default:
		return EFrameDrag::Other;
	}
}

} // namespace detail
} // namespace gui
} // namespace lumora
