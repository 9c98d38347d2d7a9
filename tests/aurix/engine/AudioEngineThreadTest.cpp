// Test label: threads

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audio/HostAudioThreadSink.h"
#include "aurix/AurixTestSupport.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/engine/AurixEngine.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/engine/EngineTestRig.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

namespace
{
//! Yields until the sink has pulled `frames` frames in all, or a generous deadline has passed.
void waitForFrames(const host::HostAudioThreadSink& sink, std::int64_t frames)
{
	// The wait gives up silently after ten seconds, so a stalled sink ends the test in failed
	// expectations and not in a hang.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (sink.framesPulled() < frames && std::chrono::steady_clock::now() < deadline)
		std::this_thread::yield();
}
} // namespace

// The real update thread, a sink thread pulling like the platform's audio callback, and requests
// from this thread, all at once.
TEST(AudioEngineThreadTest, UpdateThreadSinkAndRequestsRunTogether)
{
	host::HostAudioThreadSink sink(441);
	HostOutputUnit unit(&sink);
	AurixEngine* facade = AurixEngine::getInstance();
	// The output unit is set before Initialize, the order EngineRig keeps too.
	facade->SetOutputUnit(&unit);
	facade->Initialize();
	AurixEngineInternal* engine = AurixEngine::GetInternal();
	ASSERT_NE(engine, nullptr);
	engine->SetBank(0, -100, 4, EBM_REPLACE_OLDEST);

	std::string wav = aurixtest::sineWav(22050, 4410, 500.0);
	MemoryStreamDesc desc;
	// The descriptor points into `wav` without owning it; `wav` is declared before the handles and
	// so outlives them.
	desc.data = wav.data();
	desc.size = (std::int32_t)wav.size();
	std::vector<DataHandle> data;
	for (int group = 0; group < 3; ++group)
		data.push_back(engine->CreateData(EST_MEMORY, &desc, EDT_WAV, nullptr, group));

	std::vector<EmitterHandle> emitters;
	for (int round = 0; round < 40; ++round)
	{
		// Three data and five second arguments share no factor, so every pairing comes up once in
		// 15 rounds.
		EmitterHandle e = engine->CreateEmitter(data[round % 3], round % 5);
		engine->SetEmitterPosition(e, (float)round, 0.0f, -5.0f);
		engine->PlayEmitter(e, round % 2 == 0, 0.01f);
		engine->SetEmitterVolume(e, 0.8f, 0.05f);
		emitters.push_back(e);
		// The new emitter is already in the list, so size minus two is the one made the round
		// before: in round 3, index 2.
		if (round % 4 == 3)
			engine->StopEmitter(emitters[emitters.size() - 2], 0.02f);
		if (round % 10 == 9)
		{
			engine->SetGroupGain(1u << 1, 0.5f, 0.05f);
			// Nothing waits between these two calls, so the update thread may run before, between
			// or after them.
			engine->PauseGroups(1u << 2, 0.0f);
			engine->ResumeGroups(1u << 2, 0.0f);
			engine->SetListenerPosition((float)round, 0.0f, 0.0f);
			// The five oldest handles are dropped while the update thread runs; 20 of the 40 are
			// left after the loop.
			emitters.erase(emitters.begin(), emitters.begin() + 5);
		}
		engine->GetEmitterState(e);
		waitForFrames(sink, sink.framesPulled() + 441); // a callback's worth between requests
	}
	waitForFrames(sink, sink.framesPulled() + 4410);
	EXPECT_GT(sink.framesPulled(), 0);
	EXPECT_GT(sink.peak(), 0);
	// The handles go while the engine still exists and before the bytes in `wav` do.
	emitters.clear();
	data.clear();
	AurixEngine::DestroyInstance();
	EXPECT_EQ(AurixEngine::GetInternal(), nullptr);
}
