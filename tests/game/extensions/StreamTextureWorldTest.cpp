// Test label: threads
// The world node's page selection over the real page manager: requests from entering cells, one
// read at a time, and a page that leaves while it loads let go only once it has committed.
#include <chrono>
#include <fstream>
#include <thread>

#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "WorldGridFixture.h"
#include "brix/Fs.h"
#include "fixtures/AtlasPageWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/video/CTextureManager.h"

namespace
{
class StreamedPagesInTheWorld : public WorldGridTest
{
protected:
	void SetUp() override
	{
		WorldGridTest::SetUp();
		SavedProfile = gPerformanceProfile;
		Roots.SetDataDir((Dir.path() + "/").c_str());
		Manager = CStreamTextureManager::getInstance();
		Manager->clearTextures();
		const std::pair<const char*, std::int32_t> pages[] = {{"atlas5_w.tga", 0}, {"atlas6_w.tga", 2}};
		for (const auto& [name, batch] : pages)
		{
			const atlas_pages::Bytes bytes = atlas_pages::flatPage(false);
			std::ofstream(Dir.file(name), std::ios::binary)
				.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
			CStreamTexture* page = new CStreamTexture(".", Driver->getTextureManager(), nullptr, name);
			page->setBatchIndex(batch);
			Manager->getTextures().push_back(page);
		}
		Node->setAtlasPages(Manager);
	}
	void TearDown() override
	{
		Node->setAtlasPages(nullptr);
		Manager->clearTextures();
		gPerformanceProfile = SavedProfile;
		WorldGridTest::TearDown();
	}
	void move(float x, float y) { Node->update(Frustum, lumora::core::vector3df(x, y, 0), Radius, Margin); }
	static void waitForRead()
	{
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (CStreamTexture::isReadInProgress() && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	CStreamTexture& page(int k) { return *Manager->getTextures()[static_cast<std::size_t>(k)]; }

	TempDir Dir;
	brix::Fs Roots;
	CStreamTextureManager* Manager = nullptr;
	PerformanceProfile SavedProfile;
};
} // namespace

TEST_F(StreamedPagesInTheWorld, APageLeavingWhileItLoadsIsLetGoOnlyAfterItsCommit)
{
	ASSERT_TRUE(page(0).isUsable() && page(1).isUsable());
	move(1050, 550); // batch 0's rows
	ASSERT_EQ(Manager->getRequests().size(), 1u) << "nine entering cells, one request";
	EXPECT_EQ(Manager->getRequests()[0], &page(0));
	Manager->update(5000);
	EXPECT_EQ(Manager->getCurrent(), &page(0));

	// Into batch 2's rows while the first page reads: the second is queued behind it.
	move(1650, 4000);
	EXPECT_EQ(Manager->getRequests().size(), 2u);
	EXPECT_EQ(page(0).getLoadState(), 0);
	waitForRead();
	for (int i = 0; i < 5; ++i)
		Manager->update(5000);
	EXPECT_TRUE(page(0).isLoaded()) << "the read that ran is committed, not dropped";
	EXPECT_EQ(Manager->getCurrent(), &page(1)) << "the next read started in the committing update";

	// The next change of cells lets the first page go; the second stays requested.
	move(1950, 4000);
	EXPECT_FALSE(page(0).isLoaded());
	EXPECT_EQ(page(0).getTexture(), nullptr);
	waitForRead();
	for (int i = 0; i < 5; ++i)
		Manager->update(5000);
	EXPECT_TRUE(page(1).isLoaded());
	EXPECT_TRUE(Manager->getRequests().empty());
}
