// The settings widgets over a writer-made movie: the volume bars and the playlist over the phone
// audio engine and the host music library, the steering and throttle schemes over the HUD, the
// language choice over the string manager, the one-value game setting, and the preferences file
// they write, read back by the game's own reader; then the option tabs over them: the game-settings
// pages with the hidden cheat pages, and the volumes tab's playlist steps.
#include "game/menus/MenuWidgetTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Core/AppGlobals.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Menus/GameSettingsState.h"
#include "Game/Menus/OptionVolumesState.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetControls.h"
#include "Game/Menus/WidgetGameSetting.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetLanguage.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Menus/WidgetVolumes.h"
#include "Game/Persistence/Preferences.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "audio/HostAudioPullSink.h"
#include "fixtures/LogCapture.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/ios/AurixIphone.h"
#include "fixtures/RecordWriter.h"
#include "game/audio/SoundTestSupport.h"
#include "game/scripts/support/TraceCommand.h"
#include "game/support/RecordedMenuSteps.h"
#include "music/HostMusicPlayer.h"
#include "vecta/edit_text_character.h"

namespace menu_widgets_test
{
namespace
{
using menu_movie::clip;
using menu_movie::textField;

constexpr int kBarWidth = 1900; //!< twips: 95 pixels, five twips short of a hundred per step

//! A bar of the volumes clip: a 20-frame volume button, the mute button and the number.
SMenuClip volumeBar(const std::string& name)
{
	// Nineteen labels after the plain frame 0 give frames 0 to 19. A volume picks its frame as
	// volume times 19, rounded down: 0.5 gives 9.5 and so frame 9, and 1.0 gives frame 19.
	std::vector<std::string> steps;
	for (int i = 1; i < 20; ++i)
		steps.push_back("step" + std::to_string(i));
	return clip(name, {menu_movie::button("btnVolume", 0, 0, steps, 1, kBarWidth, 200),
						  menu_movie::button("btnMute", 2000, 0, {"on", "off"}), textField("txtVolume")});
}

// The order of the children matters: settingsMovie() replaces the value field by its index, 1.
SMenuClip selector(const std::string& name)
{
	return clip(name, {textField("txtTitle"), textField("txtValue"), btn("btnLeft"), btn("btnRight")});
}

std::vector<SMenuClip> settingsMovie()
{
	std::vector<SMenuClip> movie = widgetMovie();
	// Only the playlist gets a field with a real font, because its test counts the characters laid
	// out in it. 40000 twips keep a name on one line.
	SMenuClip playlist = selector("playlist");
	// A field in a device font, wide enough for any name on one line.
	playlist.children[1] = menu_movie::fontField("txtValue", "fontall", 240, 0, 0, 40000, 400);
	// The settings clips are put in front of the clips shared by the other widget tests, which
	// stay in the movie for the title, the panel and the arrows.
	movie.insert(movie.begin(),
		{widgetClip("widgetVolumes", {textField("txtSFX"), textField("txtVFX"), textField("txtMusic"), volumeBar("barSFX"),
										 volumeBar("barVFX"), volumeBar("barMusic"), playlist}),
			widgetClip("widgetControls", {selector("steering"), selector("throttle")}),
			widgetClip("widgetLanguage", {textField("txtTitle"), textField("txtValue"), btn("btnLeft"), btn("btnRight"), btn("btnOk")}),
			widgetClip("widgetGameSetting", {textField("txtTitle"), textField("txtValue"), btn("btnLeft"), btn("btnRight"),
												btn("btnOk"), clip("selectionBackground")})});
	return movie;
}

//! The phone audio engine with manual rounds and the host music library, no sounds loaded.
struct SAudio
{
	// The engine is started with the fixture and can be started again in a test, either as a new
	// process or as a device without a music library.
	SAudio() { start(); }
	~SAudio() { soundtest::resetAudio(); }
	void start(bool libraryPresent = true)
	{
		// Starting begins from a reset engine. The library's presence, the output unit and manual
		// updating are all set before Initialize(), so the engine comes up with them in place.
		soundtest::resetAudio();
		host::HostMusicPlayer::Get().setPresent(libraryPresent);
		aurix::AurixIphone* facade = aurix::AurixIphone::getInstance();
		facade->SetOutputUnit(&unit);
		facade->SetManualUpdate(true);
		facade->Initialize();
	}
	// The sink is declared first because the unit is built with its address. The destructor body
	// resets the audio before either member goes, so the engine no longer runs when its output is
	// destroyed.
	host::HostAudioPullSink sink;
	aurix::HostOutputUnit unit{&sink};
};

//! The menu group's lines (ids 4096 + index) of the texts these widgets show.
std::string menuTexts(const std::string& suffix)
{
	std::string lines;
	const std::pair<int, const char*> texts[] = {{1, "Alpha"}, {2, "Bravo"}, {5, "Language"}, {6, "English"}, {7, "French"}, {8, "German"},
		{9, "Spanish"}, {10, "Italian"}, {11, "Japanese"}, {12, "Korean"}, {13, "Chinese"}, {24, "Music"},
		{25, "Effects"}, {26, "Voices"}, {27, "Playlist"}, {28, "None"}, {29, "All songs"}, {31, "Wheel"},
		{32, "Throttle"}, {33, "Tilt"}, {34, "Slider"}, {35, "Pedals"}, {48, "OK"}, {17, "Tutorials"}, {46, "On"}, {47, "Off"},
		{54, "Orientation"}, {55, "Turned"}, {56, "Upright"}, {57, "Device"}};
	// The suffix makes the tables of two languages differ in every line, so a text that was not
	// re-applied after a language change can be told from one that was.
	for (const auto& [index, text] : texts)
		lines += std::to_string(index) + "\t" + text + suffix + "\n";
	return lines;
}
} // namespace

// Adds the audio engine, the HUD and the preferences file to the shared menu fixture. The tests
// touch a widget and then look at three places: the system it controls, the movie it draws on and
// the file it writes.
class SettingsWidgets : public MenuWidgetsFixture
{
protected:
	SettingsWidgets() : MenuWidgetsFixture(settingsMovie())
	{
		writeTable("menu.english", menuTexts(""));
		// French and Japanese get an about and a menu table; German gets none. The language test
		// uses that difference to try a choice whose texts cannot be loaded.
		writeTable("about.french", "0\tau sujet\n");
		writeTable("menu.french", menuTexts(" fr"));
		writeTable("about.japanese", "0\tabout ja\n");
		writeTable("menu.japanese", menuTexts(" ja"));
		Hud = CHudManager::create();
		// The chosen playlist and the Asian-language flag are kept outside the fixture, so they
		// are set to known values here and again in the destructor. Otherwise the outcome would
		// depend on which test ran before.
		WidgetVolumes::setSelectedPlaylist(WidgetVolumes::kNoPlaylist);
		MenuManager::getInstance().setAsianLanguage(false);
	}
	~SettingsWidgets() override
	{
		CHudManager::destroy();
		WidgetVolumes::setSelectedPlaylist(WidgetVolumes::kNoPlaylist);
		MenuManager::getInstance().setAsianLanguage(false);
	}

