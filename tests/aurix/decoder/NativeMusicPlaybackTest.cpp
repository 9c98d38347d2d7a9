// Interactive music from writer-made containers: the order in which segments play is read back
// from their constant sample values.
#include <gtest/gtest.h>

#include <cstdlib>

#include "aurix/decoder/native/AurixNativeSubDecoder.h"
#include "aurix/decoder/native/RandomGroup.h"
#include "aurix/decoder/NativeMusicRig.h"

using namespace aurix;
using namespace nativetest;

namespace
{

using Element = ArxnWriter::Element;
using Group = ArxnWriter::Group;

//! A single state whose playlist is one group over segments 0.. `count` - 1.
ArxnWriter onePlaylist(int segments, int frames, std::int32_t passes, const Group& group, int elements = -1)
{
	ArxnWriter w = constantSegments(segments, frames);
	w.addPlaylist(0, passes);
	w.addGroup(group);
	// A negative `elements` gives one element per segment. A smaller count leaves the last
	// segments out of this playlist: 4 segments with 3 elements keep segment 3 free for a second
	// playlist.
	for (int k = 0; k < (elements < 0 ? segments : elements); ++k)
	{
		Element e;
		e.segment = k % segments;
		w.addElement(e);
	}
	w.addState(0, "calm");
	return w;
}

//! One state per segment, each looping its segment for ever, with `rule` from every state to
//! every other.
ArxnWriter loopingStates(int segments, int frames, const ArxnWriter::Rule& rule)
{
	ArxnWriter w = constantSegments(segments, frames);
	// The one rule index serves all the state pairs set below.
	const int r = w.addRule(rule);
	for (int k = 0; k < segments; ++k)
	{
		w.addPlaylist(0, 1);
		Group g;
		g.playlist = k;
		w.addGroup(g);
		Element e;
		e.playlist = k;
		e.segment = k;
		// A count of -1 repeats the segment without end, so the tests over these states ask
		// `decode` for a fixed number of frames.
		e.playCount = -1;
		w.addElement(e);
		w.addState(k, "state" + std::to_string(k));
	}
	// No rule is set from a state to itself.
	for (int a = 0; a < segments; ++a)
		for (int b = 0; b < segments; ++b)
			if (a != b)
				w.setTransition(a, b, r);
	return w;
}

} // namespace

struct CueCase
{
	const char* name;
	std::vector<std::int32_t> cues;
	std::vector<std::int32_t> expected;
};

// In each expected list index 0 is the first frame, index 1 the entry cue, index 2 the exit cue
// and the last item the last frame. Absent cues fall back to the ends: with the single cue 100 the
// exit is 999, so 999 stands twice.
TEST(NativeMusic, CueListsHoldEntryExitAndLastFrame)
{
	const CueCase cases[] = {
		{"no cues", {}, {0, 0, 999, 999}},
		{"one cue", {100}, {0, 100, 999, 999}},
		{"two cues", {100, 900}, {0, 100, 900, 999}},
		{"three cues: 500 is the exit cue", {100, 500, 900}, {0, 100, 500, 900, 999}},
	};
	for (const CueCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ArxnWriter w = onePlaylist(1, 1000, 1, Group());
		for (std::int32_t cue : c.cues)
			w.addCue(0, cue);
		Music music(w.bytes());
		const auto& tables = music.decoder()->GetTables();
		ASSERT_EQ(tables.cues.size(), 1u);
		EXPECT_EQ(std::vector<std::int32_t>(tables.cues[0].begin(), tables.cues[0].end()), c.expected);
	}
	// Without cues the whole segment plays.
	Music music(onePlaylist(1, 1000, 1, Group()).bytes());
	EXPECT_EQ(runs(music.decodeAll()), (std::vector<Stretch>{{100, 1000}}));
	EXPECT_FALSE(music.cursor()->HasData());
}

