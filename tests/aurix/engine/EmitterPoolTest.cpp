// Emitters kept for reuse: a sound played again takes its played-out emitter back and sounds the
// same; a load and the data's end let the kept ones go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "aurix/engine/EngineTestRig.h"
#include "aurix/io/FileHooks.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

using namespace aurix;
using aurixtest::EngineRig;

namespace
{

void renderRounds(EngineRig& rig, int rounds)
{
	for (int round = 0; round < rounds; ++round)
	{
		rig.tick();
		rig.sink.render(1455);
	}
}

//! Plays a new emitter of the data to its end, one render a round, its handle let go as the game's
//! one-shot sounds do, and answers what it gave out.
std::vector<std::int16_t> playOut(EngineRig& rig, const DataHandle& data)
{
	rig.engine->PlayEmitter(rig.engine->CreateEmitter(data, 0), false, 0.0f);
	std::vector<std::int16_t> out;
	for (int round = 0; round < 30; ++round)
	{
		rig.tick();
		const std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	return out;
}

//! What a play sounds like: how long it sounds and how loud. Which samples lead in follows the
//! mixer's round, so they are not compared one by one.
struct SHeard
{
	std::size_t sounding = 0;
	int peak = 0;
};

SHeard heard(const std::vector<std::int16_t>& out)
{
	SHeard result;
	for (std::int16_t sample : out)
	{
		result.sounding += sample != 0 ? 1 : 0;
		result.peak = std::max(result.peak, std::abs(int(sample)));
	}
	return result;
}

void expectSameSound(const SHeard& played, const SHeard& reference)
{
	EXPECT_NEAR(double(played.sounding), double(reference.sounding), 16.0);
	EXPECT_NEAR(played.peak, reference.peak, reference.peak / 100);
}

} // namespace

TEST(EmitterPool, APlayedOutEmitterIsReusedFromTheStart)
{
	TempDir dir;
	dir.write("sound.wav", aurixtest::sineWav(22050, 11025, 441.0));
	const std::string path = dir.file("sound.wav");
	EngineRig rig;
	DataHandle data = rig.engine->CreateData(EST_FILE, path.c_str(), EDT_WAV, nullptr, 0);
	rig.tick();

	const SHeard firstOut = heard(playOut(rig, data));
	// The whole half second at the mixer's 44.1 kHz in two channels.
	ASSERT_NEAR(double(firstOut.sounding), 44100.0, 100.0);
	ASSERT_GT(firstOut.peak, 1000);
	EXPECT_EQ(rig.engine->GetEmitterCount(), 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);

	EmitterHandle second = rig.engine->CreateEmitter(data, 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 0);
	EXPECT_EQ(rig.engine->GetEmitterCount(), 1);
	EXPECT_EQ(rig.engine->GetEmitterState(second), EES_STOPPED);
	second = EmitterHandle();
	rig.tick();
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	expectSameSound(heard(playOut(rig, data)), firstOut);

	// Stopped halfway, it starts over from the beginning too.
	EmitterHandle stopped = rig.engine->CreateEmitter(data, 0);
	rig.engine->PlayEmitter(stopped, false, 0.0f);
	renderRounds(rig, 8);
	rig.engine->StopEmitter(stopped, 0.0f);
	stopped = EmitterHandle();
	renderRounds(rig, 3);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	expectSameSound(heard(playOut(rig, data)), firstOut);

	// A load replaces the stream the kept emitter reads: it goes, and the next play is new.
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	rig.engine->RequestLoad(data, EDLM_MEMORY);
	rig.tick();
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 0);
	expectSameSound(heard(playOut(rig, data)), firstOut);

	// The data's last handle gone, its kept emitters go with it.
	data = DataHandle();
	for (int i = 0; i < 3; ++i)
		rig.tick();
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 0);
	EXPECT_EQ(rig.engine->GetDataCount(), 0);
}

TEST(EmitterPool, AFullPoolGrowsWithOneLogLine)
{
	EngineRig rig;
	const std::string wav = aurixtest::sineWav(22050, 441, 300.0);
	DataHandle data = rig.memoryData(wav);
	const int played = AurixEngineInternal::kSpareEmitters + 2;
	for (int i = 0; i < played; ++i)
		rig.engine->PlayEmitter(rig.engine->CreateEmitter(data, 0), false, 0.0f);
	LogCapture log;
	renderRounds(rig, 20);
	EXPECT_EQ(rig.engine->GetEmitterCount(), 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), played);
	EXPECT_EQ(log.count(), 1u) << log.text();
	EXPECT_TRUE(log.contains("emitter pool grows to 32"));
}

