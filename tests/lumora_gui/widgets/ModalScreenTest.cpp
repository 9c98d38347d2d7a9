// The modal screen: it swallows outside presses, keeps the focus and Tab inside, blinks its
// children, and goes with its last child.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIModalScreen.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A button under the screen, then the screen over the whole root with a dialog button in it.
struct ModalRig : GUIRig
{
	ModalRig()
	{
		// The order matters: Under is added to the root before the screen and so lies below it.
		// The root then has two children, Under and Screen, which the removal test counts.
		Under = Env->addButton(Rect(0, 0, 50, 50));
		Screen = static_cast<CGUIModalScreen*>(Env->addModalScreen(nullptr));
		Dialog = Env->addButton(Rect(100, 100, 200, 150), Screen);
	}
	bool highlighted()
	{
		// The highlight is the dialog's rectangle (100, 100, 200, 150) grown by one pixel on each
		// side, clipped to the full screen. Moving the dialog in the constructor means changing
		// these numbers too.
		const std::string line = "rect " + colour(EGDC_3D_HIGH_LIGHT) + " 99 99 201 151 clip 0 0 480 320";
		const std::vector<std::string> lines = Recorder.lines();
		return std::find(lines.begin(), lines.end(), line) != lines.end();
	}
	IGUIButton* Under;
	CGUIModalScreen* Screen;
	IGUIButton* Dialog;
};
} // namespace

TEST(ModalScreen, CoversItsParentAndGivesEachNewChildTheFocus)
{
	ModalRig rig;
	EXPECT_EQ(rig.Screen->getAbsolutePosition(), Rect(0, 0, 480, 320));
	EXPECT_EQ(rig.Screen->getType(), EGUIET_MODAL_SCREEN);
	EXPECT_TRUE(rig.Screen->isTabGroup());
	EXPECT_EQ(rig.Env->getFocus(), rig.Dialog);
	rig.Driver->setScreenSize({600, 400});
	// The new size is checked after a drawing pass, since the screen is expected to have followed
	// its parent by then.
	rig.Env->drawAll();
	EXPECT_EQ(rig.Screen->getAbsolutePosition(), Rect(0, 0, 600, 400)) << "it stretches with the parent";
}

TEST(ModalScreen, APressOutsideTheDialogIsSwallowedAndTheDialogBlinksFor300MsIn70MsSteps)
{
	ModalRig rig;
	// 10010 is 143 x 70, the start of an odd step, so the highlight is due from the very moment of
	// the press.
	const std::uint32_t pressed = 10010;
	os::Timer::setTime(pressed);
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 10, 10));
	EXPECT_EQ(rig.Env->getHovered(), rig.Screen);
	EXPECT_EQ(rig.Env->getFocus(), rig.Screen) << "the screen takes the focus";
	EXPECT_EQ(rig.Screen->getMouseDownTime(), pressed);
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_LEFT_UP, 10, 10));
	EXPECT_FALSE(rig.Under->isPressed()) << "nothing under the screen sees the press";
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_BUTTON_CLICKED), 0);

	int shown = 0;
	// The loop runs 100 ms past the end of the blinking, so it also checks that the highlight
	// stays away afterwards.
	for (std::uint32_t t = pressed; t < pressed + 400; t += 10)
	{
		SCOPED_TRACE(t);
		os::Timer::setTime(t);
		rig.Recorder.clear();
		rig.Env->drawAll();
		// The steps count from time zero, not from the press. Here the highlight shows from 10010
		// to 10079, from 10150 to 10219 and from 10290 until the 300 ms end at 10310.
		const bool expected = t - pressed < 300 && (t / 70) % 2 == 1;
		EXPECT_EQ(rig.highlighted(), expected);
		shown += expected;
	}
	// Makes sure the loop met at least one lit step, as otherwise a highlight that is never drawn
	// could pass.
	EXPECT_GT(shown, 0);
}

TEST(ModalScreen, FocusMovingOutsideIsVetoedAndStartsTheBlink)
{
	ModalRig rig;
	IGUIButton* outside = rig.Env->addButton(Rect(300, 0, 350, 50));
	os::Timer::setTime(20000);
	EXPECT_FALSE(rig.Env->setFocus(outside));
	EXPECT_EQ(rig.Env->getFocus(), rig.Dialog);
	EXPECT_EQ(rig.Screen->getMouseDownTime(), 20000u);
	rig.Recorder.clear();
	// This is 90 ms after the refused focus change, so still inside the 300 ms.
	os::Timer::setTime(20090); // 287 x 70 = 20090: an odd step
	rig.Env->drawAll();
	EXPECT_TRUE(rig.highlighted());

	IGUIButton* second = rig.Env->addButton(Rect(100, 200, 200, 250), rig.Screen);
	EXPECT_EQ(rig.Env->getFocus(), second) << "moving within the dialog is allowed";
}

TEST(ModalScreen, TabStaysInside)
{
	ModalRig rig;
	IGUIButton* second = rig.Env->addButton(Rect(100, 200, 200, 250), rig.Screen);
	// The focus starts on second, because a new child takes it. The first Tab therefore already
	// wraps round to the dialog button.
	for (IGUIButton* expected : {rig.Dialog, second, rig.Dialog})
	{
		EXPECT_TRUE(rig.key(EKC_TAB, true));
		EXPECT_EQ(rig.Env->getFocus(), expected);
	}
	EXPECT_TRUE(rig.key(EKC_TAB, true, true));
	EXPECT_EQ(rig.Env->getFocus(), second);
}

TEST(ModalScreen, RemovingItsLastChildRemovesTheScreen)
{
	ModalRig rig;
	IGUIButton* second = rig.Env->addButton(Rect(100, 200, 200, 250), rig.Screen);
	// A reference to the live child list, so the sizes checked below follow each removal. It
	// starts with Under and the screen.
	const IGUIElement::ChildList& top = rig.Env->getRootGUIElement()->getChildren();
	second->remove();
	ASSERT_EQ(top.size(), 2u) << "one child left: the screen stays";
	rig.Env->removeFocus(rig.Dialog);
	rig.Dialog->remove();
	EXPECT_EQ(top.size(), 1u);
	EXPECT_EQ(top.front(), rig.Under);
}

TEST(ModalScreen, WithoutASkinNothingIsDrawnChildrenIncluded)
{
	ModalRig rig;
	rig.Env->setSkin(nullptr);
	rig.Recorder.clear();
	rig.Env->drawAll();
	EXPECT_TRUE(rig.Recorder.Records.empty()) << testing::PrintToString(rig.Recorder.lines());
}
