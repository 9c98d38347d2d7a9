/*
 * Checks that the preferences survive the trip between live settings and file bytes, and that a
 * damaged file changes nothing. Most tests build a file by hand from field helpers, parse it into
 * an SValues and apply that to the HUD, menu, sound, story or text managers; collect and serialize
 * take the way back. Those managers are shared by the whole process, so the fixture and some tests
 * put back what they change. Two tests go through real files in a temporary home folder.
 */
#include <cstdint>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Core/AppGlobals.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Preferences.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TextTableWriter.h"

namespace
{

// Unsigned parameters let the steering and button-set enumerators be combined and compared with
// carMask() without a signed mix.
std::uint32_t bits(std::uint32_t a, std::uint32_t b)
{
	return a | b;
}

// An int field is three little-endian 32-bit words: tag, payload length 4, value. That makes 12
// bytes, the unit the size check in the save test counts with.
std::string intField(std::int32_t tag, std::int32_t value)
{
	return DataTree::int32LE(tag) + DataTree::int32LE(4) + DataTree::int32LE(value);
}

// Tag 7 is the only text field. The name is padded with zeros, or cut, to exactly the length the
// header states, so a call with 129 gives a complete field whose only oddity is its length.
std::string playlistField(const std::string& name, std::int32_t length = Preferences::kPlaylistFieldBytes)
{
	std::string payload = name;
	payload.resize(static_cast<size_t>(length), '\0');
	return DataTree::int32LE(7) + DataTree::int32LE(length) + payload;
}

class PreferencesTest : public ::testing::Test
{
protected:
	PreferencesTest()
	{
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		roots.SetTempDir(tree.temp.c_str());
		hud = CHudManager::create();
		savedLanguage = gLanguageSetting;
		// A language given at launch beats the stored one, so each test starts with none set.
		gLanguageSetting = kLanguageNotSet;
		savedOrientation = MenuManager::getInstance().getScreenOrientationOption();
	}
	~PreferencesTest() override
	{
		CHudManager::destroy();
		gLanguageSetting = savedLanguage;
		MenuManager::getInstance().setScreenOrientationOption(savedOrientation);
		// Reset to false rather than restored, because the language test ends with the flag set.
		MenuManager::getInstance().setAsianLanguage(false);
	}

	// A wrong answer is recorded without stopping the test, and the values come back even after a
	// refusal, so the caller can check that they are empty.
	static Preferences::SValues parsed(const std::string& bytes, bool expect)
	{
		Preferences::SValues values;
		std::string error;
		EXPECT_EQ(Preferences::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), values, error), expect)
			<< error;
		return values;
	}

	// One mask carries both the steering bit and the throttle set's bit.
	std::uint32_t carMask() const { return hud->getCarLayout()->getMask(); }

	DataTree tree;
	brix::Fs roots;
	CHudManager* hud = nullptr;
	int savedLanguage = kLanguageNotSet;
	int savedOrientation = 2;
};

TEST_F(PreferencesTest, VolumesAreStoredAsTruncatedHundredths)
{
	// 0.555 tells truncation from rounding: 55.5 becomes 55, where rounding would give 56.
	EXPECT_EQ(Preferences::volumeToField(0.555f), 55);
	EXPECT_FLOAT_EQ(Preferences::volumeFromField(55), 0.55f);
	EXPECT_EQ(Preferences::volumeToField(1.0f), 100);
	EXPECT_EQ(Preferences::volumeToField(0.8f), 80);
	EXPECT_EQ(Preferences::volumeToField(0.0f), 0);
}

