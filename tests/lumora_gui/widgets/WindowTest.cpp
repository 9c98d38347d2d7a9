// Windows and message boxes: dragging inside the parent's border, the close veto, coming to the
// front, tab numbering, the answer buttons' layout, key answers, attributes and modal boxes.
#include <string>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIMessageBox.h"
#include "lumora/gui/CGUIWindow.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Rig for message boxes on an 800 by 600 screen. Boxes get the id 7, by which open tells whether
// one is still there.
struct BoxRig : GUIRig
{
	BoxRig() : GUIRig({800, 600}) { useFont(fixtureFont(10, 12)); }

	CGUIMessageBox* box(std::int32_t flags, bool modal = false)
	{
		// Casting a null pointer gives null, so a box that the environment refuses to make reaches
		// the caller as nullptr.
		return static_cast<CGUIMessageBox*>(Env->addMessageBox(L"Question", L"Proceed?", modal, flags, nullptr, 7));
	}
	int answers(EGUI_EVENT_TYPE kind) const { return Receiver.count(kind); }
	bool open() const { return Env->getElementById(7) != nullptr; }
};
} // namespace

TEST(Window, ADragOnTheParentsBorderMovesNothingButOnePixelInsideMoves)
{
	GUIRig rig;
	IGUIWindow* window = rig.Env->addWindow(Rect(100, 100, 300, 200), false, L"Title");
	// Grabs the title bar 50 pixels right of and 10 below the window's corner.
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 110));
	// The screen is 480 by 320, so the points lie on each of its four borders and one beyond the
	// left.
	for (const auto& [x, y] : {std::pair{0, 120}, std::pair{480, 120}, std::pair{200, 0}, std::pair{200, 320},
							   std::pair{-5, 120}})
	{
		SCOPED_TRACE(x * 1000 + y);
		EXPECT_TRUE(rig.mouse(EMIE_MOUSE_MOVED, x, y)) << "consumed";
		EXPECT_EQ(window->getRelativePosition(), Rect(100, 100, 300, 200));
	}
	// The window moves by the distance from the press, 1 - 150 = -149 and 120 - 110 = 10. The
	// refused moves before have not shifted the start of the drag. The window itself may leave the
	// parent; only the mouse has to be inside.
	EXPECT_TRUE(rig.mouse(EMIE_MOUSE_MOVED, 1, 120));
	EXPECT_EQ(window->getRelativePosition(), Rect(-49, 110, 151, 210));
	rig.mouse(EMIE_LMOUSE_LEFT_UP, 1, 120);
	rig.mouse(EMIE_MOUSE_MOVED, 50, 150);
	EXPECT_EQ(window->getRelativePosition(), Rect(-49, 110, 151, 210)) << "released: no more drag";
}

TEST(Window, TheParentsAnswerToClosingDecidesWhetherItStays)
{
	for (bool keep : {true, false})
	{
		SCOPED_TRACE(keep);
		GUIRig rig;
		// The receiver's answer to the close event is the veto: true keeps the window, false lets
		// it go.
		rig.Receiver.Consume = keep;
		IGUIWindow* window = rig.Env->addWindow(Rect(100, 100, 300, 200), false, nullptr, nullptr, 3);
		// Copied before the click, since the button may be gone with its window afterwards.
		const Rect close = window->getCloseButton()->getAbsolutePosition();
		EXPECT_EQ(close, Rect(300 - 15 - 4, 103, 300 - 4, 118));
		rig.click(close.UpperLeftCorner.X + 5, close.UpperLeftCorner.Y + 5);
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_ELEMENT_CLOSED), 1);
		EXPECT_EQ(rig.Env->getElementById(3) != nullptr, keep);
	}
}

TEST(Window, FocusInsideBringsItToTheFrontAndNewWindowsNumberAfterTheLastTabGroup)
{
	GUIRig rig;
	IGUIWindow* first = rig.Env->addWindow(Rect(10, 10, 200, 200));
	IGUIButton* inside = rig.Env->addButton(Rect(20, 40, 80, 60), first);
	IGUIWindow* second = rig.Env->addWindow(Rect(50, 50, 250, 250));
	EXPECT_TRUE(first->isTabGroup());
	EXPECT_EQ(second->getTabOrder(), first->getTabOrder() + 1);
	EXPECT_EQ(rig.Env->getRootGUIElement()->getChildren().back(), second);
	// The focus goes to a button inside the window, not to the window, and still brings the whole
	// window to the front.
	rig.Env->setFocus(inside);
	EXPECT_EQ(rig.Env->getRootGUIElement()->getChildren().back(), first);
	EXPECT_FALSE(first->getMaximizeButton()->isVisible());
	EXPECT_STREQ(first->getMinimizeButton()->getToolTipText().c_str(), L"Minimize");
}

