// getString in English and French beside a plain array look-up and copy of the same texts: the
// special characters and the French accents are handled when a table loads, so a look-up should
// cost about what the plain one does (target: ratio within 1.5).
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <brix/Fs.h>

#include "BenchRatio.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "fixtures/DataTree.h"
#include "fixtures/TextTableWriter.h"

namespace
{
constexpr int kTexts = 400;

std::string sampleText(int i)
{
	// HUD-sized texts with the characters the loader rewrites.
	return "ÉTAPE " + std::to_string(i) + " : vous êtes prêt ? \\0Allez\\1 vers le garage !";
}

void BM_GetString(benchmark::State& state)
{
	const int language = static_cast<int>(state.range(0));
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	TextTableWriter about;
	about.add("about");
	TextTableWriter menu;
	for (int i = 0; i < kTexts; ++i)
		menu.add(sampleText(i));
	tree.writeData(std::string("about.") + LanguageNames[language], about.bytes());
	tree.writeData(std::string("menu.") + LanguageNames[language], menu.bytes());
	StringManager strings;
	strings.loadLanguage(language);
	strings.setLanguage(language);
	strings.getString(0x1000);

	// The plain reference: the same stored texts in an array.
	std::vector<std::string> plain;
	for (int i = 0; i < kTexts; ++i)
		plain.emplace_back(strings.getString(0x1000 | i));

	char buffer[StringManager::kMaxTextBytes + 1];
	double engineNs = 0;
	double plainNs = 0;
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < kTexts; ++i)
		{
			const char* text = strings.getString(0x1000 | i);
			std::strcpy(buffer, text);
			benchmark::DoNotOptimize(buffer);
		}
		auto middle = std::chrono::steady_clock::now();
		for (int i = 0; i < kTexts; ++i)
		{
			const char* text = plain[static_cast<size_t>(i)].c_str();
			std::strcpy(buffer, text);
			benchmark::DoNotOptimize(buffer);
		}
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::ClobberMemory();
	}
	reportRatio(state, engineNs, plainNs, kTexts, "texts");
}
BENCHMARK(BM_GetString)->Arg(ELANG_ENGLISH)->Arg(ELANG_FRENCH)->ArgName("language");
} // namespace

BENCHMARK_MAIN();
