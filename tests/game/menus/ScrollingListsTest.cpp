// The endless lists (statistics, achievements, about lines) and the tutorial boxes over a
// writer-made movie: which positions the rows show, the drag arithmetic on the scroll clip's
// frames, the about lines' links and version, and the tutorial body's scroll steps and arrows.
#include "game/menus/MenuWidgetTestSupport.h"

#include <cstdio>
#include <limits>

#include "vecta/as_value.h"
#include "vecta/qs_string.h"

#include "Game/Achievements/Achievements.h"
#include "Game/Menus/WidgetAbout.h"
#include "Game/Menus/WidgetAchievements.h"
#include "Game/Menus/WidgetStatistics.h"
#include "Game/Menus/WidgetTutoBlock.h"
#include "Game/Menus/WidgetTutorial.h"
#include "fixtures/AchievementsWriter.h"

namespace menu_widgets_test
{
namespace
{
using menu_movie::clip;
using menu_movie::textField;

constexpr int kStatName = 4096 + 10; //!< names 4106 ... of the statistics, "Stat0" ...
constexpr int kAchTitle = 4096 + 30;
constexpr int kAchText = 4096 + 40;
constexpr int kTutorialTitle = 4096 + 60;
constexpr int kShortBody = 4096 + 61;
constexpr int kTallBody = 4096 + 62;

//! A scroll clip: a stopped frame 0 and frames 1 to rows - 1 of one label.
SMenuClip scrollClip(const std::string& name, int frames, std::vector<SMenuClip> children)
{
	SMenuClip c = clip(name, std::move(children), {"scroll"});
	// Frame 0 is outside the label, so a clip of 36 frames gets 35 labelled ones and its last
	// frame is 35. The drag cases depend on these totals: 36 frames a row for the statistics, 70
	// for the achievements.
	c.labelFrames = frames - 1;
	return c;
}

// A button is used because it has a size of its own, which the widgets need to turn a touch height
// into a line. Sizes are in twips, 20 to the pixel.
SMenuClip box(const std::string& name, std::vector<SMenuClip> children, int height = 4000)
{
	SMenuClip c = menu_movie::button(name, 0, 0, {}, 1, 4000, height);
	c.children = std::move(children);
	return c;
}

// The format must hold one integer conversion, as in "entry%d". A name longer than 31 characters
// would be cut by snprintf, and lookups by the full path would then miss the field.
std::vector<SMenuClip> fields(const char* format, int count)
{
	std::vector<SMenuClip> out;
	char name[32];
	for (int i = 0; i < count; ++i)
	{
		std::snprintf(name, sizeof name, format, i);
		out.push_back(textField(name));
	}
	return out;
}

// The icon's two labels sit behind an unlabelled frame 0, so "lock" is frame 1 and "unlock" is
// frame 2. The achievement test checks these numbers.
std::vector<SMenuClip> achievementRows()
{
	std::vector<SMenuClip> rows;
	for (int i = 0; i < WidgetAchievements::kVisibleRows; ++i)
		rows.push_back(clip("entry" + std::to_string(i),
			{textField("txtTitle"), textField("txtDescription"), clip("icon", {}, {"lock", "unlock"})}));
	return rows;
}

SMenuClip tutorialClip(const std::string& name)
{
	// 25 frames give the body scroll steps 0 to 24, one frame a step. The clamp at 24 in the
	// tall-body cases comes from this number.
	SMenuClip scroll = scrollClip("btnScroll", 25,
		{menu_movie::fontField("txtContent", "Body", 240, 0, 0, 20000, 20000)});
	return widgetClip(name, {clip("group", {textField("txtTitle"), scroll, clip("arrowUp"), clip("arrowDown"),
									btn("btnClose"), btn("btnOk")})});
}

std::vector<SMenuClip> listMovie()
{
	std::vector<SMenuClip> about = fields("txtAbout%d", WidgetAbout::kLines);
	about.push_back(box("btnTexts", {}, 2200));
	return {
		widgetClip("widgetStatistics", {scrollClip("anim", 36, {box("btnScroll", fields("entry%d", 14))})}),
		widgetClip("widgetAchievements", {clip("content", {scrollClip("anim", 70, {box("btnScroll", achievementRows())})})}),
		widgetClip("widgetAbout", {scrollClip("anim", 20, about)}),
		tutorialClip("widgetTutorial"),
		tutorialClip("widgetTutoBlock"),
		clip("dummy"),
	};
}

//! The list movie with a root function "markLayout" that writes "laid out" into the title of the
//! row it is called on (the tests hang it on the rows as their "updateLayout").
menu_movie::SMenuMovie listMovieWithFunctions()
{
	menu_movie::SMenuMovie movie;
	movie.top = listMovie();
	SwfActions body;
	// The actions amount to this.txtTitle.text = "laid out". GetMember leaves the field on the
	// stack, and SetMember then takes the object, the member name and the value from it, so the
	// order of the pushes matters.
	body.getVariable("this").push({"txtTitle"}).op(SwfOp::GetMember).push({"text", "laid out"}).op(SwfOp::SetMember);
	movie.functions = {{"markLayout", {}, body}};
	return movie;
}

//! Writes the movie where the manager loads it, then sets the manager up over it.
struct SListMenus
{
	// The movie's bytes go in under both names before init(), which loads the menus from these
	// files. Files added later would come too late for the manager this fixture sets up.
	SListMenus(vecta_test::MemoryFileSystem& files, const menu_movie::SMenuMovie& movie)
	{
		const std::vector<std::uint8_t> bytes = menu_movie::MenuMovieBuilder().build(movie);
		files.add(MenuManager::kMovieFile, bytes);
		files.add("newmenu.fua", bytes);
		MenuManager::getInstance().init();
	}
	~SListMenus() { MenuManager::getInstance().shutdown(); }
};

} // namespace

// Builds the menus over the list movie with real text tables and achievement records. The members
// come up first, so the manager is already running when the constructor body writes the tables,
// hands over the strings and loads the achievements. Each test then drives the widgets directly
// through events that it makes itself.
class ScrollingLists : public ::testing::Test
{
protected:
	ScrollingLists()
	{
		Roots.SetDataDir(Tree.data.c_str());
		Roots.SetHomeDir(Tree.home.c_str());
		Roots.SetTempDir(Tree.temp.c_str());
		std::string about;
		for (int i = 0; i < 14; ++i)
			about += std::to_string(i) + "\tline " + std::to_string(i) + "\n";
		about += "20\tKestrane %v (build 7)\n21\tVisit http://kestrane.example/news\n22\tRate us http://itunes.example/app\n";
		writeTable("about.english", about);
		std::string menu;
		for (int i = 0; i < 8; ++i)
			menu += std::to_string(kStatName - 4096 + i) + "\tStat" + std::to_string(i) + "\n";
		for (int i = 0; i < 4; ++i)
			menu += std::to_string(kAchTitle - 4096 + i) + "\tTitle" + std::to_string(i) + "\n"
				+ std::to_string(kAchText - 4096 + i) + "\tText" + std::to_string(i) + "\n";
		// The font sizes decide the two tutorial cases: at 60 the body fits the box, at 100 it is
		// taller than the box. Changing either can move a body to the other side of the limit,
		// which the test guards with its height assertions.
		menu += "48\tOK\n60\tHow to drive\n61\t<font size=\"60\">Short body</font>\n";
		menu += "62\t<font size=\"100\">A tall body</font>\n";
		writeTable("menu.english", menu);
		// These two texts replace the links on the about lines: 100 for an address containing
		// "itunes", 101 for other addresses.
		writeTable("tunes.english", "100\tOn the store\n101\tOn the web\n");
		Strings = std::make_unique<StringManager>();
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		// The manager only gets a plain pointer; the fixture owns the string manager. Strings is
		// declared before Menus, so it is destroyed after the manager has shut down.
		MenuManager::getInstance().setStringManager(Strings.get());
		loadAchievements();
	}
	~ScrollingLists() override
	{
		// The achievements and the tutorial text ids live outside the fixture, in static data and
		// in the manager singleton. Without this a later test would start with them still set.
		Achievements::release();
		MenuManager::getInstance().setTutorialTexts(-1, -1);
	}

