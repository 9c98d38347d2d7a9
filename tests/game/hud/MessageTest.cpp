// The HUD's three message boxes over a writer-made sheet whose opening and closing animations run
// four frames of two ticks, and the pack's menu movie with the HUD text slots: what each frame of
// the virtual clock shows, the new text while one is shown, the box that fits its text, cinematics,
// and the texts that do not fit the buffer.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Data/ASprite/ASprite.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TextTableWriter.h"
#include "game/SamplePackFixture.h"
#include "game/hud/HudFixture.h"
#include "game/support/PackMenus.h"

namespace messagetest
{
constexpr int kObjective = 12288 + 100;
constexpr int kSecond = 12288 + 101;
constexpr int kTitleSlot = 12;
// In milliseconds for each update: a 3000 ms message lasts 60 updates and a 1000 ms one 20, which
// is where the counts in the tests come from.
constexpr double kTick = 50.0;
// Four frames of two ticks: the player's next step passes the end from tick 7 on.
constexpr int kOpeningUpdates = 7;

struct SBox
{
	int Animation;
	std::int16_t Left, Top, Right, Bottom;
};
// The two new-objective animations differ in width, so the fitted box shows which one it measured.
constexpr SBox kBoxes[] = {
	{12, 90, 16, 390, 48},
	{14, 90, 16, 390, 48},
	{60, 80, 60, 400, 84},
	{61, 80, 60, 300, 84},
};

//! Every HUD animation (0 to 61) one tick on a small frame above the screen, but the message
//! boxes: four frames of two ticks each.
std::string messageSheet()
{
	BspriteWriter writer;
	const auto frameAt = [&](std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
		const int m = writer.addModule({0, 0, 0, static_cast<std::int16_t>(r - l), static_cast<std::int16_t>(b - t)});
		BspriteWriter::SFrame f;
		f.Modules = {{static_cast<std::uint16_t>(m), l, t, 0}};
		return writer.addFrame(f);
	};
	// Animations get their index from the order they are added in, so each number up to 61 needs
	// an entry, or the boxes at 12, 14, 60 and 61 would end up at other indexes.
	for (int a = 0; a < 62; ++a)
	{
		const SBox* box = nullptr;
		for (const SBox& b : kBoxes)
			if (b.Animation == a)
				box = &b;
		if (box == nullptr)
		{
			writer.addAnimation({{static_cast<std::uint16_t>(frameAt(0, -40, 8, -32)), 1, 0}});
			continue;
		}
		std::vector<BspriteWriter::SAnimationFrame> frames;
		// Raising Top by 4 a frame takes the height of animation 12 through 32, 28, 24 and 20
		// units while left, right and bottom stay put. The width is the same on all four frames,
		// so a fitted box does not depend on which of them is current.
		for (int i = 0; i < 4; ++i)
		{
			// The box grows by a few units each frame; the first frame is the full box.
			const std::int16_t in = static_cast<std::int16_t>(4 * i);
			frames.push_back({static_cast<std::uint16_t>(frameAt(box->Left, static_cast<std::int16_t>(box->Top + in),
																 box->Right, box->Bottom)),
							  2, 0});
		}
		writer.addAnimation(frames);
	}
	return writer.build();
}

//! The HUD over the message sheet, its texts read by the pack's movie.
class MessageTest : public ::testing::Test
{
protected:
	// The tables and the font must be on disk before anything loads them, and the string manager
	// must be set before a text id can be resolved. The checks are EXPECT because gtest's ASSERT
	// macros return, which a constructor cannot use.
	MessageTest()
	{
		EXPECT_TRUE(dir.write("huds.bsprite", messageSheet()));
		EXPECT_TRUE(dir.write("huds.png", spritesheettest::sheetPng()));
		writeTable("about.english", "0\tabout\n");
		writeTable("global.english", "100\tReach the docks\n101\tFind the red car\n");
		// The movie's fields measure their texts in the pack's font.
		EXPECT_TRUE(dir.write("font_latin.ttf", samplePackBytes("font_latin.ttf")));
		strings.loadLanguage(ELANG_ENGLISH);
		strings.setLanguage(ELANG_ENGLISH);
		MenuManager::getInstance().setStringManager(&strings);
		hud.init();
	}
	// Both singletons outlive the test. The menu manager has to drop its pointer before the member
	// strings is destroyed, which happens after this body, and a cinematic left on would remove
	// the next test's messages at their first update.
	~MessageTest() override
	{
		MenuManager::getInstance().setStringManager(nullptr);
		ScriptManager::getInstance()->inCinematic = false;
	}