TEST(MessageBox, FourFlagsLayOutOkCancelYesNoAsACentredGroupWithTheFocusOnOk)
{
	BoxRig rig;
	CGUIMessageBox* box = rig.box(EMBF_OK | EMBF_CANCEL | EMBF_YES | EMBF_NO);
	// 12 of text, 75 for 2.5 buttons of 30 and 17 for the title make 104, centred in 600 from 248
	// to 352.
	EXPECT_EQ(box->getRelativePosition(), Rect(150, 248, 650, 352)) << "12 of text, 2.5 buttons and the title";
	IGUIButton* buttons[] = {box->getOkButton(), box->getCancelButton(), box->getYesButton(), box->getNoButton()};
	const wchar_t* texts[] = {L"OK", L"Cancel", L"Yes", L"No"};
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		ASSERT_NE(buttons[i], nullptr);
		// Each button counts as its 80 pixels plus a gap of 15, so four take 380 and the group
		// starts at (500 - 380) / 2 = 60.
		EXPECT_EQ(buttons[i]->getRelativePosition(), Rect(60 + 95 * i, 59, 140 + 95 * i, 89));
		EXPECT_STREQ(buttons[i]->getText(), texts[i]);
	}
	EXPECT_TRUE(rig.Env->hasFocus(box->getOkButton()));
	EXPECT_EQ(box->getStaticText()->getRelativePosition(), Rect(40, 32, 460, 44));

	// The box's corner plus the place of button 2, Yes, and 5 pixels into it.
	rig.click(150 + 60 + 95 * 2 + 5, 248 + 59 + 5);
	EXPECT_EQ(rig.answers(EGUI_EVENT_MESSAGE_BOX_YES), 1);
	EXPECT_FALSE(rig.open()) << "an answer removes the box";
}

TEST(MessageBox, KeysPressAnAnswerAndItsReleaseGivesIt)
{
	struct KeyCase
	{
		const char* name;
		std::int32_t flags;
		std::vector<std::pair<std::int32_t, bool>> keys; // code, down
		EGUI_EVENT_TYPE answer;                          // EGUI_EVENT_COUNT: none
	};
	// A release answers for the key's own button, whichever key went down before it. Return needs
	// an OK button to do anything, while Escape falls back on the close button when there is no
	// Cancel.
	const KeyCase kCases[] = {
		{"flags 0: Escape presses the close button, its release cancels", 0, {{EKC_ESCAPE, true}, {EKC_ESCAPE, false}},
		 EGUI_EVENT_MESSAGE_BOX_CANCEL},
		{"Return without OK does nothing", EMBF_NO, {{EKC_RETURN, true}, {EKC_RETURN, false}}, EGUI_EVENT_COUNT},
		{"Return, then releasing N, answers No", EMBF_OK | EMBF_NO, {{EKC_RETURN, true}, {EKC_KEY_N, false}},
		 EGUI_EVENT_MESSAGE_BOX_NO},
		{"Escape releases a pressed answer; the next Escape presses Cancel", EMBF_OK | EMBF_CANCEL,
		 {{EKC_RETURN, true}, {EKC_ESCAPE, true}, {EKC_RETURN, false}, {EKC_ESCAPE, true}, {EKC_ESCAPE, false}},
		 EGUI_EVENT_MESSAGE_BOX_CANCEL},
		{"Y presses Yes", EMBF_YES, {{EKC_KEY_Y, true}, {EKC_KEY_Y, false}}, EGUI_EVENT_MESSAGE_BOX_YES},
	};
	for (const KeyCase& c : kCases)
	{
		SCOPED_TRACE(c.name);
		// A new rig for each case, as an answer removes the box and the counts must start at 0.
		BoxRig rig;
		CGUIMessageBox* box = rig.box(c.flags);
		rig.Env->setFocus(box); // the keys go to the box, not to a button
		for (std::size_t i = 0; i < c.keys.size(); ++i)
		{
			// Only the case with two Escapes passes this test. At index 2 Return and the first
			// Escape have been sent, but no answer yet, so the box still exists.
			if (c.answer == EGUI_EVENT_MESSAGE_BOX_CANCEL && c.flags != 0 && i == 2)
			{
				EXPECT_FALSE(box->getOkButton()->isPressed()) << "Escape released OK";
			}
			rig.key(c.keys[i].first, c.keys[i].second);
		}
		// Summing all four kinds also catches a second answer of another kind, which the check of
		// the expected kind alone would miss.
		int total = 0;
		for (EGUI_EVENT_TYPE kind : {EGUI_EVENT_MESSAGE_BOX_OK, EGUI_EVENT_MESSAGE_BOX_CANCEL, EGUI_EVENT_MESSAGE_BOX_YES,
									 EGUI_EVENT_MESSAGE_BOX_NO})
			total += rig.answers(kind);
		EXPECT_EQ(total, c.answer == EGUI_EVENT_COUNT ? 0 : 1);
		if (c.answer != EGUI_EVENT_COUNT)
		{
			EXPECT_EQ(rig.answers(c.answer), 1);
		}
		EXPECT_EQ(rig.open(), c.answer == EGUI_EVENT_COUNT);
	}
}