	//! Eight statistics, the listed ones 0, 2, 3, 5, 6 (five); achievements 0 and 2 in category 1,
	//! 1 and 3 in category 3, achievement 2 unlocked; no achievement in category 2.
	void loadAchievements()
	{
		// The order matters: old records are released, the file is written and loaded, the
		// dependencies are linked, and only then are values and flags set on the loaded records.
		// Setting them earlier would have no record to write to.
		Achievements::release();
		AchievementsWriter w;
		// Listed statistics and their records have different indices: entry 2 of the list is
		// statistic 3. That statistic is also the one with display kind 2, so its value 103 shows
		// as "103%" while the others show the bare number.
		const int listed[8] = {1, 0, 1, 1, 0, 1, 1, 0};
		for (int i = 0; i < 8; ++i)
			w.Stats.push_back({listed[i], i == 3 ? 2 : 0, kStatName + i});
		w.Conditions.push_back({1, 1, 1000000});
		const int categories[4] = {1, 3, 1, 3};
		for (int i = 0; i < 4; ++i)
			w.Achievements.push_back({categories[i], {0}, kAchText + i, kAchTitle + i});
		ASSERT_TRUE(Tree.writeData("Achievements.gmap", w.bytes()));
		ASSERT_TRUE(Achievements::load("./Achievements.gmap"));
		Achievements::linkDependencies();
		for (int i = 0; i < 8; ++i)
			Achievements::getStat(i)->value = 100 + i;
		Achievements::getAchievement(2)->flags |= AchievementRecord::kUnlocked;
	}

