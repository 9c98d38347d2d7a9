// Buttons and check boxes: their answers to event sequences, and how they draw.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUICheckBox.h"
#include "lumora/gui/CGUISpriteBank.h"
#include "lumora/io/CAttributes.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// One step of a sequence: a mouse event at a point, or a key going down or up.
struct Step
{
	// A mouse step uses X and Y and leaves Key at 0; a key step does the reverse.
	enum EKind
	{
		PRESS,
		RELEASE,
		MOVE,
		KEY_DOWN,
		KEY_UP
	} Kind;
	std::int32_t X = 0, Y = 0;
	std::int32_t Key = 0;
};

Step press(std::int32_t x, std::int32_t y) { return {Step::PRESS, x, y}; }
Step release(std::int32_t x, std::int32_t y) { return {Step::RELEASE, x, y}; }
Step move(std::int32_t x, std::int32_t y) { return {Step::MOVE, x, y}; }
Step down(std::int32_t key) { return {Step::KEY_DOWN, 0, 0, key}; }
Step up(std::int32_t key) { return {Step::KEY_UP, 0, 0, key}; }

// Turns a step into the rig's input call. Mouse steps carry their own point, so a release can land
// somewhere other than the press.
void run(GUIRig& rig, const Step& s)
{
	switch (s.Kind)
	{
	case Step::PRESS:
		rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, s.X, s.Y);
		break;
	case Step::RELEASE:
		rig.mouse(EMIE_LMOUSE_LEFT_UP, s.X, s.Y);
		break;
	case Step::MOVE:
		rig.mouse(EMIE_MOUSE_MOVED, s.X, s.Y);
		break;
	case Step::KEY_DOWN:
		rig.key(s.Key, true);
		break;
	case Step::KEY_UP:
		rig.key(s.Key, false);
		break;
	}
}

// The widgets sit at (100, 100, 200, 150); (150, 120) is inside, (300, 300) outside.
const Rect kWidget(100, 100, 200, 150);

// A button, its input and the answers expected. pressedAfter needs one entry for each step,
// because the test reads it by the step's index; clicks is the total at the end.
struct ButtonCase
{
	const char* name;
	bool push;
	bool focusFirst; // keys go to the focus
	std::vector<Step> steps;
	std::vector<bool> pressedAfter;
	int clicks;
};

// Mouse and keys toggle a push button at different moments. The mouse toggles on release and
// clicks each time: up, down, down, up gives two clicks. Space toggles on key down, and its
// release clicks only if the button is then down, so the second press and release bring it up
// without a click. A normal button stays pressed while the mouse moves out, and only the place of
// the release decides about the click.
const ButtonCase kButtonCases[] = {
	{"press, move out, release out: no click", false, false,
	 {press(150, 120), move(300, 300), release(300, 300)}, {true, true, false}, 0},
	{"press and release inside: one click", false, false, {press(150, 120), release(150, 120)}, {true, false}, 1},
	{"a push button clicked twice: two clicks, pressed alternates", true, false,
	 {press(150, 120), release(150, 120), press(150, 120), release(150, 120)}, {false, true, true, false}, 2},
	{"Return down and up: a click", false, true, {down(EKC_RETURN), up(EKC_RETURN)}, {true, false}, 1},
	{"Space down and up: a click", false, true, {down(EKC_SPACE), up(EKC_SPACE)}, {true, false}, 1},
	{"Escape while down: up again, no click", false, true,
	 {down(EKC_RETURN), down(EKC_ESCAPE), up(EKC_RETURN)}, {true, false, false}, 0},
	{"a push button toggles on Space down; the release clicks only while down", true, true,
	 {down(EKC_SPACE), up(EKC_SPACE), down(EKC_SPACE), up(EKC_SPACE)}, {true, true, false, false}, 1},
	{"Escape leaves a push button down", true, true, {down(EKC_SPACE), down(EKC_ESCAPE)}, {true, true}, 0},
	{"other keys do nothing", false, true, {down(EKC_KEY_A), up(EKC_KEY_A)}, {false, false}, 0},
};

// Unlike the button cases, these are judged once, after the last step: the state, the number of
// change events and where the focus is.
struct CheckCase
{
	const char* name;
	bool focusFirst;
	std::vector<Step> steps;
	bool checked;
	int changes;
	bool focusedAfter;
};