// The group runs through its three elements once per playlist pass, and the playlist asks for two
// passes. The pick limit counts across passes: with 3 picks the first pass uses them up and the
// music ends there.
TEST(NativeMusic, SequentialPlaylistPlaysItsPassesThenEnds)
{
	struct Case
	{
		const char* name;
		std::int32_t picks;
		std::vector<Stretch> expected;
	};
	const Case cases[] = {
		{"endless picks: two passes", -1, {{100, 50}, {200, 50}, {300, 50}, {100, 50}, {200, 50}, {300, 50}}},
		{"three picks: one pass", 3, {{100, 50}, {200, 50}, {300, 50}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Group g;
		g.cycles = 1;
		g.picks = c.picks;
		Music music(onePlaylist(3, 50, 2, g).bytes());
		// The total is the sum of the stored segments, 3 × 50, not the length played, which is 300
		// frames in the first case.
		EXPECT_EQ(music.cursor()->GetFormat().totalFrames, 150);
		EXPECT_EQ(runs(music.decodeAll(64)), c.expected);
		EXPECT_FALSE(music.cursor()->HasData());
	}
}

TEST(NativeMusic, RandomGroupsDrawByWeightAndKeepTheirNoRepeatDepth)
{
	// Draws taken from `std::rand` repeat from run to run with a fixed seed. That matters for the
	// ratio below: over 10000 independent draws chance alone moves it by about 0.02, close to the
	// allowed 0.03.
	std::srand(20240611);
	RandomGroup weighted(0, -1, -1);
	weighted.AddEntry(0, 1);
	weighted.AddEntry(1, 3);
	weighted.Reset(false);
	int drawn[2] = {0, 0};
	for (int i = 0; i < 10000; ++i)
	{
		const std::int32_t e = weighted.Next();
		ASSERT_TRUE(e == 0 || e == 1);
		++drawn[e];
	}
	// Weights 1 and 3 should give about 2500 and 7500 draws, and 7500 / (3 × 2500) is 1.
	EXPECT_NEAR((double)drawn[1] / (3.0 * drawn[0]), 1.0, 0.03) << drawn[0] << " and " << drawn[1];

	// Depth 1 through playback: an element given twice in a row would show as a run of 100 frames.
	Group g;
	g.random = 1;
	g.depth = 1;
	g.cycles = -1;
	// With endless cycles it is the pick limit that ends the music, after 60 segments. A repeated
	// element would also merge two runs into one and leave fewer than 60.
	g.picks = 60;
	Music music(onePlaylist(3, 50, 1, g).bytes());
	const std::vector<Stretch> played = runs(music.decodeAll(64));
	ASSERT_EQ(played.size(), 60u);
	for (const Stretch& run : played)
		EXPECT_EQ(run.count, 50);
}

TEST(NativeMusic, DepthOfEveryElementGivesEachOnceUntilRewound)
{
	Group g;
	g.random = 1;
	// Depth -1 bars every element already given, so the group runs dry after three picks although
	// its cycles are endless. `Rewind` must make them all available again, or the second round
	// would find no data.
	g.depth = -1;
	g.cycles = -1;
	Music music(onePlaylist(3, 50, 1, g).bytes());
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE(round);
		std::vector<Stretch> played = runs(music.decodeAll(64));
		ASSERT_EQ(played.size(), 3u);
		std::vector<std::int32_t> values;
		for (const Stretch& run : played)
		{
			EXPECT_EQ(run.count, 50);
			values.push_back(run.value);
		}
		// The order is random, so sorting leaves just the question whether each segment came once.
		std::sort(values.begin(), values.end());
		EXPECT_EQ(values, (std::vector<std::int32_t>{100, 200, 300}));
		EXPECT_FALSE(music.cursor()->HasData());
		EXPECT_EQ(music.cursor()->Rewind(), 0);
		EXPECT_TRUE(music.cursor()->HasData());
	}
}

TEST(NativeMusic, PlayCountFromTheStartHearsTheIntroOnce)
{
	ArxnWriter w;
	w.setFormat(1, 1, 22050, 2);
	w.addSegment(aurixtest::rampPcm16(1000, 1), 1000); // sample k is frame k
	w.addCue(0, 100);
	w.addCue(0, 900);
	w.addPlaylist(0, 1);
	w.addGroup(Group());
	Element e;
	// The first play starts at frame 0 instead of the entry cue at 100; the later plays start at
	// the cue.
	e.fromStart = 1;
	e.playCount = 3;
	w.addElement(e);
	w.addState(0, "intro");
	Music music(w.bytes());
	const std::vector<std::int16_t> played = music.decodeAll(300);
	std::vector<std::int16_t> expected;
	// The exit cue's own frame is played, hence `<=`. The first play gives 901 frames and the two
	// repeats 801 each, 2503 in all.
	for (int f = 0; f <= 900; ++f)
		expected.push_back((std::int16_t)f);
	for (int pass = 0; pass < 2; ++pass)
		for (int f = 100; f <= 900; ++f)
			expected.push_back((std::int16_t)f);
	EXPECT_EQ(played, expected);
}

TEST(NativeMusic, ExitCueRuleSwitchesAtTheExitCueAfterTheLeadSilence)
{
	ArxnWriter::Rule rule;
	rule.syncType = 6;
	ArxnWriter w = loopingStates(2, 1000, rule);
	Music music(w.bytes());
	std::vector<std::int16_t> played = music.decode(300);
	ASSERT_TRUE(music.cursor()->PostStateRequest(1));
	// The request comes at frame 300, yet the old segment goes on to its exit cue. The 2300 frames
	// split into 999 of the old segment, one of both (100 + 200) and 1300 of the new one, which
	// loops after its 1000 frames.
	const std::vector<std::int16_t> rest = music.decode(2000);
	played.insert(played.end(), rest.begin(), rest.end());
	// Segment 0's exit cue (frame 999) and segment 1's entry cue (frame 0) sound together.
	EXPECT_EQ(runs(played), (std::vector<Stretch>{{100, 999}, {300, 1}, {200, 1300}}));
	EXPECT_EQ(music.cursor()->GetSubDecoder()->GetCurrentState(), 1);
}

TEST(NativeMusic, ImmediateRuleFadesTheOldSegmentOutOverItsFadeLength)
{
	ArxnWriter::Rule rule;
	rule.fadeOutLength = 2.0f; // 44100 frames at 22050 Hz
	Music music(loopingStates(2, 1000, rule).bytes());
	music.decode(300);
	ASSERT_TRUE(music.cursor()->PostStateRequest("state1"));
	// The old segment has 1000 frames, so it must keep looping under the 44100-frame fade. The
	// extra 500 frames show the new segment alone.
	const std::vector<std::int16_t> played = music.decode(44100 + 500, 1024);
	ASSERT_EQ(played.size(), 44600u);
	// The old segment (100) falls from Q30 1.0 by 1/44100 a frame under the new one (200).
	const std::int32_t step = -(1 << 30) / 44100;
	// The step truncates to -24347, so after 44100 frames the gain is still 39124, not 0. It never
	// turns negative, and that remainder scales 100 down to 0.
	std::int32_t gain = 1 << 30;
	for (int k = 0; k < 44600; ++k)
	{
		std::int32_t expected = 200;
		if (k < 44100)
		{
			// The gain is used before it is stepped, so frame 0 is at full level: 200 + 100 = 300.
			// Frame 1 has a Q15 gain of 32767, which gives 99 and a sum of 299. Shifting the gain
			// to Q15 first keeps the product within 32 bits.
			expected += (100 * (gain >> 15)) >> 15;
			gain += step;
		}
		ASSERT_EQ(played[k], expected) << "frame " << k;
	}
	// The faded voice must be released, leaving the new segment's voice.
	EXPECT_EQ(music.cursor()->GetSubDecoder()->GetVoiceCount(), 1);
}

TEST(NativeMusic, RequestsForTheCurrentStateAndRequestsWithoutARule)
{
	struct Case
	{
		const char* name;
		std::int32_t request;
		bool restart;
		std::vector<Stretch> expected;
	};
	const Case cases[] = {
		{"current state, restart flag", 0, true, {{100, 100}, {200, 50}, {100, 100}, {200, 100}, {300, 100}}},
		{"current state, no restart flag: the next segment at once", 0, false, {{100, 100}, {200, 50}, {300, 100}}},
		{"no rule to that state: dropped", 1, false, {{100, 100}, {200, 100}, {300, 100}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ArxnWriter w = onePlaylist(4, 100, 1, Group(), 3);
		w.addPlaylist(0, 1);
		Group g;
		g.playlist = 1;
		w.addGroup(g);
		Element e;
		e.playlist = 1;
		e.segment = 3;
		w.addElement(e);
		w.addState(1, "other");
		// The sole rule leads from state 0 to itself, so a request for state 1 finds none.
		w.setTransition(0, 0, w.addRule(ArxnWriter::Rule()), c.restart);
		Music music(w.bytes());
		// The request arrives 50 frames into the second segment. A restart or skip therefore cuts
		// that segment to 50 frames, while a dropped request lets it reach 100.
		std::vector<std::int16_t> played = music.decode(150, 50);
		music.cursor()->PostStateRequest(c.request);
		const std::vector<std::int16_t> rest = music.decodeAll(50);
		played.insert(played.end(), rest.begin(), rest.end());
		EXPECT_EQ(runs(played), c.expected);
	}
}

TEST(NativeMusic, TheNewestOfTwoWaitingRequestsWinsAndTheOlderIsDropped)
{
	Music music(loopingStates(3, 100, ArxnWriter::Rule()).bytes());
	music.decode(150, 50);
	music.cursor()->PostStateRequest(1);
	music.cursor()->PostStateRequest(2);
	// Posting just queues a request; the decode that follows takes both off the queue.
	EXPECT_EQ(music.cursor()->GetPendingRequestCount(), 2);
	const std::vector<std::int16_t> played = music.decode(1000, 50);
	EXPECT_EQ(music.cursor()->GetPendingRequestCount(), 0);
	EXPECT_EQ(runs(played), (std::vector<Stretch>{{300, 1000}}));
	EXPECT_EQ(music.cursor()->GetSubDecoder()->GetCurrentState(), 2);
}

TEST(NativeMusic, SecondCursorSharesTheTablesAndStartsFromTheBeginning)
{
	Music music(onePlaylist(3, 100, 1, Group()).bytes());
	music.decode(150, 50);
	EXPECT_FALSE(music.decoder()->NeedsParse());
	const std::size_t segments = music.decoder()->GetTables().segments.size();

	StreamCursorInterface* streamCursor = music.Sound.Stream->CreateCursor();
	DecoderNativeCursor* second = static_cast<DecoderNativeCursor*>(music.decoder()->CreateCursor(streamCursor));
	EXPECT_EQ(music.decoder()->GetTables().segments.size(), segments) << "parsed again";
	std::vector<std::int16_t> buffer(400);
	// 800 bytes are 400 mono frames, but the playlist holds 300, so the call returns short with
	// 600 bytes.
	ASSERT_EQ(second->Decode(buffer.data(), 800), 600) << "the three segments, then the end";
	// Without this the 100 unwritten zeros would show up as a run of their own.
	buffer.resize(300);
	EXPECT_EQ(runs(buffer), (std::vector<Stretch>{{100, 100}, {200, 100}, {300, 100}}));
	// The decoder's cursor goes before the stream cursor it was created on.
	music.decoder()->DestroyCursor(second);
	music.Sound.Stream->DestroyCursor(streamCursor);
	// The first cursor goes on where it was.
	EXPECT_EQ(runs(music.decodeAll(50)), (std::vector<Stretch>{{200, 50}, {300, 100}}));
}

TEST(NativeMusic, FormatSeekAndRewind)
{
	ArxnWriter w = onePlaylist(3, 100, 1, Group());
	w.setFormat(1, 1, 22050, 2, 8);
	Music music(w.bytes());
	const PcmFormat& format = music.cursor()->GetFormat();
	EXPECT_EQ(format.bitsPerSample, 16) << "\"Afmt\" with 8 bits reads as 16";
	EXPECT_EQ(format.channels, 1);
	EXPECT_EQ(format.sampleRate, 22050);

	std::vector<std::int16_t> played = music.decode(150, 50);
	// `Seek` reports success but leaves the playing position alone, as the unbroken runs below
	// show.
	EXPECT_EQ(music.cursor()->Seek(20), 0);
	const std::vector<std::int16_t> rest = music.decodeAll(50);
	played.insert(played.end(), rest.begin(), rest.end());
	EXPECT_EQ(runs(played), (std::vector<Stretch>{{100, 100}, {200, 100}, {300, 100}})) << "Seek changed the music";

	// After the end, Rewind starts state 0 again from its first segment.
	EXPECT_FALSE(music.cursor()->HasData());
	EXPECT_EQ(music.cursor()->Rewind(), 0);
	EXPECT_EQ(runs(music.decode(120, 50)), (std::vector<Stretch>{{100, 100}, {200, 20}}));
}