	// The slots used here are 1 for the panel, 7 volumes, 8 controls, 9 language, 15 title and 28
	// the game setting. A widget of another class in a slot is reported as a failure.
	template <typename T>
	T& widget(int index)
	{
		auto* w = dynamic_cast<T*>(MenuManager::getInstance().getWidget(index));
		EXPECT_NE(w, nullptr) << "widget " << index << " is of its own class";
		return *w;
	}
	// Sends a release straight to the widget, past the menu states, and expects it to be handled.
	// Tests of refused releases build the event themselves for that reason.
	void release(MenuWidget& w, const std::string& path)
	{
		RenderFX::Event e = event(path, RenderFX::EVENT_RELEASE);
		w.onEvent(e);
		EXPECT_TRUE(e.handled) << path;
	}
	// -1 stands for a missing clip, which no real frame number equals.
	int frameOf(const std::string& path)
	{
		vecta::character* ch = at(path);
		return ch != nullptr ? ch->get_current_frame() : -1;
	}
	//! The preferences file the widgets wrote, read by the game's reader.
	bool savedPreferences(Preferences::SValues& values)
	{
		// Reads the bytes back through the game's own parser, so a test compares what the game
		// would load and not the layout of the file. The result tells the caller whether the
		// values may be used.
		std::ifstream in(Tree.home + Preferences::kFileName, std::ios::binary);
		const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		std::string error;
		const bool ok = Preferences::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), values, error);
		EXPECT_TRUE(ok) << error;
		return ok;
	}
	bool preferencesWritten() { return std::ifstream(Tree.home + Preferences::kFileName).good(); }
	// Called before an action so that a file found afterwards must have been written by it. The
	// result of remove() does not matter: a file that is not there is just as good.
	void forgetPreferences() { std::remove((Tree.home + Preferences::kFileName).c_str()); }

	// These members are built after the base fixture's menus and destroyed before them.
	SAudio Audio;
	RecordedMenuSteps MenuSteps;
	LogCapture Lines;
	// Not owned here: create() and destroy() of the HUD manager rule its life. A test that
	// destroys the HUD has to store the new pointer before using this again.
	CHudManager* Hud = nullptr;
};

TEST_F(SettingsWidgets, TheManagerMakesTheSettingsWidgetsOverTheirClips)
{
	// A clip that is not null shows that each widget found its own part of the movie by name. The
	// other tests of this fixture build on that.
	EXPECT_NE(widget<WidgetVolumes>(7).getClip(), nullptr);
	EXPECT_NE(widget<WidgetControls>(8).getClip(), nullptr);
	EXPECT_NE(widget<WidgetLanguage>(9).getClip(), nullptr);
	EXPECT_NE(widget<WidgetGameSetting>(28).getClip(), nullptr);
}

TEST_F(SettingsWidgets, ATouchOnAVolumeBarSetsItsVolumeFromThePositionAndSaves)
{
	WidgetVolumes& volumes = widget<WidgetVolumes>(7);
	SoundManager* sound = SoundManager::getInstance();
	struct SCase
	{
		const char* bar;
		int type;
		float x; //!< twips in the button
		float expected;
		// A pointer to the getter lets one loop check three volumes, each case naming the one its
		// bar must change.
		float (SoundManager::*get)();
	};
	// The volume is x divided by the width plus one step of 1/19, held between 0 and 1. The left
	// edge gives 1/19, not silence. At x = 850 of 1900 it is 0.447 + 0.053 = 0.5, and at 1800 it
	// is already 1. Touches outside the bar, at twice the width or left of it, end at the limits.
	const SCase cases[] = {
		{"barMusic", RenderFX::EVENT_PRESS, 0.0f, 1.0f / 19.0f, &SoundManager::getMusicVolume},
		{"barMusic", RenderFX::EVENT_DRAG, kBarWidth * 18.0f / 19.0f, 1.0f, &SoundManager::getMusicVolume},
		{"barSFX", RenderFX::EVENT_DRAG, kBarWidth * 2.0f, 1.0f, &SoundManager::getEffectsVolume},
		{"barVFX", RenderFX::EVENT_PRESS, -kBarWidth, 0.0f, &SoundManager::getCinematicVolume},
		{"barVFX", RenderFX::EVENT_DRAG, kBarWidth * (0.5f - 1.0f / 19.0f), 0.5f, &SoundManager::getCinematicVolume},
	};
	for (const SCase& c : cases)
	{
		// With the old file gone, reading the preferences below proves that this very touch saved
		// them.
		forgetPreferences();
		RenderFX::Event e = event(std::string("widgetVolumes.") + c.bar + ".btnVolume", c.type);
		e.x = c.x;
		volumes.onEvent(e);
		EXPECT_TRUE(e.handled) << c.bar;
		EXPECT_NEAR((sound->*c.get)(), c.expected, 1e-5f) << c.bar << " at " << c.x;
		Preferences::SValues saved;
		if (savedPreferences(saved))
		{
			// The voices volume is compared whichever bar was touched, so a touch on the music bar
			// has to save the other volumes along with its own. The values are read at the tag
			// plus one.
			EXPECT_EQ(saved.ints[Preferences::ETAG_CINEMATIC_VOLUME + 1], Preferences::volumeToField(sound->getCinematicVolume()));
		}
	}
	// The voices bar was pressed once and dragged once, so a count of 1 also shows that a drag
	// plays no preview. The effects bar was only dragged.
	EXPECT_EQ(Sounds.previewCount(308), 1) << "the voices bar previews on a press";
	EXPECT_EQ(Sounds.previewCount(95), 0) << "no press on the effects bar";

	// A touch that is not a number sets nothing and says so.
	sound->setMusicVolume(0.25f);
	// Limiting the value to a range would not stop a NaN, since comparisons with it are false. The
	// old volume must stay, and the log line shows that the touch was refused and not lost.
	RenderFX::Event bad = event("widgetVolumes.barMusic.btnVolume", RenderFX::EVENT_DRAG);
	bad.x = std::nanf("");
	volumes.onEvent(bad);
	EXPECT_FLOAT_EQ(sound->getMusicVolume(), 0.25f);
	EXPECT_TRUE(Lines.contains("sets no volume"));
}