	void writeTable(const char* file, const std::string& lines)
	{
		// ASSERT_TRUE returns from the function it stands in, so this helper has to return void,
		// and a failure here ends the helper and not the caller.
		TextTableWriter table;
		std::string error;
		ASSERT_TRUE(table.addLines(lines, &error)) << error;
		ASSERT_TRUE(Tree.writeData(file, table.bytes()));
	}

	// The index is the manager's fixed slot for the widget: 11 achievements, 12 statistics, 14
	// about, 23 tutorial box, 24 blocking box. The cast checks that the slot holds the class the
	// test expects.
	template <class T> T& widget(int index)
	{
		auto* w = dynamic_cast<T*>(MenuManager::getInstance().getWidget(index));
		EXPECT_NE(w, nullptr) << "the manager makes widget " << index << " of its class";
		return *w;
	}

	vecta::character* at(const std::string& path) { return Fx.Find(path.c_str()); }
	// A path that finds nothing counts as not visible, so a check for a hidden clip says more when
	// another check shows that the clip exists.
	bool visible(const std::string& path)
	{
		vecta::character* ch = at(path);
		return ch != nullptr && ch->get_visible();
	}
	std::string text(const std::string& path)
	{
		const char* t = Fx.GetText(at(path));
		return t != nullptr ? t : "<none>";
	}
	int frame(const std::string& path)
	{
		vecta::character* ch = at(path);
		// -2 marks a missing clip; it matches no frame the tests expect.
		return ch != nullptr ? ch->get_current_frame() : -2;
	}
	bool playing(const std::string& path)
	{
		vecta::character* ch = at(path);
		return ch != nullptr && ch->get_play_state() == vecta::character::PLAY;
	}
	// Builds the event as the movie would deliver it, with target and name taken from the real
	// character. Widgets choose their action by the target, so a wrong path is reported here and
	// not as a puzzling result later.
	RenderFX::Event event(const std::string& path, int type, float y = 0.0f)
	{
		RenderFX::Event e;
		e.target = at(path);
		EXPECT_NE(e.target, nullptr) << path;
		e.targetName = e.target != nullptr ? e.target->get_name().c_str() : "";
		e.type = type;
		e.y = y;
		return e;
	}
	//! Two moves on path, the second pixels higher than the first (negative: lower).
	void drag(MenuWidget& w, const std::string& path, int pixels)
	{
		// The first move only sets where the drag starts; the second gives the distance. A pixel
		// is 20 twips and y grows downward, so 40 pixels up goes from 2000 to 1200.
		RenderFX::Event begin = event(path, RenderFX::EVENT_DRAG, 2000.0f);
		w.onEvent(begin);
		EXPECT_TRUE(begin.handled);
		RenderFX::Event move = event(path, RenderFX::EVENT_DRAG, 2000.0f - 20.0f * static_cast<float>(pixels));
		w.onEvent(move);
		EXPECT_TRUE(move.handled);
	}
	//! The names rows starting at position first show with the fixture's five listed statistics.
	static std::vector<std::string> rowsFrom(int first)
	{
		// Five entries and a gap of four blank rows make a cycle of 9 positions. From position 3
		// the rows are Stat5, Stat6, four blanks and Stat0.
		const char* names[5] = {"Stat0", "Stat2", "Stat3", "Stat5", "Stat6"};
		std::vector<std::string> rows;
		for (int i = 0; i < WidgetStatistics::kVisibleRows; ++i)
			rows.push_back((first + i) % 9 < 5 ? names[(first + i) % 9] : "");
		return rows;
	}
	//! The statistic names the seven rows show ("" for a blank row).
	std::vector<std::string> statisticRows()
	{
		std::vector<std::string> rows;
		// Each row has two fields, the name at the even number and the value at the odd one, so
		// row 4 is entry8 and entry9.
		for (int i = 0; i < WidgetStatistics::kVisibleRows; ++i)
			rows.push_back(text("widgetStatistics.anim.btnScroll.entry" + std::to_string(2 * i)));
		return rows;
	}

