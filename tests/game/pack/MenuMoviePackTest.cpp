// The pack's menu movie "newmenu.fua" loaded by the movie player: the clips, fields, labels,
// markers, exported pictures and root functions the menu manager, its states and widgets look up,
// and the pictures, table, font and texts beside it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/SamplePackFixture.h"
#include "menufx/RenderFX.h"
#include "samplepack/MenuMovieLayout.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/as_class_ids.h"
#include "vecta/fn_call.h"
#include "vecta/builtin_methods.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/font.h"
#include "vecta/matrix.h"
#include "vecta/movie_definition.h"
#include "vecta/movie_def_impl.h"
#include "vecta/null_render_handler.h"
#include "vecta/root.h"
#include "vecta/tag_loaders.h"

namespace menu_movie_pack_test
{
namespace ml = menu_layout;

// Returns a reference, so the same call serves to add to the count, to reset it and to read it.
// The count is static because the callback is a plain function with no fixture to reach.
int& introEnds()
{
	static int s_ends = 0;
	return s_ends;
}

// The movie calls this under the name kIntroEndCallback. The call's arguments are ignored, as only
// the number of calls matters to the tests.
void countIntroEnd(const vecta::fn_call&)
{
	++introEnds();
}

//! The pack's menu movie in a facade on the null render handler.
class MenuMoviePack : public ::testing::Test
{
protected:
	// The order matters: tag loaders and the library's parameters come before the movie is read,
	// and the callback is registered before the movie's scripts get to run. Loading is asserted,
	// so a missing movie fails here and not in the lookups of each test.
	void SetUp() override
	{
		vecta::ensure_loaders_registered();
		RenderFX::InitializationParameters parameters{};
		parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
		parameters.loadFontsInMemory = true;
		parameters.glyphScale = 1.0f;
		RenderFX::Initialize(parameters);
		vecta::register_as_native_function(ml::kIntroEndCallback, countIntroEnd);
		// The count is static and carries over from one test to the next in the same process, so
		// each test sets it back.
		introEnds() = 0;
		ASSERT_TRUE(Fx.Load(samplePackPath(ml::kMovieFile).c_str())) << "the pack's menu movie loads";
		frames(1); // the first frames' scripts run: the clips stop, the root defines its functions
	}
	void TearDown() override { Fx.Unload(); }

	//! The clip's movie one frame on, n times.
	void frames(int n)
	{
		// The tests count one such update as one frame: a list played from frame 0 is expected on
		// frame 5 after five of them.
		for (int i = 0; i < n; ++i)
			Fx.Update(34, false);
	}

