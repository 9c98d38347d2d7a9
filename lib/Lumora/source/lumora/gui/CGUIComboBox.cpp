#include "lumora/gui/CGUIComboBox.h"

#include <algorithm>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIItemKeys.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace gui
{

CGUIComboBox::CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						   const core::rect<std::int32_t>& rectangle)
	: IGUIComboBox(environment, parent, id, rectangle)
{
	const std::int32_t bw = detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH);
	const std::int32_t w = detail::clampToInt32(detail::width64(rectangle));
	const std::int32_t h = detail::clampToInt32(detail::height64(rectangle));

	CGUIButton* button = new CGUIButton(
		Environment, this, -1,
		core::rect<std::int32_t>(detail::clampToInt32(std::int64_t(w) - 2 - bw), 2, detail::addClamped(w, -2),
								 detail::addClamped(h, -2)));
	detail::setSkinIcon(button, Environment, EGDI_CURSOR_DOWN);
	button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	button->setSubElement(true);
	button->setTabStop(false);
	ListButton = button;

	const std::int64_t buttonWidth = detail::width64(button->getAbsolutePosition());
	CGUIStaticText* text = new CGUIStaticText(
		L"", false, Environment, this, -1,
		core::rect<std::int32_t>(2, 2, detail::clampToInt32(std::int64_t(w) - 2 - buttonWidth), detail::addClamped(h, -2)),
		false);
	text->setWordWrap(false);
	text->setSubElement(true);
	text->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	text->setTextAlignment(EGUIA_UPPERLEFT, EGUIA_CENTER);
	text->enableOverrideColor(true);
	SelectedText = text;

	// The parts live in the child list.
	button->drop();
	text->drop();

	setNotClipped(true);
	setTabStop(true);
	setTabOrder(-1);
}

const wchar_t* CGUIComboBox::getText() const
{
	return Selected >= 0 ? Items[std::size_t(Selected)].c_str() : nullptr;
}

const wchar_t* CGUIComboBox::getItem(std::uint32_t index) const
{
	return index < Items.size() ? Items[index].c_str() : nullptr;
}

std::uint32_t CGUIComboBox::addItem(const wchar_t* text)
{
	Items.push_back(text != nullptr ? text : L"");
	if (Selected == -1)
		setSelected(0);
	return static_cast<std::uint32_t>(Items.size() - 1);
}

void CGUIComboBox::removeItem(std::uint32_t index)
{
	if (index >= Items.size())
		return;
	if (static_cast<std::int32_t>(index) == Selected)
		setSelected(-1);
	Items.erase(Items.begin() + index);
}

void CGUIComboBox::clear()
{
	Items.clear();
	setSelected(-1);
}

void CGUIComboBox::setSelected(std::int32_t index)
{
	if (index < -1 || (index >= 0 && static_cast<std::size_t>(index) >= Items.size()))
		return;
	Selected = index;
	SelectedText->setText(index == -1 ? L"" : Items[std::size_t(index)].c_str());
}

void CGUIComboBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
	HAlign = horizontal;
	VAlign = vertical;
	SelectedText->setTextAlignment(horizontal, vertical);
}

void CGUIComboBox::sendChanged()
{
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_COMBO_BOX_CHANGED));
}

bool CGUIComboBox::passToList(const SEvent& event)
{
	// The list may close (and go) while it answers.
	IGUIListBox* list = ListBox;
	list->grab();
	const bool taken = list->onEvent(event);
	list->drop();
	return taken;
}

void CGUIComboBox::selectAndReport(std::int32_t index)
{
	if (Items.empty())
		return;
	const std::int32_t count = detail::countToInt32(Items.size());
	const std::int32_t old = Selected;
	setSelected(std::clamp(index, 0, count - 1));
	if (Selected != old)
		sendChanged();
}

void CGUIComboBox::openCloseMenu()
{
	if (ListBox != nullptr)
	{
		// Cleared first: the focus change below reaches this box again.
		IGUIListBox* list = ListBox;
		ListBox = nullptr;
		if (Environment != nullptr)
			Environment->setFocus(this);
		list->remove();
		return;
	}

	if (Parent != nullptr)
		Parent->bringToFront(this);
	const std::int32_t rows = static_cast<std::int32_t>(std::clamp<std::size_t>(Items.size(), 1, MaxListRows));
	IGUIFont* font = detail::skinFont(Environment);
	const std::int64_t rowHeight = font != nullptr ? std::int64_t(font->getDimension(L"A").Height) + 4 : 1;
	const std::int64_t height = rowHeight * rows;
	const std::int32_t comboWidth = detail::clampToInt32(detail::width64(AbsoluteRect));
	const std::int32_t comboHeight = detail::clampToInt32(detail::height64(AbsoluteRect));

	CGUIListBox* list = new CGUIListBox(
		Environment, this, -1,
		core::rect<std::int32_t>(0, comboHeight, comboWidth, detail::clampToInt32(comboHeight + height)), false, true,
		true);
	list->setSubElement(true);
	list->drop();
	ListBox = list;
	for (const core::stringw& item : Items)
		list->addItem(item.c_str());
	list->setSelected(Selected);
	if (Environment != nullptr)
		Environment->setFocus(list);
}

