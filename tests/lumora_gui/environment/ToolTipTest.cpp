// Tool tips: when they show, where they sit, and that they are drawn last, belong to no GUI file and
// leave with the pointer.
#include <string>

#include <gtest/gtest.h>

#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
struct ToolTipRig : GUIRig
{
	ToolTipRig() { useFont(fixtureFont()); } // 10 x 12 glyphs

	// Sets the clock before sending the event, because the environment notes the time at which the
	// pointer enters an element.
	void moveAt(std::uint32_t time, std::int32_t x, std::int32_t y)
	{
		os::Timer::setTime(time);
		mouse(EMIE_MOUSE_MOVED, x, y);
	}
	//! The tip's text after drawing at the time, or "" without a tip.
	std::wstring tipAt(std::uint32_t time)
	{
		// Tips appear while drawing, not on mouse events, so the clock is set and a frame drawn
		// before the tip is looked at.
		os::Timer::setTime(time);
		Env->drawAll();
		return Env->getToolTip() != nullptr ? Env->getToolTip()->getText() : L"";
	}
};
} // namespace

TEST(ToolTips, ShowASecondAfterEnteringAndWaitLongerWhenThePointerMovesOnEarly)
{
	ToolTipRig rig;
	rig.Env->addButton(Rect(0, 100, 50, 150), nullptr, -1, nullptr, L"one");
	rig.Env->addButton(Rect(60, 100, 110, 150), nullptr, -1, nullptr, L"two");
	rig.Env->addButton(Rect(120, 100, 170, 150), nullptr, -1, nullptr, L"three");
	// Draws a frame at time 0 before the pointer moves, so the times below count from a known
	// state.
	os::Timer::setTime(0);
	rig.Env->drawAll();

	rig.moveAt(5000, 10, 120);
	EXPECT_EQ(rig.Env->getToolTipLastTime(), 5000u) << "5000 - 0 is not below 0";
	// A tip needs 1000 after the last time: 5999 - 5000 is 999, one short.
	EXPECT_EQ(rig.tipAt(5999), L"");
	rig.moveAt(5200, 70, 120);
	EXPECT_EQ(rig.Env->getToolTipLastTime(), 5500u) << "200 is below 5000: moving on before a tip adds 500";
	// Counted from 5500: 6499 is 999 later and shows nothing, 6500 is 1000 later and shows the
	// tip.
	EXPECT_EQ(rig.tipAt(6499), L"");
	EXPECT_EQ(rig.tipAt(6500), L"two");
	rig.moveAt(7000, 130, 120);
	EXPECT_EQ(rig.Env->getToolTipLastTime(), 6000u) << "a shown tip goes and adds 500";
	// 7000 - 6000 is already 1000, so moving from a shown tip to the next element needs no further
	// wait.
	EXPECT_EQ(rig.tipAt(7000), L"three") << "shown at once";
	rig.moveAt(7100, 400, 300);
	EXPECT_EQ(rig.tipAt(7100), L"") << "the root has no tip";
}

struct PlacementCase
{
	const char* name;
	const wchar_t* text;
	std::int32_t x, y;          // pointer
	std::int32_t left, top;     // expected upper-left corner
	std::int32_t width;         // expected width
};

TEST(ToolTips, SitJustAboveThePointerShiftedOntoTheScreenUnlessWiderThanIt)
{
	// With 10-pixel glyphs and the metallic skin's text distances (2 across, 0 down), "tip" makes a
	// box 34 wide and 12 high, from one pixel above the pointer upwards.
	const std::wstring wide(60, L'w'); // 600 pixels
	// Width is ten per glyph plus 2 on each side: 34 for "tip", 604 for the wide text. The top is
	// 100 - 1 - 12 = 87. At 470 the box would end at 504, 24 past the 480-wide screen, so it
	// starts at 446; at height 5 it would start at -8, so it moves to 0.
	const PlacementCase cases[] = {
		{"in the open", L"tip", 100, 100, 100, 87, 34},
		{"near the right edge: shifted left", L"tip", 470, 100, 446, 87, 34},
		{"near the top: shifted down", L"tip", 100, 5, 100, 0, 34},
		{"wider than the screen: not shifted", wide.c_str(), 300, 100, 300, 87, 604},
	};
	for (const PlacementCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new rig for each case, so no tip or time is carried over from the one before.
		ToolTipRig rig;
		// The button fills the whole 480 x 320 screen, so every pointer position in the table lies
		// on it.
		rig.Env->addButton(Rect(0, 0, 480, 320), nullptr, -1, nullptr, c.text);
		rig.moveAt(10000, c.x, c.y);
		rig.tipAt(11000);
		IGUIStaticText* tip = rig.Env->getToolTip();
		ASSERT_NE(tip, nullptr);
		const Rect r = tip->getRelativePosition();
		EXPECT_EQ(r.UpperLeftCorner.X, c.left);
		EXPECT_EQ(r.UpperLeftCorner.Y, c.top);
		EXPECT_EQ(r.getWidth(), c.width);
		EXPECT_EQ(r.getHeight(), tip->getTextHeight()) << "as high as its wrapped lines";
		EXPECT_EQ(tip->getOverrideColor(), rig.Env->getSkin()->getColor(EGDC_TOOLTIP));
		EXPECT_EQ(tip->getOverrideFont(), rig.Env->getSkin()->getFont(TooltipFont));
	}
}

TEST(ToolTips, AreDrawnLastAreSubElementsAndNeverReachAGuiFile)
{
	ToolTipRig rig;
	rig.Env->addButton(Rect(0, 0, 100, 100), nullptr, -1, L"B", L"tip");
	rig.moveAt(10000, 50, 50);
	rig.tipAt(11000);
	IGUIStaticText* tip = rig.Env->getToolTip();
	ASSERT_NE(tip, nullptr);
	EXPECT_TRUE(tip->isSubElement());
	// Added after the tip, so it follows the tip among the root's children until the next frame
	// moves the tip to the end again.
	rig.Env->addCheckBox(false, Rect(200, 0, 300, 20));

	// Leaves only the calls of the next frame in the recorder, so the indices below belong to one
	// frame.
	rig.Recorder.clear();
	rig.tipAt(11100);
	EXPECT_EQ(rig.Env->getRootGUIElement()->getChildren().back(), tip);
	const std::string background = rig.colour(EGDC_TOOLTIP_BACKGROUND);
	std::size_t tipFill = 0, last = 0;
	for (std::size_t i = 0; i < rig.Recorder.Records.size(); ++i)
	{
		const std::string line = GUIDrawingRecorder::describe(rig.Recorder.Records[i].Call);
		// Matches the start of the line only and keeps the last hit, so the index is that of the
		// final fill in the tip's background colour.
		if (line.rfind("rect " + background, 0) == 0)
			tipFill = i;
		last = i;
	}
	// 0 also stands for "not found", so this fails both when no such fill was drawn and when it
	// came first.
	EXPECT_GT(tipFill, 0u) << "the tip's background comes after the other elements";
	EXPECT_LE(last - tipFill, 8u) << "and only the tip's border and text follow it";

	io::CMemoryWriteFile file(1024);
	ASSERT_TRUE(rig.Env->saveGUI(&file));
	const std::wstring text(reinterpret_cast<const wchar_t*>(file.getBuffer()), file.getBufferSize() / sizeof(wchar_t));
	EXPECT_NE(text.find(L"type=\"button\""), std::wstring::npos);
	// The tip is the only static text in this tree, so the missing type name proves that it was
	// not saved; the button found above shows that the file is not just empty.
	EXPECT_EQ(text.find(L"type=\"staticText\""), std::wstring::npos);
}
