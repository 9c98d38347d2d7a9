// The GUI widgets' hot paths, each beside plain code doing the least of the same work in the same
// run; "ratio" is the widget's time over the plain code's:
// - one keystroke (a character typed, then Backspace) in a multi-line edit box of 10,000
//   characters, which breaks the whole text into lines again each time, beside a plain string
//   insert and erase, each followed by a scan summing the width of every character;
// - drawing a list box of 10,000 items with 10 rows in view, beside drawing only those 10 rows,
//   the pane and the highlight directly.
// Drawing goes to a recorder that counts the calls. The font is the built-in one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/fixtures/GUITestEnvironment.h"
#include "../tests/fixtures/Capture2DDriver.h"
#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/gui/IGUISkin.h"

#include "BenchRatio.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;
using Rect = core::rect<std::int32_t>;

constexpr int kEditCharacters = 10000;
constexpr int kListItems = 10000;
constexpr int kRowsInView = 10;

struct Rig
{
	capture::CaptureDevice Device;
	GUITextureDriver* Driver = Device.hang(new GUITextureDriver(&Device));
	GUITestEnvironment* Environment = new GUITestEnvironment(Driver);
	gui::CGUIFont* Font = static_cast<gui::CGUIFont*>(Environment->getBuiltInFont());
	capture::Capture2DDriver& Recorder = *Device.Capture;
};

Rig& rig()
{
	static Rig* instance = new Rig(); // kept for the process: benchmarks run in any order
	return *instance;
}

SEvent keyDown(std::int32_t code, wchar_t character)
{
	SEvent event{};
	event.EventType = EET_KEY_INPUT_EVENT;
	event.KeyInput.Key = code;
	event.KeyInput.Char = character;
	event.KeyInput.PressedDown = true;
	return event;
}

// Words of five letters with a line break after every tenth.
std::wstring editText()
{
	std::wstring text;
	for (int word = 0; static_cast<int>(text.size()) < kEditCharacters; ++word)
		text += word % 10 == 9 ? L"words\n" : L"words ";
	text.resize(kEditCharacters);
	return text;
}

void BM_EditBoxKeystrokeIn10000Characters(benchmark::State& state)
{
	Rig& r = rig();
	const std::wstring text = editText();
	gui::CGUIEditBox* box =
		static_cast<gui::CGUIEditBox*>(r.Environment->addEditBox(text.c_str(), Rect(0, 0, 480, 320)));
	box->setMultiLine(true);
	r.Environment->setFocus(box);
	for (int i = 0; i < kEditCharacters / 2; ++i)
		box->onEvent(keyDown(EKC_RIGHT, 0));
	const SEvent type = keyDown(EKC_KEY_A, L'a');
	const SEvent back = keyDown(EKC_BACK, 0);

	std::wstring plainText = text;
	const auto widthScan = [&r](const std::wstring& s) {
		std::int64_t sum = 0;
		for (wchar_t c : s)
			sum += r.Font->getAreaFromCharacter(c).Width;
		return sum;
	};
	double widget = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		box->onEvent(type);
		box->onEvent(back);
		const Clock::time_point middle = Clock::now();
		plainText.insert(plainText.size() / 2, 1, L'a');
		benchmark::DoNotOptimize(widthScan(plainText));
		plainText.erase(plainText.size() / 2, 1);
		benchmark::DoNotOptimize(widthScan(plainText));
		const Clock::time_point end = Clock::now();
		widget += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
	}
	if (box->getText() != text)
		state.SkipWithError("the keystrokes did not cancel out");
	reportRatio(state, widget, plain, 2, "keystrokes");
	box->remove();
}

void BM_ListBoxDraw10000ItemsWith10InView(benchmark::State& state)
{
	Rig& r = rig();
	gui::CGUIListBox* list =
		static_cast<gui::CGUIListBox*>(r.Environment->addListBox(Rect(0, 0, 300, 0), nullptr, -1, true));
	const std::int32_t rowHeight = list->getItemHeight();
	list->setRelativePosition(Rect(0, 0, 300, rowHeight * kRowsInView - 1));
	for (int i = 0; i < kListItems; ++i)
		list->addItem((L"Item number " + std::to_wstring(i)).c_str());
	list->setSelected(kListItems / 2 + 3);
	list->getScrollBar()->setPos(rowHeight * (kListItems / 2));

	// The same rows drawn directly: the pane, the highlight and ten texts.
	gui::IGUISkin* skin = r.Environment->getSkin();
	const Rect box = list->getAbsolutePosition();
	const std::int32_t bar = skin->getSize(gui::EGDS_SCROLLBAR_SIZE);
	const Rect clip(box.UpperLeftCorner.X + 1, box.UpperLeftCorner.Y + 1, box.LowerRightCorner.X - bar,
					box.LowerRightCorner.Y - 1);
	std::vector<std::wstring> texts;
	for (int i = 0; i < kRowsInView; ++i)
		texts.push_back(list->getListItem(std::uint32_t(kListItems / 2 + i)));

	double widget = 0, plain = 0;
	std::uint64_t widgetCalls = 0, plainCalls = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = r.Recorder.Count;
		const Clock::time_point start = Clock::now();
		list->draw();
		const Clock::time_point middle = Clock::now();
		const std::uint64_t between = r.Recorder.Count;
		skin->draw3DSunkenPane(list, skin->getColor(gui::EGDC_3D_HIGH_LIGHT), true, true, box, &clip);
		for (int i = 0; i < kRowsInView; ++i)
		{
			const Rect row(box.UpperLeftCorner.X + 1, box.UpperLeftCorner.Y + i * rowHeight, box.LowerRightCorner.X - bar,
						   box.UpperLeftCorner.Y + (i + 1) * rowHeight);
			if (i == 3)
				skin->draw2DRectangle(list, skin->getColor(gui::EGDC_HIGH_LIGHT), row, &clip);
			r.Font->draw(texts[std::size_t(i)].c_str(), Rect(row.UpperLeftCorner.X + 6, row.UpperLeftCorner.Y,
															 row.LowerRightCorner.X, row.LowerRightCorner.Y),
						 skin->getColor(gui::EGDC_BUTTON_TEXT), false, true, &clip);
		}
		const Clock::time_point end = Clock::now();
		widget += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
		widgetCalls += between - before;
		plainCalls += r.Recorder.Count - between;
	}
	state.counters["calls_per_draw"] = double(widgetCalls) / double(state.iterations());
	state.counters["plain_calls_per_draw"] = double(plainCalls) / double(state.iterations());
	reportRatio(state, widget, plain, 1, "draws");
	list->remove();
}
} // namespace

BENCHMARK(BM_EditBoxKeystrokeIn10000Characters);
BENCHMARK(BM_ListBoxDraw10000ItemsWith10InView);

BENCHMARK_MAIN();