TEST_F(SettingsWidgets, TheBarsShowTheirVolumeAndMuteSetsZero)
{
	WidgetVolumes& volumes = widget<WidgetVolumes>(7);
	SoundManager* sound = SoundManager::getInstance();
	// The three volumes cover the middle and both ends. The mute button shows "off" at zero and
	// "on" otherwise, so its label follows the volume and needs no state of its own.
	sound->setMusicVolume(0.5f);
	sound->setEffectsVolume(1.0f);
	sound->setCinematicVolume(0.0f);
	volumes.show();
	EXPECT_EQ(frameOf("widgetVolumes.barMusic.btnVolume"), 9);
	EXPECT_EQ(text("widgetVolumes.barMusic.txtVolume"), "50");
	EXPECT_EQ(label("widgetVolumes.barMusic.btnMute"), "on");
	EXPECT_EQ(frameOf("widgetVolumes.barSFX.btnVolume"), 19);
	EXPECT_EQ(text("widgetVolumes.barSFX.txtVolume"), "100");
	EXPECT_EQ(label("widgetVolumes.barVFX.btnMute"), "off");
	EXPECT_EQ(text("widgetVolumes.txtMusic"), "Music");
	EXPECT_EQ(text("widgetVolumes.txtVFX"), "Voices");

	// Muting sets the volume itself to 0 and redraws the bar, so the number and the label must
	// change without another show().
	release(volumes, "widgetVolumes.barMusic.btnMute");
	EXPECT_EQ(sound->getMusicVolume(), 0.0f);
	EXPECT_EQ(label("widgetVolumes.barMusic.btnMute"), "off") << "refreshed";
	EXPECT_EQ(text("widgetVolumes.barMusic.txtVolume"), "0");

	// A release on the bar ends the touch: the focus is let go and the preview plays again.
	release(volumes, "widgetVolumes.barVFX.btnVolume");
	EXPECT_EQ(Sounds.previewCount(308), 1);
	volumes.setOwner(&Owner);
	Sounds.clear();
	// The playlist arrows only report to the owner, 1 for left and 2 for right. The widget leaves
	// the stepping to the owner, which is why the selected playlist is not checked here.
	release(volumes, "widgetVolumes.playlist.btnRight");
	release(volumes, "widgetVolumes.playlist.btnLeft");
	EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&volumes, 2}, {&volumes, 1}}));
	EXPECT_EQ(Sounds.sounds, (std::vector<int>{95, 95}));
}

TEST_F(SettingsWidgets, LeavingTheVolumesAppliesAChangedPlaylistOnly)
{
	host::HostMusicPlayer& player = host::HostMusicPlayer::Get();
	player.setLibrary({"a.wav", "b.wav"}, {{"Road", {"a.wav"}}});
	WidgetVolumes& volumes = widget<WidgetVolumes>(7);
	SoundManager* sound = SoundManager::getInstance();

	// A playlist number is -2 for none, -1 for all songs, and from 0 on the index of a list. The
	// choice is only recorded while the widget is up; hide() is what carries it to the sound
	// manager and the file.
	volumes.show();
	EXPECT_TRUE(visible("widgetVolumes.playlist")) << "the device has a library";
	volumes.hide(false);
	// The missing file matters as much as the playlist here: a visit without a change must not
	// write the preferences.
	EXPECT_EQ(sound->getUserPlaylist(), -2) << "unchanged: nothing applied";
	EXPECT_EQ(sound->getFlags() & SoundManager::ESMF_USER_MUSIC, 0u);
	EXPECT_FALSE(preferencesWritten());

	volumes.show();
	WidgetVolumes::setSelectedPlaylist(WidgetVolumes::kAllSongs);
	EXPECT_EQ(MenuManager::getInstance().getSelectedPlaylist(), -1) << "the menus read the same choice";
	volumes.hide(false);
	EXPECT_EQ(sound->getUserPlaylist(), -1);
	EXPECT_NE(sound->getFlags() & SoundManager::ESMF_USER_MUSIC, 0u) << "device music on";
	Preferences::SValues saved;
	if (savedPreferences(saved))
	{
		// The file stores a playlist by name, and "all songs" has a reserved name of its own in
		// place of the number -1.
		EXPECT_EQ(saved.playlist, "KESTRANE_ALL_SONGS");
	}

	// Going back to none is a change too, so hide() has to clear the user-music flag again and not
	// only set it.
	volumes.show();
	WidgetVolumes::setSelectedPlaylist(WidgetVolumes::kNoPlaylist);
	volumes.hide(false);
	EXPECT_EQ(sound->getUserPlaylist(), -2);
	EXPECT_EQ(sound->getFlags() & SoundManager::ESMF_USER_MUSIC, 0u);

	// Restarting the engine without a library plays the part of a device that has none. The row is
	// decided in show(), so the widget is shown again.
	Audio.start(false);
	volumes.show();
	EXPECT_FALSE(visible("widgetVolumes.playlist")) << "no library, no playlist row";
}

