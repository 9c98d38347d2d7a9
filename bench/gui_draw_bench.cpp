// The GUI toolkit's hot drawing paths, each beside a plain loop issuing the same 2D calls directly,
// interleaved in the same run: a bitmap font drawing and measuring 2,000 characters, and a screen
// of 100 skinned panes. "ratio" is the toolkit's time over the plain loop's. Drawing goes to a
// recorder that counts and keeps each call, as the recording driver of the tests does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../tests/fixtures/GUITestEnvironment.h"
#include "../tests/fixtures/Capture2DDriver.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/video/CImage.h"

#include "BenchRatio.h"

using namespace lumora;
using Clock = std::chrono::steady_clock;
using Rect = core::rect<std::int32_t>;

namespace
{
constexpr int kCharacters = 2000;
constexpr int kPanes = 100;

// A font image of the 95 printable characters, 6 pixels wide and 10 high, framed by marker pixels.
boost::intrusive_ptr<video::CImage> glyphImage()
{
	const int count = 95, width = 6, height = 10;
	boost::intrusive_ptr<video::CImage> image =
		new video::CImage(video::A8R8G8B8, core::dimension2d<int>(count * (width + 1), height + 1));
	std::uint8_t* data = static_cast<std::uint8_t*>(image->getData());
	const auto put = [&](int x, int y, std::uint32_t word) { std::memcpy(data + y * image->getPitch() + x * 4, &word, 4); };
	for (int y = 0; y <= height; ++y)
		for (int x = 0; x < count * (width + 1); ++x)
			put(x, y, 0xFF000000u);
	for (int i = 0; i < count; ++i)
	{
		put(i * (width + 1), 0, 0xFF0000FFu);
		put(i * (width + 1) + width, height, 0xFF00FFFFu);
		for (int y = 2; y < height - 1; ++y)
			put(i * (width + 1) + 2, y, 0xFFFFFFFFu);
	}
	put(1, 0, 0xFF00FFFFu);
	return image;
}

struct Rig
{
	capture::CaptureDevice Device;
	GUITextureDriver* Driver = Device.hang(new GUITextureDriver(&Device));
	capture::Capture2DDriver& Recorder = *Device.Capture;
	GUITestEnvironment Environment{Driver};
	gui::CGUIFont* Font = new gui::CGUIFont(&Environment, "bench.png");
	gui::CGUISkin* Skin = new gui::CGUISkin(gui::EGST_WINDOWS_METALLIC, Driver);
	std::vector<wchar_t> Text;

	Rig()
	{
		Font->loadTexture(glyphImage(), "bench.png");
		for (int i = 0; i < kCharacters; ++i)
			Text.push_back(wchar_t(32 + (i * 7) % 95));
		Text.push_back(0);
	}
};

Rig& rig()
{
	static Rig* instance = new Rig(); // kept for the process: benchmarks run in any order
	return *instance;
}

// The font beside one direct image call per character at the places the font computes.
void BM_FontDraw2000Characters(benchmark::State& state)
{
	Rig& r = rig();
	boost::intrusive_ptr<video::ITexture> texture = r.Font->getSpriteBank()->getTexture(0);
	const auto& positions = r.Font->getSpriteBank()->getPositions();
	std::vector<Rect> sources;
	for (int i = 0; i < kCharacters; ++i)
		sources.push_back(positions[r.Font->getSpriteNoFromChar(&r.Text[i])]);
	const Rect clip(0, 0, 480, 320);
	double toolkit = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		r.Font->draw(r.Text.data(), Rect(0, 0, 480, 320), video::SColor(0xFFFFFFFFu), false, false, &clip);
		const Clock::time_point middle = Clock::now();
		std::int32_t x = 0;
		for (const Rect& source : sources)
		{
			video::C2DDriver::draw2DImage(r.Driver, texture, core::position2d<std::int32_t>(x, 0), source, &clip,
										 video::SColor(0xFFFFFFFFu), true);
			x += source.getWidth();
		}
		const Clock::time_point end = Clock::now();
		toolkit += std::chrono::duration<double, std::nano>(middle - start).count();
		plain += std::chrono::duration<double, std::nano>(end - middle).count();
	}
	benchmark::DoNotOptimize(r.Recorder.Last);
	reportRatio(state, toolkit, plain, kCharacters, "characters");
}

