// Spin boxes: printing in the format, the range, the buttons with and without a skin, which
// events they send, the bounded decimals, and their attributes.
#include <cfloat>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUISpinBox.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIEditBox.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// At (100, 100), 120 x 40: the edit box is (100, 100, 205, 140), the buttons 14 wide on the right.
CGUISpinBox* addSpin(GUIRig& rig, const wchar_t* text = L"0.0")
{
	return static_cast<CGUISpinBox*>(rig.Env->addSpinBox(text, Rect(100, 100, 220, 140)));
}

std::wstring textOf(const IGUIElement* e) { return e->getText(); }
} // namespace

TEST(SpinBox, TypedValuesStayAsTypedUntilAButtonPrintsThemInTheFormat)
{
	GUIRig rig;
	rig.useFont(rig.fixtureFont(10, 12));
	CGUISpinBox* spin = addSpin(rig);
	// Setting the places prints the current value again at once, so the text changes without a
	// call to setValue.
	spin->setDecimalPlaces(2);
	EXPECT_EQ(textOf(spin), L"0.00");

	rig.click(150, 120); // into the edit box
	// End followed by four backspaces removes the four characters of 0.00 before the new number is
	// typed.
	rig.key(EKC_END, true);
	for (int i = 0; i < 4; ++i)
		rig.key(EKC_BACK, true);
	for (wchar_t c : std::wstring(L"3.14159"))
		rig.type(c);
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SPIN_BOX_CHANGED), 0) << "typing tells nobody";
	rig.key(EKC_RETURN, true);
	EXPECT_EQ(textOf(spin), L"3.14159");
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SPIN_BOX_CHANGED), 1);

	// The button adds the step of 1 to the typed value: 4.14159, printed with two places. Later
	// clicks start from there and give 3.14 and 2.14.
	rig.click(215, 105); // the upper button
	EXPECT_EQ(textOf(spin), L"4.14");
	rig.click(215, 135);
	rig.click(215, 135);
	EXPECT_EQ(textOf(spin), L"2.14");
	// One event for Return and one for each of the three button clicks.
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SPIN_BOX_CHANGED), 4);
	// A listener sees the spin box as the caller, not the button or the edit box inside it.
	for (const SEvent& e : rig.Receiver.Events)
		if (e.EventType == EET_GUI_EVENT && e.GUIEvent.GUIEventType == EGUI_EVENT_SPIN_BOX_CHANGED)
		{
			EXPECT_EQ(e.GUIEvent.Caller, spin);
		}
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_EDIT_BOX_ENTER), 0) << "the spin box keeps its parts' events";
}

TEST(SpinBox, ARangePrintsTheBoundInTheFormatAndLeavesValuesInsideAlone)
{
	GUIRig rig;
	CGUISpinBox* spin = addSpin(rig, L"12");
	// 12 lies above the range, so setting the range replaces the text at once. It shows six
	// decimals because no number of places has been set.
	spin->setRange(0, 10);
	EXPECT_EQ(textOf(spin), L"10.000000");
	spin->setValue(-3);
	EXPECT_EQ(textOf(spin), L"0.000000");
	spin->setText(L"7.25xyz");
	EXPECT_EQ(textOf(spin), L"7.250000") << "text is read as far as it is a number, then printed";
	spin->setText(L"abc");
	// Text that does not start with a number counts as 0, which lies in the range here.
	EXPECT_EQ(textOf(spin), L"0.000000");

	// A bound the format cannot show ends with the printed bound, without looping.
	spin->setDecimalPlaces(0);
	// The value 0 is raised to 0.5 and printed as 0, which is below the bound again when read
	// back. Correcting until the text fits would therefore not end.
	spin->setRange(0.5f, 10);
	EXPECT_EQ(textOf(spin), L"0") << "0.5 printed with no decimals";
	spin->setRange(5, 1);
	EXPECT_EQ(textOf(spin), L"5");
}