	void writeTable(const char* file, const std::string& lines)
	{
		TextTableWriter table;
		std::string error;
		EXPECT_TRUE(table.addLines(lines, &error)) << error;
		EXPECT_TRUE(dir.write(file, table.bytes()));
	}
	Message& objective() { return *hud.getMessage(9); }
	FittedMessage& newObjective() { return *hud.getNewObjectiveMessage(); }
	Message& completion() { return *hud.getMessage(11); }
	static int slotId(int slot) { return MenuManager::getInstance().getHudTextId(slot); }
	static bool slotShown(int slot) { return MenuManager::getInstance().getHudText(slot) != nullptr; }
	static void updates(Message& message, int count)
	{
		for (int i = 0; i < count; ++i)
			message.update(kTick);
	}
	//! The 2D calls the message's draw makes.
	std::size_t drawCalls(Message& message)
	{
		// Sprites are batched, so without the flush the calls of this draw might not be captured
		// yet. Clearing before and after keeps each count to one draw.
		sheetDevice.Capture->Calls.clear();
		message.draw();
		ASprite::flushBatch();
		const std::size_t n = sheetDevice.Capture->Calls.size();
		sheetDevice.Capture->Calls.clear();
		return n;
	}

	// Order matters: the device reads its sheet from dir, and hud comes last so that it is
	// destroyed first, while the strings, menus and device it was set up with still exist.
	TempDir dir;
	spritesheettest::SpriteDevice sheetDevice{dir, 480, 320};
	HudSheetDevice sheetDeviceUse{&sheetDevice};
	menus_test::SPackMenus menus;
	StringManager strings;
	CHudManager hud;
};

TEST_F(MessageTest, TheHudsThreeMessagesHaveTheirSlotsAndAnimationsAndAreOnBothLists)
{
	struct Case
	{
		int slot;
		int opening;
		int closing;
	};
	const Case cases[] = {{9, 12, 14}, {10, 60, 61}, {11, Message::kNoOpening, Message::kNoClosing}};
	for (const Case& c : cases)
	{
		const Message* m = hud.getMessage(c.slot);
		ASSERT_NE(m, nullptr) << c.slot;
		EXPECT_EQ(m->getTextSlot(), c.slot);
		EXPECT_EQ(m->getOpeningAnimation(), c.opening) << c.slot;
		EXPECT_EQ(m->getClosingAnimation(), c.closing) << c.slot;
		EXPECT_FALSE(m->isActive()) << c.slot;
	}
	EXPECT_EQ(hud.getMessage(10), hud.getNewObjectiveMessage());
	const std::array<HudElement*, 3> listed = {hud.getMessage(9), hud.getMessage(10), hud.getMessage(11)};
	EXPECT_EQ(hud.messages(), listed);
	EXPECT_EQ(hud.getMessage(8), nullptr);
}

TEST_F(MessageTest, AnObjectiveOpensShowsItsTextForItsTimeThenClosesAndGoesIdle)
{
	ASSERT_EQ(objective().show(kObjective, 3000), 0);
	struct Row
	{
		int after; // updates of 50 ms since show
		int animation;
		int slotText;
		bool active;
	};
	// Counts are totals since show() and the loop runs only the difference, so rows must stay in
	// ascending order. The opening ends at update 7; 3000 / 50 = 60 more bring the closing at 67;
	// its own 7 updates end at 74, which is kOpeningUpdates + 67.
	const Row rows[] = {
		{0, 12, -1, true},
		{kOpeningUpdates - 1, 12, -1, true},       // still opening: no text yet
		{kOpeningUpdates, 12, kObjective, true},   // the opening has played: text on, time runs
		{kOpeningUpdates + 59, 12, kObjective, true},
		{kOpeningUpdates + 60, 14, kObjective, true}, // 3000 ms up: the closing starts
		{kOpeningUpdates + 61, 14, -1, true},         // its first step takes the text off
		{kOpeningUpdates + 66, 14, -1, true},
		{kOpeningUpdates + 67, -1, -1, false},        // closed
		{kOpeningUpdates + 70, -1, -1, false},
	};
	int done = 0;
	for (const Row& r : rows)
	{
		updates(objective(), r.after - done);
		done = r.after;
		EXPECT_EQ(objective().getCurrentAnimation(), r.animation) << "after " << r.after;
		EXPECT_EQ(slotId(9), r.slotText) << "after " << r.after;
		EXPECT_EQ(slotShown(9), r.slotText != -1) << "after " << r.after;
		EXPECT_EQ(objective().isActive(), r.active) << "after " << r.after;
	}
}

TEST_F(MessageTest, ASecondIdWhileShownClosesTheFirstThenOpensWithItsOwnDurationAndSlot)
{
	objective().show(kObjective, 3000);
	updates(objective(), kOpeningUpdates);
	ASSERT_EQ(slotId(9), kObjective);
	// show() returns 0 when the text starts opening right away and 1 when an earlier one has to
	// close first. The id already shown counts as the first case: its text goes and the opening
	// plays from the start.
	EXPECT_EQ(objective().show(kObjective, 3000), 0) << "the id shown restarts";
	EXPECT_EQ(objective().getCurrentAnimation(), 12);
	EXPECT_FALSE(slotShown(9));
	updates(objective(), kOpeningUpdates);
	ASSERT_EQ(slotId(9), kObjective) << "back after the opening again";

	EXPECT_EQ(objective().show(kSecond, 1000, kTitleSlot), 1);
	EXPECT_FALSE(slotShown(9)) << "the first text goes at once";
	EXPECT_EQ(objective().getCurrentAnimation(), 14);
	updates(objective(), kOpeningUpdates - 1);
	EXPECT_EQ(objective().getCurrentAnimation(), 14);
	// The seventh update both ends the closing and starts the opening; there is no idle update
	// between them.
	updates(objective(), 1);
	EXPECT_EQ(objective().getCurrentAnimation(), 12) << "closed, then opening with the new text";
	EXPECT_FALSE(slotShown(kTitleSlot));
	updates(objective(), kOpeningUpdates);
	EXPECT_EQ(slotId(kTitleSlot), kSecond);
	EXPECT_FALSE(slotShown(9));
	EXPECT_EQ(objective().getTimeLeft(), 1000);
	updates(objective(), 20);
	EXPECT_EQ(objective().getCurrentAnimation(), 14) << "its own 1000 ms";
}

TEST_F(MessageTest, TheCompletionMessageShowsAtTheFirstUpdateAndGoesWhenItsTimeIsUp)
{
	// Update 1 shows the text, updates 2 and 3 use up the 100 ms, and update 4 clears text and
	// state. After the third the message is closing, so it is still active although its time is
	// over.
	completion().show(kObjective, 100);
	EXPECT_TRUE(completion().isActive());
	EXPECT_FALSE(slotShown(11));
	updates(completion(), 1);
	EXPECT_EQ(slotId(11), kObjective);
	updates(completion(), 2);
	EXPECT_TRUE(completion().isActive()) << "closing, with no animation to play";
	updates(completion(), 1);
	EXPECT_FALSE(slotShown(11));
	EXPECT_FALSE(completion().isActive());

	completion().show(kObjective, -1);
	updates(completion(), 200);
	EXPECT_EQ(slotId(11), kObjective) << "until closed";
	EXPECT_TRUE(completion().isActive());
	completion().hide(false);
	updates(completion(), 1);
	EXPECT_FALSE(slotShown(11));
	EXPECT_FALSE(completion().isActive());
}

TEST_F(MessageTest, HideAtOnceTakesTheBoxAwayNowAndTheTextAtTheNextUpdate)
{
	objective().show(kObjective, 3000);
	EXPECT_GT(drawCalls(objective()), 0u) << "the opening box draws";
	updates(objective(), kOpeningUpdates);
	// hide(true) resets the animation and the active state itself but leaves the slot to update(),
	// so the message needs one more update before its text is gone.
	objective().hide(true);
	EXPECT_EQ(objective().getCurrentAnimation(), -1);
	EXPECT_FALSE(objective().isActive());
	EXPECT_EQ(drawCalls(objective()), 0u);
	EXPECT_EQ(slotId(9), kObjective);
	updates(objective(), 1);
	EXPECT_FALSE(slotShown(9));

	objective().show(kObjective, 3000);
	updates(objective(), kOpeningUpdates);
	objective().hide(false);
	EXPECT_EQ(objective().getCurrentAnimation(), 14) << "without at once it closes";
	updates(objective(), 1);
	EXPECT_FALSE(slotShown(9));
}

TEST_F(MessageTest, ACinematicStartRemovesEveryMessageAtOnce)
{
	objective().show(kObjective, 3000);
	updates(objective(), kOpeningUpdates);
	// The three are caught in different states: the objective shown with its box, this one still
	// opening because it was not updated, the completion shown without a box. The -1 duration here
	// also proves that an endless message is no exception.
	newObjective().show(kSecond, -1);
	completion().show(kObjective, 3000);
	updates(completion(), 1);
	ASSERT_TRUE(slotShown(9));
	ASSERT_TRUE(slotShown(11));
	ScriptManager::getInstance()->inCinematic = true;
	for (Message* m : {&objective(), static_cast<Message*>(&newObjective()), &completion()})
	{
		m->update(kTick);
		EXPECT_FALSE(m->isActive()) << m->getTextSlot();
		EXPECT_EQ(m->getCurrentAnimation(), -1) << m->getTextSlot();
		EXPECT_FALSE(slotShown(m->getTextSlot())) << m->getTextSlot();
	}
}

TEST_F(MessageTest, AFittedBoxEndsAHundredUnitsPastItsTextMeasuredOnTheCurrentAnimation)
{
	MenuManager& manager = MenuManager::getInstance();
	manager.setHudTextId(10, kSecond);
	const int width = manager.getHudFieldTextWidth(10);
	manager.setHudTextId(10, -1);
	ASSERT_GT(width, 0) << "the pack's field measures its text";

	EXPECT_EQ(newObjective().showFitted(kSecond, 3000, 10), 0);
	EXPECT_FALSE(slotShown(10)) << "measured, then taken off until the opening has played";
	// For a text 150 units wide x is 150 - 320 + 100 = -70. The frame's right edge at 400 less 70
	// is 330, which is 80 + 150 + 100, a hundred past the text's end.
	EXPECT_FLOAT_EQ(newObjective().getBox().x, static_cast<float>(width + (80 - 400) + 100));
	EXPECT_FLOAT_EQ(newObjective().getBox().y, 0.0f);
	EXPECT_EQ(newObjective().getBox().getTime(), 0.0f);
	updates(newObjective(), kOpeningUpdates);
	ASSERT_EQ(slotId(10), kSecond);

	// Shown: the new text closes the old first, and the box fits the closing animation's frame.
	EXPECT_EQ(newObjective().showFitted(kObjective, 3000, 10), 1);
	manager.setHudTextId(10, kObjective);
	const int second = manager.getHudFieldTextWidth(10);
	manager.setHudTextId(10, -1);
	// Animation 61 is 220 wide, so the same 150 units would give 150 - 220 + 100 = 30 here and not
	// -70.
	EXPECT_FLOAT_EQ(newObjective().getBox().x, static_cast<float>(second + (80 - 300) + 100));
}

TEST_F(MessageTest, AMissionHintRepeatedEveryFrameOpensOnceAndKeepsItsText)
{
	// A vehicle-only start point gives its hint on every frame the player stands on it on foot.
	CHudManager* game = CHudManager::create();
	game->init();
	// MissionManager is handed no HUD, so it has to reach this one through the singleton and not
	// the fixture's member hud. The text slots belong to MenuManager, which both share, so
	// slotId() still sees the result.
	FittedMessage& box = *game->getNewObjectiveMessage();
	MissionManager missions;
	for (int i = 0; i < kOpeningUpdates; ++i)
	{
		// A plain show() of the same id restarts the opening, so repeating it on each frame would
		// keep the box from ever finishing. showMessage() has to leave an id alone that is already
		// opening or shown.
		missions.showMessage(kObjective);
		box.update(kTick);
	}
	EXPECT_EQ(slotId(10), kObjective) << "the box finished opening";
	missions.showMessage(kObjective);
	box.update(kTick);
	EXPECT_EQ(slotId(10), kObjective) << "a repeat leaves the text up";
	missions.showMessage(kSecond);
	box.update(kTick);
	EXPECT_TRUE(box.isActive());
	EXPECT_FALSE(slotShown(10)) << "another text closes the first";
	CHudManager::destroy();
}

TEST_F(MessageTest, AnIdOfMinusOneOpensNothingAndRemovesTheText)
{
	objective().show(kObjective, 3000);
	updates(objective(), kOpeningUpdates);
	ASSERT_TRUE(slotShown(9));
	// An id of -1 skips the closing animation: text and box are gone within the call. The 20
	// updates then confirm that nothing was left waiting to open.
	EXPECT_EQ(objective().show(-1, 3000), 0);
	EXPECT_FALSE(slotShown(9));
	EXPECT_FALSE(objective().isActive());
	updates(objective(), 20);
	EXPECT_FALSE(slotShown(9));

	LogCapture logs;
	// Slot 23 is refused before any state changes: one log line, a return of 0, and the text slot
	// still 9. The 0 alone does not tell success from refusal.
	EXPECT_EQ(objective().show(kObjective, 3000, 23), 0);
	EXPECT_EQ(logs.lines().size(), 1u) << logs.text();
	EXPECT_FALSE(objective().isActive()) << "a slot outside the menu's changes nothing";
	EXPECT_EQ(objective().getTextSlot(), 9);
}

TEST_F(MessageTest, ARawTextLongerThanTheBufferIsCutAtACharacterBoundary)
{
	struct Case
	{
		const char* name;
		std::string text;
		std::string kept;
	};
	const std::string e = "\xC3\xA9";         // two bytes
	const std::string euro = "\xE2\x82\xAC";  // three bytes
	std::string fifteenE;
	for (int i = 0; i < 15; ++i)
		fifteenE += e;
	// The buffer keeps at most 31 bytes of text. Fifteen two-byte characters take 30 and a
	// sixteenth would need 32, so one byte stays unused; 29 + 3 = 32 drops the last character
	// whole, while 28 + 3 = 31 just fits and only the x is lost.
	const Case cases[] = {
		{"fits", "Fare 12/20", "Fare 12/20"},
		{"31 bytes", std::string(31, 'a'), std::string(31, 'a')},
		{"40 bytes", std::string(40, 'b'), std::string(31, 'b')},
		{"two-byte characters", fifteenE + e + e, fifteenE},           // 34 bytes: the 16th would end at 32
		{"a three-byte one across the cut", std::string(29, 'c') + euro, std::string(29, 'c')},
		{"a three-byte one that fits", std::string(28, 'c') + euro + "x", std::string(28, 'c') + euro},
	};
	for (const Case& c : cases)
	{
		completion().showText(c.text.c_str(), 1000);
		EXPECT_EQ(std::string(completion().getText()), c.kept) << c.name;
		EXPECT_LE(std::strlen(completion().getText()), 31u) << c.name;
		updates(completion(), 1);
		EXPECT_EQ(menus_test::hudText(11), c.kept) << c.name;
	}
	EXPECT_EQ(completion().getTextId(), Message::kBufferText);
	updates(completion(), 30);
	EXPECT_FALSE(slotShown(11));
	EXPECT_EQ(completion().getTextId(), -1) << "a closed buffer text is gone";
}
} // namespace messagetest