	// The order of the members from here on is the set-up order. Menus needs Files and Movie, and
	// Fx can only be bound once Menus has run init(). Destruction runs backwards, so the manager
	// shuts down while the files, the renderer and the input it was set up with still exist.
	menu_movie::SMenuMovie Movie = listMovieWithFunctions();
	DataTree Tree;
	brix::Fs Roots;
	std::unique_ptr<StringManager> Strings;
	vecta_test::SRuntimeSetUp Runtime;
	vecta_test::VectaLog Log;
	vecta_test::MemoryFileSystem Files;
	vecta::null_render_handler Render;
	brix::InputManager Input;
	MultiTouchHandler Touches{Input};
	SListMenus Menus{Files, Movie};
	MenuFX& Fx = *MenuManager::getInstance().getMenuFX();
	SoundLog Sounds;
	RecordingState Owner;
};

TEST_F(ScrollingLists, StatisticsStartInTheGapAndAdvanceOneRowAtATime)
{
	// The position is already one past the rows on screen. After show() the rows begin at 5 and
	// getFirstPosition() gives 6, the row where the next advance will begin.
	WidgetStatistics& stats = widget<WidgetStatistics>(12);
	stats.show();
	EXPECT_EQ(stats.getEntryCount(), 5) << "only statistics with flag bit 0";
	EXPECT_EQ(stats.getEntry(2), 3);
	EXPECT_EQ(stats.getSequenceLength(), 9);
	EXPECT_EQ(statisticRows(), (std::vector<std::string>{"", "", "", "", "Stat0", "Stat2", "Stat3"}))
		<< "show fills the rows from position 5";
	EXPECT_EQ(text("widgetStatistics.anim.btnScroll.entry13"), "103%") << "the value in its display kind";
	EXPECT_EQ(text("widgetStatistics.anim.btnScroll.entry9"), "100");
	EXPECT_EQ(stats.getFirstPosition(), 6);
	EXPECT_TRUE(playing("widgetStatistics.anim"));
	EXPECT_EQ(frame("widgetStatistics.anim"), 0);

	stats.advance(false);
	EXPECT_EQ(statisticRows(), (std::vector<std::string>{"", "", "", "Stat0", "Stat2", "Stat3", "Stat5"}));
	EXPECT_EQ(stats.getFirstPosition(), 7);
	// Skipping leaves out position 7, so the rows begin at 8, the last of the gap, and run on
	// through all five entries into the next gap. The next position is 9, which wraps to 0.
	stats.advance(true);
	EXPECT_EQ(statisticRows(), (std::vector<std::string>{"", "Stat0", "Stat2", "Stat3", "Stat5", "Stat6", ""}))
		<< "skip: one more row";
	EXPECT_EQ(stats.getFirstPosition(), 0);

	stats.disableButtons();
	EXPECT_FALSE(playing("widgetStatistics.anim"));
	stats.advance(false);
	EXPECT_EQ(stats.getFirstPosition(), 0) << "a stopped list does not advance";
	// Enabling the buttons puts the list back to the start of the gap, position 5, and does not
	// carry on from the 0 where it was stopped.
	stats.enableButtons();
	EXPECT_EQ(stats.getFirstPosition(), 5);
	EXPECT_TRUE(playing("widgetStatistics.anim"));
}

TEST_F(ScrollingLists, DraggingTheStatisticsMovesWholeRowsAndSetsTheFrame)
{
	struct SCase
	{
		int pixels; //!< upward
		int first;
		int frame;
	};
	// After show the rows show position 5 and the next advance 6.
	const SCase cases[] = {
		{40, 6, 4},
		{-40, 3, 31},
		{80, 7, 8},
		{0, 5, 0},
		{-1, 4, 34},
		{36 * 9, 5, 0},
	};
	// A row is 36 pixels. 40 up is one row and 4 over: position 5 becomes 6, frame 4. Downward the
	// rest counts back from the last frame, 35: -40 is one row and 4 over, so the frame is 31 and
	// the position falls by two, to 3. 324 pixels are nine rows, a whole cycle, and change
	// nothing.
	WidgetStatistics& stats = widget<WidgetStatistics>(12);
	for (const SCase& c : cases)
	{
		// show() puts the list back at position 5 and frame 0, so no case depends on the one
		// before.
		stats.show();
		drag(stats, "widgetStatistics.anim.btnScroll", c.pixels);
		EXPECT_TRUE(MenuManager::getInstance().isCursorCaptured()) << c.pixels;
		EXPECT_EQ(stats.getFirstPosition(), c.first) << c.pixels;
		EXPECT_EQ(frame("widgetStatistics.anim"), c.frame) << c.pixels;
		EXPECT_FALSE(playing("widgetStatistics.anim")) << c.pixels;
		EXPECT_EQ(statisticRows(), rowsFrom(c.first)) << c.pixels << ": the rows follow the finger";

		RenderFX::Event release = event("widgetStatistics.anim.btnScroll", RenderFX::EVENT_RELEASE);
		stats.onEvent(release);
		EXPECT_TRUE(release.handled);
		EXPECT_TRUE(MenuManager::getInstance().isCaptureReleaseSet());
		EXPECT_EQ(stats.getFirstPosition(), c.first) << c.pixels << ": a release keeps the position";
		EXPECT_TRUE(playing("widgetStatistics.anim")) << c.pixels;
		EXPECT_EQ(frame("widgetStatistics.anim"), c.frame) << c.pixels << ": scrolling resumes where the finger left it";
	}

	stats.show();
	drag(stats, "widgetStatistics.anim.btnScroll", -40);
	// Losing the focus differs from a release: the position moves from 3 to 4 while the rows still
	// begin at 3. The next drag of 36 pixels therefore starts from 3 and ends at 4, not at 5.
	RenderFX::Event out = event("widgetStatistics.anim.btnScroll", RenderFX::EVENT_FOCUS_OUT);
	stats.onEvent(out);
	EXPECT_EQ(stats.getFirstPosition(), 4) << "a focus out moves on by one";
	drag(stats, "widgetStatistics.anim.btnScroll", 36);
	EXPECT_EQ(stats.getFirstPosition(), 4) << "a new drag starts from the row shown";
}

TEST_F(ScrollingLists, AchievementRowsShowTheCategoryAndAnEmptyOneIsBlank)
{
	WidgetAchievements& list = widget<WidgetAchievements>(11);
	// With no entries only the gap of two is left, so the sequence has length 2. The rows must
	// still be blanked and their icons hidden, or the texts of an earlier category would stay on
	// screen.
	list.filter(2);
	list.show();
	EXPECT_EQ(list.getEntryCount(), 0);
	EXPECT_EQ(list.getSequenceLength(), 2);
	EXPECT_EQ(list.getFirstPosition(), 0);
	for (int i = 0; i < WidgetAchievements::kVisibleRows; ++i)
	{
		const std::string row = "widgetAchievements.content.anim.btnScroll.entry" + std::to_string(i);
		EXPECT_EQ(text(row + ".txtTitle"), "") << i;
		EXPECT_EQ(text(row + ".txtDescription"), "") << i;
		EXPECT_FALSE(visible(row + ".icon")) << i;
	}
	list.advance(false);
	EXPECT_EQ(list.getFirstPosition(), 0) << "without entries every position is 0";

	// Rows 0 (blank below) and 3 get a layout function that overwrites their title.
	Fx.Update(34, false); // the root defines its function
	// The function exists only after the movie's first update has run the root's actions, so the
	// member is read after Update().
	vecta::as_value mark;
	ASSERT_TRUE(Fx.GetFlashRoot()->get_member(vecta::qs_stringi("markLayout"), &mark));
	const std::string row = "widgetAchievements.content.anim.btnScroll.entry";
	// The same function hangs on a row that will be blank and on one that will hold an entry. Row
	// 0 must keep its empty title, and row 3 must show that the layout call comes after the text
	// is set, since its title is overwritten.
	at(row + "0")->set_member(vecta::qs_stringi("updateLayout"), mark);
	at(row + "3")->set_member(vecta::qs_stringi("updateLayout"), mark);
	list.filter(1);
	EXPECT_EQ(list.getCategory(), 1);
	EXPECT_EQ(list.getEntryCount(), 2);
	EXPECT_EQ(list.getEntry(1), 2);
	list.show();
	// Positions 2 and 3 are the gap, then 0 and 1.
	EXPECT_EQ(text(row + "0.txtTitle"), "") << "a blank row is not laid out";
	EXPECT_FALSE(visible(row + "1.icon"));
	EXPECT_EQ(text(row + "2.txtTitle"), "Title0");
	EXPECT_EQ(text(row + "2.txtDescription"), "Text0");
	EXPECT_TRUE(visible(row + "2.icon"));
	EXPECT_EQ(frame(row + "2.icon"), 1) << "lock";
	EXPECT_EQ(text(row + "3.txtTitle"), "laid out") << "an entry row is laid out after its texts";
	EXPECT_EQ(text(row + "3.txtDescription"), "<font color=\"#FFFF99\">Text2</font>") << "unlocked: in its colour";
	EXPECT_EQ(frame(row + "3.icon"), 2) << "unlock";
	EXPECT_EQ(list.getFirstPosition(), 3);

	// Rewinding sets the position to the entry count, 2, the first row of the gap. The drag then
	// starts one row earlier, at 1; 215 pixels are three rows of 70 and 5 over, so the position is
	// (1 + 3) modulo 4 = 0 and the frame is 5.
	list.rewind();
	EXPECT_EQ(list.getFirstPosition(), 2);
	drag(list, "widgetAchievements.content.anim.btnScroll", 70 * 3 + 5);
	EXPECT_EQ(list.getFirstPosition(), 0) << "start 1, three rows on, modulo 4";
	EXPECT_EQ(frame("widgetAchievements.content.anim"), 5);
}

TEST_F(ScrollingLists, AboutLinesShowTheVersionAndLinksAndATapSelectsALink)
{
	WidgetAbout& about = widget<WidgetAbout>(14);
	about.setOwner(&Owner);
	about.show();
	EXPECT_EQ(about.getSequenceLength(), WidgetAbout::kDefaultEnd);
	about.setTextRange(18, 30);
	about.refresh();
	const std::string line = "widgetAbout.anim.txtAbout";
	EXPECT_EQ(text(line + "0"), "") << "18 has no text";
	EXPECT_EQ(text(line + "2"), "Kestrane 1.1.5") << "what followed %v is dropped";
	EXPECT_EQ(text(line + "3"), "<font color=\"#2040FF\">On the web</font>") << "in the link colour";
	EXPECT_EQ(text(line + "4"), "<font color=\"#2040FF\">On the store</font>") << "an address with \"itunes\"";
	EXPECT_EQ(about.getSelectedLink(), nullptr);

	// The tap's height in "btnTexts" (2200 twips) picks one of 11 lines: 3 is the web link.
	const std::string button = "widgetAbout.anim.btnTexts";
	RenderFX::Event tap = event(button, RenderFX::EVENT_RELEASE, 3.5f * 200.0f);
	about.onEvent(tap);
	EXPECT_TRUE(tap.handled);
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&about, 1}}));
	ASSERT_NE(about.getSelectedLink(), nullptr);
	EXPECT_STREQ(about.getSelectedLink(), "Visit http://kestrane.example/news");

	Owner.reports.clear();
	RenderFX::Event plain = event(button, RenderFX::EVENT_RELEASE, 1.5f * 200.0f);
	about.onEvent(plain);
	EXPECT_TRUE(Owner.reports.empty()) << "a line without a link";

	RenderFX::Event move = event(button, RenderFX::EVENT_DRAG, 3.5f * 200.0f);
	about.onEvent(move);
	RenderFX::Event afterDrag = event(button, RenderFX::EVENT_RELEASE, 3.5f * 200.0f);
	about.onEvent(afterDrag);
	EXPECT_TRUE(afterDrag.handled);
	EXPECT_TRUE(Owner.reports.empty()) << "a release after a drag only ends the drag";
	// The drag began one row back, so the web link is on line 4 now.
	EXPECT_EQ(text(line + "4"), "<font color=\"#2040FF\">On the web</font>");
	RenderFX::Event again = event(button, RenderFX::EVENT_RELEASE, 4.5f * 200.0f);
	about.onEvent(again);
	EXPECT_EQ(Owner.reports.size(), 1u) << "the next tap is a tap again";
}

