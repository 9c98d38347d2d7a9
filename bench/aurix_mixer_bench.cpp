// The audio thread's hot path. The software mixer: 100 voices at rates from 8000 to 44100 Hz,
// mono and stereo, placed in 3D with cones, distance gains, Doppler and gain ramps, mixed through
// the RemoteIO driver into 44.1 kHz stereo over a pull sink, beside a plain saturating add of the
// same voices' samples into as many output frames. And the interactive-music mix with 1, 2 and 3
// fading voices, beside a plain loop of the same Q30 multiply-adds. After the runs a summary
// gives CPU time per second of audio, the share of one core, and the ratios.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/HostAudioPullSink.h"
#include "aurix/decoder/native/DecoderNative.h"
#include "aurix/decoder/native/DecoderNativeCursor.h"
#include "aurix/driver/DriverCallbackSourceInterface.h"
#include "aurix/driver/DriverIPhoneRemoteIO.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "fixtures/ArxnWriter.h"

using namespace aurix;

namespace
{

constexpr int kVoices = 100;
constexpr int kOutputFrames = 1024; // one callback at 44.1 kHz
constexpr int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100};

std::vector<std::int16_t> noise(std::size_t samples, std::uint32_t seed)
{
	std::vector<std::int16_t> out(samples);
	for (auto& s : out)
	{
		seed = seed * 1664525u + 1013904223u;
		s = (std::int16_t)((std::int32_t)(seed >> 16) / 4);
	}
	return out;
}

//! One voice's format and the 200 ms block it is fed with again and again.
struct VoiceSource
{
	PcmFormat format;
	std::vector<std::int16_t> block;
};

std::vector<VoiceSource> voiceSources()
{
	std::vector<VoiceSource> sources;
	for (int i = 0; i < kVoices; ++i)
	{
		VoiceSource v;
		v.format.channels = i % 3 == 2 ? 2 : 1;
		v.format.sampleRate = kRates[i % 6];
		v.format.bitsPerSample = 16;
		v.block = noise((std::size_t)v.format.sampleRate / 5 * v.format.channels, 77u + (std::uint32_t)i);
		sources.push_back(v);
	}
	return sources;
}

//! The driver over a pull sink with every voice playing, placed and fed.
struct MixerScene
{
	host::HostAudioPullSink sink;
	HostOutputUnit unit{&sink};
	DriverIPhoneRemoteIO driver{&unit};
	std::vector<VoiceSource> sources = voiceSources();
	std::vector<DriverSourceInterface*> voices;

