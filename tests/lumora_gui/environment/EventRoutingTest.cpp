// How the environment routes input: to the focus, to the hovered element, through Tab; how focus
// changes are asked and vetoed; what reaches the user receiver; and what clear leaves.
#include <vector>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A plain element that refuses to give up the focus, or to take it.
class StubbornElement : public IGUIElement
{
public:
	// Puts itself under the environment's root. The creator's reference remains, so the tests drop
	// it after construction.
	StubbornElement(IGUIEnvironment* environment, const Rect& r, EGUI_EVENT_TYPE refused)
		: IGUIElement(EGUIET_ROOT, environment, environment->getRootGUIElement(), -1, r), Refused(refused)
	{
	}
	bool onEvent(const SEvent& event) override
	{
		// Answering true to a focus event is the veto. Everything else takes the base class's
		// normal path.
		if (event.EventType == EET_GUI_EVENT && event.GUIEvent.GUIEventType == Refused)
			return true;
		return IGUIElement::onEvent(event);
	}
	// The one GUI event type that is vetoed: FOCUS_LOST keeps the focus, FOCUSED turns it away.
	EGUI_EVENT_TYPE Refused;
};

// An element that can be a tab stop, a tab group or both.
IGUIElement* tabElement(IGUIEnvironment* env, IGUIElement* parent, std::int32_t order, bool group)
{
	// The order doubles as the element's id.
	IGUIElement* e = new IGUIElement(EGUIET_ROOT, env, parent, order, Rect(0, 0, 10, 10));
	e->setTabStop(true);
	e->setTabGroup(group);
	// Set after the two flags, and given explicitly, so no automatic numbering takes part.
	e->setTabOrder(order);
	e->drop();
	return e;
}
} // namespace

TEST(EventRouting, APressOnEmptyScreenIsNotConsumedWhileAPressOnAButtonIs)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(Rect(100, 100, 200, 150));
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 10, 10));
	// Hover and focus differ here: the root can be hovered, but it is reported as null when it
	// would hold the focus.
	EXPECT_EQ(rig.Env->getHovered(), rig.Env->getRootGUIElement());
	EXPECT_EQ(rig.Env->getFocus(), nullptr) << "the root counts as no focus";
	EXPECT_TRUE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 120));
	EXPECT_EQ(rig.Env->getFocus(), button);
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 400, 300)) << "the focus moves to the root, which is none";
	EXPECT_EQ(rig.Env->getFocus(), nullptr);
	// The point lies beyond the root's rectangle, so hit testing finds nothing and the hover
	// becomes null as well.
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 900, 900)) << "outside every element, the root included";
	EXPECT_EQ(rig.Env->getHovered(), nullptr);
}

TEST(EventRouting, OnlyGuiEventsOfOtherElementsBubbleFromTheRootToTheUserReceiver)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(Rect(100, 100, 200, 150));
	rig.click(150, 120);
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_BUTTON_CLICKED), 1);
	// The receiver records what it is given, so this loop checks the whole stream caused by the
	// click and not just the click event.
	for (const SEvent& e : rig.Receiver.Events)
	{
		EXPECT_EQ(e.EventType, EET_GUI_EVENT) << "mouse input reached the root but stays there";
		EXPECT_NE(e.GUIEvent.Caller, rig.Env->getRootGUIElement());
	}

	// The root's own GUI events and input stay with it.
	SEvent own{};
	own.EventType = EET_GUI_EVENT;
	own.GUIEvent.Caller = rig.Env->getRootGUIElement();
	own.GUIEvent.GUIEventType = EGUI_EVENT_HOVERED;
	EXPECT_FALSE(rig.Env->onEvent(own));
	SEvent key{};
	key.EventType = EET_KEY_INPUT_EVENT;
	EXPECT_FALSE(rig.Env->onEvent(key));
	own.GUIEvent.Caller = button;
	rig.Receiver.Consume = true;
	EXPECT_TRUE(rig.Env->onEvent(own)) << "the receiver's answer";
	// Without a receiver there is no one to consume the event, so the same call now gives false.
	rig.Env->setUserEventReceiver(nullptr);
	EXPECT_FALSE(rig.Env->onEvent(own));
}

