// The list box's colours, drawing and attributes.
#include <algorithm>

#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIItemKeys.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
bool isKind(EGUI_LISTBOX_COLOR kind) { return kind >= 0 && kind < EGUI_LISTBOX_COLOR_COUNT; }

constexpr EGUI_DEFAULT_COLOR kDefaultColors[EGUI_LISTBOX_COLOR_COUNT] = {EGDC_BUTTON_TEXT, EGDC_HIGH_LIGHT_TEXT,
																		  EGDC_ICON, EGDC_ICON_HIGH_LIGHT};
constexpr const char* kUseLabels[EGUI_LISTBOX_COLOR_COUNT] = {"UseColText", "UseColTextHl", "UseColIcon",
															  "UseColIconHl"};
constexpr const char* kColorLabels[EGUI_LISTBOX_COLOR_COUNT] = {"ColText", "ColTextHl", "ColIcon", "ColIconHl"};
} // namespace

void CGUIListBox::setItemOverrideColor(std::uint32_t index, const video::SColor& color)
{
	for (std::int32_t kind = 0; kind < EGUI_LISTBOX_COLOR_COUNT; ++kind)
		setItemOverrideColor(index, static_cast<EGUI_LISTBOX_COLOR>(kind), color);
}

void CGUIListBox::setItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType, const video::SColor& color)
{
	if (!isIndex(index) || !isKind(colorType))
		return;
	Items[index].OverrideColors[colorType].Use = true;
	Items[index].OverrideColors[colorType].Color = color;
}

void CGUIListBox::clearItemOverrideColor(std::uint32_t index)
{
	for (std::int32_t kind = 0; kind < EGUI_LISTBOX_COLOR_COUNT; ++kind)
		clearItemOverrideColor(index, static_cast<EGUI_LISTBOX_COLOR>(kind));
}

void CGUIListBox::clearItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType)
{
	if (isIndex(index) && isKind(colorType))
		Items[index].OverrideColors[colorType].Use = false;
}

bool CGUIListBox::hasItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const
{
	return isIndex(index) && isKind(colorType) && Items[index].OverrideColors[colorType].Use;
}

video::SColor CGUIListBox::getItemOverrideColor(std::uint32_t index, EGUI_LISTBOX_COLOR colorType) const
{
	if (!isIndex(index) || !isKind(colorType))
		return video::SColor(0);
	return Items[index].OverrideColors[colorType].Color;
}

video::SColor CGUIListBox::getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const
{
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin == nullptr || !isKind(colorType))
		return video::SColor(0);
	return skin->getColor(kDefaultColors[colorType]);
}

video::SColor CGUIListBox::itemColor(const ListItem& item, EGUI_LISTBOX_COLOR colorType) const
{
	return item.OverrideColors[colorType].Use ? item.OverrideColors[colorType].Color : getItemDefaultColor(colorType);
}

bool CGUIListBox::getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
										 core::stringc& colorLabel)
{
	if (!isKind(colorType))
		return false;
	useColorLabel = kUseLabels[colorType];
	colorLabel = kColorLabels[colorType];
	return true;
}

std::int32_t CGUIListBox::firstRowInView() const
{
	// Rows above this one end above the list: each is at least one row height above its top.
	return ItemHeight > 0 ? std::max(0, scrollPos() / ItemHeight - 1) : 0;
}

