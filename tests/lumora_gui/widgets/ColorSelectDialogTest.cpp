// The colour selection dialog on a 480 x 320 screen: its layout, the hue ring's pixels and its
// sharing, the rows' scroll bars, the buttons, dragging, and life without a skin.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "lumora/gui/CGUIColorSelectDialog.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIEditBox.h"
#include "lumora/gui/IGUIImage.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// The fixture font is set before a dialog opens, so its layout does not depend on a font of the
// machine.
struct ColorDialogRig : GUIRig
{
	ColorDialogRig() { useFont(fixtureFont(6, 10)); }
	// Each call adds another dialog and returns the concrete class, because the tests read the
	// rows, the ring and the buttons, which the interface type does not offer here. The cast is
	// unchecked.
	CGUIColorSelectDialog* open(bool modal = false, const wchar_t* title = L"Colour")
	{
		return static_cast<CGUIColorSelectDialog*>(Env->addColorSelectDialog(title, modal));
	}
	// Takes the point from the absolute rectangle, so it works wherever the dialog stands. The OK
	// button at (270, 30) in a dialog at (65, 10) is clicked at (338, 43). The rectangle is a
	// copy, since the click can remove the dialog together with the button.
	void clickButton(IGUIButton* button)
	{
		const Rect r = button->getAbsolutePosition();
		click(r.UpperLeftCorner.X + 3, r.UpperLeftCorner.Y + 3);
	}
};

video::SColor ringPixel(const boost::intrusive_ptr<video::CImage>& image, std::uint32_t x, std::uint32_t y)
{
	return image->getPixel(x, y);
}
} // namespace

TEST(ColorSelectDialog, IsCentredWithItsButtonsRowsAndTheOKButtonLast)
{
	ColorDialogRig rig;
	CGUIColorSelectDialog* dialog = rig.open();
	// A dialog of 350 x 300 centred on the screen: (480 - 350) / 2 = 65 and (320 - 300) / 2 = 10.
	EXPECT_EQ(dialog->getRelativePosition(), Rect(65, 10, 415, 310));
	EXPECT_EQ(dialog->getType(), EGUIET_COLOR_SELECT_DIALOG);
	EXPECT_STREQ(dialog->getText(), L"Colour");
	const std::int32_t bw = rig.Env->getSkin()->getSize(EGDS_WINDOW_BUTTON_WIDTH);
	// The button is a square whose right edge stays 4 pixels inside the 350 of the dialog, at 346,
	// whatever width the skin gives it.
	EXPECT_EQ(dialog->getCloseButton()->getRelativePosition(), Rect(350 - 4 - bw, 3, 346, 3 + bw));
	EXPECT_EQ(dialog->getOKButton()->getRelativePosition(), Rect(270, 30, 340, 50));
	EXPECT_EQ(dialog->getCancelButton()->getRelativePosition(), Rect(270, 55, 340, 75));
	// The order of the children is pinned as well as the positions: OK is the last child and
	// Cancel the one before it.
	EXPECT_EQ(dialog->getChildren().back(), dialog->getOKButton());
	EXPECT_EQ(*std::prev(dialog->getChildren().end(), 2), dialog->getCancelButton());
	// This has to be an assertion that stops the test, because the lines below index rows 4 and 6.
	ASSERT_EQ(dialog->getBattery().size(), 7u);
	EXPECT_EQ(dialog->getBattery()[4].Scrollbar->getRelativePosition(), Rect(250, 209, 310, 221));
	EXPECT_EQ(dialog->getBattery()[4].Scrollbar->getMax(), 360);
	EXPECT_EQ(dialog->getBattery()[6].Scrollbar->getMax(), 100);
	EXPECT_EQ(dialog->getColorRingControl()->getRelativePosition(), Rect(20, 20, 148, 148));
}