TEST_F(PreferencesTest, TheThrottleSchemeFollowsTheSteering)
{
	// Every row saves from tilt with set C, so the stored set is A each time. Only the steering
	// written over it differs: A read back with tilt becomes C, with the wheel it stays A.
	struct SCase
	{
		std::int32_t steering;
		std::int32_t stored;
		std::int32_t restored;
	} cases[] = {
		{EHCM_TILT, EHBS_A, EHBS_C},
		{EHCM_WHEEL, EHBS_A, EHBS_A},
		{EHCM_SLIDER, EHBS_A, EHBS_A},
		{EHCM_JOYSTICK, EHBS_A, EHBS_A},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.steering);
		// The tilt arrangement is saved as set A.
		hud->getCarLayout()->setMask(bits(EHCM_TILT, EHBS_C));
		hud->setVehicleButtonSet(EHBS_C);
		Preferences::SValues saved = Preferences::collect();
		// Tags begin at -1 for the version, so the value of a tag sits at index tag + 1.
		EXPECT_EQ(saved.ints[Preferences::ETAG_THROTTLE + 1], c.stored);
		saved.ints[Preferences::ETAG_STEERING + 1] = c.steering;
		const std::string bytes = Preferences::serialize(saved);
		Preferences::apply(parsed(bytes, true), nullptr);
		EXPECT_EQ(hud->getControlMode(), c.steering);
		EXPECT_EQ(hud->getVehicleButtonSet(), c.restored);
		// Masking with all three sets shows that the restored one is on and the other two are off.
		EXPECT_EQ(carMask() & (bits(EHBS_A, EHBS_B) | EHBS_C), static_cast<std::uint32_t>(c.restored));
		EXPECT_EQ(carMask() & (bits(EHCM_JOYSTICK, EHCM_WHEEL) | EHCM_SLIDER | EHCM_TILT), static_cast<std::uint32_t>(c.steering));
	}
}

TEST_F(PreferencesTest, SteeringMovesTheThrottleOnlyFromTheOtherSteeringsScheme)
{
	// Set B stays under any steering; A and C swap with tilt.
	hud->getCarLayout()->setMask(bits(EHCM_WHEEL, EHBS_B));
	hud->setVehicleButtonSet(EHBS_B);
	Preferences::applyControlMode(*hud, EHCM_TILT);
	EXPECT_EQ(carMask(), bits(EHCM_TILT, EHBS_B));
	EXPECT_EQ(hud->getVehicleButtonSet(), EHBS_B);
	// Each step starts from the mask the last one left: tilt with B becomes tilt with C here, and
	// the return to the wheel then turns C into A.
	Preferences::applyThrottle(*hud, EHBS_A);
	EXPECT_EQ(carMask(), bits(EHCM_TILT, EHBS_C)) << "under tilt set A reads as C";
	Preferences::applyControlMode(*hud, EHCM_WHEEL);
	EXPECT_EQ(carMask(), bits(EHCM_WHEEL, EHBS_A));
	Preferences::applyThrottle(*hud, 12345);
	EXPECT_EQ(carMask(), bits(EHCM_WHEEL, EHBS_A)) << "another scheme changes nothing";
}

