// The pack's low-detail town: its boxes and ground where the town's constants put them, and its
// two-colour texture.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "SamplePackRun.h"
#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "samplepack/SampleTown.h"

namespace lodtownpacktest
{
namespace st = sample_town;
using namespace lumora;

// Gives the folder without a trailing slash, so a caller that appends a file name puts the "/" in
// itself, as the texture test does.
std::string packFolder()
{
	std::string folder = samplePackDataDir();
	folder.append("/").append(st::kPackFolder);
	return folder;
}

//! A device over the null driver whose files are the pack's.
class PackDevice : public StubDevice
{
public:
	// Runs after the member Roots has been built, so its address can be handed to the file system.
	// The data folder is set first, so the file system starts out with roots that already point at
	// the pack.
	PackDevice()
	{
		Roots.SetDataDir(packFolder().c_str());
		FileSystem = new io::CBrixFileSystem(&Roots);
		VideoDriver = new video::CNullDriver(this);
	}
	// Held by value because the file system is given a pointer to it: the roots have to last as
	// long as the device's file system uses them.
	brix::Fs Roots;
};

TEST(LodTownPack, TheTextureIsGroundOnTheLeftAndWallsOnTheRight)
{
	const std::string bytes = pack_test::readFileBytes(packFolder() + "/" + st::kLodTextureFile);
	// An 18-byte header and 64 x 64 pixels of three bytes make 12306 bytes. The size is asserted,
	// not just expected, because the reads below index the string without a check of their own.
	ASSERT_GE(bytes.size(), 18u + 64u * 64u * 3u);
	// A plain char may be signed, so a colour byte of 200 could read as -56. The cast keeps values
	// in 0 to 255 and keeps the sign out of the two-byte sizes put together below.
	const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
	EXPECT_EQ(byte(2), 2) << "uncompressed true colour";
	// The width is stored low byte first: 64 is the bytes 64 and 0. The height follows in the same
	// form.
	EXPECT_EQ(byte(12) | (byte(13) << 8), st::kLodTextureSize);
	EXPECT_EQ(byte(14) | (byte(15) << 8), st::kLodTextureSize);
	EXPECT_EQ(byte(16), 24);
	// The first and last stored rows have to look alike, so the check holds whether the file
	// stores its rows from the top or from the bottom.
	for (std::size_t row : {0u, 63u})
	{
		// Both outer columns and the two on either side of the seam, where ground (31) turns to
		// wall (32).
		for (std::size_t x : {0u, 31u, 32u, 63u})
		{
			// Row 63, column 32 starts at 18 + (63 * 64 + 32) * 3 = 12210. Pixels are stored blue,
			// green, red, which is why red is read at the highest of the three offsets.
			const std::size_t at = 18 + (row * 64 + x) * 3;
			const st::SColour expected = x < 32 ? st::kLodGroundColour : st::kLodWallColour;
			EXPECT_EQ(byte(at + 2), expected.R) << row << " " << x;
			EXPECT_EQ(byte(at + 1), expected.G) << row << " " << x;
			EXPECT_EQ(byte(at), expected.B) << row << " " << x;
		}
	}
}

TEST(LodTownPack, TheBoxesAndTheGroundLieWhereTheTownSays)
{
	PackDevice* device = new PackDevice;
	collada::CRootSceneNode* lod =
		collada::CColladaDatabase::constructScene(device->getVideoDriver(), st::kLodTownFile, &collada::CColladaDatabase::DefaultFactory);
	ASSERT_NE(lod, nullptr);

	// The boxes compared below are transformed ones, so the nodes' absolute positions are brought
	// up to date before the first is read.
	lod->updateAbsolutePosition(true);
	scene::ISceneNode* ground = lod->getSceneNodeFromUID("lod_ground-mesh");
	ASSERT_NE(ground, nullptr);
	const core::aabbox3d<float> groundBox = ground->getTransformedBoundingBox();
	// Only the ground's extent is checked in X and Y, not where it is centred. In Z both edges
	// must be 0, which makes it flat.
	EXPECT_FLOAT_EQ(groundBox.MaxEdge.X - groundBox.MinEdge.X, static_cast<float>(st::kLodGroundSize));
	EXPECT_FLOAT_EQ(groundBox.MaxEdge.Y - groundBox.MinEdge.Y, static_cast<float>(st::kLodGroundSize));
	EXPECT_FLOAT_EQ(groundBox.MinEdge.Z, 0.0f);
	EXPECT_FLOAT_EQ(groundBox.MaxEdge.Z, 0.0f);
	for (int n = 0; n < st::kLodBoxCount; ++n)
	{
		char uid[32];
		// Two digits with a leading zero: box 7 is "lod_block_07-mesh", 17 characters and well
		// inside the buffer.
		std::snprintf(uid, sizeof(uid), "lod_block_%02d-mesh", n);
		scene::ISceneNode* block = lod->getSceneNodeFromUID(uid);
		ASSERT_NE(block, nullptr) << uid;
		const core::aabbox3d<float> box = block->getTransformedBoundingBox();
		const st::SLodBox expected = st::lodBox(n);
		EXPECT_FLOAT_EQ(box.MinEdge.X, static_cast<float>(expected.Footprint.X0)) << uid;
		EXPECT_FLOAT_EQ(box.MaxEdge.Y, static_cast<float>(expected.Footprint.Y1)) << uid;
		EXPECT_FLOAT_EQ(box.MinEdge.Z, 0.0f) << uid;
		EXPECT_FLOAT_EQ(box.MaxEdge.Z, static_cast<float>(expected.Height)) << uid;
	}
	// Holds only while kLodBoxCount is at most 30: with a larger count the loop above would
	// require this very node to exist.
	EXPECT_EQ(lod->getSceneNodeFromUID("lod_block_30-mesh"), nullptr);

	// The far layer shows the ground of the open square and of the park, so no box stands there.
	const st::SRect park = st::block(2, 2);
	// Dividing by 2.0f keeps the half of an odd sum: edges at 0 and 5 give 2.5.
	const float open[][2] = {{static_cast<float>(st::kSquareCentre.X), static_cast<float>(st::kSquareCentre.Y)},
							 {(park.X0 + park.X1) / 2.0f, (park.Y0 + park.Y1) / 2.0f}};
	for (int n = 0; n < st::kLodBoxCount; ++n)
	{
		// This works on the layout's footprints. The loop above is what ties those to the loaded
		// nodes. The comparisons are strict, so a point exactly on a footprint's edge counts as
		// outside.
		const st::SRect f = st::lodBox(n).Footprint;
		for (const auto& p : open)
			EXPECT_FALSE(p[0] > f.X0 && p[0] < f.X1 && p[1] > f.Y0 && p[1] < f.Y1) << "box " << n;
	}

	// The scene was constructed with the device's driver, so it is let go before the device.
	lod->drop();
	device->drop();
}

} // namespace lodtownpacktest
