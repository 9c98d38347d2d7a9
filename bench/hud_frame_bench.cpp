// One frame of the touch HUD over the sample pack's sheet: routing over the widget vector with
// eight fingers down, the updates of the widgets on the update list and the draws of the shown
// on-foot layout, painted directly (gUseDraw2dOptim false) and through the quad batch (true), on
// the null driver and on Mesa's OpenGL ES 1.1. Beside it a plain loop does the same rectangle
// tests and draws the same number of quads from a prepared array in one call: ms a frame of
// each, their ratio (target within 2 with the batch), draw calls and heap blocks a frame (0, and
// the plain loop's beside them, which are the driver's own).
#include <benchmark/benchmark.h>

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "SheetBenchDevice.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/HudElement.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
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
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kFingers = 8;
constexpr double kFrameMs = 1000.0 / 30.0;

//! A device over the pack's folder with a null or a GL ES 1.1 driver and the 2D driver over it.
class PackDevice : public SheetBenchDevice
{
public:
	explicit PackDevice(bool gl) : SheetBenchDevice(KESTRANE_SAMPLE_DATA_DIR "/_packMac", gl, kWidth, kHeight) {}
};

struct SPlainRect
{
	float left, top, right, bottom;
};

//! The HUD over the pack's sheet with its on-foot layout shown and eight fingers down, and the
//! plain reference's rectangles, points and quads.
struct HudWorld
{
	explicit HudWorld(bool gl)
	{
		if (gl)
		{
			context = std::make_unique<GLTestContext>(kWidth, kHeight);
			if (!context->valid())
				return;
		}
		device = new PackDevice(gl);
		ASprite::setDevice(device);
		driver = device->getVideoDriver();
		touches.SetVideoDriver(driver);
		hud = std::make_unique<CHudManager>();
		hud->SetVideoDriver(driver);
		hud->setInputManager(&input);
		hud->init();
		hud->enableTouchZone();
		hud->refreshLayout();
		// Fingers on the joystick, the fire button, the weapon selector, the minimap and free screen.
		const short fingers[kFingers][2] = {{64, 256}, {432, 272}, {420, 60}, {40, 40},
											{240, 150}, {250, 200}, {150, 60}, {300, 20}};
		for (int f = 0; f < kFingers; ++f)
			input.GetGamepad(0)->GetPad(f)->Start(200 + f, fingers[f][0], fingers[f][1]);
		touches.Update(kFrameMs);
		for (int f = 0; f < kFingers; ++f)
		{
			const short x = static_cast<short>(fingers[f][0] + 20);
			input.GetGamepad(0)->GetPad(f)->UpdateFrame(brix::TouchPad::EVT_MOVED, x, fingers[f][1]);
			points.push_back({float(fingers[f][0]), float(fingers[f][1])});
			points.push_back({float(x), float(fingers[f][1])});
		}
		touches.Update(kFrameMs);
		for (const HudElement* widget : hud->getWidgets())
		{
			const lumora::core::rect<float> r = widget->getScaledRect();
			rects.push_back({r.UpperLeftCorner.X, r.UpperLeftCorner.Y, r.LowerRightCorner.X, r.LowerRightCorner.Y});
		}
		ready = device->Ready && hud->getSheet() != nullptr && hud->getSheet()->getTexture() != nullptr && ASprite::s_batch != nullptr;
		if (ready)
		{
			// A batched frame tells how many quads the HUD paints.
			frame(true);
			quads = ASprite::s_batch->getVertexCount() / ASpriteBatch::kVerticesPerQuad;
			ready = quads > 0 && preparePlain();
		}
	}
	~HudWorld()
	{
		plain = SPlainQuads();
		hud.reset();
		ASprite::setDevice(nullptr);
		if (device != nullptr)
			device->drop();
	}