TEST(EventRouting, HoverTellsTheElementLeftAndTheElementEntered)
{
	GUIRig rig;
	IGUIButton* a = rig.Env->addButton(Rect(0, 0, 50, 50));
	IGUIButton* b = rig.Env->addButton(Rect(60, 0, 110, 50));
	// The four moves go to the root, into the first button, on inside it, and then to the second
	// button. Only the second and fourth change the hovered button.
	rig.mouse(EMIE_MOUSE_MOVED, 300, 300);
	rig.mouse(EMIE_MOUSE_MOVED, 10, 10);
	rig.mouse(EMIE_MOUSE_MOVED, 20, 20);
	rig.mouse(EMIE_MOUSE_MOVED, 70, 10);
	std::vector<std::pair<IGUIElement*, std::int32_t>> seen;
	// Caller and type are kept as pairs in order, so the check also proves that LEFT comes before
	// the next HOVERED.
	for (const SEvent& e : rig.Receiver.Events)
		seen.emplace_back(e.GUIEvent.Caller, e.GUIEvent.GUIEventType);
	const std::vector<std::pair<IGUIElement*, std::int32_t>> expected = {
		{a, EGUI_EVENT_HOVERED}, {a, EGUI_EVENT_LEFT}, {b, EGUI_EVENT_HOVERED}};
	EXPECT_EQ(seen, expected) << "the root's own hover is not passed on; a move inside one element sends nothing";
}

TEST(EventRouting, AFocusLostVetoSurvivesClicksAndTabButNotRemoveFocusOfAnotherElement)
{
	GUIRig rig;
	StubbornElement* keeper = new StubbornElement(rig.Env, Rect(0, 0, 50, 50), EGUI_EVENT_FOCUS_LOST);
	keeper->drop();
	IGUIButton* other = rig.Env->addButton(Rect(100, 100, 200, 150));
	// Taking the focus is allowed, because this element refuses only to lose it.
	ASSERT_TRUE(rig.Env->setFocus(keeper));

	// A refused change gives false and leaves the old focus as it was.
	EXPECT_FALSE(rig.Env->setFocus(other));
	rig.click(150, 120);
	EXPECT_FALSE(rig.key(EKC_TAB, true)) << "Tab finds the button but cannot move the focus";
	EXPECT_EQ(rig.Env->getFocus(), keeper);
	// Removing the focus from its holder asks the holder first, so the veto works here too.
	EXPECT_FALSE(rig.Env->removeFocus(keeper));
	EXPECT_EQ(rig.Env->getFocus(), keeper);

	EXPECT_TRUE(rig.Env->removeFocus(other)) << "given another element, the focus goes without asking";
	EXPECT_EQ(rig.Env->getFocus(), nullptr);
}

TEST(EventRouting, AFocusedVetoRefusesTheFocusAndTheRootMeansNone)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(Rect(100, 100, 200, 150));
	StubbornElement* refuser = new StubbornElement(rig.Env, Rect(0, 0, 50, 50), EGUI_EVENT_FOCUSED);
	refuser->drop();
	ASSERT_TRUE(rig.Env->setFocus(button));
	// The new element is the one that refuses here, and the button must keep the focus although it
	// did not object.
	EXPECT_FALSE(rig.Env->setFocus(refuser));
	EXPECT_EQ(rig.Env->getFocus(), button);
	EXPECT_FALSE(rig.Env->setFocus(button)) << "already there";
	EXPECT_TRUE(rig.Env->setFocus(rig.Env->getRootGUIElement()));
	EXPECT_EQ(rig.Env->getFocus(), nullptr);
	// There is no focus at this point, so asking for none changes nothing and gives false, as
	// asking for the present holder does.
	EXPECT_FALSE(rig.Env->setFocus(nullptr));
}

