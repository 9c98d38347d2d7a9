/*
 * Runs the engine through its handles: data is created from WAV bytes in memory, an emitter is
 * made from the data, and play, stop and pause requests take effect as the engine is ticked. Tests
 * that listen to the result alternate ticks with renders from the rig's sink, while those about
 * states, banks, gains or lifetimes mostly tick alone. Handles own their objects by reference
 * count, and an object that is no longer held disappears during a later tick. The last test does
 * without the rig, as it needs an engine with no output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aurix/engine/EmitterObj.h"
#include "aurix/engine/EngineTestRig.h"
#include "fixtures/LogCapture.h"

using namespace aurix;
using aurixtest::EngineRig;

namespace
{

// Share of the signal's power that lies at `hertz` (1.0 for a pure tone at that frequency).
double toneShare(const std::vector<std::int16_t>& stereo, int rate, double hertz)
{
	// Correlates the left channel with a cosine and a sine, so the phase of the tone does not
	// matter. For a sine of amplitude A over N frames, c * c + s * s is about (A * N / 2) squared
	// and `power` is A * A * N / 2, which makes the result 1.
	double c = 0, s = 0, power = 0;
	std::size_t frames = stereo.size() / 2;
	for (std::size_t i = 0; i < frames; ++i)
	{
		double x = stereo[2 * i];
		double phase = 2 * 3.14159265358979 * hertz * (double)i / rate;
		c += x * std::cos(phase);
		s += x * std::sin(phase);
		power += x * x;
	}
	// Silence or an empty vector would otherwise divide by zero.
	if (power == 0)
		return 0;
	return 2 * (c * c + s * s) / ((double)frames * power);
}

// Returns the number of the tick, counted from 1, after which the emitter is stopped, or -1 when
// the limit runs out; -1 falls below the lower bounds the callers check.
int ticksUntilStopped(EngineRig& rig, const EmitterHandle& e, double dt, int limit = 200)
{
	for (int i = 1; i <= limit; ++i)
	{
		rig.tick(dt);
		if (rig.engine->GetEmitterState(e) == EES_STOPPED)
			return i;
	}
	return -1;
}

} // namespace

TEST(AudioEngine, PlaysAWavSoundIntoTheOutput)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 22050, 441.0);
	DataHandle data = rig.memoryData(wav);
	ASSERT_TRUE(rig.engine->IsDataReady(data));
	EmitterHandle e = rig.engine->CreateEmitter(data, 0);
	ASSERT_TRUE(rig.engine->IsValid(e));
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_STOPPED);
	rig.engine->PlayEmitter(e, false, 0.0f);

	std::vector<std::int16_t> out;
	for (int i = 0; i < 20; ++i)
	{
		rig.tick();
		// 1455 frames are 33 ms at 44100 Hz, so the 20 rounds cover 0.66 s of a sound that lasts
		// one second and it must still be playing.
		std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PLAYING);
	// Leaves out the first 100 ms, so the start of the sound does not blur the measurement.
	std::vector<std::int16_t> tail(out.begin() + 2 * 4410, out.end());
	EXPECT_GT(toneShare(tail, 44100, 441.0), 0.95);

	// The sound runs out by itself and is done.
	for (int i = 0; i < 40; ++i)
	{
		rig.tick();
		rig.sink.render(1455);
	}
	EXPECT_TRUE(rig.engine->IsDone(e));
}

// A loop exactly two of its emitter's 200 ms buffers long: the second buffer ends on the last
// frame, and the loop must go on past it rather than end there.
TEST(AudioEngine, ALoopAWholeNumberOfBuffersLongKeepsPlaying)
{
	EngineRig rig;
	// 450 Hz makes exactly 180 cycles in the loop's 0.4 s, so the wave joins smoothly at the seam
	// and a working loop measures as one pure tone.
	std::string wav = aurixtest::sineWav(22050, 2 * 4410, 450.0);
	DataHandle data = rig.memoryData(wav);
	EmitterHandle e = rig.engine->CreateEmitter(data, 0);
	ASSERT_TRUE(rig.engine->IsValid(e));
	rig.engine->PlayEmitter(e, true, 0.0f);

	std::vector<std::int16_t> out;
	// 45 renders make 1.48 s, more than three passes of the 0.4 s loop.
	for (int i = 0; i < 45; ++i)
	{
		rig.tick();
		std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PLAYING);
	EXPECT_FALSE(rig.engine->IsDone(e));
	// The last half second, well past the loop's third pass.
	std::vector<std::int16_t> tail(out.end() - 2 * 22050, out.end());
	EXPECT_GT(toneShare(tail, 44100, 450.0), 0.9);
}

TEST(AudioEngine, ALaterShorterStopWinsAndALongerOneDoesNot)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 4410, 300.0);
	DataHandle data = rig.memoryData(wav);
	EmitterHandle e = rig.engine->CreateEmitter(data, 0);

	// Starts the emitter afresh, begins a two second fade-out, lets 0.1 s of it pass and then asks
	// for a second stop. The result is the number of 0.1 s ticks that the emitter goes on after
	// that.
	auto stopTwice = [&](float second) {
		rig.engine->PlayEmitter(e, true, 0.0f);
		for (int i = 0; i < 3; ++i)
			rig.tick(0.1);
		EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PLAYING);
		rig.engine->StopEmitter(e, 2.0f);
		rig.tick(0.1);
		EXPECT_EQ(rig.engine->GetEmitterState(e), EES_FADING_OUT);
		rig.engine->StopEmitter(e, second);
		return ticksUntilStopped(rig, e, 0.1);
	};
	int shortened = stopTwice(0.5f);
	// Half a second is 5 ticks; the upper bound leaves a few for the stop to be carried out.
	EXPECT_GE(shortened, 5);
	EXPECT_LE(shortened, 8);
	int kept = stopTwice(5.0f);
	// 1.9 s of the first fade are left, which is 19 ticks. Had the five second stop replaced it,
	// the count would be near 50.
	EXPECT_GE(kept, 19);
	EXPECT_LE(kept, 22);
}

TEST(AudioEngine, PauseBeforeTheVoiceStartsThenResumePlays)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 22050, 300.0);
	DataHandle data = rig.memoryData(wav);
	EmitterHandle e = rig.engine->CreateEmitter(data, 0);
	rig.engine->PlayEmitter(e, false, 0.0f);
	// Play and pause both arrive before the first tick, so the pause meets an emitter whose voice
	// has not started. It must still be remembered, and no sound may slip out before the resume.
	rig.engine->PauseEmitter(e, 1.0f);
	rig.tick();
	rig.tick();
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PAUSED);
	for (std::int16_t s : rig.sink.render(512))
		ASSERT_EQ(s, 0);
	rig.engine->ResumeEmitter(e, 0.0f);
	rig.tick();
	rig.tick();
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PLAYING);
	std::int16_t peak = 0;
	for (std::int16_t s : rig.sink.render(2048))
		peak = std::max<std::int16_t>(peak, s);
	EXPECT_GT(peak, 3000);
}

TEST(AudioEngine, BanksAdmitReplaceAndRefuseByMode)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 2205, 300.0);
	DataHandle data = rig.memoryData(wav);
	rig.engine->SetDataBank(data, 1);
	// Bank 1 takes priorities from -1000 up and holds at most 10 emitters. When it is full, a
	// newcomer replaces one of lower or equal priority.
	ASSERT_TRUE(rig.engine->SetBank(1, -1000, 10, EBM_REPLACE_LOWER_EQUAL));
	EXPECT_FALSE(rig.engine->SetBank(2, 0, 1, EBM_REPLACE_OLDEST));

	auto play = [&](int priority) {
		EmitterHandle e = rig.engine->CreateEmitter(data, priority);
		rig.engine->PlayEmitter(e, true, 0.0f);
		return e;
	};
	// Admission is decided within PlayEmitter: no tick is needed before asking, and a refused or
	// replaced emitter already reads as stopped.
	auto admitted = [&](const EmitterHandle& e) { return rig.engine->GetEmitterState(e) != EES_STOPPED; };
	std::vector<EmitterHandle> zero;
	for (int i = 0; i < 10; ++i)
		zero.push_back(play(0));
	EXPECT_EQ(rig.engine->GetBanks().GetCount(1), 10);

	EmitterHandle eleventh = play(0);
	EXPECT_TRUE(admitted(eleventh));
	EXPECT_FALSE(admitted(zero[0])); // the oldest gave way
	EXPECT_TRUE(admitted(zero[1]));
	EmitterHandle below = play(-1);
	// The bank is full of priority 0, so nothing in it is lower than or equal to -1.
	EXPECT_FALSE(admitted(below));
	EmitterHandle above = play(1);
	EXPECT_TRUE(admitted(above));
	// Among the remaining equals the oldest goes again, now zero[1], and the count stays at 10.
	EXPECT_FALSE(admitted(zero[1]));
	EXPECT_EQ(rig.engine->GetBanks().GetCount(1), 10);
	EmitterHandle underMinimum = play(-2000);
	EXPECT_FALSE(admitted(underMinimum));

	ASSERT_TRUE(rig.engine->SetBank(0, -1000, 2, EBM_REPLACE_LOWER));
	rig.engine->SetDataBank(data, 0);
	// The emitters still playing in bank 1 take no room here: bank 0 has two places, which go to
	// `a` and `b`.
	EmitterHandle a = play(0), b = play(0), c = play(0);
	EXPECT_TRUE(admitted(a));
	EXPECT_TRUE(admitted(b));
	EXPECT_FALSE(admitted(c)); // mode 1 never replaces an equal
}

TEST(AudioEngine, DataOutlivesItsLastHandleWhileAnEmitterPlays)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 22050, 300.0);
	DataHandle data = rig.memoryData(wav);
	EmitterHandle e = rig.engine->CreateEmitter(data, 0);
	rig.engine->PlayEmitter(e, true, 0.0f);
	// Drops the only handle to the data. From here on the playing emitter alone keeps it alive, so
	// the data count must stay at 1.
	data = DataHandle();
	for (int i = 0; i < 5; ++i)
		rig.tick();
	EXPECT_EQ(rig.engine->GetDataCount(), 1);
	EXPECT_EQ(rig.engine->GetEmitterState(e), EES_PLAYING);

	rig.engine->StopEmitter(e, 0.0f);
	// The stop ends the sound and this releases the emitter; once the emitter is gone, the data
	// loses its last user as well.
	e = EmitterHandle();
	for (int i = 0; i < 5; ++i)
		rig.tick();
	EXPECT_EQ(rig.engine->GetEmitterCount(), 0);
	EXPECT_EQ(rig.engine->GetDataCount(), 0);
}

TEST(AudioEngine, DestroyingAnObjectMakesItsSlotFallBackToTheMapOnce)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 441, 300.0);
	std::vector<DataHandle> handles;
	// One object more than there are cache slots, so the last one shares a slot with the first and
	// has taken it over.
	for (int i = 0; i < AurixEngineInternal::kCacheSlots + 1; ++i)
		handles.push_back(rig.memoryData(wav));
	const DataHandle& sameSlot = handles.back(); // slot 0, like the first
	std::uint64_t before = rig.engine->GetMapLookups();
	EXPECT_TRUE(rig.engine->IsDataReady(sameSlot));
	EXPECT_EQ(rig.engine->GetMapLookups(), before);

	// Destroying the first object clears the slot the two share, even though the slot served the
	// last one. The next access has to go to the map once and fills the slot again, so the one
	// after that costs no lookup.
	handles.front() = DataHandle();
	rig.tick();
	EXPECT_EQ(rig.engine->GetDataCount(), AurixEngineInternal::kCacheSlots);
	before = rig.engine->GetMapLookups();
	EXPECT_TRUE(rig.engine->IsDataReady(sameSlot));
	EXPECT_EQ(rig.engine->GetMapLookups(), before + 1);
	EXPECT_TRUE(rig.engine->IsDataReady(sameSlot));
	EXPECT_EQ(rig.engine->GetMapLookups(), before + 1);
	EXPECT_TRUE(rig.engine->IsDataReady(handles[1])); // another slot: still cached
	EXPECT_EQ(rig.engine->GetMapLookups(), before + 1);
}

TEST(AudioEngine, HandleCopiesCountReferencesAndTurnInertWithTheEngine)
{
	// Declared outside the rig's scope so that it outlives the engine.
	DataHandle survivor;
	{
		EngineRig rig;
		std::string wav = aurixtest::sineWav(22050, 441, 300.0);
		DataHandle data = rig.memoryData(wav);
		{
			DataHandle copy = data;
			survivor = copy;
		}
		data = DataHandle();
		rig.tick();
		EXPECT_EQ(rig.engine->GetDataCount(), 1); // the survivor still holds it
		EXPECT_TRUE(rig.engine->IsDataReady(survivor));
	}
	EXPECT_EQ(AurixEngine::GetInternal(), nullptr);
	// Copying, and later destroying, a handle must not reach for an engine that is gone. The
	// handle keeps its value and so does not count as empty.
	DataHandle late = survivor; // the engine is gone: nothing happens
	EXPECT_FALSE(late.IsEmpty());
}

TEST(AudioEngine, GroupGainsAreClampedAndScaleTheirEmitters)
{
	EngineRig rig;
	// The first argument is a mask with one bit a group, while the getters take the group's
	// number.
	rig.engine->SetGroupGain(1u << 3, 1.7f, 0.0f);
	EXPECT_FLOAT_EQ(rig.engine->GetGroupGain(3), 1.0f);
	rig.engine->SetGroupGain(1u << 3, -0.5f, 0.0f);
	EXPECT_FLOAT_EQ(rig.engine->GetGroupGain(3), 0.0f);
	// Numbers outside the 32 groups of the mask give 0 instead of reading past the gains.
	EXPECT_FLOAT_EQ(rig.engine->GetGroupGain(32), 0.0f);
	EXPECT_FLOAT_EQ(rig.engine->GetGroupGain(-1), 0.0f);

	rig.tick(0.1);
	EXPECT_FLOAT_EQ(rig.engine->GetEffectiveGroupGain(3), 0.0f);
	rig.engine->SetGroupGain(1u << 3, 0.5f, 1.0f);
	rig.tick(0.0);
	EXPECT_FLOAT_EQ(rig.engine->GetEffectiveGroupGain(3), 0.0f); // dt 0 moves no fade
	rig.tick(0.5);
	// Half of the one second fade from 0 to 0.5 has passed.
	EXPECT_NEAR(rig.engine->GetEffectiveGroupGain(3), 0.25f, 0.01f);
	rig.engine->SetMasterGain(0.5f, 0.0f);
	rig.tick(1.0);
	rig.tick(0.1);
	// The group's fade is complete, and the master gain multiplies it: 0.5 * 0.5. Group 4 was
	// never set and shows the master gain alone.
	EXPECT_NEAR(rig.engine->GetEffectiveGroupGain(3), 0.25f, 0.001f);
	EXPECT_NEAR(rig.engine->GetEffectiveGroupGain(4), 0.5f, 0.001f);
}

TEST(AudioEngine, BadDataAndUnknownTypesGiveEmptyHandles)
{
	EngineRig rig;
	std::string junk = "RIFX not a wave file";
	EXPECT_TRUE(rig.memoryData(junk).IsEmpty());
	EXPECT_TRUE(rig.engine->CreateData((E_STREAM_TYPE)9, nullptr, EDT_WAV, nullptr, 0).IsEmpty());
	EXPECT_TRUE(rig.engine->CreateData(EST_FILE, "no/such/file.wav", EDT_WAV, nullptr, 0).IsEmpty());
	EmitterHandle none = rig.engine->CreateEmitter(DataHandle(), 0);
	EXPECT_TRUE(none.IsEmpty());
	// An empty handle counts as done, so code that waits for a sound to finish does not wait
	// forever, while its state still reports the error.
	EXPECT_TRUE(rig.engine->IsDone(none));
	EXPECT_EQ(rig.engine->GetEmitterState(none), EES_ERROR);
	rig.engine->PlayEmitter(none, false, 0.0f);
	// The failed attempts above must leave no half-made data behind.
	EXPECT_EQ(rig.engine->GetDataCount(), 0);
}

TEST(AudioEngine, WithoutAnOutputTheFirstSoundSaysItHasNoEmitterAndTheRestStayQuiet)
{
	// Set up before the engine so that it also catches the warning given during Initialize.
	LogCapture log(lumora::ELL_WARNING);
	AurixEngine* facade = AurixEngine::getInstance();
	facade->SetManualUpdate(true);
	facade->Initialize();
	AurixEngineInternal* engine = AurixEngine::GetInternal();
	const std::string wav = aurixtest::sineWav(22050, 2205, 440.0);
	MemoryStreamDesc desc;
	// The description only points at the bytes, so `wav` has to stay alive alongside it.
	desc.data = wav.data();
	desc.size = (std::int32_t)wav.size();
	const DataHandle data = engine->CreateData(EST_MEMORY, &desc, EDT_WAV, nullptr, 0);
	ASSERT_FALSE(data.IsEmpty());
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(engine->CreateEmitter(data, 0).IsEmpty());
	// Three attempts fail in the same way, but only one line about it may appear in the log.
	int said = 0;
	for (const LogCapture::SLine& line : log.lines())
		said += line.text.find("an emitter cannot be made") != std::string::npos ? 1 : 0;
	EXPECT_EQ(said, 1) << log.text();
	EXPECT_TRUE(log.contains("aurix: no output unit", lumora::ELL_WARNING)) << log.text();
	// The engine is a single shared instance, so it is taken down here for the next test to start
	// with its own.
	AurixEngine::DestroyInstance();
}