	// Declared before Fx, so it is built before the facade and destroyed after it.
	vecta::null_render_handler Render;
	RenderFX Fx;
};

// Joins a clip and a child into the dotted path Find takes: "Texts" and "txtTimer" give
// "Texts.txtTimer".
std::string field(const char* clip, const char* name)
{
	return std::string(clip) + "." + name;
}

TEST_F(MenuMoviePack, EveryLookedUpClipAndFieldIsThere)
{
	// Paths are gathered first and looked up in one loop at the end. That loop uses EXPECT, so a
	// single run names every path that is missing. Some paths are added twice by the loops below,
	// which only repeats a lookup.
	std::vector<std::string> paths = {ml::kDummyClip, ml::kTextsClip, ml::kDialogArrowClip, ml::kIntroClip,
		ml::kKoreanClips[0], ml::kKoreanClips[1], "widgetMainMenu.btnMore.text", "widgetMainMenu.btnTandry",
		"widgetMainMenu.btnTwitter", "widgetIGMenu.txtTitle.text", "widgetIGMenu.btnBack.text",
		"widgetIGMenu.groupBoutons", "widgetTitle.text", "widgetTitle.icon", "widgetHelp.text", "widgetHelp.icon",
		"widgetMoney.group.txtMoney", "widgetMoney.group.txtAmount", "widgetAchievement.anim.txtAchievement",
		"widgetAchievement.anim.txtName", "widgetAchievement.anim.icon", "widgetArrows.text", "widgetArrows.btnArrowLeft",
		"widgetArrows.btnArrowRight", "widgetConfirm.txtMessage", "widgetConfirm.btnYes.text", "widgetConfirm.btnNo.text",
		"widgetTutorial.group.btnClose", "widgetTutorial.group.txtTitle", "widgetTutorial.group.btnScroll.txtContent",
		"widgetTutoBlock.group.btnOk", "widgetVolumes.playlist.txtTitle", "widgetVolumes.playlist.txtValue",
		"widgetVolumes.playlist.btnLeft", "widgetVolumes.playlist.btnRight", "widgetControls.steering.txtTitle",
		"widgetControls.steering.txtValue", "widgetControls.steering.btnLeft", "widgetControls.throttle.btnRight",
		"widgetControls.throttle.txtValue", "widgetLanguage.txtTitle", "widgetLanguage.txtValue", "widgetLanguage.btnLeft",
		"widgetLanguage.btnRight", "widgetLanguage.btnOk.text", "widgetGameSetting.txtTitle", "widgetGameSetting.txtValue",
		"widgetGameSetting.btnLeft", "widgetGameSetting.btnRight", "widgetGameSetting.btnOk.text",
		"widgetGameSetting.selectionBackground", "widgetStatistics.anim.btnScroll", "widgetAchievements.content.anim.btnScroll",
		"widgetAbout.anim.btnTexts"};
	for (int i = 0; i < ml::kVolumeBarCount; ++i)
	{
		// The titles are searched under entry 7 of kWidgetClips, while the bars beside them use a
		// written name. Reordering that array changes where the titles are looked for.
		paths.push_back(field(ml::kWidgetClips[7], ml::kVolumeTitles[i]));
		for (const char* part : {"btnVolume", "btnMute", "txtVolume"})
			paths.push_back(std::string("widgetVolumes.") + ml::kVolumeBars[i] + "." + part);
	}
	// There are two fields to a row, numbered straight through: row 6 holds entry12 and entry13.
	for (int i = 0; i < 2 * ml::kStatisticsRows; ++i)
		paths.push_back("widgetStatistics.anim.btnScroll.entry" + std::to_string(i));
	for (int i = 0; i < ml::kAchievementsRows; ++i)
		for (const char* part : {"txtTitle", "txtDescription", "icon"})
			paths.push_back("widgetAchievements.content.anim.btnScroll.entry" + std::to_string(i) + "." + part);
	for (int i = 0; i < ml::kAboutRows; ++i)
		paths.push_back("widgetAbout.anim.txtAbout" + std::to_string(i));
	for (const char* box : {"widgetTutorial", "widgetTutoBlock"})
		for (const char* part : {"group.txtTitle", "group.btnScroll.txtContent", "group.arrowUp", "group.arrowDown",
				 "group.btnClose"})
			paths.push_back(std::string(box) + "." + part);
	for (const char* clip : ml::kWidgetClips)
		paths.push_back(clip);
	for (int i = 0; i < ml::kMainButtonCount; ++i)
		paths.push_back("widgetMainMenu.btnMain" + std::to_string(i) + ".text");
	for (int i = 0; i < ml::kPanelButtonCount; ++i)
		paths.push_back("widgetIGMenu.groupBoutons.btnMenu" + std::to_string(i) + ".text");
	for (const ml::SMenuField& f : ml::kHudFields)
		paths.push_back(field(ml::kTextsClip, f.Name));
	for (const char* f : ml::kIntroFields)
		paths.push_back(field(ml::kIntroClip, f));
	for (const std::string& path : paths)
		EXPECT_NE(Fx.Find(path.c_str()), nullptr) << path;
	EXPECT_EQ(Fx.Find("widgetNothing"), nullptr) << "the lookup can fail";

	// Every text field names a device font; the markers are found among invisible clips too.
	for (const ml::SMenuField& f : ml::kHudFields)
	{
		// Finding a character is not enough here: it must also be an edit text, because a clip of
		// the same name would pass the lookup above.
		vecta::character* ch = Fx.Find(field(ml::kTextsClip, f.Name).c_str());
		ASSERT_NE(ch, nullptr);
		EXPECT_TRUE(ch->is(vecta::AS_EDIT_TEXT)) << f.Name;
	}
	// One marker is hidden first, and the search must still return two. If it skipped invisible
	// characters the count would drop to one.
	Fx.SetVisible(ml::kFlushMarkers[1], false);
	EXPECT_EQ(Fx.FindCharacters(Fx.GetFlashRoot(), "flush_text", 0).size(), 2);
}

// Compares where the movie really puts its characters with the layout's boxes. The layout is in
// design units and the movie in twips, so each expected value is multiplied by kTwips.
TEST_F(MenuMoviePack, ProbedPlacesAndFieldFontsAreTheLayouts)
{
	struct SPlace
	{
		std::string path;
		ml::SRect box; //!< design units
	};
	std::vector<SPlace> places = {{"widgetBGMain", ml::kBgMainPanel}, {"widgetConfirm", ml::kConfirmBox},
		{"widgetConfirm.btnYes", ml::kConfirmYes}, {"widgetConfirm.btnNo", ml::kConfirmNo},
		{"chapterIntro.pic1", ml::kIntroPicture}};
	for (int i = 0; i < ml::kMainButtonCount; ++i)
	{
		// A button and the text inside it are checked apart, since either can be misplaced while
		// the other is right.
		places.push_back({"widgetMainMenu.btnMain" + std::to_string(i), ml::mainButton(i)});
		places.push_back({"widgetMainMenu.btnMain" + std::to_string(i) + ".text", ml::mainButtonText(i)});
	}
	for (const ml::SMenuField& f : ml::kHudFields)
		places.push_back({field(ml::kTextsClip, f.Name), f.Box});
	for (const SPlace& p : places)
	{
		vecta::character* ch = Fx.Find(p.path.c_str());
		ASSERT_NE(ch, nullptr) << p.path;
		// The last column of the matrix holds the translation, X in row 0 and Y in row 1. The
		// world matrix includes the offsets of all parents, so nested characters can be compared
		// with boxes given for the whole screen.
		const vecta::matrix& m = ch->get_world_matrix();
		EXPECT_FLOAT_EQ(m.m_[0][2], float(p.box.X0 * ml::kTwips)) << p.path;
		EXPECT_FLOAT_EQ(m.m_[1][2], float(p.box.Y0 * ml::kTwips)) << p.path;
		EXPECT_FLOAT_EQ(ch->get_width(), float(p.box.width() * ml::kTwips)) << p.path;
		EXPECT_FLOAT_EQ(ch->get_height(), float(p.box.height() * ml::kTwips)) << p.path;
	}

	// Device fonts named by the glyph lists' styles, without outlines.
	const std::pair<const char*, const char*> fonts[] = {{"Texts.txtLoadingPerc", "default"},
		{"widgetMainMenu.btnMain0.text", "button"}, {"widgetIGMenu.txtTitle.text", "title"},
		{"Texts.txtCarName", "carname"}, {"Texts.txtCutsceneDialog", "dialog"}, {"Texts.txtMissionCompleted", "labelbig"},
		{"Texts.txtFailureCause", "labelmedium"}, {"Texts.txtTimer", "labelsmall"}, {"Texts.txtCopyright", "labeltiny"},
		{"widgetTutorial.group.btnScroll.txtContent", "tutorialcontent"}, {"widgetTutorial.group.txtTitle", "tutorialtitle"}};
	for (const auto& [path, style] : fonts)
	{
		vecta::character* ch = Fx.Find(path);
		// The type has to be asserted before the static_cast below, which does no check itself and
		// would be undefined on another kind of character.
		ASSERT_TRUE(ch && ch->is(vecta::AS_EDIT_TEXT)) << path;
		const vecta::edit_text_character_def* def = static_cast<vecta::edit_text_character*>(ch)->get_def();
		// Stops here when the field has no font, because the next checks go through the pointer.
		ASSERT_NE(def->m_font.get_ptr(), nullptr) << path;
		EXPECT_STREQ(def->m_font->get_name().c_str(), style) << path;
		EXPECT_EQ(def->m_font->get_glyph_count(), 0) << path << ": a device font";
		EXPECT_FALSE(def->m_use_outlines) << path;
	}
}

TEST_F(MenuMoviePack, WidgetAndButtonLabelsPlayAndStop)
{
	// A widget's "show" and "hide" run their frames and stop on the last.
	for (const char* clip : ml::kWidgetClips)
	{
		vecta::character* ch = Fx.Find(clip);
		ASSERT_NE(ch, nullptr) << clip;
		for (const char* label : {"show", "hide"})
		{
			// The final true lets the clip play on from the label. A false result means the clip
			// has no such label.
			ASSERT_TRUE(Fx.GotoFrame(ch, label, true)) << clip << " " << label;
			// Read before the next update, so this is the label's own frame. With 10 frames to a
			// label and a first frame of 1, the clip has to stop on frame 10.
			const int first = ch->get_current_frame();
			// Two updates more than the label has frames: a clip that fails to stop would have run
			// past its last frame by now and miss the expected number.
			frames(ml::kWidgetLabelFrames + 2);
			EXPECT_EQ(ch->get_current_frame(), first + ml::kWidgetLabelFrames - 1) << clip << " " << label;
			EXPECT_EQ(ch->get_play_state(), vecta::character::STOP) << clip << " " << label;
			// A widget that slid away is gone from the screen.
			if (std::string(label) == "hide")
			{
				EXPECT_FALSE(ch->get_visible()) << clip;
			}
			// Shown again by hand after each label. The check after "hide" can then pass only if
			// that label's own frames made the clip invisible, and the next test step doesn't
			// start from a hidden clip.
			ch->set_visible(true);
		}
	}
	struct SLabels
	{
		const char* path;
		std::vector<const char*> labels;
	};
	// The set of labels shared by the plain buttons. Clips with states of their own list them in
	// the table instead.
	const std::vector<const char*> facade = {"pressed", "released", "clicked", "focus_in", "focus_out", "activated",
		"disabled"};
	const SLabels cases[] = {
		{"widgetMainMenu.btnMain0", facade},
		{"widgetMainMenu.btnMain3", facade},
		{"widgetIGMenu.groupBoutons.btnMenu4", {"selected", "activated", "disabled"}},
		{"widgetIGMenu.groupBoutons", {"Show4", "Show5"}},
		{"widgetBlackBox", {"wide", "thin"}},
		{"widgetConfirm.btnYes", facade},
		{"widgetArrows.btnArrowLeft", facade},
		{"widgetVolumes.barMusic.btnMute", {"on", "off"}},
		{"widgetAchievements.content.anim.btnScroll.entry3.icon", {"lock", "unlock"}},
		{"widgetHelp.icon", std::vector<const char*>(std::begin(ml::kHelpPictures), std::end(ml::kHelpPictures))},
		{"widgetTitle.icon", std::vector<const char*>(std::begin(ml::kCategoryIcons), std::end(ml::kCategoryIcons))},
		{"widgetAchievement.anim.icon", {"achievement00", "achievement07", "achievement09"}},
	};
	for (const SLabels& c : cases)
	{
		vecta::character* ch = Fx.Find(c.path);
		ASSERT_NE(ch, nullptr) << c.path;
		for (const char* label : c.labels)
		{
			// Each label must exist and then hold still: after two more frames the clip has to be
			// stopped, not running on into the frames of the next label.
			EXPECT_TRUE(Fx.GotoFrame(ch, label, true)) << c.path << " " << label;
			frames(2);
			EXPECT_EQ(ch->get_play_state(), vecta::character::STOP) << c.path << " " << label;
		}
		// Shows that a jump to an unknown label is reported as false, without which the checks
		// above would prove nothing.
		EXPECT_FALSE(Fx.GotoFrame(ch, "noSuchLabel", false)) << c.path;
	}
}

//! The movie's FSCommands, in order.
struct SCommandLog : RenderFX::EventListener
{
	// Other events are dropped, as the log is about commands alone.
	void OnEvent(RenderFX::Event&) override {}
	// Building a string from a null pointer is undefined, so a null command is kept as an empty
	// one. Each call adds an entry, so a command sent twice shows up twice.
	void OnFSCommand(const char* command, const char*) override { commands.emplace_back(command ? command : ""); }
	bool CanHandleEvent(RenderFX::Event&) override { return true; }
	std::vector<std::string> commands;
};

// World Y in twips. A missing character gives -1, which lets the comparison fail with a message
// where a null pointer would end the whole run.
float worldY(RenderFX& fx, const std::string& path)
{
	vecta::character* ch = fx.Find(path.c_str());
	return ch != nullptr ? ch->get_world_matrix().m_[1][2] : -1.0f;
}

// Each list is followed through a full turn: still at first, then one design unit up per frame,
// then back at the start with one command sent.
TEST_F(MenuMoviePack, TheListsStandStillUntilPlayedThenScrollAPixelAFrameAndCallOnceARow)
{
	struct SList
	{
		const char* anim;
		// This may be a child of the clip whose frames are counted, which is why the two paths are
		// kept apart.
		const char* rows; //!< the clip that takes the drags and moves with the frames
		ml::SRect box;
		int rowHeight;
		const char* command;
	};
	const SList lists[] = {
		{"widgetStatistics.anim", "widgetStatistics.anim.btnScroll", ml::kStatisticsList, ml::kStatisticsRowHeight,
			ml::kStatisticsCommand},
		{"widgetAchievements.content.anim", "widgetAchievements.content.anim.btnScroll", ml::kAchievementsList,
			ml::kAchievementsRowHeight, ml::kAchievementsCommand},
		{"widgetAbout.anim", "widgetAbout.anim.btnTexts", ml::kAboutList, ml::kAboutRowHeight, ml::kAboutCommand},
	};
	SCommandLog log;
	// The log is a local while Fx belongs to the fixture, so the listener has to be taken off
	// again before the test ends.
	Fx.SetEventListener(&log);
	// Frames pass without a list being played. Both the frame numbers and the log must show that
	// nothing happened.
	frames(3);
	for (const SList& l : lists)
	{
		vecta::character* anim = Fx.Find(l.anim);
		ASSERT_NE(anim, nullptr) << l.anim;
		EXPECT_EQ(anim->get_current_frame(), 0) << l.anim << " stands still until a widget plays it";
		// One frame to each unit of row height, so that a run through all frames scrolls by
		// exactly one row.
		EXPECT_EQ(anim->get_frame_count(), l.rowHeight) << l.anim;
	}
	EXPECT_TRUE(log.commands.empty());
	for (const SList& l : lists)
	{
		// Emptied for each list, so that the log compared below holds this list's turn alone.
		log.commands.clear();
		ASSERT_TRUE(Fx.GotoFrame(l.anim, 0, true));
		frames(5);
		EXPECT_EQ(Fx.Find(l.anim)->get_current_frame(), 5) << l.anim;
		// Scrolling moves the rows upwards, which lowers Y: after five frames they lie five units
		// above the top of the list.
		EXPECT_FLOAT_EQ(worldY(Fx, l.rows), float((l.box.Y0 - 5) * ml::kTwips)) << l.anim;
		// Together with the five frames before, this is one full turn. With a row height of 30 it
		// is 5 + 25 frames, and the list is back on frame 0 and at its starting height.
		frames(l.rowHeight - 5);
		EXPECT_EQ(Fx.Find(l.anim)->get_current_frame(), 0) << l.anim << " starts the row again";
		EXPECT_FLOAT_EQ(worldY(Fx, l.rows), float(l.box.Y0 * ml::kTwips)) << l.anim;
		// Comparing the whole list checks the number of calls as well as the name: no call or a
		// second one would both fail.
		EXPECT_EQ(log.commands, std::vector<std::string>{l.command}) << l.anim << ": once a row";
		// The false stops the list on frame 7, which also keeps it from sending commands while the
		// next list is tested. The row check after the loop relies on this position: it is where
		// its "- 7" comes from.
		ASSERT_TRUE(Fx.GotoFrame(l.anim, 7, false));
		frames(3);
		EXPECT_EQ(Fx.Find(l.anim)->get_current_frame(), 7) << l.anim << " stopped where it was sent";
	}
	Fx.SetEventListener(nullptr);

	// The rows' fields lie in the list, and a row's layout puts its description under its title.
	EXPECT_FLOAT_EQ(worldY(Fx, "widgetStatistics.anim.btnScroll.entry13"),
		float((ml::kStatisticsList.Y0 + 6 * ml::kStatisticsRowHeight + 8 - 7) * ml::kTwips));
	const std::string row = "widgetAchievements.content.anim.btnScroll.entry1";
	// The title must have its text before the layout function runs, since the description is
	// placed according to it.
	Fx.SetText((row + ".txtTitle").c_str(), "A title", false);
	const float before = worldY(Fx, row + ".txtDescription");
	// Called on the row itself and without arguments. No frame passes between the readings around
	// it, so a change in the description's position comes from this call and not from scrolling.
	ASSERT_TRUE(Fx.InvokeASCallback(row.c_str(), ml::kAchievementLayoutFunction, nullptr, 0));
	const float title = worldY(Fx, row + ".txtTitle");
	const float after = worldY(Fx, row + ".txtDescription");
	EXPECT_GT(after, title + 10 * ml::kTwips) << "below a line of title";
	EXPECT_NE(after, before);
}

// Volume bars and tutorial bodies use their frames as positions: a jump to a frame sets the value,
// and the clip must stay there.
TEST_F(MenuMoviePack, VolumeBarsAndTutorialBodiesStopOnEachOfTheirFrames)
{
	for (int i = 0; i < ml::kVolumeBarCount; ++i)
	{
		const std::string path = std::string("widgetVolumes.") + ml::kVolumeBars[i] + ".btnVolume";
		vecta::character* bar = Fx.Find(path.c_str());
		ASSERT_NE(bar, nullptr) << path;
		EXPECT_EQ(bar->get_frame_count(), ml::kVolumeFrames) << path;
		// The order jumps forwards and backwards, so the test doesn't depend on frames being
		// passed in sequence.
		for (int frame : {9, 19, 0, 4})
		{
			ASSERT_TRUE(Fx.GotoFrame(bar, frame, false));
			// Two updates give a clip that wrongly plays on the time to leave its frame.
			frames(2);
			EXPECT_EQ(bar->get_current_frame(), frame) << path;
			// The width must be the same on each of these frames, however full the bar is drawn,
			// so that the area of the button doesn't change with the volume.
			EXPECT_FLOAT_EQ(bar->get_width(), float(ml::kVolumeButtons[i].width() * ml::kTwips)) << path;
		}
		// Read once after the jumps, with the bar on frame 4.
		const vecta::matrix& m = bar->get_world_matrix();
		EXPECT_FLOAT_EQ(m.m_[0][2], float(ml::kVolumeButtons[i].X0 * ml::kTwips)) << path;
		EXPECT_FLOAT_EQ(m.m_[1][2], float(ml::kVolumeButtons[i].Y0 * ml::kTwips)) << path;
	}
	// These four compare the layout's own constants with written numbers. The checks above take
	// both sides from the layout and would follow a change in it without notice.
	EXPECT_EQ(ml::kVolumeButtons[2].X0, 200);
	EXPECT_EQ(ml::kVolumeButtons[2].Y0, 160);
	EXPECT_EQ(ml::kVolumeButtons[2].width(), 190);
	EXPECT_EQ(ml::kVolumeButtons[2].height(), 20);

	struct SBox
	{
		const char* widget;
		ml::SRect scroll;
		int height;
	};
	// The heights are written out for the same reason: they hold the layout's scroll boxes to
	// fixed values.
	for (const SBox& b : {SBox{"widgetTutorial", ml::kTutorialScroll, 75}, SBox{"widgetTutoBlock", ml::kTutoBlockScroll, 89}})
	{
		const std::string scroll = std::string(b.widget) + ".group.btnScroll";
		vecta::character* ch = Fx.Find(scroll.c_str());
		ASSERT_NE(ch, nullptr) << scroll;
		EXPECT_EQ(ch->get_frame_count(), ml::kTutorialSteps) << scroll;
		EXPECT_EQ(b.scroll.height(), b.height) << scroll;
		// Each step lifts the content by kTutorialStepPixels. If that were 3 units, step 10 would
		// put the text 30 units above the top of its box and step 0 would put it back.
		for (int step : {10, 24, 0, 3})
		{
			ASSERT_TRUE(Fx.GotoFrame(ch, step, false));
			frames(2);
			EXPECT_EQ(ch->get_current_frame(), step) << scroll;
			EXPECT_FLOAT_EQ(worldY(Fx, scroll + ".txtContent"),
				float((b.scroll.Y0 - ml::kTutorialStepPixels * step) * ml::kTwips)) << scroll << " step " << step;
		}
	}
	// The Korean chart waits for the about tab in Korean.
	EXPECT_FALSE(Fx.Find(ml::kKoreanClips[1])->get_visible());
}

// Plays the intro with one chapter, hides it and shows it again with another, all on the same
// clip, so that what the first showing leaves behind would be seen in the second.
TEST_F(MenuMoviePack, TheChapterIntroShowsItsPictureAndCallsBackAtBothEnds)
{
	vecta::character* intro = Fx.Find(ml::kIntroClip);
	ASSERT_NE(intro, nullptr);
	EXPECT_FALSE(intro->get_visible()) << "hidden until an intro starts";
	// The pictures are looked up by export name in the movie's definition, which needs no instance
	// of them on the stage.
	for (const char* name : ml::kChapterPictures)
		EXPECT_NE(Fx.GetRoot()->get_movie_definition()->get_exported_resource(name), nullptr) << name;
	EXPECT_NE(Fx.GetRoot()->get_movie_definition()->get_exported_resource(ml::kChapter2SecondPicture), nullptr);

	// The first value is the chapter and the second the mission. The first must turn up in field 0
	// as the text "2", the fourth in field 3.
	const vecta::as_value args[6] = {vecta::as_value(2), vecta::as_value(4), vecta::as_value(7),
		vecta::as_value("The Title"), vecta::as_value("Some text"), vecta::as_value(3)};
	ASSERT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), ml::kShowIntroFunction, args, 6));
	EXPECT_TRUE(intro->get_visible());
	EXPECT_STREQ(Fx.GetText(Fx.Find(field(ml::kIntroClip, ml::kIntroFields[3]).c_str())), "The Title");
	EXPECT_STREQ(Fx.GetText(Fx.Find(field(ml::kIntroClip, ml::kIntroFields[0]).c_str())), "2");
	EXPECT_TRUE(Fx.Find("chapterIntro.pic2")->get_visible());
	EXPECT_TRUE(Fx.Find("chapterIntro.pic2_2")->get_visible()) << "chapter 2 from mission 4 shows both";
	EXPECT_FALSE(Fx.Find("chapterIntro.pic1")->get_visible());
	// The callback belongs to the end of the animation, so it must not have come right after the
	// call.
	EXPECT_EQ(introEnds(), 0);
	// One update more than the label has frames is enough to reach its end, and the count must
	// then be exactly one.
	frames(ml::kWidgetLabelFrames + 1);
	EXPECT_EQ(introEnds(), 1) << "the end of \"show\"";

	// The count isn't reset in between: hiding has to bring it from 1 to 2.
	ASSERT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), ml::kHideIntroFunction, nullptr, 0));
	frames(ml::kWidgetLabelFrames + 1);
	EXPECT_EQ(introEnds(), 2) << "the end of \"hide\"";
	EXPECT_FALSE(intro->get_visible());

	// Chapter 1 after chapter 2: the script has to hide both pictures of the earlier showing as
	// well as show its own.
	const vecta::as_value first[6] = {vecta::as_value(1), vecta::as_value(1), vecta::as_value(0),
		vecta::as_value(""), vecta::as_value(""), vecta::as_value(0)};
	ASSERT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), ml::kShowIntroFunction, first, 6));
	EXPECT_TRUE(Fx.Find("chapterIntro.pic1")->get_visible());
	EXPECT_FALSE(Fx.Find("chapterIntro.pic2")->get_visible());
	EXPECT_FALSE(Fx.Find("chapterIntro.pic2_2")->get_visible());
}

