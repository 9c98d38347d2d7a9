// Test label: threads
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/ReadASync.h"
#include "brix/Stream.h"
#include "fixtures/AtlasPageWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;

namespace
{
class PageApplication : public Application
{
};

void writeFile(const std::string& path, const atlas_pages::Bytes& bytes)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

//! A null shader with a texture, a diffuse colour and an alpha reference.
class PageShader : public video::CNullShader
{
public:
	PageShader(video::IVideoDriver* driver, unsigned short id) : CNullShader(id, "page", driver)
	{
		const struct
		{
			const char* Name;
			video::E_SHADER_PARAMETER_TYPE Type;
			video::E_SHADER_PARAMETER_VALUE_TYPE Value;
		} defs[3] = {{"texture0", video::ESPT_TEXTURE, video::ESPVT_SAMPLER2D},
					 {"diffuse", video::ESPT_DIFFUSE_COLOR, video::ESPVT_COLOR},
					 {"alphaRef", video::ESPT_ALPHA_REF, video::ESPVT_FLOAT}};
		for (int i = 0; i < 3; ++i)
		{
			Definitions[i].Name = core::SSharedString(defs[i].Name);
			Definitions[i].Type = defs[i].Type;
			Definitions[i].ValueType = defs[i].Value;
			Definitions[i].SubID = 0;
		}
		Stages[0].Parameters = Definitions;
		Stages[0].Count = 3;
		LowestLightIndex = 0;
	}

private:
	video::SShaderParameterDef Definitions[3];
};

//! Registers a renderer of that name over the page shader; its id.
std::uint16_t addRenderer(video::IVideoDriver& driver, const char* name, unsigned short shaderId)
{
	video::CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new PageShader(&driver, shaderId);
	manager.beginMaterialRenderer(name, true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
	manager.endTechnique(true, 0);
	return manager.endMaterialRenderer();
}

video::ITexture* textureOf(const boost::intrusive_ptr<video::CMaterial>& material)
{
	if (!material)
		return nullptr;
	const std::uint16_t id = material->getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE, 0);
	boost::intrusive_ptr<video::ITexture> texture;
	material->getParameter(id, 0, texture);
	return texture.get();
}
//! A read that holds the framework's one read thread until the gate goes, so a page read queued behind
//! it cannot finish inside the update that starts it, however the threads are scheduled.
class ReadThreadGate : public brix::Stream
{
public:
	ReadThreadGate() { brix::QueueReadASync(*this, &Byte, 1, 0, &ReadThreadGate::hold, this); }
	~ReadThreadGate() override
	{
		Open.set_value();
		while (!Finished.load(std::memory_order_acquire))
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ReadThreadGate(const ReadThreadGate&) = delete;
	ReadThreadGate& operator=(const ReadThreadGate&) = delete;
	void Close() override {}
	long ReadWithOffset(void* buffer, unsigned long n, unsigned long) override
	{
		std::memset(buffer, 0, n);
		return static_cast<long>(n);
	}
	bool CanWrite() const override { return false; }
	bool CanRead() const override { return true; }

private:
	static void hold(int, brix::Stream&, void* user)
	{
		ReadThreadGate* gate = static_cast<ReadThreadGate*>(user);
		gate->Opened.wait();
		gate->Finished.store(true, std::memory_order_release);
	}

	unsigned char Byte = 0;
	std::promise<void> Open;
	std::shared_future<void> Opened{Open.get_future().share()};
	std::atomic<bool> Finished{false};
};

} // namespace

//! An application over a null driver whose data folder is a temporary folder holding the
//! built-in effects; a world batch mesh of two batches; pages written by the page writer.
class StreamTextureTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SavedProfile = gPerformanceProfile;
		SavedPhase = gDayNightCycle.phase;
		SavedDelay = gStreamedTextureCommitDelay;
		SavedBias = texLODBias;
		gPerformanceProfile.switches[4] = true;
		gDayNightCycle.phase = DayNightCycle::EP_DAY;
		ASSERT_TRUE(default_effects::write(Dir.path()));
		Application::ForgetInstance();
		App = new PageApplication();
		Device = new ColladaDevice(Dir);
		App->SetDevice(Device);
		Device->drop();
		Textures = Device->getVideoDriver()->getTextureManager();
		DayRenderer = addRenderer(*Device->getVideoDriver(), "page day", 21);
		addRenderer(*Device->getVideoDriver(), "UNLIT_TEXTURED_ALPHATEST_BACKFACE_CULLING", 22);
		Mesh = new scene::CBatchMesh(48);
		Mesh->addBatch();
		Mesh->addBatch();
		GS3DStuff::SetLevelBatchMesh(Mesh.get());
		Manager = CStreamTextureManager::getInstance();
		Manager->clearTextures();
	}

	void TearDown() override
	{
		Manager->clearTextures();
		GS3DStuff::ClearLevelGlobals();
		GS3DStuff::SetLevelBatchMesh(nullptr);
		Mesh = nullptr;
		delete App;
		Application::ForgetInstance();
		gPerformanceProfile = SavedProfile;
		gDayNightCycle.phase = SavedPhase;
		gStreamedTextureCommitDelay = SavedDelay;
		texLODBias = SavedBias;
	}

	//! A page made by the hook's way: the writer's file in folder "." under name.
	CStreamTexture* addPage(const std::string& name, bool fourBits = false, std::int32_t batch = 0)
	{
		writeFile(Dir.file(name), atlas_pages::flatPage(fourBits));
		return makePage(name, batch);
	}
	CStreamTexture* makePage(const std::string& name, std::int32_t batch)
	{
		CStreamTexture* page = new CStreamTexture(".", Textures, nullptr, name.c_str());
		Manager->getTextures().push_back(page);
		if (batch >= 0)
		{
			page->setMaterial(dayMaterial());
			page->setBatchIndex(batch);
		}
		return page;
	}
	boost::intrusive_ptr<video::CMaterial> dayMaterial() const
	{
		return GS3DStuff::CreateTexturedMaterial(nullptr, DayRenderer);
	}
	//! Updates until the running read has finished; the number of updates it took.
	int updateUntilRead()
	{
		int updates = 0;
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (CStreamTexture::isReadInProgress() && std::chrono::steady_clock::now() < deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return updates;
	}
	//! Updates until the page commits; the number of updates after its read completed.
	int updatesToCommit(CStreamTexture& page)
	{
		updateUntilRead();
		int updates = 0;
		while (!page.isLoaded() && updates < 50)
		{
			gatedUpdate();
			++updates;
		}
		return updates;
	}
	//! An update during which no read can complete (the next page's read starts at the earliest in it).
	void gatedUpdate()
	{
		ReadThreadGate gate;
		Manager->update(5000);
	}
	void drain()
	{
		for (int i = 0; i < 200 && (!Manager->getRequests().empty() || Manager->getCurrent() != nullptr); ++i)
		{
			Manager->update(5000);
			updateUntilRead();
		}
	}

	TempDir Dir;
	PageApplication* App = nullptr;
	ColladaDevice* Device = nullptr;
	video::CTextureManager* Textures = nullptr;
	std::uint16_t DayRenderer = 0;
	boost::intrusive_ptr<scene::CBatchMesh> Mesh;
	CStreamTextureManager* Manager = nullptr;
	PerformanceProfile SavedProfile;
	std::int32_t SavedPhase = 0;
	int SavedDelay = 4;
	float SavedBias = -2.0f;
};

