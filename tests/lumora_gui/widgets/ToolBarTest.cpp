// Tool bars: stacking under the strips at the top of their parent, button placement with and
// without images, spanning the parent after a resize, and presses on the empty bar.
#include <gtest/gtest.h>

#include "lumora/gui/CGUIToolBar.h"
#include "lumora/gui/IGUIContextMenu.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

// The menu's height is 15 for the font plus 5, and each bar starts where the strip above it ends:
// 20, 50, 80.
TEST(ToolBar, BarsStackUnderTheFullWidthStripsAtTheTop)
{
	GUIRig rig;
	rig.useFont(rig.fixtureFont(10, 15));
	ASSERT_EQ(rig.Env->addMenu()->getRelativePosition(), Rect(0, 0, 480, 20)) << "\"A\" plus 5";
	IGUIToolBar* first = rig.Env->addToolBar();
	EXPECT_EQ(first->getRelativePosition(), Rect(0, 20, 480, 50)) << "as high as the skin's menu height";
	IGUIToolBar* second = rig.Env->addToolBar();
	EXPECT_EQ(second->getRelativePosition(), Rect(0, 50, 480, 80));
	// As wide as the parent, but it starts at y 200 and does not touch the stack, so the next bar
	// goes to 80 and not to 220.
	rig.Env->addStaticText(L"low", Rect(0, 200, 480, 220));
	EXPECT_EQ(rig.Env->addToolBar()->getRelativePosition().UpperLeftCorner.Y, 80) << "a strip lower down is no step";
}

TEST(ToolBar, ImageButtonsGoLeftToRightAndOnesWithoutAnImageAreEmpty)
{
	GUIRig rig;
	CGUIToolBar* bar = static_cast<CGUIToolBar*>(rig.Env->addToolBar());
	boost::intrusive_ptr<video::ITexture> icon =
		rig.Driver->getTextureManager()->addTexture(core::dimension2d<int>(16, 16), "icon", video::A8R8G8B8);
	IGUIButton* first = bar->addButton(1, L"One", L"First", icon, nullptr, true, true);
	// The button is the 16 by 16 image plus 8 in width and 6 in height: 24 by 22 at x 8.
	EXPECT_EQ(first->getRelativePosition(), Rect(8, 2, 32, 24));
	EXPECT_EQ(first->getParent(), bar);
	EXPECT_TRUE(first->isPushButton());
	EXPECT_TRUE(first->isAlphaChannelUsed());
	EXPECT_EQ(first->getReferenceCount(), 1) << "the bar keeps no reference of its own";
	IGUIButton* second = bar->addButton(2, nullptr, nullptr, icon);
	// Starts 3 pixels after the first button's right edge at 32.
	EXPECT_EQ(second->getRelativePosition().UpperLeftCorner.X, 35);
	IGUIButton* plain = bar->addButton(3);
	// It starts at 35 + 24 + 3 = 62, but without an image its right edge stays 0. The bar
	// continues from that edge, which is why the next button starts at 0 + 3.
	EXPECT_EQ(plain->getRelativePosition(), Rect(62, 2, 0, 0));
	EXPECT_EQ(bar->getButtonX(), 0);
	EXPECT_EQ(bar->addButton(4, nullptr, nullptr, icon)->getRelativePosition().UpperLeftCorner.X, 3);
}

TEST(ToolBar, ItSpansItsParentAfterAResizeAndKeepsPressesOnItsEmptyArea)
{
	GUIRig rig;
	IGUIElement* frame = rig.Env->addStaticText(L"", Rect(10, 10, 210, 210), false, false);
	IGUIToolBar* bar = rig.Env->addToolBar(frame);
	EXPECT_EQ(bar->getRelativePosition(), Rect(0, 0, 200, 30));
	// Widening the frame by 100 must reach the bar without any call on the bar itself.
	frame->setRelativePosition(Rect(10, 10, 310, 210));
	EXPECT_EQ(bar->getRelativePosition(), Rect(0, 0, 300, 30));
	// The point is 190, 10 inside the frame, on the bar but on no button. The result tells whether
	// the event was consumed.
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 200, 20));
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_LEFT_UP, 200, 20)) << "only presses are kept";

	rig.Env->setSkin(nullptr);
	IGUIToolBar* plain = rig.Env->addToolBar();
	EXPECT_EQ(plain->getRelativePosition().getHeight(), 30) << "the starting look's menu height";
	// Cleared so that only the direct draw counts, which must record nothing without a skin.
	rig.Recorder.clear();
	plain->draw();
	EXPECT_TRUE(rig.Recorder.Records.empty());
}