TEST(MessageBox, AttributesRebuildTheButtonsOfTheFlagsRead)
{
	BoxRig rig;
	CGUIMessageBox* box = rig.box(EMBF_OK);
	io::CAttributes bag(rig.Driver);
	box->serializeAttributes(&bag);
	EXPECT_TRUE(bag.getBool("OkayButton"));
	EXPECT_EQ(std::wstring(bag.getStringW("MessageText").c_str()), L"Proceed?");
	bag.setAttribute("OkayButton", false);
	bag.setAttribute("YesButton", true);
	bag.setAttribute("MessageText", L"Really?");
	// Reading new flags replaces the buttons, so they are fetched from the box again below.
	box->deserializeAttributes(&bag);
	EXPECT_EQ(box->getOkButton(), nullptr);
	ASSERT_NE(box->getYesButton(), nullptr);
	EXPECT_STREQ(box->getStaticText()->getText(), L"Really?");
	// Counting the children shows that the OK button has really left the box and not just its
	// getter.
	int buttons = 0;
	for (const IGUIElement* child : box->getChildren())
		buttons += child->getType() == EGUIET_BUTTON;
	EXPECT_EQ(buttons, 2) << "the close button and Yes";
}

TEST(MessageBox, ModalBoxesSitInAModalScreenAndNeedASkin)
{
	BoxRig rig;
	CGUIMessageBox* box = rig.box(EMBF_OK, true);
	ASSERT_EQ(box->getParent()->getType(), EGUIET_MODAL_SCREEN);
	io::CMemoryWriteFile file(4096);
	ASSERT_TRUE(rig.Env->saveGUI(&file));
	// The file holds wide characters without a promised terminator, so the length comes from the
	// byte size.
	const std::wstring saved(reinterpret_cast<const wchar_t*>(file.getBuffer()), file.getBufferSize() / sizeof(wchar_t));
	EXPECT_EQ(saved.find(L"modalScreen"), std::wstring::npos);
	EXPECT_NE(saved.find(L"<element type=\"messageBox\">"), std::wstring::npos);

	// A second environment, so that the box found by id 7 can only come from the saved data.
	BoxRig copy;
	io::IReadFile* in = io::createMemoryReadFile(const_cast<unsigned char*>(file.getBuffer()),
												 int(file.getBufferSize()), "box.xml", false);
	ASSERT_TRUE(copy.Env->loadGUI(in));
	in->drop();
	IGUIElement* back = copy.Env->getElementById(7);
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->getParent(), copy.Env->getRootGUIElement()) << "written at the modal screen's level";

	// A single button starts at (500 - 95) / 2 = 202 and ends at 282, so 210 + 5 lies on it.
	rig.click(150 + 210 + 5, 248 + 59 + 5); // OK
	EXPECT_EQ(rig.answers(EGUI_EVENT_MESSAGE_BOX_OK), 1);
	EXPECT_TRUE(rig.Env->getRootGUIElement()->getChildren().empty()) << "the modal screen went with its last child";

	rig.Env->setSkin(nullptr);
	EXPECT_EQ(rig.box(EMBF_OK), nullptr);
	// Made directly, a box without a skin lays out with the starting look's sizes and texts.
	CGUIMessageBox* plain = new CGUIMessageBox(rig.Env, nullptr, nullptr, EMBF_OK | EMBF_NO, rig.Env, 8,
											   Rect(150, 200, 650, 400));
	// Gives up the reference from new; the parent passed to the constructor keeps the box alive
	// for the checks below.
	plain->drop();
	ASSERT_NE(plain->getNoButton(), nullptr);
	EXPECT_STREQ(plain->getNoButton()->getText(), L"No");
	// Two buttons take 190, so the first starts at (500 - 190) / 2 = 155. The top is 47 instead of
	// 59 because the 12 of text height are missing.
	EXPECT_EQ(plain->getOkButton()->getRelativePosition(), Rect(155, 47, 235, 77)) << "no text height without a skin";
	EXPECT_STREQ(plain->getStaticText()->getText(), L"");
	// Has no expectation of its own: drawing the box without a skin just has to come through.
	rig.Env->drawAll();
}