TEST_F(StreamTextureTest, NamesGiveTheDayAndNightPathsAndThePageNumber)
{
	LogCapture log(ELL_WARNING);
	const struct
	{
		const char* Folder;
		const char* Name;
		const char* Day;
		const char* Night;
		std::int32_t Page;
	} cases[] = {
		{"tex", "atlas12_hi.tga", "tex/atlas12_hi.tga", "tex/night12_hi.tga", 12},
		{".", "atlas0_town.tga", "./atlas0_town.tga", "./night0_town.tga", 0},
		{"a/b", "atlas7.tga", "a/b/atlas7.tga", "a/b/night7.tga", 7},
		// No page number: the day page serves the night.
		{"tex", "town_atlas.tga", "tex/town_atlas.tga", "tex/town_atlas.tga", -1},
		{"tex", "atlasX.tga", "tex/atlasX.tga", "tex/atlasX.tga", -1},
		{"tex", "atlas99999999999.tga", "tex/atlas99999999999.tga", "tex/atlas99999999999.tga", -1},
	};
	for (const auto& c : cases)
	{
		CStreamTexture page(c.Folder, Textures, nullptr, c.Name);
		EXPECT_EQ(page.getDayPath(), c.Day) << c.Name;
		EXPECT_EQ(page.getNightPath(), c.Night) << c.Name;
		EXPECT_EQ(page.getPageNumber(), c.Page) << c.Name;
	}
	// A suffix past the bound is no page name; the name still makes a usable page path.
	const std::string longName = "atlas1" + std::string(300, 'x') + ".tga";
	CStreamTexture page("tex", Textures, nullptr, longName.c_str());
	EXPECT_EQ(page.getPageNumber(), -1);
	EXPECT_EQ(page.getNightPath(), "tex/" + longName);
	EXPECT_TRUE(log.contains("no night page")) << log.text();
}