// Reads four bytes, lowest first: 0, 1, 0, 0 gives 256. Each goes through uint8_t because a signed
// char above 127 would otherwise spread its sign over the higher bytes. The caller makes sure that
// at + 3 lies inside the string.
std::uint32_t le32(const std::string& b, std::size_t at)
{
	return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
		std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

//! A 24-bit BMP's size and the colour of its first stored pixel.
struct SBmpLook
{
	std::uint32_t width = 0, height = 0;
	// -1 is no colour value, so a picture that couldn't be read never matches an expected colour.
	std::array<int, 3> first = {-1, -1, -1};
};

SBmpLook lookAt(const std::string& b)
{
	SBmpLook look;
	// The file header takes 14 bytes and the usual info header 40. With 54 bytes present, the
	// fields at 10, 18 and 22 can be read without further checks. A failed look returns the
	// defaults.
	if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
		return look;
	look.width = le32(b, 18);
	look.height = le32(b, 22);
	// The header says where the pixels begin, as they need not follow it directly.
	const std::size_t pixels = le32(b, 10);
	// The first pixel must lie inside the file. It is stored blue, green, red and is turned round
	// here to red, green, blue.
	if (pixels + 3 <= b.size())
		look.first = {std::uint8_t(b[pixels + 2]), std::uint8_t(b[pixels + 1]), std::uint8_t(b[pixels])};
	return look;
}

//! The text of an index in a "./GROUP.LANGUAGE" table, or "" when it has none.
std::string tableText(const std::string& table, int index)
{
	// The table starts with a two-byte count, and each text has a two-byte length before it, so
	// texts are reached by walking. For "ab" and "c", index 1 goes from offset 2 over 2 + 2 bytes
	// to 6, reads length 1 and returns the byte at 8.
	std::size_t at = 2;
	const int count = table.size() < 2 ? 0 : std::uint8_t(table[0]) | std::uint8_t(table[1]) << 8;
	// The second condition keeps the length bytes inside the string when a table is cut short. A
	// length that runs past the end is clipped by substr.
	for (int i = 0; i < count && at + 2 <= table.size(); ++i)
	{
		const std::size_t length = std::uint8_t(table[at]) | std::uint8_t(table[at + 1]) << 8;
		if (i == index)
			return table.substr(at + 2, length);
		at += 2 + length;
	}
	// A missing index and a stored empty text look the same to the caller, and the tests below
	// treat both as a failure.
	return std::string();
}

// Needs the files alone, so it runs without the fixture and loads no movie.
TEST(MenuMoviePackFiles, PicturesTableFontAndTextsBesideTheMovie)
{
	const std::string table = samplePackBytes(ml::kChapterTable);
	ASSERT_GE(table.size(), 4u);
	EXPECT_EQ(le32(table, 0), std::uint32_t(ml::kChapterCount));
	std::size_t at = 4;
	// The names follow the count, each with a four-byte length before it, and must come in the
	// layout's order.
	for (const char* name : ml::kChapterPictures)
	{
		// Asserted in each round, because a wrong length in the round before may have moved the
		// offset past the end.
		ASSERT_LE(at + 4, table.size());
		const std::uint32_t length = le32(table, at);
		EXPECT_EQ(table.substr(at + 4, length), name);
		at += 4 + length;
	}
	// Catches bytes left over as well as a last length that claims more than the file holds.
	EXPECT_EQ(at, table.size()) << "nothing after the five names";

	const SBmpLook pixel = lookAt(samplePackBytes(ml::kOnePixelPicture));
	EXPECT_EQ(pixel.width, 1u);
	EXPECT_EQ(pixel.height, 1u);
	EXPECT_EQ(pixel.first, (std::array<int, 3>{255, 255, 255}));
	// Runs one round past the chapters on purpose: the extra round is for the second picture of
	// chapter 2, which has its own name and colour constants.
	for (int i = 0; i <= ml::kChapterCount; ++i)
	{
		const char* name = i < ml::kChapterCount ? ml::kChapterPictures[i] : ml::kChapter2SecondPicture;
		const std::uint8_t(&c)[3] = i < ml::kChapterCount ? ml::kChapterColours[i] : ml::kChapter2SecondColour;
		const SBmpLook look = lookAt(samplePackBytes(name));
		EXPECT_EQ(look.width, std::uint32_t(ml::kChapterPictureSide)) << name;
		EXPECT_EQ(look.height, std::uint32_t(ml::kChapterPictureSide)) << name;
		EXPECT_EQ(look.first, (std::array<int, 3>{c[0], c[1], c[2]})) << name;
	}

	std::ifstream source(ml::kLatinFontSource, std::ios::binary);
	// The second pair of parentheses around the first iterator keeps this from being parsed as the
	// declaration of a function.
	const std::string dejaVu((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
	ASSERT_FALSE(dejaVu.empty()) << ml::kLatinFontPackage << " is installed (scripts/deps.sh)";
	// Compared with == inside EXPECT_TRUE, so that a difference doesn't print two whole font files
	// into the test's output.
	EXPECT_TRUE(samplePackBytes(ml::kLatinFont) == dejaVu) << "copied as it is";

	// The texts the menus show, in both languages: menu group 1 (4096 + index), global group 3.
	for (const char* language : {"english", "french"})
	{
		const std::string menu = samplePackBytes((std::string("menu.") + language).c_str());
		// An id is its group times 4096 plus the index in the table: 4118 is group 1, index 22.
		// Some ids here also lie in the ranges added below, which only checks them twice.
		std::vector<int> ids = {4118, 4140, 4142, 4143, 4199, 4134, 4138, 4147, 4148, 4162, 4158, 4159, 4161, 4154, 4119, 4115,
			4100, 4126, 4155, 4116, 4156, 4146, 4111, 4187, 4113, 4144};
		// The languages, the settings and questions, the information tabs and the help topics.
		for (const auto& [first, last] : {std::pair{4101, 4109}, std::pair{4120, 4135}, std::pair{4200, 4231}})
			for (int id = first; id <= last; ++id)
				ids.push_back(id);
		for (int id : ids)
			EXPECT_FALSE(tableText(menu, id - 4096).empty()) << language << " " << id;
		const std::string global = samplePackBytes((std::string("global.") + language).c_str());
		// Group 3 starts at 12288, so 12457 is index 169 of the global table.
		for (int id : {12457, 12458, 12471, 12478})
			EXPECT_FALSE(tableText(global, id - 3 * 4096).empty()) << language << " " << id;
		const std::string tunes = samplePackBytes((std::string("tunes.") + language).c_str());
		// Group 11 starts at 45056, so 45156 is index 100.
		for (int id : {45156, 45157})
			EXPECT_FALSE(tableText(tunes, id - 11 * 4096).empty()) << language << " " << id;
		const std::string tutorial = samplePackBytes((std::string("ch1.") + language).c_str());
		// Index 41 of group 5. The length is checked because a title or a single short line would
		// also count as not empty.
		EXPECT_GT(tableText(tutorial, 20521 - 5 * 4096).size(), 100u) << language << ": a body of several lines";

		// The about list: 361 lines, one address, one version.
		const std::string about = samplePackBytes((std::string("about.") + language).c_str());
		// The two bytes of the count are read directly below, so they must be there.
		ASSERT_GE(about.size(), 2u);
		EXPECT_EQ(std::uint8_t(about[0]) | std::uint8_t(about[1]) << 8, 361) << language;
		int addresses = 0, versions = 0;
		for (int i = 0; i < 361; ++i)
		{
			const std::string line = tableText(about, i);
			// Counts lines that hold an address, not the addresses themselves: two on one line
			// would count as one.
			addresses += line.find("http://") != std::string::npos ? 1 : 0;
			// The placeholder must end the line. The length is tested first because size() - 2 is
			// unsigned and would wrap round for an empty line or one of a single character.
			versions += line.size() >= 2 && line.compare(line.size() - 2, 2, "%v") == 0 ? 1 : 0;
		}
		EXPECT_EQ(addresses, 1) << language;
		EXPECT_EQ(versions, 1) << language;
		// The checkpoint restart's question is a question in either language.
		const std::string question = tableText(global, sample_town::kMinisaveQuestionText - 3 * 4096);
		// Asserted before back(), which is undefined on an empty string.
		ASSERT_FALSE(question.empty()) << language << " " << sample_town::kMinisaveQuestionText;
		EXPECT_EQ(question.back(), '?') << language << ": " << question;
	}
	// Index 42 of the menu table, checked word for word, as a test that a text exists wouldn't
	// notice two labels changing places.
	EXPECT_EQ(tableText(samplePackBytes("menu.english"), 4138 - 4096), "Continue") << "button 0 continues";
	EXPECT_EQ(tableText(samplePackBytes("menu.english"), 4134 - 4096), "New game") << "button 1 starts anew";
}

} // namespace menu_movie_pack_test
