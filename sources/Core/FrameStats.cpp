#include "Core/FrameStats.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "memory/TrackedAllocator.h"

namespace framestats
{

// Enough rows for a long run without the vector growing inside a frame it measures.
const int kDefaultExpectedFrames = 1 << 16;

// The processor time of the calling thread: a loading thread's work or a wait for it is not the
// frame's.
std::int64_t threadMicros()
{
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The steps' clock: the thread's processor clock costs a system call (about a microsecond) a
// read, which some twenty marks a frame would add to the very frame they measure; the monotonic
// clock is read without one. The frame's own figure stays the processor time.
std::int64_t stepMicros()
{
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace framestats

using framestats::threadMicros;

const char* const FrameStats::StepNames[ES_COUNT] = {"objects_update", "states_update", "menus_update",
														  "scene_animate",  "scene_draw",    "renderables",
														  "hud_2d",         "menus_draw",    "present"};

const char* const FrameStats::WorldStepNames[EW_COUNT] = {
	"s01_07_world",   "s08_09_objects", "s10_11_characters", "s12_vehicles", "s13_14_physics",
	"s15_16_scripts", "s17_spawning",   "s18_19_props",      "s20_streaming", "s21_22_post"};

FrameStats& FrameStats::getInstance()
{
	static FrameStats instance;
	return instance;
}

bool FrameStats::open(const std::string& path, int expectedFrames, std::string& error)
{
	reset();
	file = std::fopen(path.c_str(), "w");
	if (file == nullptr)
	{
		error = "frame stats: cannot write " + path + ": " + std::strerror(errno);
		return false;
	}
	rows.reserve(size_t(expectedFrames > 0 ? expectedFrames + 1 : framestats::kDefaultExpectedFrames));
	return true;
}

void FrameStats::beginFrame()
{
	if (file == nullptr)
		return;
	inFrame = true;
	inWorldSteps = false;
	startAllocations = MemThreadAllocationCount();
	startMicros = threadMicros();
	lastMarkMicros = framestats::stepMicros();
}

void FrameStats::markStep(E_STEP step)
{
	if (file == nullptr || !inFrame || step < 0 || step >= ES_COUNT)
		return;
	const std::int64_t now = framestats::stepMicros();
	stepSums[step] += now - lastMarkMicros;
	lastMarkMicros = now;
}

void FrameStats::markIdle()
{
	if (file == nullptr || !inFrame)
		return;
	lastMarkMicros = framestats::stepMicros();
	lastWorldMarkMicros = lastMarkMicros;
}

void FrameStats::clearStepSums()
{
	for (std::int64_t& sum : stepSums)
		sum = 0;
	for (std::int64_t& sum : worldStepMicros)
		sum = 0;
}

void FrameStats::beginWorldSteps()
{
	if (file == nullptr || !inFrame)
		return;
	inWorldSteps = true;
	lastWorldMarkMicros = framestats::stepMicros();
}

void FrameStats::markWorldStep(E_WORLD_STEP step)
{
	if (file == nullptr || !inWorldSteps || step < 0 || step >= EW_COUNT)
		return;
	const std::int64_t now = framestats::stepMicros();
	worldStepMicros[step] += now - lastWorldMarkMicros;
	lastWorldMarkMicros = now;
}

void FrameStats::endFrame(std::uint32_t drawCalls)
{
	if (file == nullptr || !inFrame)
		return;
	const std::int64_t micros = threadMicros() - startMicros;
	const std::uint64_t allocations = MemThreadAllocationCount() - startAllocations;
	inFrame = false;
	inWorldSteps = false;
	const int tick = tickSource != nullptr ? tickSource() : int(rows.size()) + 1;
	rows.push_back(SRow{tick, micros < 0 ? 0 : micros, allocations, drawCalls});
}

bool FrameStats::finish()
{
	if (file == nullptr)
		return false;
	bool ok = std::fprintf(file, "tick,micros,allocations,drawCalls\n") > 0;
	for (const SRow& row : rows)
		ok = std::fprintf(file, "%d,%lld,%llu,%u\n", row.tick, static_cast<long long>(row.micros),
						  static_cast<unsigned long long>(row.allocations), row.drawCalls) > 0 && ok;
	ok = std::fclose(file) == 0 && ok;
	file = nullptr;
	rows.clear();
	return ok;
}

void FrameStats::reset()
{
	if (file != nullptr)
		std::fclose(file);
	file = nullptr;
	rows.clear();
	inFrame = false;
	inWorldSteps = false;
	clearStepSums();
}