// getDimension beside a plain sum of the characters' widths.
void BM_FontGetDimension2000Characters(benchmark::State& state)
{
	Rig& r = rig();
	std::vector<std::int32_t> widths;
	for (int i = 0; i < kCharacters; ++i)
		widths.push_back(r.Font->getAreaFromCharacter(r.Text[i]).Width);
	double toolkit = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		benchmark::DoNotOptimize(r.Font->getDimension(r.Text.data()));
		const Clock::time_point middle = Clock::now();
		std::int64_t sum = 0;
		for (std::int32_t width : widths)
			sum += width;
		benchmark::DoNotOptimize(sum);
		const Clock::time_point end = Clock::now();
		toolkit += std::chrono::duration<double, std::nano>(middle - start).count();
		plain += std::chrono::duration<double, std::nano>(end - middle).count();
	}
	reportRatio(state, toolkit, plain, kCharacters, "characters");
}

// A screen of 100 panes (buttons, sunken fields, windows) beside a loop replaying the same rectangles.
void BM_Skin100PanesPerFrame(benchmark::State& state)
{
	Rig& r = rig();
	const auto drawScreen = [&r] {
		for (int i = 0; i < kPanes; ++i)
		{
			const Rect pane(i % 10 * 48, i / 10 * 32, i % 10 * 48 + 44, i / 10 * 32 + 28);
			switch (i % 3)
			{
			case 0:
				r.Skin->draw3DButtonPaneStandard(nullptr, pane, &pane);
				break;
			case 1:
				r.Skin->draw3DSunkenPane(nullptr, video::SColor(0xFFFFFFFFu), false, true, pane, &pane);
				break;
			default:
				r.Skin->draw3DWindowBackground(nullptr, true, video::SColor(0xFF3366CCu), pane, &pane);
			}
		}
	};

	// The same rectangles, recorded once, for the plain loop.
	struct SFill
	{
		bool Gradient;
		Rect R;
		Rect Clip;
		video::SColor C[4];
	};
	std::vector<SFill> fills;
	r.Recorder.Calls.clear();
	r.Recorder.Keep = true;
	drawScreen();
	r.Recorder.Keep = false;
	for (const capture::Capture2DDriver::SCall& c : r.Recorder.Calls)
		fills.push_back({c.Form == capture::Capture2DDriver::EF_GRADIENT, c.Destination, c.Clip,
						 {c.Colors[0], c.Colors[1], c.Colors[2], c.Colors[3]}});
	r.Recorder.Calls.clear();

	double toolkit = 0, plain = 0;
	const std::uint64_t callsBefore = r.Recorder.Count;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		drawScreen();
		const Clock::time_point middle = Clock::now();
		for (const SFill& f : fills)
			if (f.Gradient)
				video::C2DDriver::draw2DRectangle(r.Driver, f.R, f.C[0], f.C[1], f.C[2], f.C[3], &f.Clip);
			else
				video::C2DDriver::draw2DRectangle(r.Driver, f.C[0], f.R, &f.Clip);
		const Clock::time_point end = Clock::now();
		toolkit += std::chrono::duration<double, std::nano>(middle - start).count();
		plain += std::chrono::duration<double, std::nano>(end - middle).count();
	}
	const double frames = double(state.iterations());
	state.counters["draw_calls_per_frame"] = double(r.Recorder.Count - callsBefore) / frames / 2;
	state.counters["us_per_frame"] = toolkit / frames / 1000;
	state.counters["plain_us_per_frame"] = plain / frames / 1000;
	state.counters["ratio"] = plain > 0 ? toolkit / plain : 0;
}

BENCHMARK(BM_FontDraw2000Characters);
BENCHMARK(BM_FontGetDimension2000Characters);
BENCHMARK(BM_Skin100PanesPerFrame);
} // namespace

BENCHMARK_MAIN();
