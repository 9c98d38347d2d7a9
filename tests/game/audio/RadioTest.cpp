/*
 * Checks which songs the radio picks, and how stations, the tuning sound, exclusive mode and the
 * device's playlists change what plays. The fixture writes the station and ad lists as binary
 * files into the rig's data tree, resets the engine's generator and then loads the SoundManager.
 * The pick tests run a ModelRadio or one of its decks beside the real radio; both must start at
 * the same seed and draw equally often, or they drift apart. Playback advances the rig and the
 * manager together through frames(). The last two tests do without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/RequiredTools.h"
#include "IO/Audio/RadioStationController.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/LogCapture.h"
#include "game/audio/SoundTestSupport.h"
#include "lumora/os/Randomizer.h"
#include "music/HostMusicPlayer.h"

namespace
{

void putLE32(std::string& out, std::int32_t v)
{
	// Low byte first: 100000 (0x186A0) becomes A0 86 01 00. The unsigned cast keeps the sign out
	// of the shift.
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF));
}

std::string idList(const std::vector<int>& ids)
{
	std::string out;
	putLE32(out, (std::int32_t)ids.size());
	for (int id : ids)
		putLE32(out, id);
	return out;
}

struct StationData
{
	std::vector<int> listA, listB;
};

// A station count, then for each station list A, list B and four zero bytes. The first of
// kStations takes 12 + 16 + 4 = 32 bytes, so a file with it alone has 36.
std::string stationFile(const std::vector<StationData>& stations)
{
	std::string out;
	putLE32(out, (std::int32_t)stations.size());
	for (const StationData& s : stations)
		out += idList(s.listA) + idList(s.listB) + std::string(4, '\0');
	return out;
}

// The generator as the engine documents it, written out again: multiplier 40692, modulus
// 2147483399, Schrage's method.
struct ModelRandom
{
	std::int32_t seed = lumora::os::Randomizer::InitialSeed;
	int next()
	{
		// Splitting the seed keeps the product within 32 bits: lo is at most 52773, and 40692 *
		// 52773 is 2147438916. A negative difference is brought back by adding the modulus, so
		// seed 52774 gives -3791 and then 2147479608.
		const std::int32_t hi = seed / 52774, lo = seed % 52774;
		seed = 40692 * lo - 3791 * hi;
		if (seed < 0)
			seed += 2147483399;
		return seed;
	}
};

// The radio's drawing rules, written out again from their description.
struct ModelRadio
{
	ModelRandom random;
	struct Deck
	{
		std::vector<int> source, left;
	};
	Deck ads, listA, listB;
	std::vector<int> kinds;
	// Set by a kind 2 pick and cleared only when a later kind 2 draw is diverted; picks of other
	// kinds in between leave it set.
	bool lastKind2 = false;

	// Draws without putting back and refills only when a draw finds the deck empty. A deck with
	// one item still uses up a random number, which keeps the sequence in step. The source must
	// not be empty, since its size becomes the divisor.
	int draw(Deck& d)
	{
		if (d.left.empty())
			d.left = d.source;
		const int i = random.next() % (int)d.left.size();
		const int id = d.left[i];
		d.left.erase(d.left.begin() + i);
		return id;
	}
	// Draws a kind from a deck of six (0 is list B, 1 an ad, 2 list A), then an item of that kind.
	// A kind 2 drawn while lastKind2 is set gives way to the next card, wrapping at the end, and
	// stays in the deck itself. With {0, 2} left and index 1 drawn, the pick becomes index 0 and
	// {2} remains.
	int pick()
	{
		const std::vector<int> full{0, 0, 0, 1, 2, 2};
		if (kinds.empty())
			kinds = full;
		int b = random.next() % (int)kinds.size();
		int kind = kinds[b];
		if (kind == 2 && !lastKind2)
			lastKind2 = true;
		else if (kind == 2)
		{
			// A lone kind 2 has no neighbour to give way to, so it is dropped for a full deck and
			// a second random draw. That draw may be kind 2 again, which the next step moves on by
			// one; from index 4 it lands on index 5, still kind 2.
			if (kinds.size() == 1)
			{
				kinds = full;
				b = random.next() % (int)kinds.size();
				kind = kinds[b];
			}
			if (kind == 2)
			{
				b = b + 1 < (int)kinds.size() ? b + 1 : 0;
				kind = kinds[b];
			}
			lastKind2 = false;
		}
		kinds.erase(kinds.begin() + b);
		return kind == 1 ? draw(ads) : (kind == 2 ? draw(listA) : draw(listB));
	}
};

// No id appears in two lists, so an id alone tells its station and list.
const StationData kStations[] = {{{131, 132}, {101, 102, 103}}, {{141}, {111}}, {{151}, {121}}};
const std::vector<int> kAds{201, 202};
constexpr int kTuning = SoundManager::kTuningSound;

std::vector<std::string> tableNames()
{
	std::vector<std::string> names{"dir/first.wav"};
	for (int i = 0; i < 310; ++i)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "snd_%03d.wav", i);
		names.push_back(name);
	}
	return names;
}

// Sound ids are base (1) + index, so id n is the file "snd_(n-1).wav".
std::vector<soundtest::SoxSound> soundFiles()
{
	std::vector<soundtest::SoxSound> files;
	for (int id : {101, 102, 103, 111, 121, 131, 132, 141, 151, 201, 202, kTuning})
	{
		char name[32];
		std::snprintf(name, sizeof(name), "snd_%03d.wav", id - 1);
		// The short tuning sound can run out within the 30 frames that the station change test
		// waits.
		files.push_back({name, id == kTuning ? 0.05 : 1.0});
	}
	return files;
}

class RadioTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		rig.tree.writeData("RadioStation.gmap", stationFile({kStations[0], kStations[1], kStations[2]}));
		rig.tree.writeData("RadioAds.array", idList(kAds));
		// The models begin at InitialSeed, so the engine's generator has to be there too before a
		// test's first pick.
		lumora::os::Randomizer::reset();
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
	}
	void frames(int n)
	{
		for (int i = 0; i < n; ++i)
		{
			rig.tick();
			sounds->Update(33.0);
		}
	}
	// Ads count as songs of any station, because a pick may return one whichever station is on.
	bool songIsOf(int song, const StationData& s)
	{
		auto in = [song](const std::vector<int>& v) { return std::find(v.begin(), v.end(), song) != v.end(); };
		return in(s.listA) || in(s.listB) || in(kAds);
	}

	soundtest::SoundRig rig{tableNames(), soundFiles()};
	SoundManager* sounds = nullptr;
};

TEST_F(RadioTest, TheFilesAreRead)
{
	EXPECT_EQ(sounds->getRadio().getStationCount(), 3);
	EXPECT_EQ(sounds->getRadio().getAdCount(), 2);
}

TEST_F(RadioTest, AListGivesEachItemOnceThenRefills)
{
	ModelRadio model;
	model.listB.source = kStations[0].listB;
	std::vector<int> firstRound;
	for (int i = 0; i < 3; ++i)
	{
		const int id = sounds->getRadio().pickFromListB(0);
		EXPECT_EQ(id, model.draw(model.listB)) << i;
		firstRound.push_back(id);
	}
	// The order of a round is random, but sorted it must equal the list, which is written in
	// ascending order. The fourth pick then has to come from a refilled deck.
	std::sort(firstRound.begin(), firstRound.end());
	EXPECT_EQ(firstRound, kStations[0].listB);
	EXPECT_EQ(sounds->getRadio().pickFromListB(0), model.draw(model.listB)) << "refilled";
	EXPECT_EQ(sounds->getRadio().pickFromListB(7), -1);
}

TEST_F(RadioTest, PicksFollowTheKindDeck)
{
	ModelRadio model;
	model.ads.source = kAds;
	model.listA.source = kStations[0].listA;
	model.listB.source = kStations[0].listB;
	int fromB = 0, fromAds = 0, fromA = 0;
	for (int i = 0; i < 24; ++i)
	{
		const int id = sounds->pickRadioSong(0);
		// Stops at the first mismatch, since the two sequences need not meet again after it. 24
		// picks from a deck of six pass through several refills.
		ASSERT_EQ(id, model.pick()) << i;
		if (i < 6)
		{
			fromB += id >= 101 && id <= 103;
			fromAds += id >= 201;
			fromA += id >= 131 && id <= 132;
		}
	}
	EXPECT_EQ(fromB + fromAds + fromA, 6);
	// At least three, not exactly three: if the last card is a diverted kind 2, the sixth pick
	// comes from a new deck and may be a fourth list B song. The single ad relies on the fixed
	// seed in the same way.
	EXPECT_GE(fromB, 3);
	EXPECT_EQ(fromAds, 1);
}

TEST_F(RadioTest, ChangingStationPlaysTheTuningSoundThenTheNewStation)
{
	sounds->startRadio(0);
	ASSERT_TRUE(sounds->getFlags() & SoundManager::ESMF_RADIO_ON);
	EXPECT_TRUE(songIsOf(sounds->getRadioSong(), kStations[0]));
	EXPECT_TRUE(sounds->isSoundPlaying(sounds->getRadioSong()));

	sounds->selectRadioStation(1);
	EXPECT_EQ(sounds->getRadioSong(), kTuning);
	EXPECT_TRUE(sounds->isSoundPlaying(kTuning));
	EXPECT_EQ(sounds->getRadioStation(), 1);
	// The station number changes at once, but its first song waits for the tuning sound to end.
	// The limit turns a sound that never ends into a failure below instead of a hang.
	for (int i = 0; i < 30 && sounds->getRadioSong() == kTuning; ++i)
		frames(1);
	EXPECT_TRUE(songIsOf(sounds->getRadioSong(), kStations[1])) << sounds->getRadioSong();
	EXPECT_TRUE(sounds->isSoundPlaying(sounds->getRadioSong()));
}

TEST_F(RadioTest, StationsWrapBothWays)
{
	sounds->startRadio(0);
	sounds->previousRadioStation();
	EXPECT_EQ(sounds->getRadioStation(), 2);
	sounds->nextRadioStation();
	EXPECT_EQ(sounds->getRadioStation(), 0);
}

TEST_F(RadioTest, AnOffRadioAndExclusiveModeKeepItQuiet)
{
	// With the radio off, selecting a station neither changes the current one nor plays the tuning
	// sound.
	sounds->selectRadioStation(2);
	EXPECT_EQ(sounds->getRadioStation(), 0);
	EXPECT_FALSE(sounds->isSoundPlaying(kTuning));
	sounds->beginExclusive();
	sounds->startRadio(1);
	EXPECT_FALSE(sounds->getFlags() & SoundManager::ESMF_RADIO_ON);
	sounds->endExclusive();
	sounds->startRadio(1);
	sounds->stopRadio();
	EXPECT_FALSE(sounds->getFlags() & SoundManager::ESMF_RADIO_ON);
}

TEST_F(RadioTest, PlaylistNamesAndKeywords)
{
	const std::string longName(200, 'p');
	host::HostMusicPlayer::Get().setLibrary({}, {{longName, {}}, {"Road", {}}});
	host::HostMusicPlayer::Get().postLibraryChanged(); // the list read at loading is dropped
	EXPECT_TRUE(sounds->hasUserMusic());
	EXPECT_EQ(sounds->getPlaylistCount(), 2);
	char buffer[SoundManager::kPlaylistNameSize];
	sounds->getPlaylistName(0, buffer);
	// Copying out cuts the 200 characters to 127 and a terminator, while the search further down
	// still finds the playlist by its full name.
	EXPECT_EQ(std::string(buffer), longName.substr(0, 127));
	sounds->getPlaylistName(-1, buffer);
	EXPECT_STREQ(buffer, "KESTRANE_ALL_SONGS");
	// Index -1 stands for all songs and lower ones for none; -2 is also the answer for an unknown
	// name, and setting -5 is stored as -2.
	sounds->getPlaylistName(-7, buffer);
	EXPECT_STREQ(buffer, "KESTRANE_NONE");
	EXPECT_EQ(sounds->findPlaylist(longName.c_str()), 0);
	EXPECT_EQ(sounds->findPlaylist("Road"), 1);
	EXPECT_EQ(sounds->findPlaylist("Gone"), -2);
	EXPECT_EQ(sounds->findPlaylist("KESTRANE_ALL_SONGS"), -1);

	sounds->setUserPlaylist(1);
	EXPECT_TRUE(sounds->getFlags() & SoundManager::ESMF_USER_MUSIC);
	EXPECT_EQ(host::HostMusicPlayer::Get().calls().back(), "queue playlist 1");
	sounds->startRadio(-1); // the device's music plays instead of a station
	EXPECT_EQ(host::HostMusicPlayer::Get().playbackState(), host::EHPS_PLAYING);
	sounds->stopRadio();
	EXPECT_EQ(host::HostMusicPlayer::Get().playbackState(), host::EHPS_PAUSED);
	sounds->setUserPlaylist(-5);
	EXPECT_EQ(sounds->getUserPlaylist(), -2);
}

TEST(RadioWithoutADevice, TheNoneKeywordNeedsNoDevice)
{
	soundtest::resetAudio();
	host::HostMusicPlayer::Get().setPresent(false);
	SoundManager* sounds = SoundManager::getInstance();
	EXPECT_FALSE(sounds->hasUserMusic());
	EXPECT_EQ(sounds->findPlaylist("KESTRANE_NONE"), -2);
	soundtest::resetAudio();
}

TEST(RadioFiles, DamagedOrEmptyListsGiveNoItems)
{
	struct Case
	{
		const char* name;
		std::string stations, ads;
		int stationCount;
	};
	std::string huge;
	// Four bytes that promise 100000 entries with nothing behind them.
	putLE32(huge, 100000);
	const Case cases[] = {
		{"missing files", "", "", 0},
		{"counts past the end", huge, huge, 0},
		{"a station cut short", stationFile({kStations[0]}).substr(0, 14), idList({}), 0},
		{"empty lists", stationFile({StationData{}}), idList({}), 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DataTree tree;
		brix::Fs roots;
		roots.SetDataDir(tree.data.c_str());
		if (!c.stations.empty())
			tree.writeData("RadioStation.gmap", c.stations);
		if (!c.ads.empty())
			tree.writeData("RadioAds.array", c.ads);
		LogCapture log;
		// Nothing is called to load the lists, so the data directory and files must be in place
		// before the controller is constructed. In the cut file, 14 bytes hold the two counts, the
		// first id and half of the second, and the station is not counted.
		RadioStationController radio;
		EXPECT_EQ(radio.getStationCount(), c.stationCount);
		EXPECT_EQ(radio.pickAd(), -1);
		EXPECT_EQ(radio.pickFromListA(0), -1);
		EXPECT_EQ(radio.pickFromListB(0), -1);
	}
}

} // namespace