bool CGUIComboBox::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		const std::int32_t kind = event.GUIEvent.GUIEventType;
		IGUIElement* caller = event.GUIEvent.Caller;
		if (kind == EGUI_EVENT_LIST_BOX_CHANGED || kind == EGUI_EVENT_LIST_BOX_SELECTED_AGAIN)
		{
			if (ListBox != nullptr && caller == ListBox)
			{
				const std::int32_t picked = ListBox->getSelected();
				setSelected(picked >= 0 && static_cast<std::size_t>(picked) < Items.size() ? picked : -1);
				openCloseMenu();
				sendChanged();
			}
			return true;
		}
		if (kind == EGUI_EVENT_BUTTON_CLICKED && caller == ListButton)
		{
			openCloseMenu();
			return true;
		}
		if (kind == EGUI_EVENT_FOCUS_LOST && ListBox != nullptr)
		{
			IGUIElement* getting = event.GUIEvent.Element;
			const bool fromList = (Environment != nullptr && Environment->hasFocus(ListBox)) || ListBox->isMyChild(caller);
			const bool staysInside = getting == this || getting == ListButton || getting == ListBox ||
									 ListBox->isMyChild(getting);
			if (fromList && !staysInside)
				openCloseMenu();
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
		switch (event.MouseInput.Event)
		{
		case EMIE_MOUSE_WHEEL:
			selectAndReport(event.MouseInput.Wheel < 0.0f ? Selected + 1 : Selected - 1);
			break;
		case EMIE_LMOUSE_LEFT_UP:
		{
			if (ListBox != nullptr &&
				detail::containsInclusive(ListBox->getAbsolutePosition(), point))
			{
				if (passToList(event))
					return true;
			}
			openCloseMenu();
			return true;
		}
		case EMIE_LMOUSE_PRESSED_DOWN:
			if (ListBox != nullptr && ListBox->isPointInside(point))
				passToList(event);
			return true;
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType != EET_KEY_INPUT_EVENT)
		return IGUIElement::onEvent(event);
	const SEvent::SKeyInput& key = event.KeyInput;
	if (key.PressedDown && key.Key == EKC_ESCAPE && ListBox != nullptr)
	{
		openCloseMenu();
		return true;
	}
	if (key.Key == EKC_RETURN || key.Key == EKC_SPACE)
	{
		if (!key.PressedDown)
			openCloseMenu();
		ListButton->setPressed(ListBox == nullptr);
		return true;
	}
	if (!key.PressedDown)
		return IGUIElement::onEvent(event);

	std::int32_t next = Selected;
	bool listed = true;
	switch (key.Key)
	{
	case EKC_PAGE_UP:
	case EKC_HOME:
		next = 0;
		break;
	case EKC_PAGE_DOWN:
	case EKC_END:
		next = detail::countToInt32(Items.size()) - 1;
		break;
	case EKC_UP:
		next = Selected - 1;
		break;
	case EKC_DOWN:
		next = detail::addClamped(Selected, 1);
		break;
	default:
		listed = false;
		break;
	}
	// Any pressed key selects the first item when nothing is selected.
	selectAndReport(next);
	return listed ? true : IGUIElement::onEvent(event);
}

void CGUIComboBox::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin != nullptr)
	{
		IGUIElement* focus = Environment->getFocus();
		if (focus != LastFocus)
		{
			HasFocus = focus == this || isMyChild(focus);
			LastFocus = focus;
			SelectedText->setBackgroundColor(skin->getColor(EGDC_HIGH_LIGHT));
			SelectedText->setDrawBackground(HasFocus);
			SelectedText->setOverrideColor(skin->getColor(HasFocus ? EGDC_HIGH_LIGHT_TEXT : EGDC_BUTTON_TEXT));
		}
		skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGH_LIGHT), true, true, AbsoluteRect, &AbsoluteClippingRect);
	}
	IGUIElement::draw();
}

void CGUIComboBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIComboBox::serializeAttributes(out, options);
	out->addEnum("HTextAlign", HAlign, GUIAlignmentNames);
	out->addEnum("VTextAlign", VAlign, GUIAlignmentNames);
	out->addInt("Selected", Selected);
	const std::uint32_t count = writeItemCount(out, "ItemCount", Items.size());
	for (std::uint32_t i = 0; i < count; ++i)
		out->addString(makeItemKey("Item", i, "Text").c_str(), Items[i].c_str());
}

void CGUIComboBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIComboBox::deserializeAttributes(in, options);
	setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getEnum("HTextAlign", GUIAlignmentNames)),
					 static_cast<EGUI_ALIGNMENT>(in->getEnum("VTextAlign", GUIAlignmentNames)));
	clear();
	const std::int32_t count = readItemCount(in, "ItemCount", "Combo box");
	for (std::int32_t i = 0; i < count; ++i)
		addItem(in->getStringW(makeItemKey("Item", static_cast<std::uint32_t>(i), "Text").c_str()).c_str());
	setSelected(in->getInt("Selected"));
}

} // namespace gui
} // namespace lumora
