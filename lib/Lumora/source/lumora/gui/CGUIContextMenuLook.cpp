// The pop-up menu's drawing and attributes.
#include <cstring>

#include "lumora/gui/CGUIContextMenu.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIItemKeys.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
// The parent when it is a menu (whose item this menu may be the sub-menu of).
CGUIContextMenu* parentMenu(IGUIElement* parent) { return dynamic_cast<CGUIContextMenu*>(parent); }

// Item 0's "Enabled" shares the element's key, which is written first: the item's is the second.
bool firstItemEnabled(io::IAttributes* in)
{
	// The value -1 means no "Enabled" has been met yet. With entries of that name at 3 and 9,
	// index 3 is remembered and the flag is read from 9.
	std::int32_t found = -1;
	for (std::int32_t i = 0; i < in->getAttributeCount(); ++i)
		if (std::strcmp(in->getAttributeName(i), "Enabled") == 0)
		{
			if (found != -1)
				return in->getBool(i);
			found = i;
		}
	// A lone entry serves the item as well; with none at all the item loads disabled.
	return found != -1 && in->getBool(found);
}
} // namespace

// Runs on each visible draw, so the pointer comparison limits new layouts to the draws where the
// skin's font has changed. LastFont is held by reference, which keeps its address from being
// reused by another font while it is compared.
void CGUIContextMenu::refreshFont()
{
	IGUIFont* font = detail::skinFont(Environment, MenuFont);
	if (font == LastFont)
		return;
	detail::replaceCounted(LastFont, font);
	recalculateSize();
}

// The index must be a valid item and the skin must exist; draw ensures both before calling.
// Disabled is tested first, so a highlighted disabled item stays grey.
video::SColor CGUIContextMenu::textColor(std::int32_t index) const
{
	IGUISkin* skin = detail::skinOf(Environment);
	const SItem& item = Items[std::size_t(index)];
	if (!item.Enabled)
		return skin->getColor(EGDC_GRAY_TEXT);
	return skin->getColor(index == HighLighted ? EGDC_HIGH_LIGHT_TEXT : EGDC_BUTTON_TEXT);
}

void CGUIContextMenu::draw()
{
	IGUISkin* skin = detail::skinOf(Environment);
	if (!IsVisible || skin == nullptr)
		return;
	// A new font lays the menu out again, so this comes before the rectangle and the item
	// positions are read.
	refreshFont();
	skin->draw3DMenuPane(this, AbsoluteRect, nullptr);
	IGUISpriteBank* bank = skin->getSpriteBank();
	const std::uint32_t now = os::Timer::getTime();
	// The edges are worked out in 64 bits and clamped on the way back, so a rectangle near the
	// integer limits cannot overflow.
	const std::int64_t left = std::int64_t(AbsoluteRect.UpperLeftCorner.X) + 5;
	const std::int64_t right = std::int64_t(AbsoluteRect.LowerRightCorner.X) - 5;

	for (std::size_t i = 0; i < Items.size(); ++i)
	{
		const SItem& item = Items[i];
		const std::int32_t index = static_cast<std::int32_t>(i);
		if (item.IsSeparator)
		{
			// With the menu's top at 100 and PosY 40, the shadow row is drawn at 143 and the light
			// row at 144.
			const std::int64_t y = std::int64_t(AbsoluteRect.UpperLeftCorner.Y) + item.PosY + 3;
			const auto line = [&](std::int64_t top, EGUI_DEFAULT_COLOR colour) {
				skin->draw2DRectangle(this, skin->getColor(colour),
									  core::rect<std::int32_t>(detail::clampToInt32(left), detail::clampToInt32(top),
															   detail::clampToInt32(right), detail::clampToInt32(top + 1)),
									  nullptr);
			};
			line(y, EGDC_3D_SHADOW);
			line(y + 1, EGDC_3D_HIGH_LIGHT);
			continue;
		}
		const core::rect<std::int32_t> r = getRect(item, AbsoluteRect);
		// The bar takes its height from the item but its width from the menu, 5 pixels in from
		// either side.
		if (index == HighLighted && item.Enabled)
			skin->draw2DRectangle(this, skin->getColor(EGDC_HIGH_LIGHT),
								  core::rect<std::int32_t>(detail::clampToInt32(left), r.UpperLeftCorner.Y,
														   detail::clampToInt32(right), r.LowerRightCorner.Y),
								  nullptr);
		const video::SColor colour = textColor(index);
		if (LastFont != nullptr)
			LastFont->draw(item.Text.c_str(), r, colour, false, true, nullptr);
		if (bank == nullptr)
			continue;
		// Only the highlighted item's icons animate.
		const bool lit = index == HighLighted;
		const std::int32_t y = detail::clampToInt32((std::int64_t(r.UpperLeftCorner.Y) + r.LowerRightCorner.Y) / 2);
		// The arrow sits at the middle of the 15 pixels that end at the item's right edge: a right
		// edge of 200 gives (400 - 15) / 2 = 192.
		if (item.SubMenu != nullptr)
			bank->draw2DSprite(skin->getIcon(EGDI_CURSOR_RIGHT),
							   core::position2d<std::int32_t>(
								   detail::clampToInt32((2 * std::int64_t(r.LowerRightCorner.X) - 15) / 2), y),
							   nullptr, colour, lit ? ChangeTime : 0, lit ? now : 0, lit, true);
		// The check mark uses the 15 pixels before the item's left edge: a left edge of 120 gives
		// 112.
		if (item.Checked)
			bank->draw2DSprite(skin->getIcon(EGDI_CHECK_BOX_CHECKED),
							   core::position2d<std::int32_t>(
								   detail::clampToInt32((2 * std::int64_t(r.UpperLeftCorner.X) - 15) / 2), y),
							   nullptr, colour, lit ? ChangeTime : 0, lit ? now : 0, lit, true);
	}
	IGUIElement::draw();
}