TEST_F(ScrollingLists, ATutorialBodyScrollsOnlyWhenTallerThanTheBox)
{
	MenuManager& manager = MenuManager::getInstance();
	WidgetTutorial& box = widget<WidgetTutorial>(23);
	box.setOwner(&Owner);
	const std::string group = "widgetTutorial.group";

	// The text ids belong to the manager, so they are set before the box is shown and refreshed.
	// The body's height is only known after that, and the arrows depend on it.
	manager.setTutorialTexts(kTutorialTitle, kShortBody);
	box.show();
	box.refresh();
	EXPECT_EQ(text(group + ".txtTitle"), "How to drive");
	ASSERT_EQ(box.getBodyHeight(), 60) << "the 60-pixel body of the case";
	ASSERT_LE(box.getBodyHeight(), WidgetTutorial::kBoxHeight);
	EXPECT_FALSE(visible(group + ".arrowDown"));
	EXPECT_FALSE(visible(group + ".arrowUp"));
	// The press is what starts dragging, also for a body that fits; only the step stays at 0.
	RenderFX::Event press = event(group + ".btnScroll", RenderFX::EVENT_PRESS);
	box.onEvent(press);
	EXPECT_TRUE(press.handled);
	EXPECT_TRUE(box.isDragging());
	drag(box, group + ".btnScroll", 30);
	EXPECT_EQ(box.getStep(), 0) << "a body that fits does not move";
	EXPECT_FALSE(visible(group + ".arrowDown"));

	manager.setTutorialTexts(kTutorialTitle, kTallBody);
	box.show();
	box.refresh();
	ASSERT_GT(box.getBodyHeight(), WidgetTutorial::kBoxHeight);
	EXPECT_TRUE(visible(group + ".arrowDown"));
	struct SCase
	{
		int pixels; //!< upward from where the drag began
		int step;
		bool up, down;
	};
	// Each drag starts from the step the last one left; steps are whole thirds of the pixels.
	const SCase cases[] = {{30, 10, true, true}, {2, 10, true, true}, {-5, 9, true, true}, {90, 24, true, false},
		{-200, 0, false, true}, {20, 6, true, true}};
	int before = 0;
	for (const SCase& c : cases)
	{
		RenderFX::Event down = event(group + ".btnScroll", RenderFX::EVENT_PRESS);
		box.onEvent(down);
		drag(box, group + ".btnScroll", c.pixels);
		EXPECT_EQ(box.getStep(), c.step) << c.pixels << " from " << before;
		EXPECT_EQ(frame(group + ".btnScroll"), box.getStep()) << c.pixels;
		EXPECT_EQ(visible(group + ".arrowUp"), c.up) << c.pixels;
		EXPECT_EQ(visible(group + ".arrowDown"), c.down) << c.pixels;
		// The release ends the drag although the box does not mark it as handled. Without it the
		// next case would not begin from the step left here.
		RenderFX::Event release = event(group + ".btnScroll", RenderFX::EVENT_RELEASE);
		box.onEvent(release);
		EXPECT_FALSE(release.handled) << "a release elsewhere is not handled";
		EXPECT_FALSE(box.isDragging());
		before = box.getStep();
	}

	EXPECT_TRUE(Owner.reports.empty());
	RenderFX::Event close = event(group + ".btnClose", RenderFX::EVENT_RELEASE);
	box.onEvent(close);
	EXPECT_TRUE(close.handled);
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&box, 1}}));
}