TEST_F(StreamTextureTest, EachPageRegistersAQuarterSizeStandByFromItsThirdLevel)
{
	for (bool fourBits : {false, true})
		for (bool mipmaps : {true, false})
		{
			gPerformanceProfile.switches[4] = mipmaps;
			const std::string name = std::string("atlas") + (fourBits ? "4" : "2") + (mipmaps ? "m" : "") + ".tga";
			CStreamTexture* page = addPage(name, fourBits, -1);
			ASSERT_TRUE(page->isUsable()) << name;
			video::ITexture* standBy = page->getPlaceholder();
			ASSERT_NE(standBy, nullptr);
			EXPECT_EQ(Textures->getId(name.c_str()), standBy->getId()) << name;
			EXPECT_EQ(standBy->getWidth(), 256u);
			EXPECT_EQ(standBy->getHeight(), 256u);
			EXPECT_EQ(standBy->getPixelFormat(),
					  fourBits ? video::COMPRESSED_RGBA_PVRTC_4BPP : video::COMPRESSED_RGBA_PVRTC_2BPP);
			EXPECT_FLOAT_EQ(standBy->getLODBias(), -2.0f);
			EXPECT_FALSE(page->isLoaded());
			EXPECT_EQ(page->getTexture(), nullptr);
		}
}

TEST_F(StreamTextureTest, BadPageFilesKeepABlankStandByAndNeverLoad)
{
	atlas_pages::Bytes good = atlas_pages::flatPage(false);
	atlas_pages::Bytes small = atlas_pages::flatPage(false);
	small[4] = 0; // height 512
	small[5] = 2;
	atlas_pages::Bytes rgb = good;
	rgb[16] = 12;
	atlas_pages::Bytes cut(good.begin(), good.end() - 40);
	atlas_pages::Bytes header(good.begin(), good.begin() + 30);
	const struct
	{
		const char* Name;
		const atlas_pages::Bytes* Bytes;
		const char* Log;
	} cases[] = {
		{"atlas1.tga", &small, "not 1024 x 1024"},
		{"atlas2.tga", &rgb, "not PVRTC"},
		{"atlas3.tga", &cut, "runs past its end"},
		{"atlas4.tga", &header, "shorter than its header"},
		{"atlas5.tga", nullptr, "does not open"},
	};
	for (const auto& c : cases)
	{
		LogCapture log(ELL_WARNING);
		if (c.Bytes != nullptr)
			writeFile(Dir.file(c.Name), *c.Bytes);
		CStreamTexture* page = makePage(c.Name, 0);
		EXPECT_FALSE(page->isUsable()) << c.Name;
		ASSERT_NE(page->getPlaceholder(), nullptr) << c.Name;
		EXPECT_EQ(Textures->getId(c.Name), page->getPlaceholder()->getId());
		EXPECT_TRUE(log.contains(c.Log)) << c.Name << "\n" << log.text();
		EXPECT_TRUE(log.contains(c.Name)) << log.text();
		Manager->getRequests().push_back(page);
		Manager->update(5000);
		EXPECT_TRUE(Manager->getRequests().empty()) << c.Name;
		EXPECT_EQ(Manager->getCurrent(), nullptr);
		EXPECT_FALSE(page->isLoaded());
	}
}

TEST_F(StreamTextureTest, APageCommitsOnTheFifthUpdateAfterItsReadAndBindsItsBatch)
{
	CStreamTexture* first = addPage("atlas0_town.tga", false, 1);
	CStreamTexture* second = addPage("atlas1_town.tga", true, 0);
	Manager->requestPage(first);
	Manager->requestPage(second);
	Manager->requestPage(first);

	gatedUpdate();
	EXPECT_EQ(Manager->getCurrent(), first);
	EXPECT_EQ(first->getLoadState(), 0); // a commit was tried
	EXPECT_EQ(updatesToCommit(*first), 5);
	EXPECT_EQ(first->getLoadState(), 1);

	video::ITexture* full = first->getTexture();
	ASSERT_NE(full, nullptr);
	EXPECT_EQ(Textures->getId("./atlas0_town.tga"), full->getId());
	EXPECT_EQ(full->getWidth(), 1024u);
	EXPECT_FLOAT_EQ(full->getLODBias(), -2.0f);
	EXPECT_EQ(Mesh->getMaterial(1), first->getDayMaterial());
	EXPECT_EQ(textureOf(first->getDayMaterial()), full);

	// The same update that committed the first page started the second: one read at a time.
	EXPECT_EQ(Manager->getCurrent(), second);
	EXPECT_EQ(updatesToCommit(*second), 5);
	EXPECT_EQ(Mesh->getMaterial(0), second->getDayMaterial());
	// The duplicate request of the loaded first page is dropped when its turn comes.
	Manager->update(5000);
	EXPECT_TRUE(Manager->getRequests().empty());
	EXPECT_EQ(Manager->getCurrent(), nullptr);

	// Unloading with the stand-by swapped in removes the full texture from the manager.
	first->unload(true);
	EXPECT_FALSE(first->isLoaded());
	EXPECT_EQ(textureOf(first->getDayMaterial()), first->getPlaceholder());
	EXPECT_EQ(Textures->getId("./atlas0_town.tga"), video::INVALID_ID);
}