TEST_F(PreferencesTest, ParsingRefusesDamagedFilesWhole)
{
	// The bad rows that follow extend this valid start, so a parser that kept the fields read
	// before the fault would be caught by the present flags.
	const std::string good = intField(-1, Preferences::kVersion) + intField(0, EHCM_WHEEL);
	struct SCase
	{
		const char* what;
		std::string bytes;
		bool ok;
	} cases[] = {
		{"only -1 and 0", good, true},
		{"empty", "", false},
		{"tag 9", good + intField(9, 1), false},
		{"a header cut short", good + DataTree::int32LE(8), false},
		{"a value cut short", good + intField(8, 1).substr(0, 10), false},
		{"an int field of 8 bytes", good + DataTree::int32LE(4) + DataTree::int32LE(8) + DataTree::int32LE(1) + DataTree::int32LE(2), false},
		{"a negative length", good + DataTree::int32LE(7) + DataTree::int32LE(-1), false},
		{"a playlist of 129 bytes", good + playlistField("x", 129), false},
		{"a playlist past the file", good + DataTree::int32LE(7) + DataTree::int32LE(128) + "abc", false},
		{"a full playlist", good + playlistField("Road songs"), true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Preferences::SValues values = parsed(c.bytes, c.ok);
		if (!c.ok)
		{
			for (bool present : values.present)
				EXPECT_FALSE(present) << "nothing of a damaged file is kept";
		}
	}
	EXPECT_EQ(parsed(good + playlistField("Road songs"), true).playlist, "Road songs");
}

TEST_F(PreferencesTest, ADamagedFileAppliesNothing)
{
	hud->getCarLayout()->setMask(bits(EHCM_TILT, EHBS_C));
	// Steering and orientation come before the unknown tag 9, so applying fields while reading
	// would show in the mask or the orientation.
	tree.writeHome(Preferences::kFileName, intField(-1, Preferences::kVersion) + intField(0, EHCM_WHEEL) + intField(8, 0) +
											   intField(9, 1));
	MenuManager::getInstance().setScreenOrientationOption(2);
	LogCapture log;
	EXPECT_FALSE(Preferences().load(Preferences::getFileName()));
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 1u) << log.text();
	EXPECT_TRUE(log.contains("Kestrane2.preferences")) << log.text();
	EXPECT_EQ(carMask(), bits(EHCM_TILT, EHBS_C));
	EXPECT_EQ(MenuManager::getInstance().getScreenOrientationOption(), 2);

	// The same bytes without tag 9 load, which pins the refusal above on that one field.
	tree.writeHome(Preferences::kFileName, intField(-1, Preferences::kVersion) + intField(0, EHCM_WHEEL) + intField(8, 0));
	EXPECT_TRUE(Preferences().load(Preferences::getFileName()));
	EXPECT_EQ(hud->getControlMode(), EHCM_WHEEL);
	EXPECT_EQ(MenuManager::getInstance().getScreenOrientationOption(), 0);
	EXPECT_FALSE(Preferences().load("Missing.preferences"));
}

TEST_F(PreferencesTest, ThePlaylistIsStoredByNameAndAnUnknownNameSelectsNoMusic)
{
	SoundManager* sound = SoundManager::getInstance();
	const int saved = sound->getUserPlaylist();
	sound->setUserPlaylist(-1);
	EXPECT_EQ(Preferences::collect().playlist, "KESTRANE_ALL_SONGS");
	Preferences::apply(parsed(playlistField("KESTRANE_NONE"), true), nullptr);
	EXPECT_EQ(sound->getUserPlaylist(), -2);
	Preferences::apply(parsed(playlistField("KESTRANE_ALL_SONGS"), true), nullptr);
	EXPECT_EQ(sound->getUserPlaylist(), -1);
	// The selection is -1 at this point, so reading -2 afterwards proves that the unknown name
	// changed it.
	Preferences::apply(parsed(playlistField("A playlist nobody has"), true), nullptr);
	EXPECT_EQ(sound->getUserPlaylist(), -2);
	// The sound manager outlives the test, and the save test below expects KESTRANE_NONE without
	// selecting it, so the old selection has to return.
	sound->setUserPlaylist(saved);
}

TEST_F(PreferencesTest, TheTutorialsFieldTurnsTheStorysTutorialsOnAndOff)
{
	StoryManager* story = StoryManager::createInstance();
	// A bit other than the tutorials' one. Finding exactly 0x4 after switching off shows both that
	// this bit survived and that the tutorials' bit is gone.
	story->firstFlags = 0x4;
	Preferences::apply(parsed(intField(Preferences::ETAG_TUTORIALS, 1), true), nullptr);
	EXPECT_TRUE(story->areTutorialsOn());
	EXPECT_EQ(Preferences::collect().ints[Preferences::ETAG_TUTORIALS + 1], 1);
	Preferences::apply(parsed(intField(Preferences::ETAG_TUTORIALS, 0), true), nullptr);
	EXPECT_FALSE(story->areTutorialsOn());
	EXPECT_EQ(story->firstFlags, 0x4) << "the other flags stay";
	Preferences::apply(parsed(intField(Preferences::ETAG_STEERING, EHCM_WHEEL), true), nullptr);
	EXPECT_EQ(story->firstFlags, 0x4) << "a file without the field leaves them";
	StoryManager::destroyInstance();
}