TEST(EmitterPool, AKeptEmitterIsLentToAnotherSoundOfItsFormatOnly)
{
	TempDir dir;
	dir.write("long.wav", aurixtest::sineWav(22050, 11025, 441.0));
	dir.write("short.wav", aurixtest::sineWav(22050, 5512, 300.0, 6000.0));
	dir.write("slow.wav", aurixtest::sineWav(11025, 5512, 300.0));
	const std::string longPath = dir.file("long.wav"), shortPath = dir.file("short.wav"), slowPath = dir.file("slow.wav");
	SHeard shortAlone;
	{
		EngineRig alone;
		DataHandle data = alone.engine->CreateData(EST_FILE, shortPath.c_str(), EDT_WAV, nullptr, 0);
		alone.tick();
		shortAlone = heard(playOut(alone, data));
	}
	ASSERT_NEAR(double(shortAlone.sounding), 22050.0, 100.0);

	EngineRig rig;
	DataHandle longData = rig.engine->CreateData(EST_FILE, longPath.c_str(), EDT_WAV, nullptr, 0);
	DataHandle shortData = rig.engine->CreateData(EST_FILE, shortPath.c_str(), EDT_WAV, nullptr, 0);
	DataHandle slowData = rig.engine->CreateData(EST_FILE, slowPath.c_str(), EDT_WAV, nullptr, 0);
	rig.tick();
	const SHeard longFirst = heard(playOut(rig, longData));
	ASSERT_EQ(rig.engine->GetSpareEmitterCount(), 1);

	// Another rate: its voice and buffers would not fit, so it gets an emitter of its own.
	EmitterHandle slow = rig.engine->CreateEmitter(slowData, 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	slow = EmitterHandle();
	rig.tick();
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 2);

	// The same format: the long sound's kept emitter plays the short one, as a new one would.
	EmitterHandle lent = rig.engine->CreateEmitter(shortData, 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	// The long sound's cursor stays kept for its next play.
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 1);
	EXPECT_EQ(rig.engine->GetEmitterState(lent), EES_STOPPED);
	lent = EmitterHandle();
	rig.tick();
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 2);
	expectSameSound(heard(playOut(rig, shortData)), shortAlone);

	// And back: the long sound plays whole again, its kept cursor in what the short one was lent.
	EmitterHandle back = rig.engine->CreateEmitter(longData, 0);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 1);
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 1);
	back = EmitterHandle();
	rig.tick();
	expectSameSound(heard(playOut(rig, longData)), longFirst);
	EXPECT_EQ(rig.engine->GetSpareEmitterCount(), 2);

	// A lent emitter belongs to its new sound: the short sound's end leaves the long one's play whole.
	shortData = DataHandle();
	for (int i = 0; i < 3; ++i)
		rig.tick();
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 0);
	expectSameSound(heard(playOut(rig, longData)), longFirst);
}

namespace
{

//! Counts the files the audio engine opens, over the standard hooks.
int gOpened = 0;
void* countingOpen(const char* path, int mode)
{
	++gOpened;
	return StdioFileHooks().open(path, mode);
}

struct SOpenCounter
{
	FileHooks saved = GetFileHooks();
	SOpenCounter()
	{
		FileHooks hooks = saved;
		hooks.open = &countingOpen;
		SetFileHooks(hooks);
		gOpened = 0;
	}
	~SOpenCounter() { SetFileHooks(saved); }
};

} // namespace

TEST(EmitterPool, KeptReadersLetPlaysOpenNoFileAndAreOpenedAgainOffThePlay)
{
	TempDir dir;
	dir.write("long.wav", aurixtest::sineWav(22050, 11025, 441.0));
	dir.write("short.wav", aurixtest::sineWav(22050, 5512, 300.0, 6000.0));
	const std::string longPath = dir.file("long.wav"), shortPath = dir.file("short.wav");
	SHeard shortAlone;
	{
		EngineRig alone;
		DataHandle data = alone.engine->CreateData(EST_FILE, shortPath.c_str(), EDT_WAV, nullptr, 0);
		alone.tick();
		shortAlone = heard(playOut(alone, data));
	}

	EngineRig rig;
	SOpenCounter opens;
	DataHandle longData = rig.engine->CreateData(EST_FILE, longPath.c_str(), EDT_WAV, nullptr, 0);
	DataHandle shortData = rig.engine->CreateData(EST_FILE, shortPath.c_str(), EDT_WAV, nullptr, 0);
	rig.tick();
	// Two emitters of the long sound kept, to lend.
	EmitterHandle a = rig.engine->CreateEmitter(longData, 0), b = rig.engine->CreateEmitter(longData, 0);
	a = b = EmitterHandle();
	rig.tick();
	ASSERT_EQ(rig.engine->GetSpareEmitterCount(), 2);

	EXPECT_EQ(rig.engine->KeepReaders(&shortData, 1, 1), 1);
	EXPECT_EQ(rig.engine->KeepReaders(&shortData, 1, 1), 0) << "a data with its readers is skipped";
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 1);
	const int afterLoad = gOpened;

	// The play takes the kept reader with a lent emitter and opens nothing; the long sound's
	// cursor is kept for it.
	EmitterHandle first = rig.engine->CreateEmitter(shortData, 0);
	EXPECT_EQ(gOpened, afterLoad);
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 1);
	// The next round opens the short sound a reader again, off the play.
	rig.tick();
	EXPECT_EQ(gOpened, afterLoad + 1);
	EXPECT_EQ(rig.engine->GetKeptReaderCount(), 2);

	// Two plays in one round: the second finds no reader of its own and opens a file; from then
	// on the sound keeps two.
	EmitterHandle second = rig.engine->CreateEmitter(shortData, 0);
	EXPECT_EQ(gOpened, afterLoad + 1);
	EmitterHandle third = rig.engine->CreateEmitter(shortData, 0);
	EXPECT_EQ(gOpened, afterLoad + 2);
	rig.tick();
	EXPECT_EQ(gOpened, afterLoad + 4) << "the taken one and one more";
	first = second = third = EmitterHandle();
	rig.tick();
	expectSameSound(heard(playOut(rig, shortData)), shortAlone);

	// A load replaces what the readers read: they go, and the sound plays on as before.
	rig.engine->RequestLoad(shortData, EDLM_MEMORY);
	rig.tick();
	expectSameSound(heard(playOut(rig, shortData)), shortAlone);
	// The data's end takes its readers and its wish for them along.
	shortData = DataHandle();
	for (int i = 0; i < 3; ++i)
		rig.tick();
	EXPECT_EQ(rig.engine->GetDataCount(), 1);
}
