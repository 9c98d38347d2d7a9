// A level whose files are missing or incomplete: each gap is said once in the run and the steps
// still reach the end, twice over; a file that goes between two loads is said at the second.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/AppGlobals.h"
#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/LevelDataWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/level/LevelFixture.h"
#include "game/pack/SamplePackRun.h"
#include "samplepack/SampleTown.h"

namespace level_missing_data_test
{
int linesWith(const LogCapture& log, const std::string& fragment)
{
	int count = 0;
	for (const LogCapture::SLine& line : log.lines())
		count += line.text.find(fragment) != std::string::npos ? 1 : 0;
	return count;
}

class LevelWithoutData : public LevelTest
{
protected:
	std::string dataDir() const override { return dir.path(); }
	//! Two loads with a teardown between; both reach the end.
	void loadTwice()
	{
		for (int load = 0; load < 2; ++load)
		{
			SCOPED_TRACE(load);
			int progress = 0;
			EXPECT_LT(loadLevel(progress), 100) << "the steps reached the end";
			GS3DStuff::UnloadLevel();
		}
	}
	TempDir dir;
};

TEST_F(LevelWithoutData, AnEmptyFolderNamesEachGapOnceAndTheLevelGoesOn)
{
	gLoadBatch = false; // the city scene is then asked for
	LogCapture log(lumora::ELL_WARNING);
	loadTwice();
	for (const char* gap : {"no player \"Velko_00\"", "no city scene", "no ocean;", "names no part",
							"missing data file: cityparts.array", "missing data file: rezar.bdae",
							"missing data file: ocean.bdae", "missing data file: rezar_water.bdae"})
		EXPECT_EQ(linesWith(log, gap), 1) << gap << "\n" << log.text();
}

TEST_F(LevelWithoutData, AnOceanWithoutItsFarMeshAndAnEmptyPartsListAreSaidOnce)
{
	ASSERT_TRUE(dir.write(sample_town::kCityPartsFile, level_data::cityParts({})));
	// The harbour water is a scene with one mesh and no "ocean_lo-mesh".
	const std::string water = pack_test::readFileBytes(std::string(samplePackDataDir()) + "/" +
													   sample_town::kPackFolder + "/" + sample_town::kWaterSceneFile);
	ASSERT_FALSE(water.empty());
	ASSERT_TRUE(dir.write(sample_town::kOceanFile, water));
	LogCapture log(lumora::ELL_WARNING);
	loadTwice();
	EXPECT_EQ(linesWith(log, "has no \"ocean_lo-mesh\""), 1) << log.text();
	EXPECT_EQ(linesWith(log, "names no part"), 1) << log.text();
	EXPECT_EQ(linesWith(log, "no ocean;"), 0) << log.text();
	EXPECT_TRUE(GS3DStuff::AreLevelGlobalsEmpty());
}

//! The whole pack in a folder of the test's own, so files can go between two loads.
class LevelLosingData : public LevelTest
{
protected:
	LevelLosingData()
	{
		std::error_code failed;
		std::filesystem::copy(samplePackDataDir(), dir.path(), std::filesystem::copy_options::recursive, failed);
		copied = !failed;
	}
	std::string dataDir() const override { return dir.file(sample_town::kPackFolder); }
	TempDir dir;
	bool copied = false;
};

TEST_F(LevelLosingData, AFileGoneBeforeTheSecondLoadIsSaidThenAndTheLevelStillComesUpAndDown)
{
	ASSERT_TRUE(copied);
	LogCapture log(lumora::ELL_WARNING);
	int progress = 0;
	EXPECT_LT(loadLevel(progress), 100);
	EXPECT_NE(GS3DStuff::GetNearOcean(), nullptr) << "the first load has its ocean";
	GS3DStuff::UnloadLevel();
	EXPECT_EQ(linesWith(log, "missing data file"), 0) << log.text();

	const std::string pack = dataDir() + "/";
	ASSERT_TRUE(std::filesystem::remove(pack + sample_town::kOceanFile));
	ASSERT_TRUE(std::filesystem::remove(pack + sample_town::kSkyBoxFile));
	progress = 0;
	EXPECT_LT(loadLevel(progress), 100) << "the steps reached the end";
	EXPECT_EQ(GS3DStuff::GetNearOcean(), nullptr) << "no half-built ocean";
	EXPECT_NE(Player::currentPlayer, nullptr) << "the rest of the level is there";
	EXPECT_EQ(linesWith(log, "missing data file: ocean.bdae"), 1) << log.text();
	EXPECT_EQ(linesWith(log, "missing data file: skybox.bdae"), 1) << log.text();
	GS3DStuff::UnloadLevel();
	EXPECT_TRUE(GS3DStuff::AreLevelGlobalsEmpty());
}
} // namespace level_missing_data_test
