// The "ArxN" reader on damaged and unusual containers: each damage is refused or left out with a
// log line naming its chunk, and what is left still plays or ends cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "aurix/decoder/NativeMusicRig.h"
#include "fixtures/LogCapture.h"

using namespace aurix;
using namespace nativetest;

namespace
{

using Element = ArxnWriter::Element;
using Group = ArxnWriter::Group;

//! State "calm" plays segments 0 and 1 (values 100, 200) once; state "tense" plays segment 2.
ArxnWriter baseWriter()
{
	// g and e are reused, so fields that are not set again carry over: the second element keeps
	// playlist 0 and changes only its segment.
	ArxnWriter w = constantSegments(3, 50);
	w.addPlaylist(0, 1);
	w.addPlaylist(0, 1);
	Group g;
	w.addGroup(g);
	g.playlist = 1;
	w.addGroup(g);
	Element e;
	w.addElement(e);
	e.segment = 1;
	w.addElement(e);
	e.playlist = 1;
	e.segment = 2;
	w.addElement(e);
	w.addState(0, "calm");
	w.addState(1, "tense");
	// Only the way from "calm" to "tense" gets a rule here.
	w.setTransition(0, 1, w.addRule(ArxnWriter::Rule()));
	return w;
}

// What the untouched container plays from its start, as value and frame count. Segment 2 is heard
// only once "tense" is requested.
const std::vector<Stretch> kBasePlay = {{100, 50}, {200, 50}};

//! Offset of a chunk's id in the file.
std::size_t chunkAt(const std::string& bytes, const char* id)
{
	// The search begins at the chunk area, so the file header cannot match. From the id, the
	// chunk's length lies at +4 and, in the chunks of records patched below, the record count at
	// +8.
	return bytes.find(id, ArxnWriter::kChunkAreaStart);
}

void put32At(std::string& bytes, std::size_t at, std::int32_t value)
{
	// Stored low byte first. The cast to unsigned keeps the shifts well defined for negatives: -2
	// becomes FE FF FF FF.
	for (int i = 0; i < 4; ++i)
		bytes[at + i] = (char)(((std::uint32_t)value >> (8 * i)) & 0xFF);
}

struct DamageCase
{
	const char* name;
	// A function, so the bytes are built when the case runs and not while the table is set up.
	std::function<std::string()> file;
	const char* logged;             // a fragment of the expected log line
	std::vector<Stretch> played;    // what still plays
};

// Damages finished bytes, for faults in lengths, offsets and counts that must contradict the rest
// of the file.
std::string patched(const std::function<void(std::string&)>& damage)
{
	std::string bytes = baseWriter().bytes();
	damage(bytes);
	return bytes;
}

// Changes the writer before it lays out the file, for containers that are well formed as chunks
// but hold odd records or an odd order.
std::string written(const std::function<void(ArxnWriter&)>& change)
{
	ArxnWriter w = baseWriter();
	change(w);
	return w.bytes();
}

} // namespace

