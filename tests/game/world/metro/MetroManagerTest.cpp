/*
 * Follows tram tracks from the bytes of the metro file to trains standing on placed paths. The
 * reader is tried first on whole and damaged files. The manager is then tried against a small
 * level, where each track is matched by name to a path and receives a train built from the train
 * metatype. The order matters: physics world, object manager, metatypes and level objects must
 * exist before a metro file is loaded. The manager instance, the debug lines and the showPath
 * switch are shared by the whole program, so the tests reset or clear what they use.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/Metro/Metro.h"
#include "Game/World/Metro/MetroManager.h"
#include "Game/World/Metro/MetroPathFile.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/Path.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/Tweak/GlobalsTweakGroup.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/MetroPathWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CMissingDataFile.h"

namespace metromanagertest
{
namespace low = level_object_writer;
namespace mpw = metro_path_writer;

//! The head of a model-less record.
low::SHead head(int type, const std::string& name)
{
	low::SHead h;
	h.Type = type;
	h.Name = name;
	return h;
}

// Tracks read before the damage are kept although read returns false, so callers can get a partial
// list together with a failure. The error line names both the fault and the file.
TEST(MetroPathFile, ReadsEveryTrackAndStopsCleanlyAtTheFirstOneCutShort)
{
	TempDir dir;
	const std::string whole =
		mpw::file({{"Path_Tram", 20, {0, 1}, 7}, {"Path_Harbour", 35, {}, 0}, {"Path_Loop", 40, {2, 0, 5}, -1}});
	// The second track starts at 4 + 4 + 9 + 4 + 4 + 8 + 4 = 37; its name ends at 53.
	const struct
	{
		const char* label;
		// Byte strings with zeros in them are built with an explicit length, because a plain
		// literal would end at its first zero.
		std::string bytes;
		bool whole;
		// How many tracks survive. Cutting at 60 leaves 7 bytes after the second name, one short
		// of the 8 needed for speed and station count, so just the first track remains. Losing the
		// last 2 bytes costs the third track, as its stations and closing word no longer fit.
		std::size_t tracks;
		const char* logged;
	} cases[] = {
		{"whole", whole, true, 3, nullptr},
		{"more tracks than bytes", std::string("\xFF\x00\x00\x00", 4) + whole.substr(4), false, 3, "track count"},
		{"negative count", std::string("\xFE\xFF\xFF\xFF", 4) + whole.substr(4), false, 0, "negative track count"},
		{"cut in the second track", whole.substr(0, 60), false, 1, "no speed and station count"},
		{"name longer than the file", std::string("\x01\x00\x00\x00\x64\x00\x00\x00", 8) + std::string(16, 'a'), false, 0,
		 "path name longer"},
		{"cut before the last word of the last track", whole.substr(0, whole.size() - 2), false, 2,
		 "station count beyond"},
		{"station count past the end", mpw::file({{"P", 20, {0}, 0}}).substr(0, 4 + 4 + 1 + 4) + std::string("\x40\x00\x00\x00", 4) +
			 std::string(8, '\0'),
		 false, 0, "station count beyond"},
		{"no count", std::string("\x01\x00", 2), false, 0, "no track count"},
	};
	// A fresh log and vector per case keep one case's errors and tracks out of the next. The file
	// itself is simply overwritten.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.label);
		ASSERT_TRUE(dir.write("MetroPath.pyarray", c.bytes));
		LogCapture log(lumora::ELL_ERROR);
		std::vector<SMetroPathRecord> tracks;
		EXPECT_EQ(MetroPathFile::read(dir.file("MetroPath.pyarray").c_str(), tracks), c.whole);
		EXPECT_EQ(tracks.size(), c.tracks);
		if (c.logged != nullptr)
		{
			EXPECT_TRUE(log.contains(c.logged)) << log.text();
			EXPECT_TRUE(log.contains("MetroPath.pyarray")) << log.text();
		}
		else
			EXPECT_EQ(log.count(lumora::ELL_ERROR), 0u) << log.text();
	}

	// The good file is read once more to check the contents, since the table compares just the
	// number of tracks. An empty station list is valid.
	std::vector<SMetroPathRecord> tracks;
	ASSERT_TRUE(dir.write("MetroPath.pyarray", whole));
	ASSERT_TRUE(MetroPathFile::read(dir.file("MetroPath.pyarray").c_str(), tracks));
	EXPECT_EQ(tracks[0].name, "Path_Tram");
	EXPECT_EQ(tracks[0].speedKmh, 20);
	EXPECT_EQ(tracks[0].stations, (std::vector<std::int32_t>{0, 1}));
	EXPECT_TRUE(tracks[1].stations.empty());
	EXPECT_EQ(tracks[2].stations, (std::vector<std::int32_t>{2, 0, 5}));
}

TEST(MetroPathFile, AMissingFileRunsNoTramAndSaysSo)
{
	// This state is static, so it is cleared to make the warning independent of tests that ran
	// earlier.
	lumora::io::CMissingDataFile::reset();
	LogCapture log(lumora::ELL_WARNING);
	std::vector<SMetroPathRecord> tracks;
	EXPECT_FALSE(MetroPathFile::read("./no_such_MetroPath.pyarray", tracks));
	EXPECT_TRUE(tracks.empty());
	EXPECT_TRUE(log.contains("no_such_MetroPath.pyarray")) << log.text();
}

//! A level with the train's metatype (model-less) and the placed objects given, the metro file
//! written beside them.
class MetroManagerTest : public ::testing::Test
{
protected:
	// Metatypes are loaded before the level objects. The level holds a path of three points, a
	// path of one point and a crate that is no path, which gives the tests one usable name and two
	// that must be refused.
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		objects = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
		ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable({{Metro::kTrainMetatype, low::prop(head(28, "Tram"))}})));
		ASSERT_TRUE(objects->loadMetatypes(dir.file("metatypes.gmap").c_str()));
		const std::string level = low::entries({low::path(head(23, "Path_Tram"), {56000, 21700, 0, 63500, 21700, 0, 71000, 21700, 0}),
												low::path(head(23, "Path_Short"), {0, 0, 0}),
												low::prop(head(0, "Crate_01"))});
		ASSERT_TRUE(dir.write("objects.bin", level));
		objects->loadLevelObjects(dir.file("objects.bin").c_str());
	}
	void TearDown() override
	{
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
		PhysicAttributes::destroyWorld();
		// The switch and the queued lines outlive the fixture. Drawing empties the queue, so the
		// next test starts from zero vertices.
		showPath = false;
		GS3DStuff::DrawDebugLines();
	}
	// Uses EXPECT for the write because a googletest ASSERT cannot be used in a function that
	// returns a value.
	bool load(MetroManager& metro, const std::vector<mpw::STrack>& tracks)
	{
		EXPECT_TRUE(dir.write("MetroPath.pyarray", mpw::file(tracks)));
		return metro.load(dir.file("MetroPath.pyarray").c_str());
	}

	TempDir dir;
	GameObjectManager* objects = nullptr;
};

TEST_F(MetroManagerTest, EachTrackOnAPlacedPathGetsATrainOfTheTramMetatype)
{
	MetroManager metro;
	// Constructing a manager makes it the current instance. There is no separate registration
	// call.
	EXPECT_EQ(MetroManager::getInstance(), &metro);
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_TRUE(load(metro, {{"Path_Tram", 20, {0, 1, 3, -1, 2}, 0}}));
	ASSERT_EQ(metro.getTrackCount(), 1);
	const MetroTrack& track = *metro.getTrack(0);
	EXPECT_EQ(track.name, "Path_Tram");
	EXPECT_EQ(track.path, objects->findObjectByName("Path_Tram"));
	// Converts km/h to game units per second at 100 units to the metre: 100 / 3.6 is 27.78, so 20
	// km/h becomes about 555.6.
	EXPECT_FLOAT_EQ(track.speed, 20.0f * 27.777779f);
	EXPECT_EQ(track.stationWait, 300);
	EXPECT_EQ(track.waitCounter, 0);
	EXPECT_EQ(track.index, 0);
	EXPECT_EQ(track.step, 1);
	// Stations past the path's three points are dropped, each with a line.
	EXPECT_EQ(track.stations, (std::vector<int>{0, 1, 2}));
	EXPECT_TRUE(log.contains("station 3")) << log.text();
	EXPECT_TRUE(log.contains("station -1")) << log.text();

	ASSERT_NE(track.train, nullptr);
	EXPECT_STREQ(track.train->getName(), "Tram");
	EXPECT_EQ(track.train->getCategory(), 28);
	EXPECT_EQ(track.train->getMetatype(), Metro::kTrainMetatype);
	// With no list holding it, the train cannot be found by name through the object manager. It is
	// reached through its track.
	EXPECT_EQ(track.train->ownerList, nullptr) << "no list holds a train";
	EXPECT_EQ(objects->findObjectByName("Tram"), nullptr);
	// Without a model it has no body; it stands at the path's start.
	EXPECT_EQ(track.train->getPhysicsBody(), nullptr);
	EXPECT_EQ(track.train->getPosition(), lumora::core::vector3df(56000, 21700, 0));

	// Loaded once.
	EXPECT_TRUE(load(metro, {{"Path_Tram", 20, {}, 0}, {"Path_Tram", 20, {}, 0}}));
	EXPECT_EQ(metro.getTrackCount(), 1);
	// Releases the tracks and the instance pointer while the object itself is still in scope. The
	// track reference above must not be used after this.
	metro.destroy();
	EXPECT_EQ(metro.getTrackCount(), 0);
	EXPECT_EQ(MetroManager::getInstance(), nullptr);
}

TEST_F(MetroManagerTest, ATrackWhosePathIsMissingOrTooShortIsSkippedWithALine)
{
	// Crate_01 is a placed object but not a path, so it gets the same message as a name that does
	// not exist. Path_Short exists with one point, and a train needs at least two to have a
	// segment to run on.
	const struct
	{
		const char* path;
		const char* logged;
	} cases[] = {{"Path_Nowhere", "\"Path_Nowhere\" names no placed path"},
				 {"Crate_01", "\"Crate_01\" names no placed path"},
				 {"Path_Short", "fewer than two"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.path);
		// A manager loads just once, so each case needs its own.
		MetroManager metro;
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_TRUE(load(metro, {{c.path, 20, {0}, 0}, {"Path_Tram", 20, {}, 0}}));
		EXPECT_EQ(metro.getTrackCount(), 1) << "the other track still runs";
		// The skipped track leaves no gap: the good one, second in the file, becomes track 0.
		EXPECT_EQ(metro.getTrack(0)->name, "Path_Tram");
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		// Stepping after a skip checks that no half-built track was left behind for the steps to
		// trip over.
		metro.preStep();
		metro.postStep();
	}
}

TEST_F(MetroManagerTest, TheShowPathTweakDrawsEveryPathInRedBeforeTheStep)
{
	// The switch sits among the other debug switches of the "globals" group.
	GlobalsTweakGroup globals(nullptr);
	ASSERT_NE(globals.FindVar("showPath"), nullptr);
	// The tweak variable points at the global itself, so changing it through the group takes
	// effect without copying.
	EXPECT_EQ(globals.FindVar("showPath")->value, static_cast<void*>(&showPath));

	MetroManager metro;
	EXPECT_TRUE(load(metro, {{"Path_Tram", 20, {}, 0}}));
	// Empties the line queue first, so the counts below come from preStep alone.
	GS3DStuff::DrawDebugLines();
	metro.preStep();
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), 0u);
	showPath = true;
	metro.preStep();
	// The path's three points make two segments, and each segment queues both of its ends.
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), 4u) << "two segments of two points";
}
} // namespace metromanagertest