	MixerScene()
	{
		const float reference = 100.0f, maxDistance = 4500.0f;
		for (int i = 0; i < kVoices; ++i)
		{
			DriverSourceInterface* v = driver.CreateDriverSource(sources[i].format, nullptr);
			const float angle = 0.37f * (float)i, distance = 20.0f + 40.0f * (float)i;
			const float position[3] = {distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
			const float velocity[3] = {(float)(i % 7) - 3.0f, 0.0f, 0.0f};
			const float direction[3] = {-std::cos(angle), 0.0f, -std::sin(angle)};
			const float inner = 90.0f, outer = 180.0f, outerGain = 0.25f;
			v->SetSourceParameter(ESP_POSITION, position);
			v->SetSourceParameter(ESP_VELOCITY, velocity);
			v->SetSourceParameter(ESP_REFERENCE_DISTANCE, &reference);
			v->SetSourceParameter(ESP_MAX_DISTANCE, &maxDistance);
			if (i % 2)
			{
				v->SetSourceParameter(ESP_DIRECTION, direction);
				v->SetSourceParameter(ESP_CONE_INNER_ANGLE, &inner);
				v->SetSourceParameter(ESP_CONE_OUTER_ANGLE, &outer);
				v->SetSourceParameter(ESP_CONE_OUTER_GAIN, &outerGain);
			}
			v->SetGain(0.8f);
			v->Play();
			voices.push_back(v);
		}
		feed();
	}
	~MixerScene()
	{
		for (DriverSourceInterface* v : voices)
			driver.DestroyDriverSource(v);
	}
	void feed()
	{
		for (int i = 0; i < kVoices; ++i)
			while (voices[i]->NeedsData())
				voices[i]->SubmitBuffer(sources[i].block.data(), (std::int32_t)sources[i].block.size() * 2);
	}
};

void BM_Mixer100Voices(benchmark::State& state)
{
	MixerScene scene;
	int round = 0;
	for (auto _ : state)
	{
		// A quarter of the voices change gain every callback, so their gains ramp.
		for (int i = round % 4; i < kVoices; i += 4)
			scene.voices[i]->SetGain(round % 8 < 4 ? 0.5f : 0.9f);
		benchmark::DoNotOptimize(scene.sink.render(kOutputFrames).data());
		scene.feed();
		++round;
	}
}

void BM_Mixer100Voices_PlainAdd(benchmark::State& state)
{
	const std::vector<VoiceSource> sources = voiceSources();
	std::vector<std::int32_t> accum((std::size_t)kOutputFrames * 2);
	std::vector<std::int16_t> out((std::size_t)kOutputFrames * 2);
	std::vector<std::size_t> positions(sources.size(), 0);
	for (auto _ : state)
	{
		std::fill(accum.begin(), accum.end(), 0);
		for (std::size_t i = 0; i < sources.size(); ++i)
		{
			const VoiceSource& v = sources[i];
			const std::size_t channels = (std::size_t)v.format.channels, frames = v.block.size() / channels;
			std::size_t f = positions[i];
			for (std::size_t j = 0; j < (std::size_t)kOutputFrames; ++j)
			{
				const std::int16_t* s = v.block.data() + f * channels;
				accum[2 * j] += s[0];
				accum[2 * j + 1] += s[channels - 1];
				if (++f == frames)
					f = 0;
			}
			positions[i] = f;
		}
		for (std::size_t k = 0; k < accum.size(); ++k)
			out[k] = (std::int16_t)std::clamp(accum[k], -32768, 32767);
		benchmark::DoNotOptimize(out.data());
	}
}

constexpr int kMusicFrames = 4096;

//! Music whose states each loop one long segment; the rule between them fades out and in over
//! far longer than a run, so every voice fades all the time. With one voice the fade-out is 0:
//! the new segment replaces the old one and fades in alone.
std::string fadingMusic(bool fadeOut)
{
	ArxnWriter w;
	w.setFormat(1, 1, 22050, 2);
	for (int k = 0; k < 3; ++k)
	{
		std::string pcm;
		for (std::int16_t s : noise(22050 * 2, 5u + (std::uint32_t)k))
		{
			pcm += (char)(s & 0xFF);
			pcm += (char)((std::uint16_t)s >> 8);
		}
		w.addSegment(pcm, 22050 * 2);
		w.addPlaylist(0, 1);
		ArxnWriter::Group g;
		g.playlist = k;
		w.addGroup(g);
		ArxnWriter::Element e;
		e.playlist = k;
		e.segment = k;
		e.playCount = -1;
		w.addElement(e);
		w.addState(k, "state" + std::to_string(k));
	}
	ArxnWriter::Rule rule;
	rule.fadeInLength = 1000.0f;
	rule.fadeInEnd = 1000.0f;
	rule.fadeOutLength = fadeOut ? 1000.0f : 0.0f;
	const int r = w.addRule(rule);
	for (int a = 0; a < 3; ++a)
		for (int b = 0; b < 3; ++b)
			if (a != b)
				w.setTransition(a, b, r);
	return w.bytes();
}

void BM_MusicMix(benchmark::State& state)
{
	const int voices = (int)state.range(0);
	const std::string bytes = fadingMusic(voices > 1);
	MemoryStreamDesc desc{bytes.data(), (std::int32_t)bytes.size(), false};
	StreamMemoryBuffer stream(&desc);
	DecoderNative decoder;
	StreamCursorInterface* streamCursor = stream.CreateCursor();
	auto* cursor = static_cast<DecoderNativeCursor*>(decoder.CreateCursor(streamCursor));
	std::vector<std::int16_t> out(kMusicFrames);
	for (auto _ : state)
	{
		// The older of three voices is cut within one buffer, so each round builds the voices anew.
		state.PauseTiming();
		cursor->Rewind();
		cursor->Decode(out.data(), 64);
		for (int v = 1; v <= (voices == 1 ? 1 : voices - 1); ++v)
		{
			cursor->PostStateRequest(v);
			cursor->Decode(out.data(), 64);
		}
		state.ResumeTiming();
		benchmark::DoNotOptimize(cursor->Decode(out.data(), kMusicFrames * 2));
	}
	decoder.DestroyCursor(cursor);
	stream.DestroyCursor(streamCursor);
}

void BM_MusicMix_PlainLoop(benchmark::State& state)
{
	const int voices = (int)state.range(0);
	const std::vector<std::int16_t> samples = noise((std::size_t)kMusicFrames * 3, 9u);
	std::vector<std::int32_t> accum(kMusicFrames);
	std::vector<std::int16_t> out(kMusicFrames);
	for (auto _ : state)
	{
		std::fill(accum.begin(), accum.end(), 0);
		for (int v = 0; v < voices; ++v)
		{
			std::int32_t gain = 1 << 29, step = v % 2 ? -3 : 3;
			const std::int16_t* s = samples.data() + (std::size_t)v * kMusicFrames;
			for (int f = 0; f < kMusicFrames; ++f)
			{
				accum[(std::size_t)f] += (std::int32_t)(((std::int64_t)s[f] * (gain >> 15)) >> 15);
				gain += step;
			}
		}
		for (int f = 0; f < kMusicFrames; ++f)
			out[(std::size_t)f] = (std::int16_t)std::clamp(accum[(std::size_t)f], -32768, 32767);
		benchmark::DoNotOptimize(out.data());
	}
}

//! Keeps each run's CPU time per iteration, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
	std::map<std::string, double> cpuPerIteration; // nanoseconds

