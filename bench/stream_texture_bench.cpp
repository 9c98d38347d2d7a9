// The commit frame of a streamed 1024 x 1024 atlas page (PVRTC 2 bpp, whole mip chain) beside an
// idle update of the page manager and beside a plain upload of the same image.
#include <chrono>
#include <fstream>
#include <thread>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Fs.h"
#include "fixtures/AtlasPageWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CTextureManager.h"

namespace
{
// Polls the flag shared by all pages, yielding between looks, until no read is under way. It has
// no time limit. Calling it between startLoad and commit keeps the file read out of the commit's
// time.
void waitForRead()
{
	while (CStreamTexture::isReadInProgress())
		std::this_thread::yield();
}

void BM_AtlasPageCommitFrame(benchmark::State& state)
{
	lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
	gPerformanceProfile.switches[4] = true;
	const int savedDelay = gStreamedTextureCommitDelay;
	// This is a global setting, so its old value is kept and put back after the loop.
	gStreamedTextureCommitDelay = 0;
	TempDir dir;
	brix::Fs roots;
	roots.SetDataDir((dir.path() + "/").c_str());
	const atlas_pages::Bytes bytes = atlas_pages::flatPage(false);
	std::ofstream(dir.file("atlas0_bench.tga"), std::ios::binary)
		.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	lumora::video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	lumora::video::CTextureManager& textures = *driver.getTextureManager();
	CStreamTextureManager& manager = *CStreamTextureManager::getInstance();
	manager.clearTextures();
	CStreamTexture* page = new CStreamTexture(".", &textures, nullptr, "atlas0_bench.tga");
	// Placed in the manager's own list so that the update timed below has a page to look at.
	manager.getTextures().push_back(page);
	if (!page->isUsable())
	{
		state.SkipWithError("the page file was not taken");
		return;
	}

	double commitNs = 0;
	double plainNs = 0;
	double idleNs = 0;
	for (auto _ : state)
	{
		// Every round has to start from an unloaded page, or startLoad and commit would have
		// nothing to do.
		page->unload(true);
		if (!page->startLoad())
		{
			state.SkipWithError("the page did not start loading");
			break;
		}
		waitForRead();
		// Declared afresh each round, so no commit starts from what an earlier one left of it.
		std::int32_t budget = 5000;
		auto start = std::chrono::steady_clock::now();
		const bool committed = page->commit(budget);
		commitNs += elapsedNs(start, std::chrono::steady_clock::now());
		benchmark::DoNotOptimize(committed);

		// The same decoded chain uploaded as a plain texture.
		start = std::chrono::steady_clock::now();
		// The pixels start after the file's header, so the pointer moves on by kHeaderSize and the
		// length shrinks by the same amount. Building the image counts towards the plain time.
		const boost::intrusive_ptr<lumora::video::CImage> image = new lumora::video::CImage(
			page->getPixelFormat(), lumora::core::dimension2d<int>(1024, 1024),
			const_cast<std::uint8_t*>(bytes.data()) + CStreamTexture::kHeaderSize,
			static_cast<std::uint32_t>(bytes.size() - CStreamTexture::kHeaderSize), CStreamTexture::kPageLevels - 1, false,
			false);
		boost::intrusive_ptr<lumora::video::ITexture> plain = textures.addTexture("plain_upload", image);
		plainNs += elapsedNs(start, std::chrono::steady_clock::now());
		// Both the manager's entry and the local reference go, outside the timed span, so the next
		// round can add a texture of the same name as a new upload.
		textures.removeTexture(plain.get());
		plain = nullptr;

		// By now the page has been through its commit, so this times an update with no read
		// pending.
		start = std::chrono::steady_clock::now();
		manager.update(5000);
		idleNs += elapsedNs(start, std::chrono::steady_clock::now());
	}
	reportRatio(state, commitNs, plainNs, 1.0, "frames");
	// The guards below avoid dividing by zero when a run was skipped. Sums are in nanoseconds:
	// 6,000,000 over 3 rounds gives 2000 microseconds a round.
	const double runs = double(state.iterations());
	state.counters["commit_us"] = runs > 0 ? commitNs / runs / 1e3 : 0;
	state.counters["idle_update_us"] = runs > 0 ? idleNs / runs / 1e3 : 0;
	state.counters["commit_over_idle"] = idleNs > 0 ? commitNs / idleNs : 0;
	manager.clearTextures();
	gStreamedTextureCommitDelay = savedDelay;
}
} // namespace

BENCHMARK(BM_AtlasPageCommitFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
