// The day/night cycle's per-frame work: the sky dome recoloured every frame beside a plain loop
// writing the same colours, with the buffer commits a frame; and the city's window pattern walked
// over 13,000 segments beside a plain loop setting the same flags, with the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/scene/CBatchMesh.h"

namespace
{
using lumora::video::SColor;

constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kMinute = 60000;
constexpr std::uint32_t kCitySegments = 13000;

//! The sample pack's dome: 16 columns on six rings and the top.
std::vector<float> domeHeights()
{
	return {0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f};
}

void BM_SetSkyColorsPerFrame(benchmark::State& state)
{
	skytest::SkyWorld world;
	world.dir.write("skybox.bdae", skytest::skyScene(domeHeights(), true, true, 0.5f, 0.75f, 16));
	CustomSkyBoxSceneNode* sky = new CustomSkyBoxSceneNode(nullptr, 0);
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer> dome = skytest::bufferOf(sky->getSkyMesh());
	if (!dome || sky->getColorBandCount() == 0)
	{
		state.SkipWithError("the dome did not load");
		sky->drop();
		return;
	}
	const lumora::video::IBuffer& colours = *dome->getVertexStreams()->getStream(lumora::video::EVA_COLOR0)->Buffer;
	// The plain loop: the same band lists and colours into an array of the dome's vertex colours.
	std::vector<std::uint32_t> plainColours(colours.getSize() / 4, 0xFFFFFFFFu);
	std::vector<std::vector<std::uint32_t>> bands;
	for (std::size_t b = 0; b < sky->getColorBandCount(); ++b)
		bands.push_back(sky->getColorBand(b));

	double engineNs = 0, plainNs = 0;
	std::int64_t frames = 0;
	const std::uint32_t commitsBefore = sky->getColorCommits();
	std::uint32_t tick = 0;
	for (auto _ : state)
	{
		++tick;
		const SColor c0(tick & 0xFF, 0x40, 0xA0, 0xFF), c1(0x80, tick & 0xFF, 0xC0, 0xFF), c2(0xF0, 0xD0, tick & 0xFF, 0xFF),
			c3(0xF0, 0xE0, 0xE0, 0xFF), c4(0, 0, tick & 0x3F, 0);
		auto start = std::chrono::steady_clock::now();
		sky->setSkyColors(c0, c1, c2, c3, c4);
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, end);
		++frames;

		start = std::chrono::steady_clock::now();
		const std::uint32_t blue = c4.getBlue();
		SColor lowest[7] = {c0, c1, c2, c3, c2, c1, c0};
		for (int k = 0; k < 3; ++k)
			lowest[k].setBlue(std::min<std::uint32_t>(255, lowest[k].getBlue() + blue));
		for (std::size_t b = 0; b < bands.size(); ++b)
			for (std::uint32_t v : bands[b])
				plainColours[v] = b < 7 ? lowest[b].color : 0xFFFFFFFFu;
		benchmark::DoNotOptimize(plainColours.data());
		end = std::chrono::steady_clock::now();
		plainNs += elapsedNs(start, end);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "frames");
	state.counters["commits_per_frame"] = frames > 0 ? double(sky->getColorCommits() - commitsBefore) / double(frames) : 0;
	state.counters["dome_vertices"] = double(plainColours.size());
	sky->drop();
}
BENCHMARK(BM_SetSkyColorsPerFrame);

void BM_UpdateCityLights13000Segments(benchmark::State& state)
{
	skytest::SkyWorld world;
	boost::intrusive_ptr<lumora::scene::CBatchMesh> mesh(new lumora::scene::CBatchMesh(48));
	mesh->addBatch();
	std::vector<BatchSegmentInfo> records(kCitySegments);
	SegmentGameDataTable table;
	for (std::uint32_t i = 0; i < kCitySegments; ++i)
	{
		mesh->addSegment(4, 6, 0);
		// A city of props, neons and lamps; every tenth light switched off by the game.
		records[i].type = i % 3 == 0 ? 3 : (i % 3 == 1 ? 7 : 8);
		records[i].flags = i % 10 == 0 ? 0x10 : 0;
		SegmentGameDataTable::writeHandle(mesh->getSegmentExtension(i), table.add(&records[i]));
	}
	GS3DStuff::SetLevelBatchMesh(mesh.get());
	GS3DStuff::SetSegmentGameData(&table);
	gDayNightCycle.reset();
	gDayNightCycle.paused = true;

	const std::int64_t times[2] = {18 * kHour + 5 * kMinute, 18 * kHour + 50 * kMinute}; // levels 1 and 5
	double engineNs = 0, plainNs = 0, worstNs = 0;
	int frame = 0;
	for (auto _ : state)
	{
		gDayNightCycle.timeMs = times[frame & 1];
		auto start = std::chrono::steady_clock::now();
		gDayNightCycle.update(16.0); // a new level every frame: the whole city is walked
		auto end = std::chrono::steady_clock::now();
		const double ns = elapsedNs(start, end);
		engineNs += ns;
		worstNs = std::max(worstNs, ns);

		const std::uint8_t* pattern = DayNightCycle::kCityLightPatterns[(frame & 1) != 0 ? 5 : 1];
		start = std::chrono::steady_clock::now();
		std::uint32_t n = 0;
		for (std::uint32_t p = 0; p < kCitySegments; ++p)
		{
			const BatchSegmentInfo* info = table.resolve(SegmentGameDataTable::readHandle(mesh->getSegmentExtension(p)));
			if (info != nullptr && (info->type == 7 || info->type == 8) && (info->flags & 0x10) == 0)
				mesh->getSegmentAt(p)->Enabled = pattern[n++ % 5];
		}
		benchmark::DoNotOptimize(mesh.get());
		end = std::chrono::steady_clock::now();
		plainNs += elapsedNs(start, end);
		++frame;
	}
	reportRatio(state, engineNs, plainNs, double(kCitySegments), "segments");
	state.counters["worst_frame_us"] = worstNs / 1000.0;
	GS3DStuff::ClearLevelGlobals();
	gDayNightCycle.reset();
}
BENCHMARK(BM_UpdateCityLights13000Segments);
} // namespace

BENCHMARK_MAIN();
