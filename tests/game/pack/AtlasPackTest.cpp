// Test label: threads
// The town's two atlas pages as the pack holds them, streamed through the game's texture hook onto
// the city container's batch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Core/Application.h"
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

		const std::string bytes = packFile(st::kCityBatchFile);
		ASSERT_FALSE(bytes.empty());
		Mesh = new scene::CStreamedBatchMesh(44, 3145728, 4, 524288, 2);
		std::string mutableBytes = bytes;
		io::CMemoryReadFile file(mutableBytes.data(), int(mutableBytes.size()), st::kCityBatchFile, false);
		ASSERT_TRUE(Mesh->load(&file, Device->getVideoDriver(), nullptr, nullptr, nullptr));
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
		GS3DStuff::SetLevelBatchMesh(nullptr);
		Mesh = nullptr;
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
} // namespace atlas_pack_test
