// The promotion's update answer, parsed and written as the update does it: a 1 MB answer of 200
// pages holding 500 picture references, read for its version and lists, rewritten (each reference
// gets the bundle's folder), cut and written to 200 page files through temporary names; beside a
// plain copy of the same answer into 200 files in the same run. Counters: the wall-time ratio of
// the two (target within 3x) and the heap peak of the update's path over the answer's size
// (target within 4x).
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Promotion/PromotionFiles.h"
#include "Promotion/PromotionResponse.h"

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

namespace
{
std::atomic<std::int64_t> gPromotionHeap{0};
std::atomic<std::int64_t> gPromotionPeak{0};

void notePromotionGrowth(void* block)
{
	if (block == nullptr)
		return;
	const std::int64_t size = static_cast<std::int64_t>(malloc_usable_size(block));
	const std::int64_t now = gPromotionHeap.fetch_add(size) + size;
	std::int64_t peak = gPromotionPeak.load();
	while (now > peak && !gPromotionPeak.compare_exchange_weak(peak, now))
	{
	}
}
void notePromotionRelease(void* block)
{
	if (block != nullptr)
		gPromotionHeap.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
}
} // namespace

extern "C" void* malloc(std::size_t size)
{
	void* block = __libc_malloc(size);
	notePromotionGrowth(block);
	return block;
}
extern "C" void* calloc(std::size_t count, std::size_t size)
{
	void* block = __libc_calloc(count, size);
	notePromotionGrowth(block);
	return block;
}
extern "C" void* realloc(void* old, std::size_t size)
{
	notePromotionRelease(old);
	void* block = __libc_realloc(old, size);
	notePromotionGrowth(block);
	return block;
}
extern "C" void free(void* block)
{
	notePromotionRelease(block);
	__libc_free(block);
}

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kPages = 200;
constexpr int kReferences = 500;

//! The answer: version, one resource, 200 page names, paid and free codes, then the pages, each
//! padded to about 5 KB, with 500 references spread over them.
std::string makeAnswer()
{
	std::string answer = "9\n^^style.css^^\n";
	for (int i = 0; i < kPages; ++i)
		answer += ";;page" + std::to_string(i) + ".htm";
	answer += ";;\n##ABCD##EFGH##\n??IJKL??\n";
	const std::size_t pageBytes = (1u << 20) / kPages;
	for (int i = 0; i < kPages; ++i)
	{
		answer += tandry::promotion::kPageSeparator;
		std::string page = "<html><body>";
		const int references = kReferences / kPages + (i < kReferences % kPages ? 1 : 0);
		for (int r = 0; r < references; ++r)
			page += "<img src=\"RE_/ABCD/EN/scr" + std::to_string(r) + ".jpg\">";
		page.append(pageBytes - page.size() - 14, 'x');
		answer += page + "</body></html>";
	}
	answer += tandry::promotion::kPageSeparator;
	answer += "\n";
	return answer;
}

void BM_PromotionUpdate(benchmark::State& state)
{
	const std::string answer = makeAnswer();
	const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrane_promotion_bench";
	std::filesystem::create_directories(folder / "core");
	std::filesystem::create_directories(folder / "plain");
	const std::string core = (folder / "core").string() + "/";
	const std::string plain = (folder / "plain").string() + "/";
	const std::string bundleHtml = "/var/mobile/Applications/0123456789ABCDEF/Kestrane.app/html";
	double engineNs = 0, plainNs = 0;
	std::int64_t peak = 0;
	for (auto _ : state)
	{
		const std::int64_t before = gPromotionHeap.load();
		gPromotionPeak.store(before);
		const Clock::time_point t0 = Clock::now();
		std::string version;
		std::vector<std::string> resources;
		tandry::promotion::readAnswerVersion(answer, version, resources);
		tandry::promotion::SPromotionLists lists;
		tandry::promotion::readGameLists(answer, false, lists);
		{
			const std::vector<std::string> cuts = tandry::promotion::cutPages(tandry::promotion::rewriteAnswerPage(answer, bundleHtml));
			for (std::size_t k = 1; k + 1 < cuts.size() && k - 1 < lists.pages.size(); ++k)
				tandry::promotion::writeFileAtomic(core + lists.pages[k - 1], cuts[k]);
		}
		const Clock::time_point t1 = Clock::now();
		peak = std::max(peak, gPromotionPeak.load() - before);

		const Clock::time_point t2 = Clock::now();
		std::size_t start = answer.find(tandry::promotion::kPageSeparator);
		for (int i = 0; i < kPages && start != std::string::npos; ++i)
		{
			start += 11;
			const std::size_t end = answer.find(tandry::promotion::kPageSeparator, start);
			const std::string name = plain + "page" + std::to_string(i) + ".htm";
			if (std::FILE* file = std::fopen(name.c_str(), "wb"))
			{
				std::fwrite(answer.data() + start, 1, end - start, file);
				std::fclose(file);
			}
			start = end;
		}
		const Clock::time_point t3 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t2, t3);
	}
	reportRatio(state, engineNs, plainNs, double(kPages), "pages");
	state.counters["peak_heap_mb"] = double(peak) / (1024.0 * 1024.0);
	state.counters["answer_mb"] = double(answer.size()) / (1024.0 * 1024.0);
	state.counters["peak_over_answer"] = double(peak) / double(answer.size());
	std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PromotionUpdate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
