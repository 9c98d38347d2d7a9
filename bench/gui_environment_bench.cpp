// The GUI environment's hot paths, each beside plain code doing the least of the same work in the
// same run; "ratio" is the toolkit's time over the plain code's:
// - postEventFromUser of a pointer move and drawAll with only the root (what the game pays every
//   frame and every touch), 10^6 calls each, beside an empty virtual call; their heap allocations
//   per call must be 0;
// - drawAll of 500 buttons, check boxes and static texts on the null driver, beside a loop
//   replaying the same recorded 2D calls, and the hover walk over that tree beside a reverse scan
//   of the same rectangles;
// - word-wrapping 5,000 characters of static text beside a scan summing the glyph advances.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../tests/fixtures/GUITestEnvironment.h"
#include "../tests/fixtures/Capture2DDriver.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUICheckBox.h"
#include "memory/TrackedAllocator.h"

#include "BenchRatio.h"
#include "MallocCounter.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;
using Rect = core::rect<std::int32_t>;

constexpr int kCalls = 1000000;
constexpr int kElements = 500;
constexpr int kWrapCharacters = 5000;

// The plain reference of a call: one virtual call that does nothing.
struct IEmpty
{
	virtual ~IEmpty() = default;
	virtual bool call(const SEvent& event) = 0;
};
struct Empty : IEmpty
{
	bool call(const SEvent&) override { return false; }
};

struct Rig
{
	capture::CaptureDevice Device;
	GUITextureDriver* Driver = Device.hang(new GUITextureDriver(&Device));
	capture::Capture2DDriver& Recorder = *Device.Capture;
	GUITestEnvironment* Empty = new GUITestEnvironment(Driver); // only its root
	GUITestEnvironment* Full = new GUITestEnvironment(Driver);  // 500 widgets

	Rig()
	{
		Driver->onResize(core::dimension2d<std::int32_t>(480, 320));
		Empty->drawAll();
		Full->drawAll();
		for (int i = 0; i < kElements; ++i)
		{
			const Rect r(i % 20 * 24, i / 20 % 16 * 20, i % 20 * 24 + 22, i / 20 % 16 * 20 + 18);
			switch (i % 3)
			{
			case 0:
				Full->addButton(r, nullptr, i, L"OK");
				break;
			case 1:
				Full->addCheckBox(i % 2 == 0, r, nullptr, i, L"Box");
				break;
			default:
				Full->addStaticText(L"Some text", r, true, true, nullptr, i, true);
			}
		}
	}
};

Rig& rig()
{
	static Rig* instance = new Rig(); // kept for the process: benchmarks run in any order
	return *instance;
}

SEvent pointerMove(std::int32_t x, std::int32_t y)
{
	SEvent event{};
	event.EventType = EET_MOUSE_INPUT_EVENT;
	event.MouseInput.Event = EMIE_MOUSE_MOVED;
	event.MouseInput.X = x;
	event.MouseInput.Y = y;
	return event;
}

std::uint32_t liveBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

// kCalls calls of the toolkit, then as many of an empty virtual call, per iteration; reports the
// times per call, their ratio, and the toolkit's allocations per call and change of live blocks.
template <class Call>
void measurePerCall(benchmark::State& state, const Call& toolkitCall)
{
	Empty empty;
	IEmpty* plain = &empty;
	benchmark::DoNotOptimize(plain);
	const SEvent none{};
	double toolkit = 0, reference = 0;
	std::uint64_t allocations = 0;
	std::int64_t blocks = 0;
	for (auto _ : state)
	{
		const std::uint32_t blocksBefore = liveBlocks();
		const std::uint64_t before = bench::mallocCalls();
		const Clock::time_point start = Clock::now();
		for (int i = 0; i < kCalls; ++i)
			toolkitCall(i);
		const Clock::time_point middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		blocks += std::int64_t(liveBlocks()) - blocksBefore;
		for (int i = 0; i < kCalls; ++i)
			benchmark::DoNotOptimize(plain->call(none));
		const Clock::time_point end = Clock::now();
		toolkit += elapsedNs(start, middle);
		reference += elapsedNs(middle, end);
	}
	const double calls = double(state.iterations()) * kCalls;
	state.counters["ns_per_call"] = toolkit / calls;
	state.counters["plain_ns_per_call"] = reference / calls;
	state.counters["ratio"] = reference > 0 ? toolkit / reference : 0;
	state.counters["allocs_per_call"] = double(allocations) / calls;
	state.counters["live_block_change"] = double(blocks);
}