TEST_F(SettingsWidgets, PlaylistNamesAreCutByCharactersAndEscaped)
{
	// Each of these characters takes two bytes. The 25 of them fill 50 bytes, and the expected cut
	// after 17 characters is at byte 34; cutting by bytes would end the name at half the length or
	// inside a character.
	const std::string e = "\xC3\xA9"; // é, two bytes
	std::string accents;
	for (int i = 0; i < 25; ++i)
		accents += e;
	std::string accents17;
	for (int i = 0; i < 17; ++i)
		accents17 += e;
	struct SCase
	{
		std::string name;
		std::string shown;
	};
	// Up to 20 characters stay whole. Longer names keep 17 and get three dots, so the result is
	// again at most 20: the 20-letter name is unchanged, the 21-letter one is cut. When the 17th
	// character is a space it is dropped, leaving 16 and the dots. The signs <, > and & are
	// escaped, quotes are not.
	const SCase cases[] = {
		{"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopq..."},
		{"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
		{"abcdefghijklmnopqrstu", "abcdefghijklmnopq..."},
		{"abcdefghijklmnop qrstuvw", "abcdefghijklmnop..."},
		{accents, accents17 + "..."},
		{"a<b>&c", "a&lt;b&gt;&amp;c"},
		{"<img src='x'>", "&lt;img src='x'&gt;"},
		{"", ""},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(WidgetVolumes::displayName(c.name.c_str()), c.shown) << c.name;
	// A null name gives an empty string, so a caller may pass on a name it did not get.
	EXPECT_EQ(WidgetVolumes::displayName(nullptr), "");
}

TEST_F(SettingsWidgets, ThePlaylistFieldShowsTheChoiceAsTyped)
{
	// The second name holds all three signs that need escaping. Unescaped, the field would read
	// "<b>" as markup, and the player would see less than the name.
	host::HostMusicPlayer::Get().setLibrary({}, {{"abcdefghijklmnopqrstuvwxy", {}}, {"a<b>&c", {}}});
	WidgetVolumes& volumes = widget<WidgetVolumes>(7);
	ASSERT_EQ(SoundManager::getInstance()->getPlaylistCount(), 2);
	struct SCase
	{
		int playlist;
		std::string html;
		int glyphs; //!< the characters the field lays out
	};
	// The last column counts what the player sees. "a&lt;b&gt;&amp;c" has 16 characters in the
	// field's text but lays out as the 6 of the name; the cut name gives 17 letters and 3 dots.
	const SCase cases[] = {
		{-2, "None", 4},
		{-1, "All songs", 9},
		{0, "abcdefghijklmnopq...", 20},
		{1, "a&lt;b&gt;&amp;c", 6},
	};
	for (const SCase& c : cases)
	{
		WidgetVolumes::setSelectedPlaylist(c.playlist);
		volumes.refresh();
		auto* field = dynamic_cast<vecta::edit_text_character*>(at("widgetVolumes.playlist.txtValue"));
		ASSERT_NE(field, nullptr);
		EXPECT_EQ(text("widgetVolumes.playlist.txtValue"), "<font face=\"fontall\">" + c.html + "</font>") << c.playlist;
		// A line can be split into several text records, so the glyphs of all of them are added
		// up.
		int glyphs = 0;
		for (int i = 0; i < field->get_records().size(); ++i)
			glyphs += field->get_records()[i].m_glyphs.size();
		EXPECT_EQ(glyphs, c.glyphs) << c.playlist << ": each escape is one character";
	}
	EXPECT_EQ(text("widgetVolumes.playlist.txtTitle"), "Playlist");
}

TEST_F(SettingsWidgets, TheSchemesStepWrapApplyToTheHudAndSave)
{
	WidgetControls& controls = widget<WidgetControls>(8);
	struct SCase
	{
		std::int32_t steeringMode;
		std::int32_t buttonSet;
		const char* button;
		int steering, throttle; //!< options after the release
		std::int32_t hudMode, hudSet;
		const char* value; //!< the changed row's text
	};
	// Steering options are 0 slider, 1 tilt, 2 wheel; throttle options are 0 slider and 1 pedals.
	// Both wrap, so the wheel steps right to 0. The slider throttle uses button set B, while
	// pedals use C with tilt and A otherwise. That is why stepping the steering to tilt in the
	// third case changes the button set from A to C although the throttle stays at pedals.
	const SCase cases[] = {
		{EHCM_WHEEL, EHBS_A, "steering.btnRight", 0, 1, EHCM_SLIDER, EHBS_A, "Slider"},
		{EHCM_SLIDER, EHBS_A, "steering.btnLeft", 2, 1, EHCM_WHEEL, EHBS_A, "Wheel"},
		{EHCM_SLIDER, EHBS_A, "steering.btnRight", 1, 1, EHCM_TILT, EHBS_C, "Tilt"},
		{EHCM_WHEEL, EHBS_A, "throttle.btnRight", 2, 0, EHCM_WHEEL, EHBS_B, "Slider"},
		{EHCM_WHEEL, EHBS_B, "throttle.btnLeft", 2, 1, EHCM_WHEEL, EHBS_A, "Pedals"},
		{EHCM_TILT, EHBS_B, "throttle.btnRight", 1, 1, EHCM_TILT, EHBS_C, "Pedals"},
		{EHCM_TILT, EHBS_C, "throttle.btnRight", 1, 0, EHCM_TILT, EHBS_B, "Slider"},
	};
	for (const SCase& c : cases)
	{
		// A new widget for each case starts without the options the last case left, so the options
		// checked below come from the HUD state set here.
		WidgetControls fresh(&Fx);
		Hud->setControlMode(c.steeringMode);
		// The mode is set before the throttle, since the button set that belongs to the pedals
		// depends on the steering mode.
		Preferences::applyThrottle(*Hud, c.buttonSet);
		Sounds.clear();
		forgetPreferences();
		const std::string path = std::string("widgetControls.") + c.button;
		release(fresh, path);
		EXPECT_EQ(fresh.getSteeringOption(), c.steering) << c.button;
		EXPECT_EQ(fresh.getThrottleOption(), c.throttle) << c.button;
		EXPECT_EQ(Hud->getControlMode(), c.hudMode) << c.button;
		EXPECT_EQ(Hud->getVehicleButtonSet(), c.hudSet) << c.button;
		// The masked bits must equal the whole set: a layout that showed only some of the buttons
		// would still give a result other than zero.
		EXPECT_EQ(Hud->getCarLayout()->getMask() & static_cast<std::uint32_t>(c.hudSet), static_cast<std::uint32_t>(c.hudSet))
			<< c.button << ": the layout shows the pedals";
		// Cutting the path at its last dot turns "widgetControls.steering.btnRight" into the row,
		// whose value field is then read.
		EXPECT_EQ(text(path.substr(0, path.rfind('.')) + ".txtValue"), c.value) << c.button;
		EXPECT_EQ(Sounds.sounds, std::vector<int>{95});
		Preferences::SValues saved;
		if (savedPreferences(saved))
		{
			EXPECT_EQ(saved.ints[Preferences::ETAG_STEERING + 1], c.hudMode);
		}
	}
	(void)controls;
}

TEST_F(SettingsWidgets, ASteeringTheTablesLackKeepsItsTextUntilAStep)
{
	WidgetControls controls(&Fx);
	// The joystick mode is one the HUD knows but the steering options do not offer. The option
	// becomes -1, and the row must keep the text it had and not show a wrong name.
	Hud->setControlMode(EHCM_JOYSTICK);
	Fx.SetText("widgetControls.steering.txtValue", "as before", false);
	controls.show();
	EXPECT_EQ(controls.getSteeringOption(), -1);
	EXPECT_EQ(text("widgetControls.steering.txtValue"), "as before");
	EXPECT_EQ(text("widgetControls.steering.txtTitle"), "Wheel");
	EXPECT_EQ(text("widgetControls.throttle.txtTitle"), "Throttle");
	EXPECT_EQ(text("widgetControls.throttle.txtValue"), "Pedals");

	RenderFX::Event press = event("widgetControls.steering.btnRight", RenderFX::EVENT_PRESS);
	controls.onEvent(press);
	EXPECT_FALSE(press.handled) << "only releases";
	EXPECT_FALSE(preferencesWritten());
	// From -1 a step to the right lands on option 0, the slider, so the player can leave the
	// unlisted mode with one tap.
	release(controls, "widgetControls.steering.btnRight");
	EXPECT_EQ(controls.getSteeringOption(), 0);
	EXPECT_EQ(Hud->getControlMode(), EHCM_SLIDER);
}

TEST_F(SettingsWidgets, OkMakesTheShownLanguageCurrentAndReloadsFontsOnlyForAsianText)
{
	struct SCase
	{
		const char* name;
		std::vector<const char*> steps;
		int language;
		int reloads;
		bool asian;
		bool saved;
	};
	// From English, number 0, three steps left go to 7, 6 and 5, which is Japanese. Two steps
	// right reach German, number 2, which has no tables: OK must leave English in place and write
	// nothing. Choosing English again also writes nothing, because the language did not change.
	const SCase cases[] = {
		{"English to Japanese", {"btnLeft", "btnLeft", "btnLeft"}, ELANG_JAPANESE, 1, true, true},
		{"English to French", {"btnRight"}, ELANG_FRENCH, 0, false, true},
		{"English again", {}, ELANG_ENGLISH, 0, false, false},
		{"English to German, which has no texts", {"btnRight", "btnRight"}, ELANG_ENGLISH, 0, false, false},
	};
	for (const SCase& c : cases)
	{
		// The language and the flag outlast a case, so both are put back; otherwise the case after
		// Japanese would start as Asian.
		Strings->setLanguage(ELANG_ENGLISH);
		MenuManager::getInstance().setAsianLanguage(false);
		forgetPreferences();
		WidgetLanguage& language = widget<WidgetLanguage>(9);
		language.show();
		WidgetTitle& title = widget<WidgetTitle>(15);
		title.setTextId(kTextA);
		title.show();
		// The stale text is planted on another widget that is on screen. It must be replaced in
		// each case, including those where the language stays the same.
		Fx.SetText("widgetTitle.text", "stale", false);
		for (const char* step : c.steps)
			release(language, std::string("widgetLanguage.") + step);
		// Cleared only now, so that the counts cover the OK alone and not the arrow taps before
		// it.
		MenuSteps.clear();
		Sounds.clear();
		release(language, "widgetLanguage.btnOk");
		EXPECT_EQ(Strings->getCurrentLanguage(), c.language) << c.name;
		EXPECT_EQ(MenuSteps.count("reload texts clearing fonts"), c.reloads) << c.name;
		EXPECT_EQ(MenuManager::getInstance().isAsianLanguage(), c.asian) << c.name;
		EXPECT_EQ(preferencesWritten(), c.saved) << c.name;
		EXPECT_EQ(Sounds.sounds.front(), 96) << c.name;
		EXPECT_EQ(text("widgetTitle.text"), MenuManager::getInstance().getString(kTextA)) << c.name << ": texts re-applied";
		// 4102 is the menu group's base 4096 plus 6, the line of the first language name. After
		// the refused German choice this expects "English", so the widget has to fall back to the
		// language in use.
		EXPECT_EQ(text("widgetLanguage.txtValue"), MenuManager::getInstance().getString(4102 + Strings->getCurrentLanguage()))
			<< c.name;
		title.hide(false);
	}
	EXPECT_TRUE(Lines.contains("language 2 has no texts"));
}

TEST_F(SettingsWidgets, TheLanguageStepsWrapAndSelectThePanelTab)
{
	WidgetLanguage& language = widget<WidgetLanguage>(9);
	WidgetIGMenu& panel = widget<WidgetIGMenu>(1);
	language.show();
	// Showing the language widget also moves the panel's selection to its third button, so the two
	// must be on the same movie for this test.
	EXPECT_EQ(panel.getSelectedButton(), 2);
	EXPECT_EQ(text("widgetLanguage.txtTitle"), "Language");
	EXPECT_EQ(text("widgetLanguage.btnOk.text"), "OK");
	// Eight languages, 0 to 7: left from English wraps to Chinese, and right from there wraps
	// back. Only OK makes the choice current.
	release(language, "widgetLanguage.btnLeft");
	EXPECT_EQ(language.getSelectedLanguage(), 7);
	EXPECT_EQ(text("widgetLanguage.txtValue"), "Chinese");
	release(language, "widgetLanguage.btnRight");
	EXPECT_EQ(language.getSelectedLanguage(), 0);
	EXPECT_EQ(Sounds.sounds, (std::vector<int>{95, 95}));
	EXPECT_EQ(Strings->getCurrentLanguage(), ELANG_ENGLISH) << "stepping alone changes nothing";
}

TEST_F(SettingsWidgets, TheGameSettingReportsItsButtonsButNotOkDuringASwipe)
{
	WidgetGameSetting& setting = widget<WidgetGameSetting>(28);
	// Sent before an owner is set. With nobody to report to, the widget leaves the release
	// unhandled.
	RenderFX::Event ownerless = event("widgetGameSetting.btnOk", RenderFX::EVENT_RELEASE);
	setting.onEvent(ownerless);
	EXPECT_FALSE(ownerless.handled) << "nothing without an owner";

	setting.setOwner(&Owner);
	setting.setTitleId(kTextA);
	setting.setValueId(kTextB);
	setting.refresh();
	EXPECT_EQ(text("widgetGameSetting.txtTitle"), "Alpha");
	EXPECT_EQ(text("widgetGameSetting.txtValue"), "Bravo");
	// A direct text sets the value id to -1. That keeps the refresh below from looking up "Bravo"
	// again and writing over it.
	setting.setValueText("42 %");
	EXPECT_EQ(setting.getValueId(), -1);
	setting.refresh();
	EXPECT_EQ(text("widgetGameSetting.txtValue"), "42 %") << "a direct value stays";
	setting.showSelector(false);
	EXPECT_FALSE(visible("widgetGameSetting.btnLeft"));
	EXPECT_FALSE(visible("widgetGameSetting.selectionBackground"));
	setting.showOkButton(true);
	EXPECT_EQ(text("widgetGameSetting.btnOk.text"), "OK");

	// The codes here are 1 for OK, 2 for left and 3 for right, which differ from the volumes
	// widget, where 1 is left and 2 is right. An owner of both has to look at which widget
	// reports.
	const std::pair<const char*, int> buttons[] = {{"btnLeft", 2}, {"btnRight", 3}, {"btnOk", 1}};
	for (const auto& [button, code] : buttons)
	{
		Owner.reports.clear();
		Sounds.clear();
		release(setting, std::string("widgetGameSetting.") + button);
		EXPECT_EQ(Owner.reports, (std::vector<std::pair<MenuWidget*, int>>{{&setting, code}})) << button;
		EXPECT_EQ(Sounds.sounds, std::vector<int>{code == 1 ? 96 : 95}) << button;
	}

	// The swipe needs a menu on the stack to run in. A finger that ends a swipe over OK sends a
	// release as well, and that must neither confirm nor make a sound.
	MenuManager::getInstance().pushMenu("Splash", true);
	swipe(Owner);
	ASSERT_TRUE(MenuManager::getInstance().isSwipeInProgress());
	Owner.reports.clear();
	Sounds.clear();
	RenderFX::Event swiped = event("widgetGameSetting.btnOk", RenderFX::EVENT_RELEASE);
	setting.onEvent(swiped);
	EXPECT_FALSE(swiped.handled);
	EXPECT_TRUE(Owner.reports.empty());
	EXPECT_TRUE(Sounds.sounds.empty());
	MenuManager::getInstance().closeAllMenus(true);
}

TEST_F(SettingsWidgets, TheSettingsSurviveARestart)
{
	WidgetVolumes& volumes = widget<WidgetVolumes>(7);
	RenderFX::Event touch = event("widgetVolumes.barMusic.btnVolume", RenderFX::EVENT_DRAG);
	// This position gives half volume: 850 of 1900 twips plus one step of 1/19.
	touch.x = kBarWidth * (0.5f - 1.0f / 19.0f);
	volumes.onEvent(touch);
	release(widget<WidgetControls>(8), "widgetControls.steering.btnLeft"); // tilt to slider
	// The language is saved by OK and not by the arrow, so both taps are needed before the
	// restart.
	WidgetLanguage& language = widget<WidgetLanguage>(9);
	language.show();
	release(language, "widgetLanguage.btnRight");
	release(language, "widgetLanguage.btnOk");

	// A new process: fresh audio, HUD and texts, then the game's own start-up read.
	Audio.start();
	// What the widgets changed in memory is thrown away, so the values checked below can only come
	// from the file.
	CHudManager::destroy();
	Hud = CHudManager::create();
	auto strings = std::make_unique<StringManager>();
	MenuManager::getInstance().setStringManager(strings.get());
	Preferences::SValues saved;
	ASSERT_TRUE(savedPreferences(saved));
	Preferences::apply(saved, strings.get());
	EXPECT_NEAR(SoundManager::getInstance()->getMusicVolume(), 0.5f, 1e-5f);
	EXPECT_EQ(strings->getCurrentLanguage(), ELANG_FRENCH);
	EXPECT_EQ(Hud->getControlMode(), EHCM_SLIDER);
	volumes.show();
	EXPECT_EQ(frameOf("widgetVolumes.barMusic.btnVolume"), 9);
	// The new string manager is local to this test and ends with it, so the manager has to get the
	// fixture's own back before that.
	MenuManager::getInstance().setStringManager(Strings.get());
}

//! The game-settings tab pushed over the pause menu or the front end, with a player in a loaded world.
class GameSettings : public SettingsWidgets
{
protected:
	// Whether a story exists is noted before the test can make one. The destructor destroys the
	// story only when this test brought it into being, and leaves an older one alone.
	GameSettings() : hadStory(StoryManager::peekInstance() != nullptr)
	{
		gWorldLoaded = 1;
		Player::currentPlayer = &Hero;
	}
	~GameSettings() override
	{
		// The menus are closed first, while the world flag and the player are still set, because
		// leaving a tab runs its code. The globals are cleared afterwards.
		MenuManager::getInstance().closeAllMenus(true);
		gWorldLoaded = 0;
		gMainMenuActive = false;
		// A test may point this at a script on its own stack, which is gone by now, so the pointer
		// must not stay.
		ScriptManager::getInstance()->storyScript = nullptr;
		// The jump tests load the chapters' start-up scripts: a later mission list would run them.
		ScriptManager::getInstance()->reset();
		Player::currentPlayer = nullptr;
		// The pages read and set the story's tutorials, which makes the story and its listener of
		// vehicle events: it goes with the test that made it.
		if (!hadStory)
			StoryManager::destroyInstance();
	}

	const bool hadStory;

	static GameSettingsState& settings()
	{
		return *dynamic_cast<GameSettingsState*>(MenuManager::getInstance().getState("OptionGameSettings"));
	}
	WidgetArrows& pages() { return widget<WidgetArrows>(GameSettingsState::kArrowsWidget); }
	void open(bool frontEnd, const char* tab = "OptionGameSettings")
	{
		// The flag is set before the pushes, since the tab decides how many pages it has when it
		// opens. The first push lays down the menu below, the second puts the tab on top of it.
		gMainMenuActive = frontEnd;
		MenuManager::getInstance().pushMenu(frontEnd ? "MainMenu" : "Map", true);
		MenuManager::getInstance().pushMenu(tab, false);
	}
	//! The eight taps of the hidden sequence through the manager's frames.
	void enterSequence()
	{
		// Each tap aims at the middle of its zone, and kOrder gives the zone for each step. The
		// finger goes down and up in separate frames, with an update after each, so the manager
		// sees both halves of the tap.
		MenuManager& manager = MenuManager::getInstance();
		for (int step = 0; step < menucheat::kStepCount; ++step)
		{
			const menucheat::SZone& zone = menucheat::kZones[menucheat::kOrder[step]];
			const TouchPoint at(static_cast<std::int16_t>((zone.left + zone.right) / 2),
				static_cast<std::int16_t>((zone.top + zone.bottom) / 2));
			Touches.OnTouchBegan(at, 0);
			manager.update(StateMachine::GetInstance());
			Touches.OnTouchEnded(at, 0);
			manager.update(StateMachine::GetInstance());
		}
	}
	//! A release on a button of the screen, routed by the top state.
	void press(const std::string& path)
	{
		RenderFX::Event e = event(path, RenderFX::EVENT_RELEASE);
		// Goes through the state and not straight to the widget as release() does, because the tab
		// is what turns a widget's report into a new page or value. Whether the event was handled
		// is not checked.
		Fx.GetCurrentState()->OnEvent(e);
	}
	//! The cheat pages made reachable without the sequence, then the arrows turned to the page.
	void turnTo(int page)
	{
		// The count is raised only when it is below the full number, so a tab that has its cheat
		// pages already keeps its place.
		if (pages().getPageCount() < GameSettingsState::kPageCount)
			pages().setPageCount(GameSettingsState::kPageCount, 0, false);
		// Steps to the right until the page is reached, relying on the arrows to wrap from the
		// last page to 0. The page must be below kPageCount, or the loop would not end.
		while (pages().getPage() != page)
			press("widgetArrows.btnArrowRight");
	}
	std::string value() { return text("widgetGameSetting.txtValue"); }

	Player Hero;
};

TEST_F(GameSettings, TheFrontEndKeepsTwoPagesAfterTheSequenceAndThePauseMenuHasEight)
{
	// The number of pages depends on three things: the sequence has been entered, the tab is over
	// the pause menu, and a world is loaded. Each part of this test lacks a different one or none,
	// and expects 8 pages only with all three.
	open(true);
	EXPECT_EQ(MenuManager::getInstance().isCheatSequenceArmed(), KESTRANE_CHEAT_PAGES != 0) << "the tab arms the sequence";
	enterSequence();
	EXPECT_EQ(MenuManager::getInstance().areCheatsUnlocked(), KESTRANE_CHEAT_PAGES != 0);
	EXPECT_EQ(pages().getPageCount(), 2) << "the front end";
	EXPECT_EQ(text("widgetGameSetting.txtTitle"), "Tutorials");

	MenuManager::getInstance().closeAllMenus(true);
	EXPECT_FALSE(MenuManager::getInstance().isCheatSequenceArmed()) << "leaving disarms";
	// The sequence is not entered again here: the unlocking outlasts the closed menus, while the
	// arming does not.
	open(false);
	EXPECT_EQ(pages().getPageCount(), KESTRANE_CHEAT_PAGES ? 8 : 2) << "the pause menu; a build without the pages keeps 2";
	gWorldLoaded = 0;
	MenuManager::getInstance().closeAllMenus(true);
	open(false);
	EXPECT_EQ(pages().getPageCount(), 2) << "no world loaded";
}

TEST_F(GameSettings, TheSequenceCompletingOnTopAddsTheCheatPagesAtOnce)
{
	open(false);
	// Two pages before the sequence show that the unlocking of another test did not carry over.
	ASSERT_EQ(pages().getPageCount(), 2);
	enterSequence();
	if (!KESTRANE_CHEAT_PAGES)
	{
		EXPECT_EQ(pages().getPageCount(), 2) << "a build without the cheat pages never reaches them";
		return;
	}
	EXPECT_EQ(pages().getPageCount(), 8);
	// Left from page 0 wraps to the last page, 7, so the new pages can be reached both ways at
	// once.
	press("widgetArrows.btnArrowLeft");
	EXPECT_EQ(pages().getPage(), 7);
	EXPECT_EQ(text("widgetGameSetting.txtTitle"), "CHEAT\nSet Time");
}

TEST_F(GameSettings, SetTimeWrapsBothWaysAndOkSetsTheClock)
{
	// Set before the tab opens, because the page starts from the hour of the clock.
	gDayNightCycle.setTime(23, 30);
	open(false);
	turnTo(7);
	EXPECT_EQ(value(), "23");
	// Hours run from 0 to 23 and wrap both ways. The choice ends at 0, different from the clock's
	// 23, so the check after OK cannot pass by chance.
	press("widgetGameSetting.btnRight");
	EXPECT_EQ(value(), "0");
	press("widgetGameSetting.btnLeft");
	EXPECT_EQ(value(), "23");
	press("widgetGameSetting.btnRight");
	EXPECT_EQ(gDayNightCycle.getHour(), 23) << "a choice waits for OK";
	press("widgetGameSetting.btnOk");
	EXPECT_EQ(gDayNightCycle.getHour(), 0);
}

TEST_F(GameSettings, JumpToStepsTheGroupsThenRestartsTheStoryAtTheChosenScript)
{
	const auto int32s = [](const std::vector<std::int32_t>& values) {
		RecordWriter w;
		for (std::int32_t v : values)
			w.writeInt32(v);
		return w.bytes();
	};
	ASSERT_TRUE(Tree.writeData("ScriptChapterStartup.array", int32s({7, 1, 2, 3, 4, 5, 6, 7})));
	// For each group the file holds a count and then that many scripts: the first group has 9, the
	// next four have none, the races have 12 and 13, the side missions have 20. The empty groups
	// serve the refused jump at the end of the test.
	ASSERT_TRUE(Tree.writeData("ChapterScripts.pyarray", int32s({1, 9, 0, 0, 0, 0, 2, 12, 13, 1, 20})));
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->loadChapterStartup();
	settings().loadJumpTable();
	ASSERT_EQ(settings().getJumpTable().getGroupCount(), 7);
	// Declared before the script, so the trace still exists while the script's commands, which
	// write to it, are destroyed.
	std::vector<std::string> trace;
	// Two commands with opcode 167 stand around one with 142. The jump must abort numbers 0 and 2
	// and leave number 1 alone.
	Script race(3, Script::kStoryBank);
	race.addCommand(TraceCommand::create(&race, 167, 0, trace));
	race.addCommand(TraceCommand::create(&race, 142, 1, trace));
	race.addCommand(TraceCommand::create(&race, 167, 2, trace));
	scripts->storyScript = &race;

	open(false);
	turnTo(6);
	// The first value and seven steps make eight entries for seven groups, so the last must be the
	// first again.
	std::vector<std::string> shown = {value()};
	for (int i = 0; i < 7; ++i)
	{
		press("widgetGameSetting.btnRight");
		shown.push_back(value());
	}
	EXPECT_EQ(shown, (std::vector<std::string>{"Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Chapter 5", "Races",
						 "Side Missions", "Chapter 1"}));
	press("widgetGameSetting.btnLeft");
	press("widgetGameSetting.btnLeft");
	ASSERT_EQ(value(), "Races");
	// The page works in two stages: the first OK opens the chosen group and lists its entries, the
	// second one jumps to the chosen entry.
	press("widgetGameSetting.btnOk");
	EXPECT_EQ(value(), "Race 1");
	press("widgetGameSetting.btnRight");
	EXPECT_EQ(value(), "Race 2");
	press("widgetGameSetting.btnRight");
	EXPECT_EQ(value(), "Race 1") << "wraps within the group";
	copBribeDelay = 1234; // a new story sets it back
	press("widgetGameSetting.btnOk");
	EXPECT_EQ(settings().getChosenGroup(), 5);
	EXPECT_EQ(settings().getChosenEntry(), 0) << "the first race's script";
	EXPECT_EQ(copBribeDelay, -9999) << "the story started over";
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "abort 0") + std::count(trace.begin(), trace.end(), "abort 2"), 2);
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "abort 1"), 0) << "only the opcode-167 commands";

	// Showing the page again forgets the group; an empty group leaves the arrows idle.
	press("widgetArrows.btnArrowLeft");
	press("widgetArrows.btnArrowRight");
	// -1 means that no group is open, so the arrows step through the groups again, starting from
	// the first. One step right reaches Chapter 2, which has no scripts.
	EXPECT_EQ(settings().getChosenGroup(), -1);
	press("widgetGameSetting.btnRight");
	press("widgetGameSetting.btnOk");
	EXPECT_EQ(value(), "Mission 1");
	press("widgetGameSetting.btnRight");
	EXPECT_EQ(value(), "Mission 1");
	// The delay shows whether a new story began: a jump would set it to -9999, so 1234 staying in
	// place means that nothing was started.
	copBribeDelay = 1234;
	Lines.clear();
	press("widgetGameSetting.btnOk");
	EXPECT_EQ(copBribeDelay, 1234) << "no jump";
	// The variable is global, so the value a new story gives it is put back for the tests that
	// follow.
	copBribeDelay = -9999;
	EXPECT_EQ(Lines.count(lumora::ELL_WARNING), 1u) << "the refused entry";
}

