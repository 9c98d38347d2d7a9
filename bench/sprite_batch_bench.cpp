// 170 modules of one sprite sheet a frame, painted directly and through the quad batch, beside
// the same quads written into a prepared array and drawn by one driver call, on the null driver
// and on Mesa's OpenGL ES 1.1: the batch's time over the plain reference's (target within 1.5),
// draw calls a frame and heap blocks a frame after warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "SheetBenchDevice.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Fs.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IBuffer.h"

namespace
{
constexpr int kModules = 170;
constexpr int kWidth = 480;
constexpr int kHeight = 320;

//! The bench's device over the sheet's folder.
class SheetDevice : public SheetBenchDevice
{
public:
	// The context must already exist when gl is true, because the constructor of SheetWorld makes
	// it before it makes this device.
	SheetDevice(const TempDir& dir, bool gl) : SheetBenchDevice(dir.path(), gl, kWidth, kHeight) {}
};

//! A 16 x 16-module sheet over a 256 x 256 image, its device, and the plain reference's quads.
struct SheetWorld
{
	// Each early return leaves ready false, and the ones before the device is made leave it null
	// as well. runAgainstPlain checks ready before it touches anything else, and the destructor
	// tests device for null.
	explicit SheetWorld(bool gl)
	{
		if (gl)
			context = std::make_unique<GLTestContext>(kWidth, kHeight);
		if ((gl && !context->valid()) || !default_effects::write(dir.path()))
			return;
		BspriteWriter sheet;
		// Module m sits at column m % 16 and row m / 16, 16 pixels apart: m = 169 takes its pixels
		// from x = 144, y = 160.
		for (int m = 0; m < 256; ++m)
			sheet.addModule({0, static_cast<std::int16_t>(m % 16 * 16), static_cast<std::int16_t>(m / 16 * 16), 16, 16});
		const std::vector<std::uint8_t> row(256 * 3, 0x60);
		const auto image = image_fixtures::png(256, 256, 8, 2, std::vector<std::vector<std::uint8_t>>(256, row));
		if (!dir.write("b.bsprite", sheet.build()) || !dir.write("b.png", std::string(image.begin(), image.end())))
			return;
		device = new SheetDevice(dir, gl);
		ASprite::setDevice(device);
		sprite = std::make_unique<ASprite>("b.bsprite");
		sprite->setHorizontalOffset(false);
		ready = device->Ready && sprite->getTexture() != nullptr;
		// The batch is built from the sheet's texture, so it is made only once the texture is
		// known to exist. The next line relies on the same short circuit to reach preparePlain.
		if (ready)
			ASprite::createBatch(sprite->getTexture());
		ready = ready && ASprite::s_batch != nullptr && preparePlain();
	}
	// Users go before what they use: the batch, the sprite and the plain quads are let go while
	// the device still stands, and the static device pointer is cleared before the device is
	// dropped.
	~SheetWorld()
	{
		ASpriteBatch::destroy(ASprite::s_batch);
		sprite.reset();
		// Members are destroyed in reverse order of declaration, so plain would outlast context.
		// Emptying it here lets go of its streams and material while the driver and the GL context
		// are still there.
		plain = SPlainQuads();
		ASprite::setDevice(nullptr);
		if (device != nullptr)
			device->drop();
	}

	//! The same 170 quads in the batch's vertex layout, once, and the material the batch uses.
	bool preparePlain()
	{
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		return plain.prepare(driver, sprite->getTexture(), kModules);
	}
	SPlainQuads plain;

	void paintAll()
	{
		// Positions form a grid of 20 columns, 24 pixels apart: q = 169 is painted at 216, 192.
		// The last column starts at 456, so a 16-pixel module still ends inside the width of 480.
		for (int q = 0; q < kModules; ++q)
			sprite->paintModule(q, q % 20 * 24, q / 20 * 24, 0);
	}
	void frameBatched()
	{
		ASprite::clearBatch();
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		driver->beginScene();
		driver->beginScene2D();
		// The flag is up only around the painting. frameDirect calls the same paintAll without
		// setting it, so it has to be down again when this frame ends.
		gUseDraw2dOptim = true;
		paintAll();
		gUseDraw2dOptim = false;
		// The collected quads have to be drawn while the 2D scene is still open, and inside the
		// frame whose time and draw calls are counted.
		ASprite::flushBatch();
		driver->endScene2D();
		driver->endScene();
	}
	void frameDirect()
	{
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		driver->beginScene();
		driver->beginScene2D();
		paintAll();
		driver->endScene2D();
		driver->endScene();
	}
	void framePlain()
	{
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		driver->beginScene();
		driver->beginScene2D();
		driver->setMaterial(plain.material, plain.material->getTechnique(), nullptr);
		// Two triangles of three vertices a quad and no index buffer: 170 * 6 = 1020 vertices in
		// one draw.
		const auto count = static_cast<std::uint32_t>(kModules * 6);
		driver->draw(plain.streams, lumora::video::CPrimitiveStream(nullptr, 0, count, 0, count, lumora::video::EIT_NONE,
																   lumora::video::EPT_TRIANGLES),
					 nullptr, nullptr);
		driver->endScene2D();
		driver->endScene();
	}

	// Stays null for the null driver. It is destroyed after the destructor's body has dropped the
	// device, so GL objects can still be released then.
	std::unique_ptr<GLTestContext> context;
	TempDir dir;
	// The reference from new is held here and given back by drop() in the destructor.
	SheetDevice* device = nullptr;
	std::unique_ptr<ASprite> sprite;
	bool ready = false;
};

// The frame method is a template argument, so the batched and direct runs share this loop and
// differ in nothing else.
template <void (SheetWorld::*Engine)()>
void runAgainstPlain(benchmark::State& state, const char* path)
{
	SheetWorld world(state.range(0) != 0);
	if (!world.ready)
	{
		state.SkipWithError(state.range(0) != 0 ? "no Mesa pbuffer or sheet" : "no sheet");
		return;
	}
	// Three unmeasured frames of both kinds keep first-use allocations out of the heap block
	// count.
	for (int warm = 0; warm < 3; ++warm)
	{
		(world.*Engine)();
		world.framePlain();
	}
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, draws = 0;
	lumora::video::IVideoDriver* driver = world.device->getVideoDriver();
	for (auto _ : state)
	{
		// The allocation counter is read outside the span from t0 to t1, so its cost is not
		// charged to the engine's frame.
		const std::uint64_t before = bench::mallocCalls();
		const auto t0 = std::chrono::steady_clock::now();
		(world.*Engine)();
		const auto t1 = std::chrono::steady_clock::now();
		blocks += bench::mallocCalls() - before;
		// Read before framePlain, which draws through the same driver.
		draws += driver->getDrawCallCount() + driver->getDrawCall2DCount();
		world.framePlain();
		const auto t2 = std::chrono::steady_clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "frames");
	state.counters["heap_blocks_per_frame"] = double(blocks) / double(state.iterations());
	state.counters["draw_calls_per_frame"] = double(draws) / double(state.iterations());
	state.SetLabel(std::string(path) + (state.range(0) != 0 ? " on Mesa" : " on the null driver"));
}

void BM_BatchedModules(benchmark::State& state)
{
	runAgainstPlain<&SheetWorld::frameBatched>(state, "batch");
}

void BM_DirectModules(benchmark::State& state)
{
	runAgainstPlain<&SheetWorld::frameDirect>(state, "direct");
}
} // namespace

// Argument 0 runs on the null driver, 1 on Mesa.
BENCHMARK(BM_BatchedModules)->Arg(0)->Arg(1);
BENCHMARK(BM_DirectModules)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
