/*
 * Loads the sample pack's car files the way the game does and checks what the vehicle code relies
 * on in them. The fixture copies the files into the world's data folder, where the texture manager
 * and the Collada database find them by name. One test compares the two reflection images; the
 * other builds each car model's scene, gives it to a test vehicle, and follows the reflection flag
 * and the body paint through the mesh's vertex streams.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/CGameFactory.h"
#include "VehicleDriveFixture.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/effects/EffectsWorld.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CVertexStreams.h"
#include "samplepack/SampleTown.h"

// The pack's car bodies: the two reflection images and the body's colour sets, as the game's factory
// loads them.
namespace vehiclelightspacktest
{
namespace st = sample_town;
namespace video = lumora::video;

// A file that can't be opened comes back as an empty string. Binary mode keeps the bytes free of
// newline translation.
std::string packBytes(const char* name)
{
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct VehicleLightsPack : ::testing::Test
{
	VehicleLightsPack()
	{
		for (const char* file : st::kCarReflectionFiles)
			EXPECT_TRUE(world.dir.write(file, packBytes(file))) << file;
	}
	skytest::SkyWorld world;
};

TEST_F(VehicleLightsPack, TheReflectionImagesAreSquaresOfTheirOwn)
{
	video::CTextureManager* textures = world.device->getVideoDriver()->getTextureManager();
	for (const char* file : st::kCarReflectionFiles)
	{
		const boost::intrusive_ptr<video::ITexture> texture = textures->getTexture(file);
		ASSERT_TRUE(texture) << file;
		EXPECT_EQ(texture->getWidth(), 128u);
		EXPECT_EQ(texture->getHeight(), 128u);
	}
	EXPECT_NE(packBytes(st::kCarReflectionFiles[0]), packBytes(st::kCarReflectionFiles[1]));
}

TEST_F(VehicleLightsPack, EachCarBodyCarriesThreeColourSetsAndTakesTheDayFlag)
{
	// The + 2 skips the first two characters of the constant, and the database path below puts
	// "./" in front again.
	for (const char* model : {st::kCarSedanModel + 2, st::kCarTaxiModel + 2, st::kCarPoliceModel + 2})
	{
		SCOPED_TRACE(model);
		ASSERT_TRUE(world.dir.write(model, packBytes(model)));
		lumora::collada::CColladaDatabase database((std::string("./") + model).c_str(), CGameFactory::getInstance());
		lumora::collada::CRootSceneNode* root = database.constructScene(world.device->getVideoDriver(), true);
		ASSERT_NE(root, nullptr);

		boost::intrusive_ptr<video::CMaterial> body;
		// The !body condition ends the search at the first material of that name.
		for (std::uint32_t i = 0; i < root->getMaterialCount() && !body; ++i)
			if (std::string(root->getMaterial(i)->getName().c_str()) == "car_texture")
				body = root->getMaterial(i);
		ASSERT_TRUE(body);

		// The body's pass draws its vertex colour and samples nothing, so the renderer keeps no
		// sampler: the switch records the time of day and leaves the colour alone.
		DriveTestVehicle vehicle;
		vehicle.setSceneNode(root);
		// The capture starts after the model has loaded, so the warnings counted at the end can
		// only come from the two switches.
		LogCapture log(lumora::ELL_WARNING);
		vehicle.setReflectionTexture(false);
		EXPECT_EQ(vehicle.reflectionIsDay, 0);
		vehicle.setReflectionTexture(true);
		EXPECT_EQ(vehicle.reflectionIsDay, 1);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();

		// The geometry hangs under the named body node; set 1 drawn on set 2's square, set 3 on another.
		lumora::scene::ISceneNode* bodyNode = root->getSceneNodeFromUID("car_body-mesh-morpher-skin");
		ASSERT_NE(bodyNode, nullptr);
		lumora::scene::IMeshSceneNode* mesh = nullptr;
		for (lumora::scene::ISceneNode* child : bodyNode->getChildren())
			if (mesh == nullptr)
				mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(child);
		ASSERT_NE(mesh, nullptr);
		video::CVertexStreams& streams = *mesh->getMesh()->getMeshBuffer(0)->getVertexStreams();
		std::vector<float> firstU;
		// A fourth set is asked for too, to show that the body has exactly three.
		for (int set = 0; set < 4; ++set)
		{
			// An absent set may be the end stream or a stream without a buffer, so both are tested
			// before the buffer is read.
			const video::SVertexStream* stream =
				streams.getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(video::EVA_TEXCOORD0 + set));
			const bool present = stream != streams.end() && stream->Buffer;
			EXPECT_EQ(present, set < 3) << "set " << set + 1;
			if (present)
				firstU.push_back(effectstest::floatAt(*stream->Buffer, stream->Offset + stream->getStep()));
		}
		// Stops here if a set is missing, since the comparisons below index all three entries.
		ASSERT_EQ(firstU.size(), 3u);
		EXPECT_EQ(firstU[0], firstU[1]);
		EXPECT_NE(firstU[1], firstU[2]);

		// Painted at random, the drawn set takes either colour square.
		std::srand(5);
		// Painting overwrites set 1, the drawn one, so results are compared with the U values of
		// sets 2 and 3 saved above. Every read takes the second vertex, one step past the stream's
		// offset.
		const video::SVertexStream* drawn = streams.getStream(video::EVA_TEXCOORD0);
		bool seen[2] = {false, false};
		for (int i = 0; i < 20; ++i)
		{
			vehicle.randomizeBodyPaint(true);
			const float u = effectstest::floatAt(*drawn->Buffer, drawn->Offset + drawn->getStep());
			ASSERT_TRUE(u == firstU[1] || u == firstU[2]) << u;
			seen[u == firstU[2] ? 1 : 0] = true;
		}
		EXPECT_TRUE(seen[0] && seen[1]);
		// Without the random choice the body takes set 2, whatever was painted last.
		vehicle.randomizeBodyPaint(false);
		EXPECT_EQ(effectstest::floatAt(*drawn->Buffer, drawn->Offset + drawn->getStep()), firstU[1]);
		// The vehicle lets go of the model first; then the test gives up its own reference to the
		// root.
		vehicle.setSceneNode(nullptr);
		root->drop();
	}
}
} // namespace vehiclelightspacktest