void CGUIContextMenu::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIContextMenu::serializeAttributes(out, options);
	out->addPosition2d("Position", Pos);
	if (const CGUIContextMenu* parent = parentMenu(Parent))
	{
		// Starts one past the last index, so a menu that is no item's sub-menu writes a
		// "ParentItem" that loading ignores.
		std::uint32_t item = parent->getItemCount();
		for (std::uint32_t i = 0; i < parent->getItemCount(); ++i)
			if (parent->getSubMenu(i) == this)
			{
				item = i;
				break;
			}
		out->addInt("ParentItem", static_cast<std::int32_t>(item));
	}
	// The loop runs to the count that was written, so the stored number and the stored items
	// agree.
	const std::uint32_t count = writeItemCount(out, "ItemCount", Items.size());
	for (std::uint32_t i = 0; i < count; ++i)
	{
		const SItem& item = Items[i];
		out->addBool(makeItemKey("IsSeparator", i).c_str(), item.IsSeparator);
		if (item.IsSeparator)
			continue;
		out->addString(makeItemKey("Text", i).c_str(), item.Text.c_str());
		out->addInt(makeItemKey("CommandID", i).c_str(), item.CommandId);
		out->addBool(makeItemKey("Enabled", i).c_str(), item.Enabled);
		out->addBool(makeItemKey("Checked", i).c_str(), item.Checked);
	}
}

void CGUIContextMenu::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIContextMenu::deserializeAttributes(in, options);
	Pos = in->getPosition2d("Position");
	// The parent's items must exist by now for the link to take hold. A negative index turns into
	// a huge unsigned one and so counts as past the items.
	if (CGUIContextMenu* parent = parentMenu(Parent))
		parent->setSubMenu(static_cast<std::uint32_t>(in->getInt("ParentItem")), this);

	removeAllItems();
	const std::int32_t count = readItemCount(in, "ItemCount", "Menu");
	for (std::int32_t i = 0; i < count; ++i)
	{
		const std::uint32_t index = static_cast<std::uint32_t>(i);
		if (in->getBool(makeItemKey("IsSeparator", index).c_str()))
		{
			addSeparator();
			continue;
		}
		const bool enabled = index == 0 ? firstItemEnabled(in) : in->getBool(makeItemKey("Enabled", index).c_str());
		// No sub-menu is announced here, because each one attaches itself through its own
		// "ParentItem" when it is loaded. The temporary strings live until the call ends, so the
		// pointers stay valid during it.
		addItem(in->getStringW(makeItemKey("Text", index).c_str()).c_str(),
				in->getInt(makeItemKey("CommandID", index).c_str()), enabled, false,
				in->getBool(makeItemKey("Checked", index).c_str()));
	}
	recalculateSize();
}

} // namespace gui
} // namespace lumora
