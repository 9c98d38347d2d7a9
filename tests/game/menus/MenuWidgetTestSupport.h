#ifndef KESTRANE_TESTS_GAME_MENUS_MENUWIDGETTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_MENUS_MENUWIDGETTESTSUPPORT_H

// The menu widgets over a small writer-made menu movie: the Flash runtime with the in-memory
// file system, the menu manager set up over the movie (its own widgets and states over its clips),
// English texts of the ids the widgets show, the interface sounds the manager is asked to play,
// touches the manager feeds to the movie, and an owner state noting its reports.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>
#include <brix/InputManager.h>

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/Menus/MenuWidget.h"
#include "fixtures/DataTree.h"
#include "fixtures/MenuMovieWriter.h"
#include "fixtures/TextTableWriter.h"
#include "StateMachine/StateMachine.h"
#include "menufx/MenuFX.h"
#include "game/support/RecordedUISounds.h"
#include "vecta/character.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/sprite_instance.h"

namespace menu_widgets_test
{
using menu_movie::SMenuClip;

//! The interface sounds the menus play.
using SoundLog = RecordedUISounds;

//! A state that notes every report of the widgets it owns.
struct RecordingState : MenuState
{
	explicit RecordingState(const char* name = "Recording") : MenuState(name) {}
	bool onWidgetEvent(MenuWidget* widget, int code) override
	{
		reports.emplace_back(widget, code);
		return true;
	}
	std::vector<std::pair<MenuWidget*, int>> reports;
};

//! A widget clip: "show" and "hide" (and extra labels) of three frames each, ending in a stop.
inline SMenuClip widgetClip(const std::string& name, std::vector<SMenuClip> children,
	std::vector<std::string> extraLabels = {})
{
	std::vector<std::string> labels = {"show", "hide"};
	labels.insert(labels.end(), extraLabels.begin(), extraLabels.end());
	SMenuClip c = menu_movie::clip(name, std::move(children), std::move(labels));
	c.labelFrames = 3;
	return c;
}

//! A "btn" sprite with the facade's one-frame labels (and "selected") and a ".text" field.
inline SMenuClip btn(const std::string& name, int x = 0, int y = 0)
{
	std::vector<std::string> labels = menu_movie::buttonLabels();
	labels.push_back("selected");
	SMenuClip c = menu_movie::button(name, x, y, std::move(labels));
	c.children = {menu_movie::textField("text")};
	return c;
}

//! Every clip, field and label the display widgets and the navigation widgets look up.
inline std::vector<SMenuClip> widgetMovie()
{
	using menu_movie::clip;
	using menu_movie::textField;
	return {
		widgetClip("widgetMainMenu", {btn("btnMain0"), btn("btnMain1"), btn("btnMain2"), btn("btnMain3"), btn("btnMore"),
										 btn("btnTandry"), btn("btnTwitter")}),
		widgetClip("widgetIGMenu",
			{clip("txtTitle", {textField("text")}),
				clip("groupBoutons", {btn("btnMenu0"), btn("btnMenu1"), btn("btnMenu2"), btn("btnMenu3"), btn("btnMenu4")},
					{"Show4", "Show5"}),
				btn("btnBack")}),
		widgetClip("widgetArrows", {btn("btnArrowLeft"), btn("btnArrowRight"), textField("text")}),
		widgetClip("widgetConfirm", {textField("txtMessage"), btn("btnYes"), btn("btnNo"), btn("btnMaybe")}),
		widgetClip("otherDialog", {btn("btnYes")}),
		widgetClip("widgetBlackBox", {}, {"wide", "thin"}),
		widgetClip("widgetTitle", {textField("text"), clip("icon", {}, {"iconA", "iconB"})}),
		widgetClip("widgetHelp", {textField("text"), clip("icon", {}, {"iconA", "iconB"})}),
		widgetClip("widgetMoney", {clip("group", {textField("txtMoney"), textField("txtAmount")})}),
		widgetClip("widgetAchievement",
			{clip("anim", {textField("txtAchievement"), textField("txtName"), clip("icon", {}, {"iconA", "iconB"})})}),
		widgetClip("widgetBGMain", {}),
		widgetClip("widgetBG", {}),
		widgetClip("widgetContentBox", {}),
		widgetClip("widgetShop", {btn("btnItem0")}),
		widgetClip("topBar", {}),
		clip("dummy"),
	};
}

//! String ids of the menu group (4096 + index) and the global group (12288 + index) the tests show.
constexpr int kTextA = 4096 + 1;
constexpr int kTextB = 4096 + 2;
constexpr int kTextC = 4096 + 3;

//! Writes the movie where the manager loads it, then sets the manager up over it.
struct SMenusOverMovie
{
	SMenusOverMovie(vecta_test::MemoryFileSystem& files, const std::vector<SMenuClip>& movie)
	{
		const std::vector<std::uint8_t> bytes = menu_movie::MenuMovieBuilder().build(movie);
		files.add(MenuManager::kMovieFile, bytes);
		files.add("newmenu.fua", bytes);
		MenuManager::getInstance().init();
	}
	~SMenusOverMovie() { MenuManager::getInstance().shutdown(); }
};

class MenuWidgetsFixture : public ::testing::Test
{
protected:
	MenuWidgetsFixture() : MenuWidgetsFixture(widgetMovie()) {}
	//! The manager over another movie.
	explicit MenuWidgetsFixture(std::vector<SMenuClip> movie) : Movie(std::move(movie))
	{
		Roots.SetDataDir(Tree.data.c_str());
		Roots.SetHomeDir(Tree.home.c_str());
		Roots.SetTempDir(Tree.temp.c_str());
		writeTable("about.english", "0\tabout\n");
		writeTable("menu.english", "1\tAlpha\n2\tBravo\n3\tCharlie\n22\tMore\n44\tBack\n46\tYes\n47\tNo\n103\tMoney\n");
		writeTable("global.english", "169\tAchievement unlocked\n");
		Strings = std::make_unique<StringManager>();
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		EXPECT_NE(Fx.GetRoot(), nullptr) << "the manager loaded the movie";
		MenuManager::getInstance().setStringManager(Strings.get());
	}
	~MenuWidgetsFixture() override
	{
		Player::currentPlayer = nullptr;
	}