// After a mouse release the box gives the focus up, inside or outside, whereas the keys leave it
// focused.
const CheckCase kCheckCases[] = {
	{"a click flips it and gives the focus up", false, {press(150, 120), release(150, 120)}, true, 1, false},
	{"released outside: no flip, but the focus goes", false, {press(150, 120), release(300, 300)}, false, 0, false},
	{"Space flips it", true, {down(EKC_SPACE), up(EKC_SPACE)}, true, 1, true},
	{"Return flips it", true, {down(EKC_RETURN), up(EKC_RETURN)}, true, 1, true},
	{"Escape between: no flip", true, {down(EKC_RETURN), down(EKC_ESCAPE), up(EKC_RETURN)}, false, 0, true},
};

boost::intrusive_ptr<video::ITexture> texture(GUIRig& rig, const char* name, std::int32_t w, std::int32_t h)
{
	return rig.Driver->getTextureManager()->addTexture(core::dimension2d<int>(w, h), name, video::A8R8G8B8);
}

// Keeps the image records only, which drops the rectangles of the panes. The glyphs of a caption
// are images too, so they remain, one line for each character.
std::vector<std::string> imageLines(const GUIRig& rig)
{
	std::vector<std::string> lines;
	for (const GUIDrawingRecorder::SRecord& r : rig.Recorder.Records)
		if (r.Call.Form == GUIDrawingRecorder::EF_IMAGE)
			lines.push_back(GUIDrawingRecorder::describe(r.Call) +
							(r.Clipped ? " clip " + GUIDrawingRecorder::corners(r.Clip) : std::string()));
	return lines;
}

// Clearing first makes the result the lines of this one draw, without those of earlier calls.
std::vector<std::string> drawn(GUIRig& rig, IGUIElement* element)
{
	rig.Recorder.clear();
	element->draw();
	return imageLines(rig);
}
} // namespace

TEST(Button, EventSequences)
{
	for (const ButtonCase& c : kButtonCases)
	{
		SCOPED_TRACE(c.name);
		// A new rig for each case starts the focus and the event counts afresh.
		GUIRig rig;
		IGUIButton* button = rig.Env->addButton(kWidget);
		button->setIsPushButton(c.push);
		// Mouse steps go by their point, but key steps reach the button only if it has the focus.
		if (c.focusFirst)
			rig.Env->setFocus(button);
		for (std::size_t i = 0; i < c.steps.size(); ++i)
		{
			run(rig, c.steps[i]);
			// Checked after every step, since the cases differ in when the state changes and not
			// just in how it ends.
			EXPECT_EQ(button->isPressed(), c.pressedAfter[i]) << "after step " << i;
		}
		// The count covers the whole sequence, so a click too many at any step shows here.
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_BUTTON_CLICKED), c.clicks);
	}
}

TEST(Button, LosingTheFocusOrBeingDisabledReleasesNothingButANormalButton)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(kWidget);
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 120);
	ASSERT_TRUE(button->isPressed());
	rig.Env->removeFocus(button);
	EXPECT_FALSE(button->isPressed()) << "a normal button comes up when the focus goes";

	// The button is up again at this point, so the press that follows would show if it still got
	// through.
	button->setEnabled(false);
	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 120)) << "disabled: to the parent, which keeps mouse input";
	EXPECT_FALSE(button->isPressed());
}

TEST(Button, SetPressedWithTheCurrentValueKeepsTheClickTime)
{
	GUIRig rig;
	CGUIButton* button = static_cast<CGUIButton*>(rig.Env->addButton(kWidget));
	os::Timer::setTime(100);
	button->setPressed(true);
	EXPECT_EQ(button->getClickTime(), 100u);
	os::Timer::setTime(200);
	// The state does not change here, so the time must stay at 100 although the clock says 200.
	// Only the real change below takes the new time.
	button->setPressed(true);
	EXPECT_EQ(button->getClickTime(), 100u);
	button->setPressed(false);
	EXPECT_EQ(button->getClickTime(), 200u);
}