TEST(ColorSelectDialog, TheRingHasATransparentMiddleSoftEdgesAndHuesFromTheHslRule)
{
	// The image is made by a static function, so this test needs neither a dialog nor a driver.
	boost::intrusive_ptr<video::CImage> ring =
		CGUIColorSelectDialog::makeColorRingImage(core::dimension2d<std::int32_t>(128, 128), 1);
	ASSERT_TRUE(ring);
	// The radius is 128 / 2 - 4 = 60 around (64, 64).
	EXPECT_EQ(ringPixel(ring, 64, 64).color, 0x00808080u) << "the centre keeps the transparent grey";
	// Distances are fractions of the radius. 29 / 60 is 0.483, inside the hole, so the pixel keeps
	// the fill colour. 30 / 60 is exactly 0.5, where the colour is already written but the alpha
	// ramp still starts at 0; only the colour tells the two pixels apart.
	EXPECT_EQ(ringPixel(ring, 64 - 29, 64).getAlpha(), 0u) << "dist < 0.5";
	EXPECT_EQ(ringPixel(ring, 64 - 29, 64).color, 0x00808080u);
	EXPECT_EQ(ringPixel(ring, 64 - 30, 64).getAlpha(), 0u) << "dist 0.5: coloured, alpha 0";
	EXPECT_NE(ringPixel(ring, 64 - 30, 64).color, 0x00808080u);
	// The ramp gains 5100 per unit of distance, so it is full after 0.05. The expected value
	// repeats the calculation in double and cuts it the same way, because rounding in 0.55 - 0.5
	// could put the product on either side of 255.
	const double at055 = (33.0 / 60 - 0.5) * 5100;
	EXPECT_EQ(ringPixel(ring, 64 - 33, 64).getAlpha(), std::uint32_t(at055)) << "dist 0.55 is about 255";
	EXPECT_GE(ringPixel(ring, 64 - 33, 64).getAlpha(), 254u);
	// 34 / 60 gives about 340 on the ramp, which is held at 255.
	EXPECT_EQ(ringPixel(ring, 64 - 34, 64).getAlpha(), 255u);
	// 45 left of the centre: hue -pi/2, so red 0.5, green 0 and blue 1 by hand.
	const video::SColor hue = ringPixel(ring, 19, 64);
	// 45 / 60 is 0.75, in the opaque part of the ring. Red is 0.5 * 255 = 127.5, and the fraction
	// is cut, not rounded up.
	EXPECT_EQ(hue.getRed(), 127u);
	EXPECT_EQ(hue.getGreen(), 0u);
	EXPECT_EQ(hue.getBlue(), 255u);
	EXPECT_EQ(hue.getAlpha(), 255u);
	EXPECT_EQ(ringPixel(ring, 64, 64 - 60).getAlpha(), 0u) << "on the circle: outside";
	EXPECT_LT(ringPixel(ring, 64, 64 - 59).getAlpha(), 255u) << "the soft outer edge";

	const video::SColor grey = CGUIColorSelectDialog::hslToRgb(1.0, 0, 0.5);
	// Here too 0.5 * 255 = 127.5 becomes 127.
	EXPECT_EQ(grey, video::SColor(127, 127, 127, 255));
}

TEST(ColorSelectDialog, ASecondDialogReusesTheRegisteredRing)
{
	ColorDialogRig rig;
	video::CTextureManager* textures = rig.Driver->getTextureManager();
	ASSERT_NE(textures, nullptr);
	CGUIColorSelectDialog* first = rig.open();
	ASSERT_TRUE(first->getColorRingTexture());
	// Both sides look up an id by name, which shows that the texture the dialog holds is the one
	// registered under "#colorring".
	EXPECT_EQ(textures->getId("#colorring"), textures->getId(first->getColorRingTexture()->getName().c_str()));
	// Counted after the first dialog, so the ring is already included and the second dialog must
	// leave the number as it is.
	const std::uint16_t count = textures->getTextureCount();
	EXPECT_TRUE(rig.Driver->getOption(video::EVDO_CREATE_MIP_MAPS)) << "mip-maps are off only while the ring is made";
	CGUIColorSelectDialog* second = rig.open();
	EXPECT_EQ(second->getColorRingTexture(), first->getColorRingTexture());
	EXPECT_EQ(textures->getTextureCount(), count);
}

TEST(ColorSelectDialog, AScrollBarWritesItsValueIntoItsRowButTypingMovesNoBar)
{
	ColorDialogRig rig;
	CGUIColorSelectDialog* dialog = rig.open();
	// A reference into the dialog's own rows, usable only while the dialog lives.
	const CGUIColorSelectDialog::SBatteryItem& hue = dialog->getBattery()[4];
	hue.Scrollbar->setPos(360);
	// The event is handed over directly, so the check does not depend on whether setPos sends one
	// itself.
	EXPECT_TRUE(dialog->onEvent(makeGUIEvent(hue.Scrollbar, nullptr, EGUI_EVENT_SCROLL_BAR_CHANGED)));
	EXPECT_STREQ(hue.Edit->getText(), L"360");
	EXPECT_STREQ(dialog->getBattery()[0].Edit->getText(), L"0");

	// Keys go to the element with the focus, so the edit box must have it before the typing.
	rig.Env->setFocus(hue.Edit);
	rig.type(L'7');
	EXPECT_STRNE(hue.Edit->getText(), L"360") << "the box took the key";
	// The link runs one way: the bar writes to the text, but an edited text leaves the bar at its
	// old position.
	EXPECT_EQ(hue.Scrollbar->getPos(), 360);
}