TEST_F(ScrollingLists, WhileTheTutorialBoxDragsTheManagerCountsTheTouchAsHandled)
{
	MenuManager& manager = MenuManager::getInstance();
	StateMachine& machine = StateMachine::GetInstance();
	// A menu has to be on the stack before the manager is updated. The first update shows the
	// count at 0 without a drag, so the 1 after the press can only come from the box.
	manager.pushMenu("Splash", true);
	WidgetTutorial& box = widget<WidgetTutorial>(23);
	box.show();
	manager.update(machine);
	EXPECT_EQ(manager.getHandledEventCount(), 0);
	RenderFX::Event press = event("widgetTutorial.group.btnScroll", RenderFX::EVENT_PRESS);
	box.onEvent(press);
	manager.update(machine);
	EXPECT_EQ(manager.getHandledEventCount(), 1) << "a frame without events still keeps the touch from the HUD";
	// The box is hidden without a release, so its drag was not ended by the finger. The count must
	// still fall to 0.
	box.hide(false);
	manager.update(machine);
	EXPECT_EQ(manager.getHandledEventCount(), 0) << "only while the box is shown";
	manager.closeAllMenus(true);
}

TEST_F(ScrollingLists, ABackwardRangeOrAMoveAtNoNumberChangesNothing)
{
	WidgetAbout& about = widget<WidgetAbout>(14);
	about.show();
	about.setTextRange(18, 30);
	// The end lies before the start, so the whole call is refused: both old limits stay and the
	// log names the refused pair.
	about.setTextRange(30, 20);
	EXPECT_EQ(about.getFirstId(), 18);
	EXPECT_EQ(about.getEndId(), 30);
	EXPECT_TRUE(Log.contains("30 to 20")) << Log.text();

	WidgetStatistics& stats = widget<WidgetStatistics>(12);
	stats.show();
	// A valid drag first puts the list at position 6 and frame 4, away from its start values. A
	// bad move that reset the list would otherwise look the same as one that was ignored.
	drag(stats, "widgetStatistics.anim.btnScroll", 40);
	// 3.0e38 is a finite float, but far too large to become an integer count of rows, so a test
	// for finite values alone would let it through.
	const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e38f};
	for (float y : bad)
	{
		RenderFX::Event move = event("widgetStatistics.anim.btnScroll", RenderFX::EVENT_DRAG, y);
		stats.onEvent(move);
		EXPECT_TRUE(move.handled) << y;
		EXPECT_EQ(stats.getFirstPosition(), 6) << y;
		EXPECT_EQ(frame("widgetStatistics.anim"), 4) << y;
	}

	MenuManager::getInstance().setTutorialTexts(kTutorialTitle, kTallBody);
	WidgetTutorial& box = widget<WidgetTutorial>(23);
	box.show();
	box.refresh();
	RenderFX::Event press = event("widgetTutorial.group.btnScroll", RenderFX::EVENT_PRESS);
	box.onEvent(press);
	// The drag leaves step 10, well inside 0 to 24, so a bad move that ran to either limit would
	// show.
	drag(box, "widgetTutorial.group.btnScroll", 30);
	for (float y : bad)
	{
		RenderFX::Event move = event("widgetTutorial.group.btnScroll", RenderFX::EVENT_DRAG, y);
		box.onEvent(move);
		EXPECT_TRUE(move.handled) << y;
		EXPECT_EQ(box.getStep(), 10) << y;
	}
}