	void ReportRuns(const std::vector<Run>& runs) override
	{
		ConsoleReporter::ReportRuns(runs);
		for (const Run& run : runs)
			if (run.run_type == Run::RT_Iteration && run.iterations > 0)
				cpuPerIteration[run.benchmark_name()] = run.GetAdjustedCPUTime() * 1e9
					/ benchmark::GetTimeUnitMultiplier(run.time_unit);
	}
};

void printSummary(const SummaryReporter& reporter)
{
	auto find = [&](const std::string& name) {
		auto it = reporter.cpuPerIteration.find(name);
		return it == reporter.cpuPerIteration.end() ? 0.0 : it->second;
	};
	const double audioSeconds = (double)kOutputFrames / 44100.0;
	const double mixer = find("BM_Mixer100Voices"), plain = find("BM_Mixer100Voices_PlainAdd");
	if (mixer > 0 && plain > 0)
	{
		const double mixerMs = mixer / audioSeconds / 1e6, plainMs = plain / audioSeconds / 1e6;
		std::printf("\nmixer, 100 voices: %.2f ms CPU per second of audio, %.2f %% of one core\n", mixerMs, mixerMs / 10.0);
		std::printf("plain saturating add of the same voices: %.2f ms CPU per second of audio, %.2f %% of one core\n",
			plainMs, plainMs / 10.0);
		std::printf("ratio mixer / plain add: %.2f\n", mixer / plain);
	}
	for (int voices = 1; voices <= 3; ++voices)
	{
		const double music = find("BM_MusicMix/" + std::to_string(voices));
		const double loop = find("BM_MusicMix_PlainLoop/" + std::to_string(voices));
		if (music > 0 && loop > 0)
			std::printf("music mix, %d fading voice(s): %.2f ns per frame; plain Q30 loop %.2f ns per frame; ratio %.2f\n",
				voices, music / kMusicFrames, loop / kMusicFrames, music / loop);
	}
}

} // namespace

BENCHMARK(BM_Mixer100Voices);
BENCHMARK(BM_Mixer100Voices_PlainAdd);
BENCHMARK(BM_MusicMix)->DenseRange(1, 3);
BENCHMARK(BM_MusicMix_PlainLoop)->DenseRange(1, 3);

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	SummaryReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	printSummary(reporter);
	benchmark::Shutdown();
	return 0;
}