TEST(Button, OneImageServesBothStatesAndLooksPressedOnePixelFurther)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(kWidget);
	// The image is centred in the 100 x 50 button: 100 + (100 - 20) / 2 = 140 and 100 + (50 - 10)
	// / 2 = 120. No pressed image is given, so the pressed state falls back on this one, moved by
	// one pixel each way.
	button->setImage(texture(rig, "img", 20, 10));
	EXPECT_EQ(drawn(rig, button),
			  (std::vector<std::string>{"image img at 140 120 from 0 0 20 10 FFFFFFFF opaque clip 100 100 200 150"}));
	button->setPressed(true);
	EXPECT_EQ(drawn(rig, button),
			  (std::vector<std::string>{"image img at 141 121 from 0 0 20 10 FFFFFFFF opaque clip 100 100 200 150"}));

	IGUIButton* other = rig.Env->addButton(kWidget);
	// The pressed image is set before the normal one on purpose: setImage must not replace a
	// pressed image that is already there.
	other->setPressedImage(texture(rig, "down", 20, 10));
	other->setImage(texture(rig, "img", 20, 10));
	other->setUseAlphaChannel(true);
	other->setPressed(true);
	EXPECT_EQ(drawn(rig, other),
			  (std::vector<std::string>{"image down at 140 120 from 0 0 20 10 FFFFFFFF alpha clip 100 100 200 150"}))
		<< "a pressed image of its own is not offset";
}

TEST(Button, SpritesNeedTheirBankFirst)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(kWidget);
	CGUISpriteBank* bank = new CGUISpriteBank(rig.Env);
	bank->addTexture(texture(rig, "sprites", 16, 16));
	bank->getPositions().push_back(Rect(0, 0, 8, 6));
	bank->getSprites().push_back(SGUISprite());
	bank->getSprites().back().Frames.push_back(SGUISpriteFrame{0, 0});

	// No bank is set yet, so this call must leave no trace, not even once the bank arrives.
	button->setSprite(EGBS_BUTTON_UP, 0);
	button->setSpriteBank(bank);
	EXPECT_TRUE(drawn(rig, button).empty()) << "the sprite set before the bank was not kept";
	button->setSprite(EGBS_BUTTON_UP, 0, video::colorFromARGB(0xFF00FF00));
	// The 8 x 6 sprite is centred on the button's middle (150, 125): 150 - 4 = 146 and 125 - 3 =
	// 122.
	EXPECT_EQ(drawn(rig, button),
			  (std::vector<std::string>{"image sprites at 146 122 from 0 0 8 6 FF00FF00 alpha clip 100 100 200 150"}));
	// Only the up state was given a sprite, and the down state does not borrow it as a pressed
	// image would.
	button->setPressed(true);
	EXPECT_TRUE(drawn(rig, button).empty()) << "the down state has no sprite";
	bank->drop();
}

TEST(Button, AnImageAreaWithCornersTheWrongWayRoundReadsAsTheWholeTexture)
{
	GUIRig rig;
	boost::intrusive_ptr<video::ITexture> image = texture(rig, "img", 20, 10);
	IGUIButton* source = rig.Env->addButton(kWidget);
	source->setImage(image, Rect(2, 2, 8, 8));
	io::CAttributes bag(rig.Driver);
	source->serializeAttributes(&bag);
	// Overwrites only the normal area with corners in reverse order; the pressed area keeps the
	// (2, 2, 8, 8) that was serialized.
	bag.setAttribute("ImageRect", Rect(20, 10, 0, 0));

	// Starts with another rectangle, so the position checked next must have come from the bag.
	IGUIButton* copy = rig.Env->addButton(Rect(0, 0, 1, 1));
	copy->deserializeAttributes(&bag);
	EXPECT_EQ(copy->getAbsolutePosition(), kWidget);
	EXPECT_EQ(drawn(rig, copy),
			  (std::vector<std::string>{"image img at 140 120 from 0 0 20 10 FFFFFFFF opaque clip 100 100 200 150"}));
	// The 6 x 6 area is centred at 100 + (100 - 6) / 2 = 147 and 100 + (50 - 6) / 2 = 122. The
	// pressed image was read as one of its own, so the one pixel offset does not apply.
	copy->setPressed(true);
	EXPECT_EQ(drawn(rig, copy),
			  (std::vector<std::string>{"image img at 147 122 from 2 2 8 8 FFFFFFFF opaque clip 100 100 200 150"}))
		<< "the pressed area read as it was written";
}

