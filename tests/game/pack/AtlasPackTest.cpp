// Test label: threads
// The town's two atlas pages as the pack holds them, streamed through the game's texture hook onto
// the city container's batch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Core/Application.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/CCustomResFactory.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/pack/SamplePackRun.h"
#include "lumora/collada/CBatchMaterialSource.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/SViewVolume.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "samplepack/SampleTown.h"

namespace atlas_pack_test
{
namespace st = sample_town;
using namespace lumora;

std::string packFile(const char* name)
{
	return pack_test::readFileBytes(std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/" + name);
}

class AtlasPackApplication : public Application
{
};

//! The pack's pages in a data folder with the built-in effects, the city container loaded from the
//! pack's bytes with the game's texture hook installed, and its pages bound as the level loader
//! binds them.
class AtlasPack : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SavedProfile = gPerformanceProfile;
		SavedPhase = gDayNightCycle.phase;
		gPerformanceProfile.switches[4] = true;
		gDayNightCycle.phase = DayNightCycle::EP_DAY;
		ASSERT_TRUE(default_effects::write(Dir.path()));
		for (const char* name : {st::kAtlasPage, st::kNightAtlasPage})
		{
			const std::string bytes = packFile(name);
			ASSERT_FALSE(bytes.empty()) << name;
			ASSERT_TRUE(Dir.write(name, bytes));
		}
		Application::ForgetInstance();
		App = new AtlasPackApplication();
		Device = new ColladaDevice(Dir);
		App->SetDevice(Device);
		Device->drop();
		Device->manager().setResFactory(&Hook);
		Pages = CStreamTextureManager::getInstance();
		Pages->clearTextures();
		scene::CBatchMesh::setMaterialSourceOpener(&collada::CBatchMaterialSource::open);

		// The mesh reads its segments from these bytes for as long as it lives.
		CityBytes = packFile(st::kCityBatchFile);
		ASSERT_FALSE(CityBytes.empty());
		Mesh = new CWorldBatchMesh(48, 3145728, 4, 524288, 2);
		io::CMemoryReadFile* file = new io::CMemoryReadFile(CityBytes.data(), int(CityBytes.size()), st::kCityBatchFile, false);
		const bool loaded = Mesh->load(file, Device->getVideoDriver(), nullptr, nullptr, nullptr);
		file->drop();
		ASSERT_TRUE(loaded);
		GS3DStuff::SetLevelBatchMesh(Mesh.get());
		// The level loader binds a page to the batch whose material samples its stand-by texture;
		// the null driver's shaders have no texture parameter, so the city's one batch is taken.
		ASSERT_EQ(Mesh->getMeshBufferCount(), 1u);
		for (CStreamTexture* page : Pages->getTextures())
		{
			page->setMaterial(Mesh->getMaterial(0));
			page->setBatchIndex(0);
		}
	}
	void TearDown() override
	{
		Pages->clearTextures();
		// The world node queued its cells' collision: a later world frame would wait on them.
		CCustomBatchGridSceneNode::clearCollisionQueues();
		GS3DStuff::SetLevelBatchMesh(nullptr);
		Mesh = nullptr;
		GS3DStuff::ResetLevelArena();
		scene::CBatchMesh::setMaterialSourceOpener(nullptr);
		delete App;
		Application::ForgetInstance();
		gPerformanceProfile = SavedProfile;
		gDayNightCycle.phase = SavedPhase;
	}
	static void waitForRead()
	{
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (CStreamTexture::isReadInProgress() && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	//! Updates after the running read until the page commits; how many it took.
	int updatesToCommit(CStreamTexture& page)
	{
		waitForRead();
		int updates = 0;
		while (!page.isLoaded() && updates < 50)
		{
			Pages->update(5000);
			++updates;
		}
		return updates;
	}

	TempDir Dir;
	std::string CityBytes;
	AtlasPackApplication* App = nullptr;
	ColladaDevice* Device = nullptr;
	CCustomResFactory Hook;
	CStreamTextureManager* Pages = nullptr;
	boost::intrusive_ptr<scene::CStreamedBatchMesh> Mesh;
	PerformanceProfile SavedProfile;
	std::int32_t SavedPhase = 0;
};

TEST_F(AtlasPack, TheCitysBatchStreamsTheDayPageAndSwapsToTheNightPageAtNight)
{
	ASSERT_EQ(Pages->getTextures().size(), 1u) << "the city's one batch material samples one page";
	CStreamTexture& page = *Pages->getTextures()[0];
	EXPECT_EQ(page.getDayPath(), std::string("./") + st::kAtlasPage);
	EXPECT_EQ(page.getNightPath(), std::string("./") + st::kNightAtlasPage);
	EXPECT_EQ(page.getPageNumber(), 0);
	ASSERT_TRUE(page.isUsable());
	EXPECT_EQ(page.getPixelFormat(), video::COMPRESSED_RGBA_PVRTC_2BPP);
	EXPECT_EQ(page.getPlaceholder()->getWidth(), 256u);
	ASSERT_EQ(page.getBatchIndex(), 0);

	Pages->requestPage(&page);
	Pages->update(5000);
	EXPECT_EQ(updatesToCommit(page), 5);
	ASSERT_NE(page.getTexture(), nullptr);
	EXPECT_EQ(page.getTexture()->getWidth(), 1024u);
	EXPECT_EQ(Device->getVideoDriver()->getTextureManager()->getId(page.getDayPath().c_str()), page.getTexture()->getId());
	EXPECT_EQ(Mesh->getMaterial(0), page.getDayMaterial());

	LogCapture log(ELL_WARNING);
	gDayNightCycle.phase = DayNightCycle::EP_NIGHT;
	Pages->update(5000);
	EXPECT_TRUE(page.isNight());
	EXPECT_EQ(Mesh->getMaterial(0), page.getDayMaterial()) << "the day page stays until the night page commits";
	Pages->update(5000); // starts the night page's read
	EXPECT_EQ(Pages->getCurrent(), &page);
	EXPECT_EQ(updatesToCommit(page), 5) << log.text();
	ASSERT_NE(page.getTexture(), nullptr);
	EXPECT_EQ(page.getTexture()->getName(), page.getNightPath().c_str());
	ASSERT_TRUE(page.getNightMaterial());
	EXPECT_EQ(Mesh->getMaterial(0), page.getNightMaterial());
	EXPECT_EQ(Device->getVideoDriver()->getTextureManager()->getId(page.getDayPath().c_str()), video::INVALID_ID);
}
//! How far the point lies outside the box on the ground, along the axis that is farther.
float squareDistance(const core::aabbox3df& box, float x, float y)
{
	const float dx = std::max({box.MinEdge.X - x, 0.0f, x - box.MaxEdge.X});
	const float dy = std::max({box.MinEdge.Y - y, 0.0f, y - box.MaxEdge.Y});
	return std::max(dx, dy);
}

TEST_F(AtlasPack, TheWorldNodeKeepsTheCellsAroundTheStreamingPointResidentAndLetsTheFarOnesGo)
{
	// The level's world node over the pack's city, streamed as the in-game update streams it:
	// radius the near layer's far distance of profile 1, margin half of it.
	auto* scenes = new scene::CSceneManager(Device->getVideoDriver(), nullptr, nullptr, nullptr, nullptr);
	auto* node = new CCustomBatchGridSceneNode(core::dimension2d<std::uint32_t>(48, 48), 2, -1, Mesh);
	scenes->getRootSceneNode()->addChild(node);
	node->drop();
	node->postCompile();
	node->setThreadedLoading(false);
	const float radius = float(st::kProfiles[1].FarHighRes), margin = radius / 2;
	const scene::SViewVolume frustum; // every entering cell is prefetched, whatever the view
	// Cells are the town's box in 48 x 48: a box a cell past a square lies in cells wholly outside it.
	const core::aabbox3df& town = Mesh->getBoundingBox();
	const float cell = std::max(town.MaxEdge.X - town.MinEdge.X, town.MaxEdge.Y - town.MinEdge.Y) / 48.0f;

	struct SStep
	{
		const char* where;
		st::SPoint point;
		float keptWithin;   // every segment this near is resident
		float releasedPast; // every segment this far is not
	} steps[] = {
		{"the player's start", st::kPlayerStart, radius, radius + cell},
		{"the far point", st::kStreamPointFar, radius, radius + margin + cell},
	};
	int resident = 0, released = 0;
	for (const SStep& step : steps)
	{
		SCOPED_TRACE(step.where);
		const float x = float(step.point.X), y = float(step.point.Y);
		ASSERT_TRUE(node->update(frustum, core::vector3df(x, y, 0), radius, margin));
		for (std::uint32_t s = 0; s < Mesh->getSegmentCount(); ++s)
		{
			const scene::CBatchMesh::SSegment* segment = Mesh->getSegmentById(s);
			ASSERT_NE(segment, nullptr);
			ASSERT_NE(segment->Box, nullptr);
			const float d = squareDistance(*segment->Box, x, y);
			if (segment->Enabled == 0)
			{
				// Collision quads and zones are not drawn: without the level's records they never load.
				EXPECT_FALSE(Mesh->isResident(s)) << "segment " << s << " is not drawn";
				continue;
			}
			if (d <= step.keptWithin)
			{
				EXPECT_TRUE(Mesh->isResident(s)) << "segment " << s << " lies " << d << " away";
				++resident;
			}
			else if (d > step.releasedPast)
			{
				EXPECT_FALSE(Mesh->isResident(s)) << "segment " << s << " lies " << d << " away";
				++released;
			}
		}
	}
	EXPECT_GT(resident, int(Mesh->getSegmentCount()) / 2 * 3 / 2) << "most of the town is near one point or the other";
	EXPECT_GT(released, 0) << "the far point lets the cells past its window go";
	scenes->drop();
}
} // namespace atlas_pack_test
