/*
 * Drives single SoundEmitter objects against the audio engine and compares the emitter's own state
 * with the engine's. Sounds are loaded by name, bound to an emitter and played; rig.tick()
 * advances the engine, while Update() on the emitter is called by the test where a stop has to
 * complete. The tests cover a play during a stop, fade times, the done callback and an emitter
 * without data.
 */
#include <gtest/gtest.h>

#include "fixtures/RequiredTools.h"
#include "IO/Audio/SoundEmitter.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/AurixIphone.h"
#include "game/audio/SoundTestSupport.h"

namespace
{

// Shared by all tests here because the callback takes no argument; SetUp clears it.
int gDone = 0;
void countDone() { ++gDone; }

class SoundEmitterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		gDone = 0;
	}
	aurix::DataHandle load(const char* name) { return aurix::AurixEngine::LoadFileData(name, aurix::EDT_WAV, 2); }
	int engineState(const SoundEmitter& e) { return rig.facade->GetEmitterState(e.emitterHandle); }

	soundtest::SoundRig rig{{"long.wav", "short.wav"}, {{"long.wav", 2.0}, {"short.wav", 0.05}}};
};

TEST_F(SoundEmitterTest, APlayDuringAStopPlaysAgainWithTheEarlierLoopAndVolume)
{
	SoundEmitter e;
	e.Bind(load("long.wav"), "long.wav");
	ASSERT_TRUE(e.IsBound());
	EXPECT_EQ(e.state, SoundEmitter::ESES_FINISHED);
	e.Play(false, 0.8f, 0.0f);
	rig.tick();
	ASSERT_EQ(engineState(e), aurix::EES_PLAYING);

	e.Stop(0.0f);
	// Only the wish to play again is kept from this call: its loop and 0.5 volume are dropped, and
	// the replay uses false and 0.8 from the first play.
	e.Play(true, 0.5f, 0.0f);
	EXPECT_EQ(e.state, SoundEmitter::ESES_STOPPING_TO_REPLAY);
	int updates = 0;
	while (e.state == SoundEmitter::ESES_STOPPING_TO_REPLAY && updates < 20)
	{
		rig.tick();
		e.Update(0.0f);
		++updates;
	}
	EXPECT_EQ(updates, 3) << "the stop completes after three updates that see it done";
	EXPECT_EQ(e.state, SoundEmitter::ESES_PLAYING);
	EXPECT_FALSE(e.loop);
	EXPECT_FLOAT_EQ(e.volume, 0.8f);
	// The emitter already reports playing; the engine gets a tick before its own state is checked.
	rig.tick();
	EXPECT_EQ(engineState(e), aurix::EES_PLAYING);
}

TEST_F(SoundEmitterTest, StopTimesAreMillisecondsTurnedIntoEngineSeconds)
{
	SoundEmitter e;
	e.Bind(load("long.wav"), "long.wav");
	e.Play(true, 1.0f, 0.0f);
	rig.tick();
	e.Stop(250.0f);
	aurix::EmitterObj* object = aurix::AurixEngine::GetInternal()->FindEmitter(e.emitterHandle);
	ASSERT_NE(object, nullptr);
	EXPECT_FLOAT_EQ(object->GetStateFade().duration, 0.25f);
	EXPECT_EQ(e.state, SoundEmitter::ESES_STOPPING);
	// Stop() sets the countdown to 3, in line with the three updates the replay test counts.
	EXPECT_EQ(e.stopCountdown, 3);
}

TEST_F(SoundEmitterTest, EveryStateQueryOfAnEndedSoundCallsOnDone)
{
	SoundEmitter e;
	e.Bind(load("short.wav"), "short.wav");
	e.onDone = &countDone;
	e.Play(false, 1.0f, 0.0f);
	EXPECT_EQ(e.GetState(), SoundEmitter::ESES_PLAYING) << "a play is pending";
	// Polls the engine directly, because GetState() on an ended sound would itself call onDone and
	// raise the count. The two queries below then take gDone from 0 to 2.
	for (int i = 0; i < 30 && !rig.facade->IsDone(e.emitterHandle); ++i)
		rig.tick();
	ASSERT_TRUE(rig.facade->IsDone(e.emitterHandle));
	EXPECT_EQ(e.GetState(), SoundEmitter::ESES_FINISHED);
	EXPECT_EQ(e.GetState(), SoundEmitter::ESES_FINISHED);
	EXPECT_EQ(gDone, 2);
}

TEST_F(SoundEmitterTest, AnEmitterOnMissingDataIsFinishedAndIgnoresEverything)
{
	SoundEmitter e;
	e.Bind(load("missing.wav"), "missing.wav");
	EXPECT_FALSE(e.IsBound());
	const float where[3] = {1, 2, 3};
	// None of these calls may bring the unbound emitter out of the finished state.
	e.Play(true, 1.0f, 0.0f);
	e.SetPosition(where);
	e.SetVelocity(where);
	e.SetPitch(2.0f);
	EXPECT_EQ(e.GetState(), SoundEmitter::ESES_FINISHED);
	e.Reset();
	EXPECT_TRUE(e.dataHandle.IsEmpty());
}

} // namespace