TEST(Button, TheCaptionIsCentredAndGreyWhenDisabledAndNoSkinDrawsOnlyImages)
{
	GUIRig rig;
	rig.useFont(rig.fixtureFont(10, 12));
	IGUIButton* button = rig.Env->addButton(kWidget, nullptr, -1, L"AB");
	std::vector<std::string> caption = drawn(rig, button);
	// One image for each of the two characters.
	ASSERT_EQ(caption.size(), 2u);
	// Two glyphs of 10 x 12 are centred at 100 + (100 - 20) / 2 = 140 and 100 + (50 - 12) / 2 =
	// 119. The spaces around the searched text stop it from matching part of a longer number.
	EXPECT_NE(caption[0].find(" at 140 119 "), std::string::npos) << caption[0];
	EXPECT_NE(caption[0].find(" " + rig.colour(EGDC_BUTTON_TEXT) + " "), std::string::npos);
	button->setPressed(true);
	// Lowering the top by 2 moves the centred text by half of that: 102 + (48 - 12) / 2 = 120.
	EXPECT_NE(drawn(rig, button)[0].find(" at 140 120 "), std::string::npos) << "pressed: the top moves down 2";
	button->setEnabled(false);
	EXPECT_NE(drawn(rig, button)[0].find(" " + rig.colour(EGDC_GRAY_TEXT) + " "), std::string::npos);

	button->setImage(texture(rig, "img", 20, 10));
	rig.Env->setSkin(nullptr);
	// Compares all records and not just the images, so a pane or caption drawn without a skin
	// would fail. The button is still pressed, hence the offset to (141, 121).
	rig.Recorder.clear();
	button->draw();
	EXPECT_EQ(rig.Recorder.lines(),
			  (std::vector<std::string>{"image img at 141 121 from 0 0 20 10 FFFFFFFF opaque clip 100 100 200 150"}));
}

TEST(CheckBox, EventSequences)
{
	for (const CheckCase& c : kCheckCases)
	{
		SCOPED_TRACE(c.name);
		GUIRig rig;
		IGUICheckBox* box = rig.Env->addCheckBox(false, kWidget);
		if (c.focusFirst)
			rig.Env->setFocus(box);
		for (const Step& s : c.steps)
			run(rig, s);
		EXPECT_EQ(box->isChecked(), c.checked);
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_CHECK_BOX_CHANGED), c.changes);
		EXPECT_EQ(rig.Env->getFocus() == box, c.focusedAfter);
		// Every sequence ends in a release, so no press may remain, whether or not the box was
		// flipped.
		EXPECT_FALSE(static_cast<CGUICheckBox*>(box)->isPressed());
	}
}

TEST(CheckBox, ADisabledBoxTurnsItsBoxGreyButKeepsItsCaptionColour)
{
	GUIRig rig;
	rig.useFont(rig.fixtureFont(10, 12));
	IGUICheckBox* box = rig.Env->addCheckBox(true, Rect(100, 100, 300, 130), nullptr, -1, L"A");
	// The box is 18 square, centred vertically: (100, 106, 118, 124); its interior is 2 inside.
	const auto interior = [&rig](EGUI_DEFAULT_COLOR c) {
		// Colours are looked up in the rig when the lambda is called. The clip is the rectangle of
		// the whole widget, not that of the small box.
		return "rect " + rig.colour(c) + " 102 108 116 122 clip 100 100 300 130";
	};
	rig.Recorder.clear();
	box->draw();
	std::vector<std::string> lines = rig.Recorder.lines();
	// Searches among all lines, because the frame around the interior is recorded too and is not
	// the point here.
	EXPECT_NE(std::find(lines.begin(), lines.end(), interior(EGDC_ACTIVE_CAPTION)), lines.end());
	std::vector<std::string> caption = imageLines(rig);
	ASSERT_EQ(caption.size(), 1u);
	// The text starts 5 pixels after the box, 118 + 5 = 123, and is centred vertically: 100 + (30
	// - 12) / 2 = 109.
	EXPECT_NE(caption[0].find(" at 123 109 "), std::string::npos) << caption[0];
	EXPECT_NE(caption[0].find(" " + rig.colour(EGDC_BUTTON_TEXT) + " "), std::string::npos);

	box->setEnabled(false);
	rig.Recorder.clear();
	box->draw();
	lines = rig.Recorder.lines();
	// A disabled box changes its interior from the active caption colour to the face colour.
	EXPECT_NE(std::find(lines.begin(), lines.end(), interior(EGDC_3D_FACE)), lines.end());
	EXPECT_NE(imageLines(rig)[0].find(" " + rig.colour(EGDC_BUTTON_TEXT) + " "), std::string::npos);

	EXPECT_FALSE(rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 115)) << "disabled: to the parent";
	// Without a skin a check box draws nothing at all, whereas a button still shows its image.
	rig.Env->setSkin(nullptr);
	rig.Recorder.clear();
	box->draw();
	EXPECT_TRUE(rig.Recorder.Records.empty());
}
