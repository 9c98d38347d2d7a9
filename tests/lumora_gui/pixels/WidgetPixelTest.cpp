// Pixel checks of the value and list widgets, menus, windows and tab controls drawn by the environment on Mesa's OpenGL ES 1.1
// driver: every probe away from the glyphs and sprites reads back as the recorded fills stacked
// over the clear colour.

#include <gtest/gtest.h>

#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/GUITestEnvironment.h"
#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIComboBox.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/CGUIScrollBar.h"
#include "lumora/gui/IGUIContextMenu.h"
#include "lumora/gui/IGUITabControl.h"
#include "lumora/gui/IGUIToolBar.h"
#include "lumora/gui/IGUIWindow.h"
#include "lumora_gui/pixels/GLPixelRig.h"

using namespace gui_pixels;
using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Draws the environment once with a recorder and compares each probe that no image covers.
void expectAsRecorded(GLRig& rig, GUITestEnvironment& environment, const std::vector<std::pair<int, int>>& probes)
{
	// The expectation comes from the calls recorded during this very draw, so the helper checks
	// that the pixels agree with the recorded fills, not that a widget has a particular look. The
	// recorder must be installed before drawAll().
	GUIDrawingRecorder recorder(rig.Driver, [&rig](lumora::video::C2DDriver* d) { rig.install(d); }, true);
	rig.begin();
	environment.drawAll();
	const std::vector<std::uint8_t> rgba = rig.finish();
	const std::vector<std::string> lines = recorder.lines();
	int compared = 0;
	for (const auto& [x, y] : probes)
	{
		// composite() skips image lines, so it cannot predict a pixel that a glyph or sprite may
		// have touched. The whole destination rectangle counts, even where the image is
		// transparent.
		bool underImage = false;
		for (const GUIDrawingRecorder::SRecord& r : recorder.Records)
			if (r.Call.Form == GUIDrawingRecorder::EF_IMAGE &&
				r.Call.Destination.isPointInside(core::position2d<std::int32_t>(x, y)))
				underImage = true;
		if (underImage)
			continue;
		++compared;
		const SRgba expected = composite(lines, x, y);
		const std::uint8_t* got = rig.pixel(rgba, x, y);
		for (int i = 0; i < 3; ++i)
			EXPECT_NEAR(float(got[i]), expected.Channel[i], 2.0f) << "pixel " << x << "," << y << ": got " << describe(got);
	}
	// Keeps the test from passing with nearly all probes skipped. The division rounds down: of
	// nine probes at least four must be compared.
	EXPECT_GE(compared, int(probes.size()) / 2) << "most probes lie away from glyphs and sprites";
}
} // namespace

TEST(WidgetPixels, AScrollBarShowsItsTrayItsSliderAndItsArrows)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	IGUIScrollBar* bar = environment.addScrollBar(false, Rect(120, 10, 140, 110));
	bar->setPos(50); // slider from 55 to 75
	// The probes run down the bar: the upper arrow, the tray at 40, three on the slider at 56, 65
	// and 74, the tray again at 85, then the lower arrow.
	expectAsRecorded(rig, environment,
					 {{121, 11}, {138, 28}, {130, 40}, {121, 56}, {130, 65}, {138, 74}, {130, 85}, {121, 108}, {139, 109}});
}

TEST(WidgetPixels, AListBoxHighlightsItsSelectedRowOverItsPane)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	IGUIListBox* list = environment.addListBox(Rect(10, 10, 150, 110), nullptr, -1, true);
	for (int i = 0; i < 12; ++i)
		list->addItem(L"ab");
	// Indices start at zero, so this is the third row. The probes from x = 100 onwards keep clear
	// of the short item texts at the left.
	list->setSelected(2);
	expectAsRecorded(rig, environment, {{10, 10}, {11, 11}, {100, 12}, {100, 40}, {120, 45}, {130, 90}, {149, 109}});
}

TEST(WidgetPixels, AnEditBoxShowsItsSelectionAndAComboBoxItsPane)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	IGUIEditBox* edit = environment.addEditBox(L"hello there", Rect(10, 10, 150, 40));
	// Focus has to be set before the key event is posted, since keyboard input goes to the focused
	// element.
	environment.setFocus(edit);
	// Zero-initialised so that the fields not set below, such as the character and Shift, hold no
	// stray values.
	SEvent key{};
	key.EventType = EET_KEY_INPUT_EVENT;
	key.KeyInput.Key = EKC_KEY_A;
	key.KeyInput.Control = true;
	key.KeyInput.PressedDown = true;
	environment.postEventFromUser(key); // everything selected
	// Added below the edit box, with rows 40 to 59 between them, so the two panes do not overlap.
	IGUIComboBox* combo = environment.addComboBox(Rect(10, 60, 150, 80));
	combo->addItem(L"one");
	expectAsRecorded(rig, environment,
					 {{10, 10}, {12, 12}, {14, 12}, {30, 12}, {60, 38}, {148, 38}, {10, 60}, {100, 61}, {11, 79}});
}

TEST(WidgetPixels, AMenuBarAToolBarAWindowAndATabControlShowTheirPanes)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	IGUIContextMenu* bar = environment.addMenu();
	bar->addItem(L"File", 1, true, true);
	environment.addToolBar();
	IGUIWindow* window = environment.addWindow(Rect(10, 50, 150, 115), false, L"W");
	// The window is the parent, so this rectangle counts from its corner at (10, 50): the tab
	// control covers (15, 70) to (145, 110) on the frame, where the last four probes lie.
	IGUITabControl* tabs = environment.addTabControl(Rect(5, 20, 135, 60), window, true, true);
	tabs->addTab(L"A");
	tabs->addTab(L"B");
	expectAsRecorded(rig, environment,
					 {{1, 1}, {100, 5}, {158, 10}, {5, 30}, {150, 40}, {11, 51}, {60, 55}, {148, 113}, {20, 75},
					  {100, 80}, {140, 105}, {30, 100}});
}