TEST_F(GameSettings, TogglesActAtOnceAndLeavingTheTabWritesThePreferences)
{
	open(false);
	turnTo(4);
	EXPECT_EQ(value(), "Off");
	EXPECT_FALSE(visible("widgetGameSetting.btnOk")) << "a toggle needs no OK";
	press("widgetGameSetting.btnRight");
	EXPECT_TRUE(Hero.isMoneyUnlimited()) << "infinite money at once";
	EXPECT_EQ(value(), "On");
	// Turning from page 4 to page 0 goes on to the right through the last page and wraps.
	turnTo(0);
	EXPECT_EQ(value(), "On") << "tutorials are on until the player turns them off";
	press("widgetGameSetting.btnLeft");
	EXPECT_FALSE(StoryManager::getInstance()->areTutorialsOn());
	// Removed after both toggles, so the file read below must have been written by leaving the
	// tab.
	forgetPreferences();
	MenuManager::getInstance().popMenu(false);
	Preferences::SValues saved;
	ASSERT_TRUE(savedPreferences(saved)) << "leaving the tab wrote the file";
	EXPECT_EQ(saved.ints[Preferences::ETAG_TUTORIALS + 1], 0);
	StoryManager::getInstance()->firstFlags |= 0x1;
}

TEST_F(GameSettings, ThePlaylistArrowsWrapFromNoneToTheLastAndBack)
{
	// Two playlists make the range -2 to 1. Left from none goes to the last list, 1, and right
	// from there goes to none, all songs, the first and the last.
	host::HostMusicPlayer::Get().setLibrary({}, {{"One", {}}, {"Two", {}}});
	ASSERT_EQ(SoundManager::getInstance()->getPlaylistCount(), 2);
	open(false, "OptionVolumes");
	// The tab keeps the choice, and the widget only shows it and reports the arrows, so the number
	// is read from the state and the text from the movie.
	auto& tab = *dynamic_cast<OptionVolumesState*>(MenuManager::getInstance().getState("OptionVolumes"));
	ASSERT_EQ(tab.getPlaylist(), -2);
	std::vector<int> seen;
	press("widgetVolumes.playlist.btnLeft");
	seen.push_back(tab.getPlaylist());
	EXPECT_EQ(text("widgetVolumes.playlist.txtValue"), "<font face=\"fontall\">Two</font>");
	for (int i = 0; i < 4; ++i)
	{
		press("widgetVolumes.playlist.btnRight");
		seen.push_back(tab.getPlaylist());
	}
	EXPECT_EQ(seen, (std::vector<int>{1, -2, -1, 0, 1}));
	MenuManager::getInstance().popMenu(false);
	// The widget outlives the tab in the manager. Without an owner it no longer reports to a state
	// that has been left.
	EXPECT_EQ(widget<WidgetVolumes>(7).getOwner(), nullptr) << "leaving releases the widget";
	EXPECT_EQ(SoundManager::getInstance()->getUserPlaylist(), 1) << "the choice applied on leaving";
}

} // namespace menu_widgets_test
