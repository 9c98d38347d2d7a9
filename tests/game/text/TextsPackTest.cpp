/*
 * Reads the sample pack's real text tables and a saved French preferences file through the game's
 * own readers. The first test loads both languages, touches each group and then compares chosen
 * texts; the second parses the preferences bytes and compares the decoded settings.
 */
#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Persistence/Preferences.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"

namespace
{

class TextsPackTest : public ::testing::Test
{
protected:
	TextsPackTest()
	{
		packFolder.append(samplePackDataDir()).append("/_packMac/");
		roots.SetDataDir(packFolder.c_str());
	}

	std::string packFolder;
	brix::Fs roots;
};

TEST_F(TextsPackTest, EveryGroupReadsInEnglishAndFrench)
{
	StringManager strings;
	LogCapture log;
	for (int language : {ELANG_ENGLISH, ELANG_FRENCH})
	{
		strings.loadLanguage(language);
		ASSERT_TRUE(strings.setLanguage(language));
		// Shifting the group by 12 asks for its index 0, which is enough to have its table read. A
		// table that is missing or cut short would log a warning and fail the count below.
		for (int group = 0; group < StringManager::kGroupCount; ++group)
			strings.getString(group << 12);
	}
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();

	// The ids are decimal: 20493 is 0x500D, group 5 and index 13. Its French text also shows the
	// accent being taken off a capital.
	struct SCase
	{
		int language;
		int id;
		const char* text;
	} cases[] = {
		{ELANG_ENGLISH, 24576, "Loading"},
		{ELANG_FRENCH, 24576, "Chargement"},
		{ELANG_ENGLISH, 24580, "This town is sample data for testing."},
		{ELANG_ENGLISH, 24579, ""},
		{ELANG_ENGLISH, 4141, "Skip"},
		{ELANG_ENGLISH, 4300, "First Job"},
		{ELANG_FRENCH, 4307, "Trouvez les quatre premiers colis cachés."},
		{ELANG_FRENCH, 4315, "Véhicules détruits"},
		{ELANG_ENGLISH, 20481, "First Job"},
		{ELANG_ENGLISH, 20493, "Job"},
		{ELANG_FRENCH, 20493, "ETAPE"},
		{ELANG_FRENCH, 12376, "Temps écoulé&nbsp;! La course est perdue."},
		{ELANG_FRENCH, 12588, "Prendre un client&nbsp;?"},
		{ELANG_ENGLISH, 12312, "Your wanted level is too high for this job."},
		{ELANG_ENGLISH, 20484, "Not that one: the <font color=\"#FFFF33\">delivery van</font>."},
	};
	for (const SCase& c : cases)
	{
		ASSERT_TRUE(strings.setLanguage(c.language));
		EXPECT_STREQ(strings.getString(c.id), c.text) << c.id;
	}
}

TEST_F(TextsPackTest, TheFrenchPreferencesSampleReadsWhole)
{
	std::string bytes;
	{
		std::string path;
		path.append(samplePackDataDir()).append("/samples/french/Kestrane2.preferences");
		FILE* file = std::fopen(path.c_str(), "rb");
		ASSERT_NE(file, nullptr);
		// The buffer is sized for the read and then shrunk to the bytes actually read, so a sample
		// above 4096 bytes would be parsed incomplete.
		bytes.resize(4096);
		bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
		std::fclose(file);
	}
	Preferences::SValues values;
	std::string error;
	ASSERT_TRUE(Preferences::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), values, error)) << error;
	// A setting's value is read from the slot right after its tag, hence the + 1.
	EXPECT_EQ(values.ints[Preferences::ETAG_LANGUAGE + 1], ELANG_FRENCH);
	EXPECT_EQ(values.ints[Preferences::ETAG_TUTORIALS + 1], 0);
	EXPECT_FLOAT_EQ(Preferences::volumeFromField(values.ints[Preferences::ETAG_EFFECTS_VOLUME + 1]), 0.55f);
	EXPECT_FLOAT_EQ(Preferences::volumeFromField(values.ints[Preferences::ETAG_CINEMATIC_VOLUME + 1]), 0.8f);
	EXPECT_FLOAT_EQ(Preferences::volumeFromField(values.ints[Preferences::ETAG_MUSIC_VOLUME + 1]), 0.3f);
	EXPECT_EQ(values.playlist, "KESTRANE_NONE");
	EXPECT_EQ(values.ints[Preferences::ETAG_ORIENTATION + 1], 2);
}

} // namespace
