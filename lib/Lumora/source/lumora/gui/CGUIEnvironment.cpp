// The environment's core: construction, the event chain, focus, hover, tool tips, tab navigation,
// drawing, clearing, look-ups and its own attributes.
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/CGUITTFont.h"

#include <algorithm>
#include <cstring>

#include "lumora/EKEY_CODE.h"
#include "lumora/IEventReceiver.h"
#include "lumora/IOSOperator.h"
#include "lumora/gui/CDefaultGUIElementFactory.h"
#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/IAttributes.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/Timer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
core::rect<std::int32_t> CGUIEnvironment::screenRect(video::IVideoDriver* driver)
{
	if (driver == nullptr)
		return core::rect<std::int32_t>(0, 0, 0, 0);
	const core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
	return core::rect<std::int32_t>(0, 0, size.Width, size.Height);
}

CGUIEnvironment::CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* osOperator)
	: IGUIElement(EGUIET_ROOT, nullptr, nullptr, 0, screenRect(driver)), Driver(driver), FileSystem(fileSystem),
	  Operator(osOperator)
{
	Environment = this;
	setTabGroup(true);
	if (Driver != nullptr)
		Driver->grab();
	if (Operator != nullptr)
		Operator->grab();

	GUIElementFactoryList.push_back(new CDefaultGUIElementFactory(this));
	loadBuiltInFont();

	IGUISkin* skin = createSkin(EGST_WINDOWS_METALLIC);
	setSkin(skin);
	skin->drop();
}

CGUIEnvironment::~CGUIEnvironment()
{
	if (Hovered != nullptr && Hovered != this)
		Hovered->drop();
	Hovered = nullptr;
	dropAndClear(Driver);
	dropAndClear(Focus);
	dropAndClear(ToolTip.Element);
	dropAndClear(Operator);
	dropAndClear(CurrentSkin);
	for (SSpriteBank& bank : Banks)
		bank.Bank->drop();
	Banks.clear();
	for (SFont& font : Fonts)
		font.Font->drop();
	Fonts.clear();
	for (STTFont& font : TTFonts)
		font.Font->drop();
	TTFonts.clear();
	for (SFace& face : Faces)
		face.Face->drop();
	Faces.clear();
	for (IGUIElementFactory* factory : GUIElementFactoryList)
		factory->drop();
	GUIElementFactoryList.clear();
	FileSystem.reset();
}

IGUISkin* CGUIEnvironment::createSkin(EGUI_SKIN_TYPE type)
{
	IGUISkin* skin = new CGUISkin(type, Driver);
	IGUIFont* font = getBuiltInFont();
	skin->setFont(font);
	if (font != nullptr && font->getType() == EGFT_BITMAP)
		skin->setSpriteBank(static_cast<CGUIFont*>(font)->getSpriteBank());
	return skin;
}

void CGUIEnvironment::setSkin(IGUISkin* skin)
{
	if (skin == CurrentSkin)
		return;
	if (CurrentSkin != nullptr)
		CurrentSkin->drop();
	CurrentSkin = skin;
	if (CurrentSkin != nullptr)
		CurrentSkin->grab();
}

bool CGUIEnvironment::sendGUIEvent(IGUIElement* target, IGUIElement* caller, IGUIElement* element, EGUI_EVENT_TYPE kind)
{
	return target->onEvent(makeGUIEvent(caller, element, kind));
}

bool CGUIEnvironment::setFocus(IGUIElement* element)
{
	if (element == Focus)
		return false;
	if (element == this)
		element = nullptr;

	// Held across the events: a handler may remove it from the tree.
	if (element != nullptr)
		element->grab();
	if (Focus != nullptr && sendGUIEvent(Focus, Focus, element, EGUI_EVENT_FOCUS_LOST))
	{
		if (element != nullptr)
			element->drop();
		return false;
	}
	if (element != nullptr && sendGUIEvent(element, element, Focus, EGUI_EVENT_FOCUSED))
	{
		element->drop();
		return false;
	}
	// A handler may have moved the focus meanwhile: the one held now is the one given up.
	if (Focus != nullptr)
		Focus->drop();
	Focus = element;
	return true;
}

bool CGUIEnvironment::removeFocus(IGUIElement* element)
{
	if (Focus != nullptr && element == Focus && sendGUIEvent(Focus, Focus, nullptr, EGUI_EVENT_FOCUS_LOST))
		return false;
	dropAndClear(Focus);
	return true;
}

