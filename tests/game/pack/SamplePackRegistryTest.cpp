// The pack's collector and its sound table: one writer per file, one sound per id, and the filler
// for every id no area names.
#include <gtest/gtest.h>

#include "samplepack/CPackCollector.h"
#include "samplepack/CSoundTable.h"
#include "samplepack/SampleTown.h"

namespace st = sample_town;

TEST(SamplePackRegistry, TheCollectorRefusesANameAddedTwice)
{
	CPackCollector pack;
	EXPECT_TRUE(pack.addPackFile("a.bin", "1", "start-up"));
	EXPECT_TRUE(pack.addDataFile("a.bin", "2", "start-up", false)); // beside the pack: another file
	EXPECT_TRUE(pack.ok());
	EXPECT_FALSE(pack.addPackFile("a.bin", "3", "city"));
	EXPECT_FALSE(pack.ok());
	ASSERT_EQ(pack.files().size(), 2u);
	EXPECT_EQ(pack.find("_packMac/a.bin")->Bytes, "1");
	EXPECT_EQ(pack.find("a.bin")->Bytes, "2");
}

TEST(SamplePackRegistry, TheSoundTableKeepsOneSoundAnIdAndFillsTheRest)
{
	CSoundTable sounds;
	EXPECT_TRUE(sounds.registerSound(5, "m_0005.wav", "five", "start-up"));
	struct SCase
	{
		const char* name;
		std::int32_t id;
		const char* file;
	};
	const SCase refused[] = {
		{"an id taken", 5, "sfx_0005.wav"},
		{"a name taken", 6, "m_0005.wav"},
		{"below the table", -1, "a.wav"},
		{"past the table", st::kSoundCount, "a.wav"},
		{"the filler's name", 7, st::kSilenceName},
		{"a folder", 8, "music/m_0008.wav"},
	};
	for (const SCase& c : refused)
		EXPECT_FALSE(sounds.registerSound(c.id, c.file, "x", "city")) << c.name;
	EXPECT_EQ(sounds.nameOf(5), "m_0005.wav");
	EXPECT_EQ(sounds.nameOf(6), st::kSilenceName);

	// The table: big-endian count, then name and an empty second text per entry.
	const std::string table = sounds.tableBytes();
	ASSERT_GE(table.size(), 4u);
	EXPECT_EQ(table.substr(0, 4), std::string("\x00\x00\x07\x08", 4));
	const std::string silence = std::string("\x00\x00\x00\x0b", 4) + st::kSilenceName + std::string(4, '\0');
	const std::string five = std::string("\x00\x00\x00\x0a", 4) + "m_0005.wav" + std::string(4, '\0');
	EXPECT_EQ(table.size(), 4 + (st::kSoundCount - 1) * silence.size() + five.size());
	EXPECT_EQ(table.substr(4 + 5 * silence.size(), five.size()), five);

	// A refused registration fails the pack it is added to.
	CPackCollector pack;
	EXPECT_FALSE(sounds.addTo(pack));
}
