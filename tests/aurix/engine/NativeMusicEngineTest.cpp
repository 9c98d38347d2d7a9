// Interactive music played through the engine like any other sound: data of decoder type 4, an
// emitter, the driver and the host's output.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/HostAudioThreadSink.h"
#include "aurix/decoder/NativeMusicRig.h"
#include "aurix/engine/DataObj.h"
#include "aurix/engine/EngineTestRig.h"
#include "aurix/io/FileSystemStdio.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"

using namespace aurix;
using namespace nativetest;
using aurixtest::EngineRig;

namespace
{

using Element = ArxnWriter::Element;
using Group = ArxnWriter::Group;

//! Stereo 32 kHz (the mixer's own rate, so the voice plays directly at full gain): state 0 plays
//! three segments of 0.1 s at 1000, 2000 and 3000 once; states 1 and 2 loop one segment each.
ArxnWriter engineMusic()
{
	ArxnWriter w;
	w.setFormat(1, 2, 32000, 4);
	// Segment k holds the constant 1000 * (k + 1) over 3200 frames, so a steady output value tells
	// which segment is playing: 4000 is segment 3.
	for (int k = 0; k < 5; ++k)
		w.addSegment(ArxnWriter::constantPcm(3200, 2, (std::int16_t)(1000 * (k + 1))), 3200);
	// Each pass adds one playlist, one group and one state, so their indices stay equal and group
	// n can point at playlist n.
	for (int state = 0; state < 3; ++state)
	{
		w.addPlaylist(0, 1);
		Group g;
		g.playlist = state;
		w.addGroup(g);
		w.addState(state, state == 0 ? "calm" : state == 1 ? "tense" : "fight");
	}
	// These elements keep the default playlist and play count, which puts them one after another
	// in the list of state 0 and plays each of them once.
	for (int k = 0; k < 3; ++k)
	{
		Element e;
		e.segment = k;
		w.addElement(e);
	}
	// State 1 gets segment 3 (4000) and state 2 gets segment 4 (5000). A play count of -1 repeats
	// the element without end, so these two states never finish by themselves.
	for (int state = 1; state < 3; ++state)
	{
		Element e;
		e.playlist = state;
		e.segment = 2 + state;
		e.playCount = -1;
		w.addElement(e);
	}
	ArxnWriter::Rule atOnce, atExit;
	atOnce.fadeOutLength = 0.05f;
	atOnce.fadeInLength = 0.02f;
	atExit.syncType = 6;
	const int r0 = w.addRule(atOnce), r1 = w.addRule(atExit);
	// Odd sums are moves between neighbouring states and take the fading rule. Even sums are a
	// state to itself, or 0 to 2 and back, and take the other one. A request from "calm" to
	// "fight" is 0 + 2 and so goes by r1.
	for (int a = 0; a < 3; ++a)
		for (int b = 0; b < 3; ++b)
			w.setTransition(a, b, (a + b) % 2 ? r0 : r1);
	return w;
}

//! The stretches of the first channel that last at least `frames`, zero ones left out.
std::vector<Stretch> plateaus(const std::vector<std::int16_t>& stereo, int frames)
{
	// Ramps and fades change value from frame to frame and so fall into short runs; the length
	// limit drops those and keeps the steady stretches.
	std::vector<Stretch> out;
	for (const Stretch& s : runs(stereo, 2))
		if (s.count >= frames && s.value != 0)
			out.push_back(s);
	return out;
}

} // namespace