TEST_F(ScrollingLists, TheBlockingBoxHidesCloseAndItsOkReports)
{
	MenuManager& manager = MenuManager::getInstance();
	WidgetTutoBlock& box = widget<WidgetTutoBlock>(24);
	box.setOwner(&Owner);
	manager.setTutorialTexts(kTutorialTitle, kShortBody);
	// Both tutorial boxes read the same text ids from the manager and have clips of the same
	// shape. The check on the other clip's empty title shows that each writes through its own
	// path.
	box.show();
	box.refresh();
	EXPECT_EQ(box.getBoxHeight(), WidgetTutoBlock::kBoxHeight);
	EXPECT_FALSE(visible("widgetTutoBlock.group.btnClose"));
	EXPECT_EQ(text("widgetTutoBlock.group.btnOk.text"), "OK");
	EXPECT_EQ(text("widgetTutoBlock.group.txtTitle"), "How to drive");
	EXPECT_EQ(text("widgetTutorial.group.txtTitle"), "") << "its own clip only";

	RenderFX::Event ok = event("widgetTutoBlock.group.btnOk", RenderFX::EVENT_RELEASE);
	box.onEvent(ok);
	EXPECT_TRUE(ok.handled);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{96});
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&box, 1}}));
}

} // namespace menu_widgets_test