// An empty play list means the damage leaves nothing to hear, as when playlists' groups or
// elements are lost. kBasePlay means only the bad record or chunk is dropped and the rest plays as
// before.
TEST(NativeContainer, DamageIsRefusedOrLeftOutWithALogLineNamingTheChunk)
{
	// The cue case shows what survives in a partly bad chunk. For segment 0 the cue at 30 is kept,
	// 10 is out of order after it, and 50 lies outside a segment of 50 frames; segment 8 does not
	// exist. Playback then enters at 30, leaving 50 - 30 = 20 frames of 100. In the case with
	// "Cues" before "Segm" the cue is refused, so segment 0 plays from its first frame.
	const DamageCase cases[] = {
		{"wrong magic", [] { return patched([](std::string& b) { b[3] = 'X'; }); }, "\"ArxN\"", {}},
		{"header length past the file", [] { return patched([](std::string& b) { put32At(b, 4, 1 << 20); }); }, "header length", {}},
		{"header length without the data offset", [] { return patched([](std::string& b) { put32At(b, 4, 12); }); }, "header length", {}},
		{"data offset past the file", [] { return patched([](std::string& b) { put32At(b, 20, (std::int32_t)b.size() + 1); }); }, "data offset", {}},
		{"data offset inside the header", [] { return patched([](std::string& b) { put32At(b, 20, 30); }); }, "data offset", {}},
		{"chunk running past the chunk area", [] { return patched([](std::string& b) { put32At(b, chunkAt(b, "Grpe") + 4, 1 << 24); }); },
			"chunk \"Grpe\"", {}},
		{"records that do not fit their chunk", [] { return patched([](std::string& b) { put32At(b, chunkAt(b, "Segm") + 8, 1000); }); },
			"\"Segm\" records do not fit", {}},
		{"negative record count", [] { return patched([](std::string& b) { put32At(b, chunkAt(b, "Plst") + 8, -2); }); },
			"\"Plst\" records do not fit", {}},
		{"Grps before Plst", [] { return written([](ArxnWriter& w) { w.setOrder({"Afmt", "Grps", "Plst", "Grpe", "Segm", "Cues", "Stat", "Trsn", "Rule"}); }); },
			"\"Grps\" before \"Plst\" is refused", {}},
		{"Grpe before Plst", [] { return written([](ArxnWriter& w) { w.setOrder({"Afmt", "Grpe", "Plst", "Grps", "Segm", "Stat", "Trsn", "Rule"}); }); },
			"\"Grpe\" before \"Plst\" is refused", {}},
		{"Cues before Segm", [] { return written([](ArxnWriter& w) { w.addCue(0, 10); w.setOrder({"Afmt", "Plst", "Grps", "Grpe", "Cues", "Segm", "Stat", "Trsn", "Rule"}); }); },
			"\"Cues\" before \"Segm\" is refused", kBasePlay},
		{"Trsn before Stat", [] { return written([](ArxnWriter& w) { w.setOrder({"Afmt", "Plst", "Grps", "Grpe", "Segm", "Trsn", "Stat", "Rule"}); }); },
			"\"Trsn\" before \"Stat\" is refused", kBasePlay},
		{"group of a playlist outside the table", [] { return written([](ArxnWriter& w) { Group g; g.playlist = 7; w.addGroup(g); }); },
			"\"Grps\" record(s) left out", kBasePlay},
		{"element of a playlist outside the table", [] { return written([](ArxnWriter& w) { Element e; e.playlist = 7; w.addElement(e); }); },
			"\"Grpe\" record(s) left out", kBasePlay},
		{"element of a group outside the table", [] { return written([](ArxnWriter& w) { Element e; e.group = 5; w.addElement(e); }); },
			"\"Grpe\" record(s) left out", kBasePlay},
		{"element numbered out of order", [] { return written([](ArxnWriter& w) { Element e; e.element = 9; w.addElement(e); }); },
			"\"Grpe\" record(s) left out", kBasePlay},
		{"element of a segment outside the table", [] { return written([](ArxnWriter& w) { Element e; e.segment = 9; w.addElement(e); }); },
			"\"Grpe\" record(s) left out", kBasePlay},
		{"segment whose audio lies outside the file", [] { return written([](ArxnWriter& w) { Element e; e.segment = w.addSegmentRecord(1 << 20, 100, 50); w.addElement(e); }); },
			"\"Segm\" record(s) left out", kBasePlay},
		{"cues outside their segment and out of order", [] { return written([](ArxnWriter& w) { w.addCue(0, 30); w.addCue(0, 10); w.addCue(0, 50); w.addCue(8, 1); }); },
			"\"Cues\" record(s) left out", {{100, 20}, {200, 50}}},
		{"state of a playlist outside the table", [] { return written([](ArxnWriter& w) { w.addState(9, "lost"); }); },
			"\"Stat\" record(s) left out", kBasePlay},
		{"transition of a source outside the table", [] { return patched([](std::string& b) { put32At(b, chunkAt(b, "Trsn") + 12, 9); }); },
			"\"Trsn\" record(s) left out", kBasePlay},
		{"transition to a rule outside the table", [] { return written([](ArxnWriter& w) { w.setTransition(1, 0, 9); }); },
			"\"Trsn\" record(s) left out", kBasePlay},
		{"state name without its zero byte", [] { return written([](ArxnWriter& w) { w.setStride("Stat", 8); }); },
			"without its zero byte", kBasePlay},
		{"\"Afmt\" shorter than its record", [] { return patched([](std::string& b) { put32At(b, chunkAt(b, "Afmt") + 4, 8); }); },
			"\"Afmt\"", {}},
		{"format tag neither PCM nor IMA ADPCM", [] { return written([](ArxnWriter& w) { w.setFormat(3, 1, 22050, 2); }); },
			"\"Afmt\" format 3", {}},
		{"PCM block align that is not two bytes a channel", [] { return written([](ArxnWriter& w) { w.setFormat(1, 1, 22050, 3); }); },
			"block align 3", {}},
		{"IMA ADPCM block too small for its channel headers", [] { return written([](ArxnWriter& w) { w.setFormat(17, 2, 22050, 6); }); },
			"block align 6", {}},
	};
	for (const DamageCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Capture starts before the container is opened, since the reader may report damage while
		// it loads.
		LogCapture log(lumora::ELL_WARNING);
		Music music(c.file());
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		EXPECT_EQ(runs(music.decodeAll(64)), c.played);
		// Damaged music must also come to an end, not merely play the right samples.
		EXPECT_FALSE(music.cursor()->HasData());
	}
}