TEST(EventRouting, TabWalksTheStopsInOrderBothWaysAndWraps)
{
	GUIRig rig;
	EXPECT_FALSE(rig.key(EKC_TAB, true)) << "no tab stops: Tab is not consumed";
	// The last two arguments of key stand for Shift and Ctrl. The key counts as consumed here
	// although no element ends up with the focus.
	EXPECT_TRUE(rig.key(EKC_TAB, true, false, true)) << "no tab groups: Ctrl+Tab yields the root, no focus";
	EXPECT_EQ(rig.Env->getFocus(), nullptr);

	IGUIButton* b[3] = {rig.Env->addButton(Rect(0, 0, 10, 10)), rig.Env->addButton(Rect(20, 0, 30, 10)),
						rig.Env->addButton(Rect(40, 0, 50, 10))};
	EXPECT_EQ(b[2]->getTabOrder(), 3) << "buttons number themselves in their tab group from 1";
	// Three forward steps reach the last button and the fourth wraps to the first. Going backwards
	// from there wraps to the last one and then walks down again.
	const struct
	{
		bool shift;
		IGUIButton* expected;
	} steps[] = {{false, b[0]}, {false, b[1]}, {false, b[2]}, {false, b[0]}, {true, b[2]}, {true, b[1]}, {true, b[0]}};
	for (const auto& step : steps)
	{
		EXPECT_TRUE(rig.key(EKC_TAB, true, step.shift));
		EXPECT_EQ(rig.Env->getFocus(), step.expected);
	}
	// The focus is on the first button after the walk. The next stop by number would be the
	// second, so hiding it must lead to the third.
	b[1]->setVisible(false);
	rig.key(EKC_TAB, true);
	EXPECT_EQ(rig.Env->getFocus(), b[2]) << "invisible stops are passed over";
}

TEST(EventRouting, CtrlTabWalksTabGroups)
{
	GUIRig rig;
	// The groups are siblings with orders 0 and 1. They are tab stops as well, so they can take
	// the focus themselves.
	IGUIElement* groups[2] = {tabElement(rig.Env, rig.Env, 0, true), tabElement(rig.Env, rig.Env, 1, true)};
	IGUIElement* inner = tabElement(rig.Env, groups[0], 0, false);
	ASSERT_TRUE(rig.Env->setFocus(inner));
	// The focus starts inside the first group, so the first step goes to the second group and the
	// next one wraps back.
	for (IGUIElement* expected : {groups[1], groups[0], groups[1]})
	{
		EXPECT_TRUE(rig.key(EKC_TAB, true, false, true));
		EXPECT_EQ(rig.Env->getFocus(), expected);
	}
	// Puts the focus back inside the first group. That group has one stop below it, so plain Tab
	// has nowhere else to go.
	rig.Env->setFocus(inner);
	EXPECT_FALSE(rig.key(EKC_TAB, true)) << "plain Tab stays inside the group, where the focus already is";
	EXPECT_EQ(rig.Env->getFocus(), inner);
}

TEST(EventRouting, ClearRemovesFocusHoverToolTipAndEveryElement)
{
	GUIRig rig;
	rig.useFont(rig.fixtureFont());
	IGUIButton* button = rig.Env->addButton(Rect(100, 100, 200, 150), nullptr, -1, L"OK", L"tip");
	// The extra reference keeps the button alive through clear, so that its count can still be
	// read afterwards.
	button->grab();
	// One press sets both the focus and the hover, the two things that clear must reset.
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 120);
	// The tool tip is looked for only after the clock has been set on and a frame has been drawn.
	os::Timer::setTime(20000);
	rig.Env->drawAll();
	ASSERT_NE(rig.Env->getToolTip(), nullptr);
	IGUIStaticText* tip = rig.Env->getToolTip();
	// Held for the same reason as the button: the count can be read after the environment has let
	// go of the tip.
	tip->grab();

	rig.Env->clear();
	EXPECT_TRUE(rig.Env->getRootGUIElement()->getChildren().empty());
	EXPECT_EQ(rig.Env->getFocus(), nullptr);
	EXPECT_EQ(rig.Env->getHovered(), nullptr);
	EXPECT_EQ(rig.Env->getToolTip(), nullptr) << "the tool tip does not outlive clear";
	// A count above 1 would mean that the tree or the environment still held a reference.
	EXPECT_EQ(tip->getReferenceCount(), 1) << "only this test holds the tip now";
	EXPECT_EQ(button->getReferenceCount(), 1);
	// The test's own references are the last ones, so these drops destroy both elements.
	tip->drop();
	button->drop();
}