void CGUIListBox::draw()
{
	if (!IsVisible)
		return;
	recalculateItemHeight();
	IGUISkin* skin = detail::skinOf(Environment);
	const bool barShown = ScrollBar->isVisible();
	const std::int32_t barSize = barShown ? detail::skinSize(Environment, EGDS_SCROLLBAR_SIZE) : 0;
	const core::rect<std::int32_t>& box = AbsoluteRect;
	const core::rect<std::int32_t> clip = detail::clippedTo(
		detail::shiftedRect(box, 1, 1, -barSize, -1), AbsoluteClippingRect);

	// Without a skin there are no colours to draw with: only the scroll bar is drawn.
	if (skin != nullptr)
	{
		skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGH_LIGHT), true, DrawBack, box, &clip);
		if (ItemHeight > 0)
		{
			const std::uint32_t now = os::Timer::getTime();
			const std::int64_t left = std::int64_t(box.UpperLeftCorner.X) + 1;
			const std::int64_t right = std::int64_t(box.LowerRightCorner.X) - barSize;
			const std::int32_t count = detail::countToInt32(Items.size());
			for (std::int32_t i = firstRowInView(); i < count; ++i)
			{
				const std::int64_t top = std::int64_t(box.UpperLeftCorner.Y) - scrollPos() + std::int64_t(i) * ItemHeight;
				if (top > box.LowerRightCorner.Y)
					break;
				if (top + ItemHeight < box.UpperLeftCorner.Y)
					continue;
				const core::rect<std::int32_t> row(detail::clampToInt32(left), detail::clampToInt32(top),
												   detail::clampToInt32(right), detail::clampToInt32(top + ItemHeight));
				const ListItem& item = Items[std::size_t(i)];
				const bool selected = i == Selected;
				if (selected)
					skin->draw2DRectangle(this, skin->getColor(EGDC_HIGH_LIGHT), row, &clip);
				if (Font == nullptr)
					continue;
				if (IconBank != nullptr && item.Icon >= 0)
				{
					const core::position2d<std::int32_t> at(
						detail::clampToInt32(left + 3 + ItemsIconWidth / 2), detail::clampToInt32(top + ItemHeight / 2));
					IconBank->draw2DSprite(static_cast<std::uint32_t>(item.Icon), at, &clip,
										   itemColor(item, selected ? EGUI_LISTBOX_COLOR_ICON_HIGHLIGHT
																	: EGUI_LISTBOX_COLOR_ICON),
										   selected ? SelectTime : 0, selected ? now : 0, false, true);
				}
				core::rect<std::int32_t> text = row;
				text.UpperLeftCorner.X = detail::clampToInt32(left + 3 + ItemsIconWidth + 3);
				Font->draw(item.Text.c_str(), text,
						   itemColor(item, selected ? EGUI_LISTBOX_COLOR_TEXT_HIGHLIGHT : EGUI_LISTBOX_COLOR_TEXT), false,
						   true, &clip);
			}
		}
	}
	IGUIElement::draw();
}

void CGUIListBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIListBox::serializeAttributes(out, options);
	out->addBool("DrawBack", DrawBack);
	out->addBool("MoveOverSelect", MoveOverSelect);
	out->addBool("AutoScroll", AutoScroll);
	const std::uint32_t count = writeItemCount(out, "ItemCount", Items.size());
	for (std::uint32_t i = 0; i < count; ++i)
	{
		out->addString(makeItemKey("text", i).c_str(), Items[i].Text.c_str());
		for (std::int32_t kind = 0; kind < EGUI_LISTBOX_COLOR_COUNT; ++kind)
		{
			const ListItem::SOverride& colour = Items[i].OverrideColors[kind];
			out->addBool(makeItemKey(kUseLabels[kind], i).c_str(), colour.Use);
			if (colour.Use)
				out->addColor(makeItemKey(kColorLabels[kind], i).c_str(), colour.Color);
		}
	}
}

void CGUIListBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	clear();
	DrawBack = in->getBool("DrawBack");
	MoveOverSelect = in->getBool("MoveOverSelect");
	AutoScroll = in->getBool("AutoScroll");
	IGUIListBox::deserializeAttributes(in, options);

	const std::int32_t count = readItemCount(in, "ItemCount", "List box");
	for (std::int32_t i = 0; i < count; ++i)
	{
		const std::uint32_t index = static_cast<std::uint32_t>(i);
		addItem(in->getStringW(makeItemKey("text", index).c_str()).c_str(), -1);
		for (std::int32_t kind = 0; kind < EGUI_LISTBOX_COLOR_COUNT; ++kind)
			if (in->getBool(makeItemKey(kUseLabels[kind], index).c_str()))
				setItemOverrideColor(index, static_cast<EGUI_LISTBOX_COLOR>(kind),
									 in->getColor(makeItemKey(kColorLabels[kind], index).c_str()));
	}
}

} // namespace gui
} // namespace lumora