TEST_F(StreamTextureTest, NightWaitsForTheQueueAndCommitsTheNightMaterialWithItsTexture)
{
	CStreamTexture* page = addPage("atlas0_town.tga", false, 0);
	writeFile(Dir.file("night0_town.tga"), atlas_pages::flatPage(false, {60, 60, 60, 255}));
	CStreamTexture* other = addPage("atlas1_town.tga", false, 1);
	Manager->requestPage(page);
	gatedUpdate();
	updatesToCommit(*page);
	video::ITexture* day = page->getTexture();
	ASSERT_NE(day, nullptr);

	// Night falls while another page is queued: nothing swaps until the queue has drained.
	gDayNightCycle.phase = DayNightCycle::EP_NIGHT;
	Manager->requestPage(other);
	gatedUpdate();
	EXPECT_FALSE(page->isNight());
	updateUntilRead();
	for (int i = 0; i < 4; ++i)
		Manager->update(5000);
	EXPECT_FALSE(page->isNight());
	// The update that commits the other page finds the queue empty and queues the swap.
	Manager->update(5000);
	EXPECT_TRUE(other->getTexture() == nullptr && page->getTexture() == nullptr); // both went stale
	EXPECT_TRUE(page->isNight());
	EXPECT_TRUE(other->isNight());

	// The day texture stays bound while the night page reads.
	EXPECT_EQ(Mesh->getMaterial(0), page->getDayMaterial());
	EXPECT_EQ(textureOf(page->getDayMaterial()), day);
	drain();
	ASSERT_TRUE(page->isLoaded());
	ASSERT_TRUE(page->getNightMaterial());
	EXPECT_EQ(Mesh->getMaterial(0), page->getNightMaterial());
	EXPECT_EQ(textureOf(page->getNightMaterial()), page->getTexture());
	EXPECT_EQ(Textures->getId("./night0_town.tga"), page->getTexture()->getId());
	EXPECT_EQ(Textures->getId("./atlas0_town.tga"), video::INVALID_ID);
	EXPECT_EQ(textureOf(page->getDayMaterial()), page->getPlaceholder());
	// The other page has no night file: its request went and its day texture stays on screen.
	EXPECT_FALSE(other->isLoaded());
	EXPECT_NE(textureOf(other->getDayMaterial()), nullptr);

	// Day again swaps back through the same path.
	gDayNightCycle.phase = DayNightCycle::EP_DAY;
	Manager->update(5000);
	drain();
	EXPECT_FALSE(page->isNight());
	EXPECT_EQ(Mesh->getMaterial(0), page->getDayMaterial());
	EXPECT_EQ(Textures->getId("./night0_town.tga"), video::INVALID_ID);
}

TEST_F(StreamTextureTest, AFailedOrShortReadDropsTheRequestAndKeepsTheStandBy)
{
	CStreamTexture* page = addPage("atlas0_town.tga", false, 0);
	// The file shrinks after the stand-by was made.
	const atlas_pages::Bytes whole = atlas_pages::flatPage(false);
	writeFile(Dir.file("atlas0_town.tga"), atlas_pages::Bytes(whole.begin(), whole.begin() + 4096));
	LogCapture log(ELL_WARNING);
	Manager->requestPage(page);
	Manager->update(5000);
	updatesToCommit(*page);
	EXPECT_FALSE(page->isLoaded());
	EXPECT_TRUE(Manager->getRequests().empty());
	EXPECT_EQ(Manager->getCurrent(), nullptr);
	EXPECT_EQ(page->getTexture(), nullptr);
	EXPECT_TRUE(log.contains("failed or came short")) << log.text();
	EXPECT_TRUE(log.contains("atlas0_town.tga")) << log.text();

	// A missing file drops the request the same way.
	std::remove(Dir.file("atlas0_town.tga").c_str());
	log.clear();
	Manager->requestPage(page);
	Manager->update(5000);
	EXPECT_TRUE(Manager->getRequests().empty());
	EXPECT_TRUE(log.contains("does not open")) << log.text();
}

TEST_F(StreamTextureTest, DeletingAPageDuringItsReadWaitsForTheRead)
{
	CStreamTexture* page = addPage("atlas0_town.tga", true, 0);
	Manager->requestPage(page);
	Manager->update(5000);
	ASSERT_EQ(Manager->getCurrent(), page);
	// The read may still be filling the shared buffer; deleting must not free it under the reader.
	Manager->clearTextures();
	EXPECT_FALSE(CStreamTexture::isReadInProgress());
	EXPECT_EQ(CStreamTexture::getReadBufferSize(), 0u);
	EXPECT_EQ(Manager->getCurrent(), nullptr);
}