void BM_PostPointerMoveToTheRootOnly(benchmark::State& state)
{
	Rig& r = rig();
	const SEvent moves[2] = {pointerMove(10, 10), pointerMove(300, 200)};
	r.Empty->postEventFromUser(moves[0]);
	measurePerCall(state, [&](int i) { benchmark::DoNotOptimize(r.Empty->postEventFromUser(moves[i & 1])); });
}

void BM_DrawAllOfTheRootOnly(benchmark::State& state)
{
	Rig& r = rig();
	measurePerCall(state, [&](int) { r.Empty->drawAll(); });
}

void BM_DrawAll500Widgets(benchmark::State& state)
{
	Rig& r = rig();
	r.Recorder.Calls.clear();
	r.Recorder.Keep = true;
	r.Full->drawAll();
	r.Recorder.Keep = false;
	const std::vector<capture::Capture2DDriver::SCall> frame = r.Recorder.Calls;
	double toolkit = 0, reference = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const Clock::time_point start = Clock::now();
		r.Full->drawAll();
		const Clock::time_point middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		r.Recorder.replay(frame);
		const Clock::time_point end = Clock::now();
		toolkit += elapsedNs(start, middle);
		reference += elapsedNs(middle, end);
	}
	const double frames = double(state.iterations());
	state.counters["draw_calls_per_frame"] = double(frame.size());
	state.counters["us_per_frame"] = toolkit / frames / 1000;
	state.counters["plain_us_per_frame"] = reference / frames / 1000;
	state.counters["ratio"] = reference > 0 ? toolkit / reference : 0;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
}

void BM_HoverWalk500Widgets(benchmark::State& state)
{
	Rig& r = rig();
	gui::IGUIElement* root = r.Full->getRootGUIElement();
	std::vector<Rect> rects;
	for (gui::IGUIElement* child : root->getChildren())
		rects.push_back(child->getAbsoluteClippingRect());
	std::vector<core::position2d<std::int32_t>> points;
	for (int i = 0; i < 256; ++i)
		points.emplace_back((i * 37) % 480, (i * 53) % 320);
	double toolkit = 0, reference = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		for (const auto& p : points)
			benchmark::DoNotOptimize(root->getElementFromPoint(p));
		const Clock::time_point middle = Clock::now();
		for (const auto& p : points)
		{
			std::size_t hit = rects.size();
			for (std::size_t i = rects.size(); i-- > 0;)
				if (rects[i].UpperLeftCorner.X <= p.X && p.X <= rects[i].LowerRightCorner.X &&
					rects[i].UpperLeftCorner.Y <= p.Y && p.Y <= rects[i].LowerRightCorner.Y)
				{
					hit = i;
					break;
				}
			benchmark::DoNotOptimize(hit);
		}
		const Clock::time_point end = Clock::now();
		toolkit += elapsedNs(start, middle);
		reference += elapsedNs(middle, end);
	}
	const double walks = double(state.iterations()) * double(points.size());
	state.counters["ns_per_walk"] = toolkit / walks;
	state.counters["plain_ns_per_walk"] = reference / walks;
	state.counters["ratio"] = reference > 0 ? toolkit / reference : 0;
}

void BM_WordWrap5000Characters(benchmark::State& state)
{
	Rig& r = rig();
	std::wstring text;
	for (int i = 0; i < kWrapCharacters; ++i)
		text.push_back(i % 7 == 6 ? L' ' : wchar_t(L'a' + i % 26));
	auto* label = static_cast<gui::CGUIStaticText*>(
		r.Empty->addStaticText(text.c_str(), Rect(0, 0, 300, 100), false, true, nullptr, -1, false));
	auto* font = static_cast<gui::CGUIFont*>(r.Empty->getBuiltInFont());
	double toolkit = 0, reference = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		label->breakText();
		const Clock::time_point middle = Clock::now();
		std::int64_t advance = 0;
		for (wchar_t c : text)
		{
			const gui::CGUIFont::SFontArea& area = font->getAreaFromCharacter(c);
			advance += area.Underhang + area.Width + area.Overhang;
		}
		benchmark::DoNotOptimize(advance);
		const Clock::time_point end = Clock::now();
		toolkit += elapsedNs(start, middle);
		reference += elapsedNs(middle, end);
	}
	const double runs = double(state.iterations());
	state.counters["us_per_break"] = toolkit / runs / 1000;
	state.counters["plain_us_per_scan"] = reference / runs / 1000;
	state.counters["ratio"] = reference > 0 ? toolkit / reference : 0;
	state.counters["lines"] = double(label->getWrappedLines().size());
	label->remove();
}

BENCHMARK(BM_PostPointerMoveToTheRootOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllOfTheRootOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAll500Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverWalk500Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordWrap5000Characters)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