	//! The HUD's frame: routing, the update list, the draws of the vector and the read-outs.
	void frame(bool batched)
	{
		ASprite::clearBatch();
		driver->beginScene();
		driver->beginScene2D();
		gUseDraw2dOptim = batched;
		hud->Update(kFrameMs);
		for (HudElement* widget : hud->updatedWidgets())
			widget->update(kFrameMs);
		for (HudElement* widget : hud->getWidgets())
			widget->draw();
		for (HudElement* widget : hud->drawnReadOuts())
			widget->draw();
		gUseDraw2dOptim = false;
		ASprite::flushBatch();
		driver->endScene2D();
		driver->endScene();
	}

	//! The same rectangle tests, then the same number of quads in the batch's vertex layout in one call.
	void framePlain()
	{
		for (const SPlainRect& r : rects)
			for (const auto& p : points)
				hits += r.left <= p[0] && p[0] <= r.right && r.top <= p[1] && p[1] <= r.bottom ? 1 : 0;
		benchmark::DoNotOptimize(hits);
		driver->beginScene();
		driver->beginScene2D();
		driver->setMaterial(plain.material, plain.material->getTechnique(), nullptr);
		const auto count = static_cast<std::uint32_t>(quads * ASpriteBatch::kVerticesPerQuad);
		driver->draw(plain.streams, lumora::video::CPrimitiveStream(nullptr, 0, count, 0, count, lumora::video::EIT_NONE,
																   lumora::video::EPT_TRIANGLES),
					 nullptr, nullptr);
		driver->endScene2D();
		driver->endScene();
	}

	bool preparePlain()
	{
		return plain.prepare(driver, hud->getSheet()->getTexture(), quads);
	}
	SPlainQuads plain;

	std::unique_ptr<GLTestContext> context;
	PackDevice* device = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	brix::InputManager input;
	MultiTouchHandler touches{input};
	std::unique_ptr<CHudManager> hud;
	std::vector<SPlainRect> rects;
	std::vector<std::array<float, 2>> points;
	std::int64_t hits = 0;
	int quads = 0;
	bool ready = false;
};

//! range(0): 1 on Mesa, 0 on the null driver; range(1): 1 through the batch.
void BM_HudFrame(benchmark::State& state)
{
	const bool gl = state.range(0) != 0, batched = state.range(1) != 0;
	HudWorld world(gl);
	if (!world.ready)
	{
		state.SkipWithError(gl ? "no Mesa pbuffer, or the pack's HUD sheet did not load" : "the pack's HUD sheet did not load");
		return;
	}
	for (int warm = 0; warm < 3; ++warm)
	{
		world.frame(batched);
		world.framePlain();
	}
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, plainBlocks = 0, draws = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto t0 = std::chrono::steady_clock::now();
		world.frame(batched);
		const auto t1 = std::chrono::steady_clock::now();
		blocks += bench::mallocCalls() - before;
		draws += world.driver->getDrawCallCount() + world.driver->getDrawCall2DCount();
		const std::uint64_t beforePlain = bench::mallocCalls();
		world.framePlain();
		const auto t2 = std::chrono::steady_clock::now();
		plainBlocks += bench::mallocCalls() - beforePlain;
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	const double frames = double(state.iterations());
	reportRatio(state, engineNs, plainNs, 1.0, "frames");
	state.counters["ms_per_frame"] = engineNs / frames / 1e6;
	state.counters["plain_ms_per_frame"] = plainNs / frames / 1e6;
	state.counters["draw_calls_per_frame"] = double(draws) / frames;
	state.counters["allocs_per_frame"] = double(blocks) / frames;
	// What the driver itself asks for a frame (Mesa's own blocks), for comparison.
	state.counters["plain_allocs_per_frame"] = double(plainBlocks) / frames;
	state.counters["widgets"] = double(world.rects.size());
	state.counters["quads"] = world.quads;
	state.SetLabel(std::string(batched ? "batch" : "direct") + (gl ? " on Mesa" : " on the null driver"));
}
} // namespace

BENCHMARK(BM_HudFrame)->ArgsProduct({{0, 1}, {0, 1}});
BENCHMARK_MAIN();