TEST(SpinBox, ButtonsAreTheSkinsScrollBarWidthOrSixteenPixelsLabelledWithoutASkin)
{
	GUIRig rig;
	CGUISpinBox* skinned = addSpin(rig);
	// The skin's width is 14, so the buttons start at 120 - 14 = 106 and the edit box ends one
	// pixel before them. One pixel also separates the two buttons.
	EXPECT_EQ(skinned->getUpButton()->getRelativePosition(), Rect(106, 0, 120, 20));
	EXPECT_EQ(skinned->getDownButton()->getRelativePosition(), Rect(106, 21, 120, 40));
	EXPECT_STREQ(skinned->getUpButton()->getText(), L"") << "the skin's sprite bank gives icons";
	EXPECT_EQ(skinned->getEditBox()->getRelativePosition(), Rect(0, 0, 105, 40));

	rig.Env->setSkin(nullptr);
	CGUISpinBox* plain = addSpin(rig);
	// Without a skin the width is 16, which moves the buttons to 104 and the edit box's end to
	// 103.
	EXPECT_EQ(plain->getUpButton()->getRelativePosition(), Rect(104, 0, 120, 20));
	EXPECT_EQ(plain->getDownButton()->getRelativePosition(), Rect(104, 21, 120, 40));
	EXPECT_STREQ(plain->getUpButton()->getText(), L"+");
	EXPECT_STREQ(plain->getDownButton()->getText(), L"-");
	EXPECT_EQ(plain->getEditBox()->getRelativePosition(), Rect(0, 0, 103, 40));
	// Both spin boxes have the same rectangle; the plain one was added later, lies on top and gets
	// the click.
	rig.click(215, 105);
	EXPECT_EQ(textOf(plain), L"1.000000");
	rig.Env->drawAll();
}

TEST(SpinBox, DecimalPlacesAreBoundedSoTheWidestValueFitsItsText)
{
	GUIRig rig;
	CGUISpinBox* spin = addSpin(rig);
	// Each row holds the number asked for, the number kept and whether a log line is due. -1 is a
	// valid setting and is kept silently, while -2 and below become 0 and anything over 57 becomes
	// 57.
	const struct
	{
		std::int32_t asked;
		std::int32_t kept;
		bool logged;
	} kCases[] = {{-1, -1, false}, {0, 0, false}, {57, 57, false}, {58, 57, true},
				  {100000, 57, true}, {-2, 0, true},   {-2147483647 - 1, 0, true}};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.asked);
		// A new capture for each row, so a line logged for an earlier row cannot satisfy this one.
		LogCapture log;
		spin->setDecimalPlaces(c.asked);
		EXPECT_EQ(spin->getDecimalPlaces(), c.kept);
		EXPECT_EQ(log.contains("decimal places"), c.logged);
	}
	spin->setDecimalPlaces(57);
	// No finite float has more digits before the point, so with the minus sign and 57 places this
	// is the longest number the box has to print.
	spin->setValue(-FLT_MAX);
	const std::wstring widest = textOf(spin);
	EXPECT_EQ(widest.size(), 98u) << "sign, 39 digits, the point and 57 decimals";
	EXPECT_EQ(widest.substr(0, 8), L"-3402823");
	EXPECT_EQ(widest.substr(widest.size() - 4), L"0000");

	// From a file as well.
	io::CAttributes bag(rig.Driver);
	spin->serializeAttributes(&bag);
	// Written into the bag directly, so the number has not passed through setDecimalPlaces and
	// must be bounded while reading.
	bag.setAttribute("DecimalPlaces", 5000);
	LogCapture log;
	CGUISpinBox* read = addSpin(rig);
	read->deserializeAttributes(&bag);
	EXPECT_EQ(read->getDecimalPlaces(), 57);
	EXPECT_TRUE(log.contains("decimal places"));
}

TEST(SpinBox, TheValueTravelsAsTheCaptionWithTheRangeStepAndDecimals)
{
	GUIRig rig;
	CGUISpinBox* spin = addSpin(rig);
	spin->setRange(-5, 20);
	spin->setStepSize(0.5f);
	spin->setDecimalPlaces(1);
	// 7.25 is exact in binary and lies halfway between 7.2 and 7.3; printing picks the even digit,
	// 7.2. The caption carries that text, so the copy gets 7.2 and the second decimal is lost.
	spin->setValue(7.25f);
	io::CAttributes bag(rig.Driver);
	spin->serializeAttributes(&bag);
	EXPECT_EQ(std::wstring(bag.getStringW("Caption").c_str()), L"7.2");

	CGUISpinBox* copy = addSpin(rig);
	copy->deserializeAttributes(&bag);
	EXPECT_EQ(textOf(copy), L"7.2");
	EXPECT_FLOAT_EQ(copy->getMin(), -5);
	EXPECT_FLOAT_EQ(copy->getMax(), 20);
	EXPECT_FLOAT_EQ(copy->getStepSize(), 0.5f);
	EXPECT_EQ(copy->getDecimalPlaces(), 1);
}
