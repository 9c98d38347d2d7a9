// The HUD's frame with its routed widgets and eight fingers down, beside a plain loop of the same
// rectangle tests (each widget against each finger's start and current point): the ratio is the
// routing's cost over the tests themselves (target 4), and a frame asks for no heap block.
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "BenchRatio.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/HudElement.h"
#include "MallocCounter.h"
#include "lumora/video/CNullDriver.h"

namespace
{

constexpr int kFramesPerRound = 100;
constexpr int kFingers = 8;

struct SPlainRect
{
	float left, top, right, bottom;
};

// Edges count as inside on all four sides, so a point lying exactly on a border is a hit.
bool inside(const SPlainRect& r, float x, float y)
{
	return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// Setup runs once, outside the measured loop. The touch handler is not updated again after it, so
// its cost stays out of the figures. Each round then times a batch of HUD frames and, straight
// after, as many passes of the plain tests.
void BM_HudUpdate(benchmark::State& state)
{
	lumora::video::CNullDriver driver(static_cast<lumora::IDevice*>(nullptr));
	// The finger positions below are in this 480 x 320 space; the rightmost, x = 432, moves to 452
	// and stays on the screen.
	driver.onResize({480, 320});
	brix::InputManager input;
	MultiTouchHandler touches(input);
	touches.SetVideoDriver(&driver);
	CHudManager hud;
	hud.SetVideoDriver(&driver);
	hud.setInputManager(&input);
	hud.init();
	hud.enableTouchZone();
	hud.refreshLayout();
	// Fingers on the joystick, the fire button, the weapon selector, the minimap and free screen.
	const short fingers[kFingers][2] = {{64, 256}, {432, 272}, {420, 60}, {40, 40},
										{240, 150}, {250, 200}, {150, 60}, {300, 20}};
	for (int f = 0; f < kFingers; ++f)
		input.GetGamepad(0)->GetPad(f)->Start(200 + f, fingers[f][0], fingers[f][1]);
	touches.Update(16.0);
	// The moves come after an update that has already handled the presses, so each finger ends up
	// with a current point 20 to the right of its start.
	for (int f = 0; f < kFingers; ++f)
		input.GetGamepad(0)->GetPad(f)->UpdateFrame(brix::TouchPad::EVT_MOVED, static_cast<short>(fingers[f][0] + 20),
													fingers[f][1]);
	touches.Update(16.0);

	// Copied once after the layout, so the plain loop pays nothing for working out scaled
	// rectangles.
	std::vector<SPlainRect> rects;
	for (const HudElement* widget : hud.getWidgets())
	{
		const lumora::core::rect<float> r = widget->getScaledRect();
		rects.push_back({r.UpperLeftCorner.X, r.UpperLeftCorner.Y, r.LowerRightCorner.X, r.LowerRightCorner.Y});
	}
	// Finger f fills entries 2f (start) and 2f + 1 (current): finger 3 gives entry 6 = (40, 40)
	// and entry 7 = (60, 40).
	float points[kFingers * 2][2];
	for (int f = 0; f < kFingers; ++f)
	{
		points[2 * f][0] = fingers[f][0];
		points[2 * f][1] = fingers[f][1];
		points[2 * f + 1][0] = static_cast<float>(fingers[f][0] + 20);
		points[2 * f + 1][1] = fingers[f][1];
	}

	double engineNs = 0.0, plainNs = 0.0;
	std::uint64_t allocations = 0;
	std::int64_t hits = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int frame = 0; frame < kFramesPerRound; ++frame)
			hud.Update(16.0);
		// Taken before the plain loop starts, so only blocks requested during the HUD frames are
		// counted.
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		for (int frame = 0; frame < kFramesPerRound; ++frame)
		{
			for (const SPlainRect& r : rects)
				for (const auto& p : points)
					hits += inside(r, p[0], p[1]) ? 1 : 0;
			// Tells the compiler that memory may have changed, to discourage it from merging the
			// identical passes.
			benchmark::ClobberMemory();
		}
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		// Using the sum keeps the plain tests from being removed as dead code.
		benchmark::DoNotOptimize(hits);
	}
	const double frames = double(state.iterations()) * kFramesPerRound;
	state.counters["widgets"] = double(rects.size());
	state.counters["rect_tests_per_frame"] = double(rects.size() * kFingers * 2);
	state.counters["ns_per_frame"] = frames > 0 ? engineNs / frames : 0;
	state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
	reportRatio(state, engineNs, plainNs, kFramesPerRound, "frames");
}
BENCHMARK(BM_HudUpdate);

} // namespace

BENCHMARK_MAIN();