	//! A one-finger swipe of 45 pixels to the right over 20 frames through the manager, with the
	//! manager's page arrows owned by state and a menu open: the release frame leaves the
	//! swipe-in-progress flag set until the next update.
	void swipe(MenuState& state)
	{
		MenuManager& manager = MenuManager::getInstance();
		if (MenuWidget* arrows = manager.getWidget(18))
			arrows->setOwner(&state);
		StateMachine& machine = StateMachine::GetInstance();
		Touches.OnTouchBegan(TouchPoint(100, 300), 0);
		for (int i = 1; i < 20; ++i)
		{
			manager.update(machine);
			Touches.OnTouchMoved(TouchPoint(static_cast<std::int16_t>(100 + (45 * i) / 19), static_cast<std::int16_t>(300 - i)), 0);
		}
		manager.update(machine);
		Touches.OnTouchEnded(TouchPoint(145, 281), 0);
		manager.update(machine);
	}

	void writeTable(const char* file, const std::string& lines)
	{
		TextTableWriter table;
		std::string error;
		ASSERT_TRUE(table.addLines(lines, &error)) << error;
		ASSERT_TRUE(Tree.writeData(file, table.bytes()));
	}

	vecta::character* at(const std::string& path) { return Fx.Find(path.c_str()); }
	bool visible(const std::string& path)
	{
		vecta::character* ch = at(path);
		return ch != nullptr && ch->get_visible();
	}
	bool enabled(const std::string& path)
	{
		vecta::character* ch = at(path);
		return ch != nullptr && static_cast<vecta::sprite_instance*>(ch)->get_enabled();
	}
	//! The label the clip at path shows now, or "".
	std::string label(const std::string& path)
	{
		vecta::character* ch = at(path);
		const std::size_t dot = path.rfind('.');
		const SMenuClip* c = menu_movie::findClip(Movie, dot == std::string::npos ? path : path.substr(dot + 1));
		return ch != nullptr && c != nullptr ? menu_movie::labelAt(*c, ch->get_current_frame()) : std::string();
	}
	std::string text(const std::string& path)
	{
		const char* t = Fx.GetText(at(path));
		return t != nullptr ? t : "<none>";
	}
	//! An event of type on the character at path, as the movie raises it.
	RenderFX::Event event(const std::string& path, int type)
	{
		RenderFX::Event e;
		e.target = at(path);
		EXPECT_NE(e.target, nullptr) << path;
		e.targetName = e.target != nullptr ? e.target->get_name().c_str() : "";
		e.type = type;
		return e;
	}
	void frames(int count)
	{
		for (int i = 0; i < count; ++i)
			Fx.Update(34, false);
	}

	std::vector<SMenuClip> Movie;
	DataTree Tree;
	brix::Fs Roots;
	std::unique_ptr<StringManager> Strings;
	vecta_test::SRuntimeSetUp Runtime;
	vecta_test::VectaLog Log;
	vecta_test::MemoryFileSystem Files;
	vecta::null_render_handler Render;
	brix::InputManager Input;
	MultiTouchHandler Touches{Input};
	SMenusOverMovie Menus{Files, Movie};
	MenuFX& Fx = *MenuManager::getInstance().getMenuFX();
	SoundLog Sounds;
	RecordingState Owner;
};

} // namespace menu_widgets_test

#endif
