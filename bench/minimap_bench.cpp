// The minimap's placement of 50 blips a frame (bearing against the view, distance, in-window test,
// border pinning for the far ones) beside a plain loop of the same trigonometry over the same
// points: the ratio is the placement's cost over the arithmetic itself (target 2), and a frame
// asks for no heap block.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "MallocCounter.h"

namespace
{

constexpr int kFramesPerRound = 100;
constexpr int kBlips = 50;

struct SPoint
{
	float x, y;
};

// Each round times 100 frames of placement, then 100 frames of plain arithmetic over the same
// points, so a change in machine speed tends to weigh on both sums.
void BM_MinimapBlips(benchmark::State& state)
{
	MiniMap map(nullptr, 5, 6, 7, 25);
	float r[4];
	map.getRect(r);
	const int m = MiniMap::kMargin;
	const int fx = static_cast<int>(r[0]) - m, fy = static_cast<int>(r[1]) - m;
	// The frame is the map rectangle grown by the margin on each side; taking 2 * m off again
	// below gives back the inner size.
	const int w = static_cast<int>(r[2] - r[0]) + 2 * m, h = static_cast<int>(r[3] - r[1]) + 2 * m;

	MiniMap::SView view;
	const float heading = 0.6f;
	// The view direction has length 1, so the plain loop gets a cosine by dividing its dot product
	// by the blip's distance alone.
	view.dx = std::sin(heading);
	view.dy = std::cos(heading);
	view.px = 1000.0f;
	view.py = -2000.0f;
	view.zoom = 1.05f;
	view.pixelsPerUnit = 1024.0f / 200000.0f;
	view.srcLeft = 0;
	view.srcTop = 0;
	view.srcRight = w - 2 * m;
	view.srcBottom = h - 2 * m;

	// A ring of blips, half inside the window and half far enough to be pinned.
	std::vector<SPoint> points;
	for (int i = 0; i < kBlips; ++i)
	{
		const float a = 6.2831853f * static_cast<float>(i) / kBlips;
		// Even blips lie 3,000 to 4,776 units out, about 15 to 23 pixels at this scale and zoom;
		// odd ones lie 40,037 to 41,813 out, about 195 to 204 pixels.
		const float distance = (i % 2 == 0 ? 3000.0f : 40000.0f) + 37.0f * static_cast<float>(i);
		points.push_back({view.px + distance * std::cos(a), view.py + distance * std::sin(a)});
	}

	const float kPi = 3.14159265f;
	const float halfW = static_cast<float>(view.srcRight - view.srcLeft) / 2.0f;
	const float halfH = static_cast<float>(view.srcBottom - view.srcTop) / 2.0f;
	// Half the inner diagonal: a 60 x 80 window would give 50.
	const int reach = static_cast<int>(std::sqrt(halfW * halfW + halfH * halfH));

	double engineNs = 0.0, plainNs = 0.0;
	std::uint64_t allocations = 0;
	// Both loops add to this sum, which is consumed after each round so that neither loop's
	// results can be discarded as unused.
	std::int64_t sum = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int frame = 0; frame < kFramesPerRound; ++frame)
		{
			for (const SPoint& p : points)
			{
				const lumora::core::position2d<std::int32_t> at = map.place(view, p.x, p.y, false, false);
				sum += at.X + at.Y;
			}
			benchmark::ClobberMemory();
		}
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		for (int frame = 0; frame < kFramesPerRound; ++frame)
		{
			for (const SPoint& p : points)
			{
				const float ex = p.x - view.px, ey = p.y - view.py;
				const float d = std::sqrt(ex * ex + ey * ey);
				// Rounding can push the quotient just past 1 or -1, where acos gives NaN, hence
				// the clamp. No blip sits on the view point, so d is not zero.
				float a = std::acos(std::fmin(1.0f, std::fmax(-1.0f, (view.dx * ex + view.dy * ey) / d)));
				// acos gives only 0 to pi; the cross product's sign tells the two sides apart.
				if (view.dx * ey - view.dy * ex > 0.0f)
					a = -a;
				const float rr = view.pixelsPerUnit / view.zoom * d;
				int x = w / 2, y = h / 2;
				if (rr < static_cast<float>(reach))
				{
					x = static_cast<int>(-rr * std::sin(a + kPi)) + w / 2;
					// A blip straight ahead has a = 0, and cos(pi) = -1 puts it rr pixels above
					// the centre.
					y = static_cast<int>(rr * std::cos(a + kPi)) + h / 2;
				}
				else
				{
					// The bearing, shifted to 0 to 2 pi, is spread over the inner width along the
					// bottom edge; straight ahead lands in the middle.
					x = m + static_cast<int>(static_cast<float>(w - 2 * m) * (a + kPi) / (2.0f * kPi));
					y = h - m;
				}
				sum += x + fx + y + fy;
			}
			benchmark::ClobberMemory();
		}
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(sum);
	}
	const double frames = double(state.iterations()) * kFramesPerRound;
	state.counters["blips"] = kBlips;
	state.counters["us_per_frame"] = frames > 0 ? engineNs / frames / 1000.0 : 0;
	state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
	reportRatio(state, engineNs, plainNs, kFramesPerRound, "frames");
	Map::destroyInstance();
}
BENCHMARK(BM_MinimapBlips);

} // namespace

BENCHMARK_MAIN();