TEST(ColorSelectDialog, OKAcceptsCancelAndCloseCancelAndEachRemovesTheDialog)
{
	// A member function pointer names the button, so that the same steps run for all three.
	struct Case
	{
		IGUIButton* (CGUIColorSelectDialog::*button)() const;
		EGUI_EVENT_TYPE sent;
	};
	const Case kCases[] = {
		{&CGUIColorSelectDialog::getOKButton, EGUI_EVENT_DIALOG_ACCEPTED},
		{&CGUIColorSelectDialog::getCancelButton, EGUI_EVENT_DIALOG_CANCELLED},
		{&CGUIColorSelectDialog::getCloseButton, EGUI_EVENT_DIALOG_CANCELLED},
	};
	for (const Case& c : kCases)
	{
		// A new rig for each case starts the event counts at zero and brings a new dialog, since
		// the click removes the old one.
		ColorDialogRig rig;
		CGUIColorSelectDialog* dialog = rig.open(true);
		rig.clickButton((dialog->*c.button)());
		EXPECT_EQ(rig.Receiver.count(c.sent), 1);
		// The sum rules out that one click reports both an acceptance and a cancellation.
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_DIALOG_ACCEPTED) + rig.Receiver.count(EGUI_EVENT_DIALOG_CANCELLED), 1);
		EXPECT_TRUE(rig.Env->getRootGUIElement()->getChildren().empty()) << "the dialog and its modal screen";
	}
}

TEST(ColorSelectDialog, DragsWithThePointerButNotOnTheParentsOuterPixels)
{
	ColorDialogRig rig;
	CGUIColorSelectDialog* dialog = rig.open();
	// In the dialog's own coordinates this is (160, 100): right of the ring, which ends at 148,
	// and left of the buttons, which start at 270. The press therefore reaches the dialog itself.
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 225, 110); // between the ring and the buttons
	// The pointer moves by (10, -5) and the dialog by the same: 65 becomes 75 and 10 becomes 5.
	rig.mouse(EMIE_MOUSE_MOVED, 235, 105);
	EXPECT_EQ(dialog->getRelativePosition(), Rect(75, 5, 425, 305));
	// The whole move is refused, including its 10 pixels to the right, which alone would have been
	// possible.
	rig.mouse(EMIE_MOUSE_MOVED, 245, 0);
	EXPECT_EQ(dialog->getRelativePosition(), Rect(75, 5, 425, 305)) << "the parent's top pixel row";
	rig.mouse(EMIE_LMOUSE_LEFT_UP, 120, 0);
	EXPECT_FALSE(rig.Env->hasFocus(dialog)) << "the release gives the focus up";
	rig.mouse(EMIE_MOUSE_MOVED, 130, 50);
	EXPECT_EQ(dialog->getRelativePosition(), Rect(75, 5, 425, 305)) << "no drag after the release";
}

TEST(ColorSelectDialog, WithoutASkinOrATitleItUsesTheBuiltInTextsAndDraws)
{
	ColorDialogRig rig;
	// The skin goes before the dialog opens, so that the layout and the texts are made without
	// one.
	rig.Env->setSkin(nullptr);
	CGUIColorSelectDialog* dialog = rig.open(false, nullptr);
	EXPECT_STREQ(dialog->getText(), L"");
	EXPECT_STREQ(dialog->getCloseButton()->getToolTipText().c_str(), L"Close");
	EXPECT_STREQ(dialog->getOKButton()->getText(), L"OK");
	EXPECT_STREQ(dialog->getCancelButton()->getText(), L"Cancel");
	// Without a skin the button is 15 pixels wide: 346 - 15 = 331 on the left and 3 + 15 = 18 at
	// the bottom.
	EXPECT_EQ(dialog->getCloseButton()->getRelativePosition(), Rect(350 - 4 - 15, 3, 346, 18));
	// Nothing is compared here; the step passes if drawing without a skin gets through.
	rig.Env->drawAll();
	IGUIElement* made = rig.Env->addGUIElement("colorSelectDialog");
	ASSERT_NE(made, nullptr) << "the factory makes one without a title, inside a modal screen";
	EXPECT_EQ(made->getType(), EGUIET_COLOR_SELECT_DIALOG);
	// Unlike open() with modal false, the factory wraps its dialog, so the direct parent is the
	// modal screen and not the root.
	EXPECT_EQ(made->getParent()->getType(), EGUIET_MODAL_SCREEN);
	EXPECT_STREQ(made->getText(), L"");
}