// Counterpart of the damage test: these containers are unusual but valid, so they must play the
// base music without a single warning.
TEST(NativeContainer, StridesOrderAndUnknownChunksDoNotChangeTheMusic)
{
	struct Case
	{
		const char* name;
		std::function<void(ArxnWriter&)> change;
	};
	// The reordered case keeps "Plst" before "Grps" and "Grpe", and "Stat" before "Trsn", the
	// orders whose reversal is refused above; "Afmt" may come last. "grps" must count as unknown,
	// so chunk ids are matched with their case, and the 13-byte chunk tests skipping over an odd
	// length.
	const Case cases[] = {
		{"longer strides, padded", [](ArxnWriter& w) { w.setStride("Grps", 40); w.setStride("Segm", 30); w.setStride("Rule", 44); }},
		{"element stride cut before the flags: they read as 0", [](ArxnWriter& w) { w.setStride("Grpe", 16); }},
		{"chunks in another order", [](ArxnWriter& w) { w.setOrder({"Segm", "Rule", "Plst", "Stat", "Grps", "Trsn", "Grpe", "Afmt"}); }},
		{"unknown chunks", [](ArxnWriter& w) { w.addChunk("Junk", std::string(13, 'j')); w.addChunk("grps", ""); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log(lumora::ELL_WARNING);
		Music music(written(c.change));
		EXPECT_EQ(runs(music.decodeAll(64)), kBasePlay);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	}
}

// With weights of 0 and 0 there is nothing to draw from, so the group must finish with no output
// instead of picking an element or trying forever.
TEST(NativeContainer, RandomGroupOfZeroWeightsPicksNothing)
{
	ArxnWriter w = constantSegments(2, 50);
	w.addPlaylist(0, 1);
	Group g;
	g.random = 1;
	w.addGroup(g);
	for (int k = 0; k < 2; ++k)
	{
		Element e;
		e.segment = k;
		e.weight = 0;
		w.addElement(e);
	}
	w.addState(0, "silent");
	Music music(w.bytes());
	EXPECT_TRUE(music.decodeAll().empty());
	EXPECT_FALSE(music.cursor()->HasData());
}

TEST(NativeContainer, StatesArePostedByNameThroughTheNameMap)
{
	// States are numbered in the order they were added, which is what FindState returns for a
	// name.
	Music music(baseWriter().bytes());
	EXPECT_EQ(music.decoder()->FindState("calm"), 0);
	EXPECT_EQ(music.decoder()->FindState("tense"), 1);
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(music.cursor()->PostStateRequest("angry"));
	EXPECT_TRUE(log.contains("no state \"angry\"")) << log.text();
	// Only states 0 and 1 exist, so a request by number is checked against the table as well.
	EXPECT_FALSE(music.cursor()->PostStateRequest(5));
	// Moves into segment 0 first, so the request below arrives while "calm" is playing.
	music.decode(20);
	EXPECT_TRUE(music.cursor()->PostStateRequest("tense"));
	// The remaining frames of "calm" do not appear: under the default rule the next decode starts
	// with segment 2 and gives its 50 frames in full.
	EXPECT_EQ(runs(music.decodeAll(20)), (std::vector<Stretch>{{300, 50}}));
}

// Tries each length from an empty file to the whole one, so a cut falls inside every header field,
// record and audio block at some point.
TEST(NativeContainer, EveryCutOfAContainerReadsAndDecodesSafely)
{
	ArxnWriter w = baseWriter();
	// Two cues in segment 0 put cue records in the file, so cuts through them are tried too.
	w.addCue(0, 10);
	w.addCue(0, 40);
	const std::string bytes = w.bytes();
	for (std::size_t size = 0; size <= bytes.size(); ++size)
	{
		LogCapture quiet(lumora::ELL_NONE);
		Music music(bytes.substr(0, size));
		// The result is ignored, because a short cut may have lost the state; the request only has
		// to be survived.
		music.cursor()->PostStateRequest(1);
		// 7 does not divide the segment length of 50, so requests do not line up with the segment
		// ends.
		const auto played = music.decodeAll(7, 1000);
		// Three segments of 50 frames are the most that could be heard once each; more would mean
		// that something repeats or reads past its audio.
		EXPECT_LE(played.size(), 150u) << size;
	}
}