TEST(NativeMusicEngine, ContainerReachesTheOutputWithTheCursorsSamples)
{
	// Declared before the rig and therefore destroyed after it, so the memory that desc points at
	// stays valid for as long as the rig exists.
	const std::string bytes = engineMusic().bytes();
	Music direct(bytes);
	const std::vector<Stretch> decoded = runs(direct.decodeAll(1000), 2);
	ASSERT_EQ(decoded, (std::vector<Stretch>{{1000, 3200}, {2000, 3200}, {3000, 3200}}));

	EngineRig rig;
	MemoryStreamDesc desc;
	desc.data = bytes.data();
	desc.size = (std::int32_t)bytes.size();
	DataHandle data = rig.engine->CreateData(EST_MEMORY, &desc, EDT_NATIVE, nullptr, 0);
	ASSERT_TRUE(rig.engine->IsDataReady(data));
	EmitterHandle emitter = rig.engine->CreateEmitter(data, 0);
	ASSERT_TRUE(rig.engine->IsValid(emitter));
	rig.engine->PlayEmitter(emitter, false, 0.0f);
	std::vector<std::int16_t> out;
	// The music lasts 0.3 s, which is 13230 output frames or about ten renders of 1455. The limit
	// of 40 leaves room for that and keeps music that fails to end from hanging the test.
	for (int round = 0; round < 40 && !rig.engine->IsDone(emitter); ++round)
	{
		rig.tick();
		const std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	EXPECT_TRUE(rig.engine->IsDone(emitter)) << "the music ended";

	// The 44.1 kHz output holds the same values, each for its length at that rate; the first
	// loses the frames of the voice's ramp up from silence.
	const std::vector<Stretch> heard = plateaus(out, 100);
	// The loop below indexes both lists with one counter, so a difference in length has to stop
	// the test here.
	ASSERT_EQ(heard.size(), decoded.size());
	for (std::size_t i = 0; i < heard.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(heard[i].value, decoded[i].value);
		// 3200 * 44100 / 32000 gives 4410 frames. The product comes first because 44100 / 32000
		// alone would be 1 in integers.
		EXPECT_NEAR(heard[i].count, decoded[i].count * 44100 / 32000, i == 0 ? 200 : 2);
	}
}

TEST(NativeMusicEngine, PlaysFromAFileAndFromAZipMemberAsFromMemory)
{
	ASSERT_TRUE(haveTools({"python3"}));
	const std::string bytes = engineMusic().bytes();
	Music fromMemory(bytes);
	const std::vector<std::int16_t> expected = fromMemory.decodeAll(1000);
	TempDir dir;
	ASSERT_TRUE(dir.write("music.arxn", bytes));
	ASSERT_TRUE(ZipFixture::writeWithPython(dir.file("pack.zip"), {{"sound/theme.arxn", bytes, ZipFixture::STORED}}));
	FileSystemInterface* files = GetFileSystem();
	// The loose file goes first, while this test has not yet opened its archive; the second pass
	// opens it before creating the rig.
	for (bool zipped : {false, true})
	{
		SCOPED_TRACE(zipped ? "zip member" : "file");
		if (zipped)
		{
			ASSERT_EQ(files->OpenArchive(dir.file("pack.zip").c_str(), true, true, true), 0);
		}
		EngineRig rig;
		// The member is stored as "sound/theme.arxn" but asked for by its bare name, which works
		// because the archive is opened with paths ignored.
		const std::string name = zipped ? "theme.arxn" : dir.file("music.arxn");
		DataHandle data = rig.engine->CreateData(EST_FILE, name.c_str(), EDT_NATIVE, nullptr, 0);
		ASSERT_TRUE(rig.engine->IsDataReady(data));
		// The cursors are taken from the data object's own stream and decoder, below the mixer. No
		// resampling or gain ramp touches the samples, so they can be compared exactly.
		DataObj* object = rig.engine->FindData(data);
		StreamCursorInterface* streamCursor = object->GetStream()->CreateCursor();
		DecoderCursorInterface* cursor = object->GetDecoder()->CreateCursor(streamCursor);
		// The 100 spare samples give Decode room to run past the end; it must still return just
		// the music's length. Decode counts bytes, hence the factor 2 for 16-bit samples.
		std::vector<std::int16_t> played(expected.size() + 100);
		EXPECT_EQ(cursor->Decode(played.data(), (int)played.size() * 2), (int)expected.size() * 2);
		played.resize(expected.size());
		EXPECT_EQ(played, expected);
		// The decoder cursor was created on top of the stream cursor, so it goes first.
		object->GetDecoder()->DestroyCursor(cursor);
		object->GetStream()->DestroyCursor(streamCursor);
	}
	files->OpenArchive("", true, true, true); // no archive from here on
}

TEST(NativeMusicEngine, StateRequestsThroughTheEngineReachTheMusic)
{
	EngineRig rig;
	const std::string bytes = engineMusic().bytes();
	MemoryStreamDesc desc;
	desc.data = bytes.data();
	desc.size = (std::int32_t)bytes.size();
	DataHandle music = rig.engine->CreateData(EST_MEMORY, &desc, EDT_NATIVE, nullptr, 0);
	const std::string tone = aurixtest::sineWav(22050, 2205, 300.0);
	DataHandle wav = rig.memoryData(tone);
	EmitterHandle emitter = rig.engine->CreateEmitter(music, 0);
	EmitterHandle other = rig.engine->CreateEmitter(wav, 0);
	EXPECT_FALSE(rig.engine->SetMusicState(other, 1)) << "not interactive music";
	EXPECT_FALSE(rig.engine->SetMusicState(emitter, "nowhere"));
	EXPECT_FALSE(rig.engine->SetMusicState(emitter, 7));
	rig.engine->PlayEmitter(emitter, false, 0.0f);
	// One update and one render let the music start in state 0, so the request below changes a
	// state that is already playing.
	rig.tick();
	rig.sink.render(1455);
	ASSERT_TRUE(rig.engine->SetMusicState(emitter, "fight"));
	std::vector<std::int16_t> out;
	// Twenty renders of 1455 frames are about 0.66 s, longer than the 0.3 s of state 0, so the
	// change has happened even if it waits for that state to run out.
	for (int round = 0; round < 20; ++round)
	{
		rig.tick();
		const std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	// State 2 loops its segment at 5000 for as long as it plays.
	const std::vector<Stretch> heard = plateaus(out, 1000);
	ASSERT_FALSE(heard.empty());
	EXPECT_EQ(heard.back().value, 5000);
	EXPECT_FALSE(rig.engine->IsDone(emitter));
}

TEST(NativeMusicThreadTest, RequestsFromAnotherThreadWhileTheEngineDecodes)
{
	host::HostAudioThreadSink sink(441);
	HostOutputUnit unit(&sink);
	AurixEngine* facade = AurixEngine::getInstance();
	facade->SetOutputUnit(&unit);
	facade->Initialize();
	const std::string bytes = engineMusic().bytes();
	MemoryStreamDesc desc;
	desc.data = bytes.data();
	desc.size = (std::int32_t)bytes.size();
	DataHandle data = facade->CreateData(EST_MEMORY, &desc, EDT_NATIVE, nullptr, 0);
	EmitterHandle emitter = facade->CreateEmitter(data, 0, 0);
	facade->Play(emitter, true, 0.0f);

	std::atomic<bool> stop{false};
	std::atomic<int> posted{0};
	std::thread poster([&] {
		static const char* const kNames[] = {"calm", "tense", "fight"};
		for (int i = 0; !stop.load(); ++i)
		{
			// Both overloads are exercised in turn. Over six steps each state is asked for once by
			// name and once by index: "calm", 1, "fight", 0, "tense", 2.
			const bool ok = i % 2 ? facade->SetMusicState(emitter, i % 3) : facade->SetMusicState(emitter, kNames[i % 3]);
			posted += ok;
			std::this_thread::yield();
		}
	});
	// Runs until the output has pulled half a second of sound through the decoding engine.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	// The wall-clock limit ends the wait if the output stalls; the frame count check below then
	// fails instead of the test hanging.
	while (sink.framesPulled() < 22050 && std::chrono::steady_clock::now() < deadline)
		std::this_thread::yield();
	// The poster uses the facade and the emitter by reference, so it must have ended before either
	// is released below.
	stop = true;
	poster.join();
	EXPECT_GE(sink.framesPulled(), 22050);
	EXPECT_GT(posted.load(), 0);
	EXPECT_GT(sink.peak(), 0);
	// Both handles are locals that would otherwise outlive the engine, so they are emptied while
	// it still exists.
	emitter = EmitterHandle();
	data = DataHandle();
	AurixEngine::DestroyInstance();
}