bool CGUIEnvironment::postEventFromUser(const SEvent& event)
{
	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		updateHoveredElement(core::position2d<std::int32_t>(event.MouseInput.X, event.MouseInput.Y));
		if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN && ((Hovered != nullptr && Hovered != Focus) || Focus == nullptr))
			setFocus(Hovered);
		if (Focus != nullptr)
		{
			// The focus is held while it handles the event, which may end its place in the tree.
			IGUIElement* focus = Focus;
			focus->grab();
			const bool consumed = focus->onEvent(event);
			focus->drop();
			return consumed;
		}
		if (Hovered == nullptr)
			return false;
		IGUIElement* hovered = Hovered;
		hovered->grab();
		const bool consumed = hovered->onEvent(event);
		hovered->drop();
		return consumed;
	}
	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		if (event.KeyInput.PressedDown && event.KeyInput.Key == EKC_TAB)
		{
			IGUIElement* next = getNextElement(event.KeyInput.Shift, event.KeyInput.Control);
			if (next != nullptr && next != Focus && setFocus(next))
				return true;
		}
		if (Focus == nullptr)
			return false;
		IGUIElement* focus = Focus;
		focus->grab();
		const bool consumed = focus->onEvent(event);
		focus->drop();
		return consumed;
	}
	return false;
}

bool CGUIEnvironment::onEvent(const SEvent& event)
{
	if (UserReceiver == nullptr || event.EventType == EET_MOUSE_INPUT_EVENT || event.EventType == EET_KEY_INPUT_EVENT)
		return false;
	if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Caller == this)
		return false;
	return UserReceiver->onEvent(event);
}

void CGUIEnvironment::updateHoveredElement(const core::position2d<std::int32_t>& position)
{
	IGUIElement* lastHovered = Hovered;
	LastHoveredMousePos = position;

	Hovered = getElementFromPoint(position);
	if (Hovered != nullptr && Hovered != this)
		Hovered->grab();

	if (Hovered != nullptr && Hovered != lastHovered)
	{
		if (lastHovered != nullptr)
			sendGUIEvent(lastHovered, lastHovered, nullptr, EGUI_EVENT_LEFT);
		if (ToolTip.Element != nullptr)
		{
			removeToolTip();
			ToolTip.LastTime += 500;
		}
		else
		{
			// Moving on quickly from a tip that was waiting keeps the next one waiting longer.
			const std::uint32_t now = os::Timer::getTime();
			if (now - ToolTip.LastTime < ToolTip.LastTime)
				ToolTip.LastTime += 500;
			else
				ToolTip.LastTime = now;
		}
		sendGUIEvent(Hovered, Hovered, nullptr, EGUI_EVENT_HOVERED);
	}

	if (lastHovered != nullptr && lastHovered != this)
		lastHovered->drop();
}

void CGUIEnvironment::removeToolTip()
{
	if (ToolTip.Element == nullptr)
		return;
	ToolTip.Element->remove();
	dropAndClear(ToolTip.Element);
}

void CGUIEnvironment::OnPostRender(std::uint32_t timeMs)
{
	showToolTip(timeMs);
	IGUIElement::OnPostRender(timeMs);
}

void CGUIEnvironment::showToolTip(std::uint32_t timeMs)
{
	if (timeMs - ToolTip.LastTime < ToolTip.LaunchTime || Hovered == nullptr || Hovered == this ||
		ToolTip.Element != nullptr || Hovered->getToolTipText().empty() || CurrentSkin == nullptr)
		return;
	IGUIFont* font = CurrentSkin->getFont(TooltipFont);
	if (font == nullptr)
		return;

	const core::dimension2d<std::int32_t> text = font->getDimension(Hovered->getToolTipText().c_str());
	const std::int64_t width = std::int64_t(text.Width) + 2 * std::int64_t(CurrentSkin->getSize(EGDS_TEXT_DISTANCE_X));
	const std::int64_t height = std::int64_t(text.Height) + 2 * std::int64_t(CurrentSkin->getSize(EGDS_TEXT_DISTANCE_Y));
	std::int64_t left = LastHoveredMousePos.X;
	std::int64_t right = left + width;
	std::int64_t bottom = std::int64_t(LastHoveredMousePos.Y) - 2;
	std::int64_t top = std::int64_t(LastHoveredMousePos.Y) - 1 - height;

	// Shifted, not resized, to stay on the screen; a tip larger than the screen stays where it is.
	const core::rect<std::int32_t>& screen = AbsoluteRect;
	if (detail::width64(screen) >= width && detail::height64(screen) >= height - 1)
	{
		const std::int64_t dx = std::min<std::int64_t>(0, screen.LowerRightCorner.X - right);
		const std::int64_t dy = std::min<std::int64_t>(0, screen.LowerRightCorner.Y - bottom);
		left += dx, right += dx, top += dy, bottom += dy;
		const std::int64_t ux = std::max<std::int64_t>(0, screen.UpperLeftCorner.X - left);
		const std::int64_t uy = std::max<std::int64_t>(0, screen.UpperLeftCorner.Y - top);
		left += ux, right += ux, top += uy, bottom += uy;
	}
	const core::rect<std::int32_t> area(detail::clampToInt32(left), detail::clampToInt32(top),
										detail::clampToInt32(right), detail::clampToInt32(bottom));

	IGUIStaticText* tip = addStaticText(Hovered->getToolTipText().c_str(), area, true, true, this, -1, true);
	tip->setOverrideColor(CurrentSkin->getColor(EGDC_TOOLTIP));
	tip->setBackgroundColor(CurrentSkin->getColor(EGDC_TOOLTIP_BACKGROUND));
	tip->setOverrideFont(font);
	tip->setSubElement(true);
	tip->grab();
	ToolTip.Element = tip;
	tip->setRelativePosition(core::rect<std::int32_t>(area.UpperLeftCorner.X, area.UpperLeftCorner.Y,
													  area.LowerRightCorner.X,
													  detail::addClamped(area.UpperLeftCorner.Y, tip->getTextHeight())));
}