TEST_F(PreferencesTest, TheLaunchOptionLanguageWinsOverTheStoredOne)
{
	TextTableWriter about;
	// Only these four languages get a text file; the Korean row depends on its file being absent.
	about.add("about");
	for (const char* file : {"about.english", "about.french", "about.german", "about.japanese"})
		tree.writeData(file, about.bytes());
	struct SCase
	{
		int option;
		int stored;
		int current;
		bool locked;
	} cases[] = {
		{ELANG_GERMAN, ELANG_FRENCH, ELANG_GERMAN, false},
		{kLanguageNotSet, ELANG_FRENCH, ELANG_FRENCH, false},
		{kLanguageNotSet, ELANG_JAPANESE, ELANG_JAPANESE, true},
		{kLanguageNotSet, ELANG_KOREAN, ELANG_ENGLISH, true}, // no Korean texts: the language stays
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.stored);
		// A new manager set to English for each row keeps one row's language from passing for the
		// next one's result.
		StringManager strings;
		strings.loadLanguage(ELANG_ENGLISH);
		strings.setLanguage(ELANG_ENGLISH);
		gLanguageSetting = c.option;
		Preferences::apply(parsed(intField(2, c.stored), true), &strings);
		EXPECT_EQ(strings.getCurrentLanguage(), c.current);
		// Checked apart from the text language: the Korean row expects the flag on while the texts
		// stay English.
		EXPECT_EQ(MenuManager::getInstance().isAsianLanguage(), c.locked);
	}
}

TEST_F(PreferencesTest, SaveWritesEveryFieldAndAFailedWriteKeepsThePreviousFile)
{
	hud->getCarLayout()->setMask(bits(EHCM_WHEEL, EHBS_B));
	hud->setControlMode(EHCM_WHEEL);
	hud->setVehicleButtonSet(EHBS_B);
	MenuManager::getInstance().setScreenOrientationOption(1);
	ASSERT_TRUE(Preferences().save(Preferences::getFileName()));

	FILE* file = std::fopen((tree.home + Preferences::kFileName).c_str(), "rb");
	ASSERT_NE(file, nullptr);
	// The buffer is far larger than the expected file, so surplus bytes would show in the size.
	std::string bytes(4096, '\0');
	bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
	std::fclose(file);
	// Nine int fields (tags -1 to 8 without 7) of 12 bytes, then the playlist's 8-byte header and
	// 128-byte name: 244 bytes.
	EXPECT_EQ(bytes.size(), 9u * 12u + 8u + 128u);
	EXPECT_EQ(bytes.substr(0, 12), intField(-1, Preferences::kVersion));
	const Preferences::SValues values = parsed(bytes, true);
	EXPECT_EQ(values.ints[Preferences::ETAG_STEERING + 1], EHCM_WHEEL);
	EXPECT_EQ(values.ints[Preferences::ETAG_THROTTLE + 1], EHBS_B);
	EXPECT_EQ(values.ints[Preferences::ETAG_ORIENTATION + 1], 1);
	EXPECT_EQ(values.playlist, "KESTRANE_NONE");

	// The temporary file made a link to a full disk: the save says so and the file stays.
	ASSERT_EQ(0, symlink("/dev/full", (tree.home + Preferences::kFileName + ".tmp").c_str()));
	// Differs from the 1 saved above, so getting 1 back from the last load proves that the earlier
	// file is still intact.
	MenuManager::getInstance().setScreenOrientationOption(0);
	LogCapture log;
	// Opening the link works and only the writing runs out of space, so save has to notice a
	// failed write or flush, not just a failed open.
	EXPECT_FALSE(Preferences().save(Preferences::getFileName()));
	EXPECT_GE(log.count(lumora::ELL_ERROR), 1u);
	EXPECT_TRUE(Preferences().load(Preferences::getFileName()));
	EXPECT_EQ(MenuManager::getInstance().getScreenOrientationOption(), 1);
}

} // namespace
