// The table's and the colour dialog's hot paths, each beside plain code in the same run; "ratio"
// is the widget's time over the plain code's:
// - orderRows of 1,000 and 10,000 rows (a bubble sort, so the time grows with the square of the
//   rows: the ratio records it) beside std::stable_sort of the same texts;
// - drawing a table of 10,000 rows with 10 in view, beside drawing those 10 rows directly;
// - building the 128 x 128 hue ring once, beside filling an image of that size (a sanity check).
// Drawing goes to a recorder that counts the calls. The font is the built-in one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/fixtures/GUITestEnvironment.h"
#include "../tests/fixtures/Capture2DDriver.h"
#include "lumora/gui/CGUIColorSelectDialog.h"
#include "lumora/gui/CGUITable.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/video/CImage.h"

#include "BenchRatio.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;
using Rect = core::rect<std::int32_t>;

struct Rig
{
	capture::CaptureDevice Device;
	GUITextureDriver* Driver = Device.hang(new GUITextureDriver(&Device));
	GUITestEnvironment* Environment = new GUITestEnvironment(Driver);
	capture::Capture2DDriver& Recorder = *Device.Capture;
};

Rig& rig()
{
	static Rig* instance = new Rig(); // kept for the process: benchmarks run in any order
	return *instance;
}

// Texts in a scrambled but repeatable order.
std::wstring rowText(int i) { return L"row " + std::to_wstring((i * 7919) % 100003); }

gui::CGUITable* tableOf(int rows)
{
	gui::CGUITable* table = static_cast<gui::CGUITable*>(rig().Environment->addTable(Rect(0, 0, 300, 200)));
	table->addColumn(L"Name");
	for (int i = 0; i < rows; ++i)
	{
		table->addRow(std::uint32_t(i));
		table->setCellText(std::uint32_t(i), 0, rowText(i).c_str());
	}
	return table;
}

void BM_TableOrderRows(benchmark::State& state)
{
	const int rows = int(state.range(0));
	gui::CGUITable* table = tableOf(rows);
	std::vector<std::wstring> texts;
	for (int i = 0; i < rows; ++i)
		texts.push_back(rowText(i));
	double widget = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		table->orderRows(0, gui::EGOM_ASCENDING);
		const Clock::time_point middle = Clock::now();
		std::vector<std::wstring> copy = texts;
		std::stable_sort(copy.begin(), copy.end());
		benchmark::DoNotOptimize(copy.data());
		const Clock::time_point end = Clock::now();
		widget += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
		// The next pass sorts the scrambled rows again.
		state.PauseTiming();
		for (int i = 0; i < rows; ++i)
			table->setCellText(std::uint32_t(i), 0, texts[std::size_t(i)].c_str());
		state.ResumeTiming();
	}
	reportRatio(state, widget, plain, rows, "rows");
	table->remove();
}

void BM_TableDraw10000RowsWith10InView(benchmark::State& state)
{
	Rig& r = rig();
	gui::CGUITable* table = tableOf(10000);
	const std::int32_t rowHeight = table->getItemHeight();
	table->setRelativePosition(Rect(0, 0, 300, rowHeight * 11 + 2));
	table->refreshControls();
	table->getVerticalScrollBar()->setPos(rowHeight * 5000);

	gui::IGUISkin* skin = r.Environment->getSkin();
	gui::IGUIFont* font = skin->getFont();
	const Rect box = table->getAbsolutePosition();
	std::vector<std::wstring> texts;
	for (int i = 0; i < 10; ++i)
		texts.push_back(table->getBrokenText(std::uint32_t(5000 + i), 0));

	double widget = 0, plain = 0;
	std::uint64_t widgetCalls = 0, plainCalls = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = r.Recorder.Count;
		const Clock::time_point start = Clock::now();
		table->draw();
		const Clock::time_point middle = Clock::now();
		const std::uint64_t between = r.Recorder.Count;
		skin->draw3DSunkenPane(table, skin->getColor(gui::EGDC_3D_HIGH_LIGHT), true, false, box, &box);
		for (int i = 0; i < 10; ++i)
		{
			const Rect row(box.UpperLeftCorner.X + 1, box.UpperLeftCorner.Y + (i + 1) * rowHeight,
						   box.LowerRightCorner.X, box.UpperLeftCorner.Y + (i + 2) * rowHeight);
			skin->draw2DRectangle(table, skin->getColor(gui::EGDC_3D_SHADOW), row, &box);
			font->draw(texts[std::size_t(i)].c_str(), row, skin->getColor(gui::EGDC_BUTTON_TEXT), false, true, &box);
		}
		skin->draw3DButtonPaneStandard(table, Rect(box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X,
												   box.UpperLeftCorner.Y + rowHeight),
									   &box);
		const Clock::time_point end = Clock::now();
		widget += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
		widgetCalls += between - before;
		plainCalls += r.Recorder.Count - between;
	}
	state.counters["calls_per_draw"] = double(widgetCalls) / double(state.iterations());
	state.counters["plain_calls_per_draw"] = double(plainCalls) / double(state.iterations());
	reportRatio(state, widget, plain, 1, "draws");
	table->remove();
}

void BM_ColorRingBuild128(benchmark::State& state)
{
	double widget = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		boost::intrusive_ptr<video::CImage> ring =
			gui::CGUIColorSelectDialog::makeColorRingImage(core::dimension2d<std::int32_t>(128, 128), 1);
		const Clock::time_point middle = Clock::now();
		boost::intrusive_ptr<video::CImage> filled(
			new video::CImage(video::A8R8G8B8, core::dimension2d<int>(128, 128)));
		filled->fill(video::SColor(128, 128, 128, 0));
		benchmark::DoNotOptimize(filled->getData());
		const Clock::time_point end = Clock::now();
		benchmark::DoNotOptimize(ring.get());
		widget += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
	}
	reportRatio(state, widget, plain, 1, "rings");
}
} // namespace

BENCHMARK(BM_TableOrderRows)->Arg(1000)->Arg(10000)->Iterations(2);
BENCHMARK(BM_TableDraw10000RowsWith10InView);
BENCHMARK(BM_ColorRingBuild128);

BENCHMARK_MAIN();