void CGUIEnvironment::drawAll()
{
	if (Driver != nullptr)
	{
		const core::dimension2d<std::int32_t> size = Driver->getCurrentRenderTargetSize();
		if (AbsoluteRect.LowerRightCorner.X != size.Width || AbsoluteRect.LowerRightCorner.Y != size.Height)
		{
			DesiredRect.LowerRightCorner = core::position2d<std::int32_t>(size.Width, size.Height);
			AbsoluteRect = core::rect<std::int32_t>(DesiredRect.UpperLeftCorner, DesiredRect.LowerRightCorner);
			AbsoluteClippingRect = AbsoluteRect;
			updateAbsolutePosition();
		}
	}
	if (ToolTip.Element != nullptr)
		bringToFront(ToolTip.Element);
	draw();
	OnPostRender(os::Timer::getTime());
}

IGUIElement* CGUIEnvironment::getNextElement(bool reverse, bool group)
{
	IGUIElement* startGroup = Focus != nullptr ? Focus->getTabGroup() : nullptr;

	std::int32_t startOrder = -1;
	if (group && startGroup != nullptr)
		startOrder = startGroup->getTabOrder();
	else if (!group && Focus != nullptr && !Focus->isTabGroup())
	{
		for (IGUIElement* walk = Focus; walk != nullptr; walk = walk->getParent())
			if (walk->getTabOrder() != -1)
			{
				startOrder = walk->getTabOrder();
				break;
			}
	}

	IGUIElement* searchRoot = group || startGroup == nullptr ? this : startGroup;
	IGUIElement* first = nullptr;
	IGUIElement* closest = nullptr;
	searchRoot->findNextTabElement(startOrder, reverse, group, first, closest);
	if (closest != nullptr)
		return closest;
	if (first != nullptr)
		return first;
	return group ? this : nullptr;
}

void CGUIEnvironment::clear()
{
	dropAndClear(Focus);
	if (Hovered != nullptr && Hovered != this)
		Hovered->drop();
	Hovered = nullptr;
	// The tool tip goes with the rest rather than staying referenced until the next hover.
	removeToolTip();
	while (!Children.empty())
		Children.back()->remove();
}

namespace
{
template <class Match>
IGUIElement* findPreOrder(IGUIElement* element, const Match& match)
{
	if (match(element))
		return element;
	for (IGUIElement* child : element->getChildren())
		if (IGUIElement* found = findPreOrder(child, match))
			return found;
	return nullptr;
}
} // namespace

IGUIElement* CGUIEnvironment::getElementById(std::int32_t id, IGUIElement* start)
{
	return findPreOrder(start != nullptr ? start : this, [id](IGUIElement* e) { return e->getID() == id; });
}

IGUIElement* CGUIEnvironment::getElementByName(const char* name, IGUIElement* start)
{
	if (name == nullptr)
		return nullptr;
	return findPreOrder(start != nullptr ? start : this,
						[name](IGUIElement* e) { return std::strcmp(e->getName(), name) == 0; });
}

void CGUIEnvironment::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (CurrentSkin == nullptr)
		return;
	out->addEnum("Skin", CurrentSkin->getType(), GUISkinTypeNames);
	CurrentSkin->serializeAttributes(out, options);
}

void CGUIEnvironment::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in->existsAttribute("Skin"))
	{
		const std::int32_t type = in->getEnum("Skin", GUISkinTypeNames);
		// A literal outside the table names no skin: the current one stays.
		if (type >= 0 && type < EGST_COUNT && (CurrentSkin == nullptr || CurrentSkin->getType() != type))
		{
			IGUISkin* skin = createSkin(static_cast<EGUI_SKIN_TYPE>(type));
			setSkin(skin);
			skin->drop();
		}
	}
	if (CurrentSkin != nullptr)
		CurrentSkin->deserializeAttributes(in, options);
	RelativeRect = AbsoluteRect = screenRect(Driver);
}

} // namespace gui
} // namespace lumora
