// Interactive music whose segments are IMA ADPCM blocks cut from sox-made WAV files, held to
// sox's own decode of those blocks.
#include <gtest/gtest.h>

#include "aurix/decoder/NativeMusicRig.h"
#include "aurix/decoder/native/AurixNativeSubDecoderIMAADPCM.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"

using namespace aurix;
using namespace nativetest;
using aurixtest::readFile;
using aurixtest::run;
using aurixtest::toSamples;
using aurixtest::wavData;

namespace
{

using Element = ArxnWriter::Element;
using Group = ArxnWriter::Group;

//! A sox-made IMA ADPCM file: its blocks and sox's 16-bit decode of them.
struct ImaSource
{
	int channels = 0;
	int blockAlign = 0;
	int samplesPerBlock = 0;
	std::string data;                     // the "data" chunk: whole blocks
	std::vector<std::int16_t> reference;  // sox's decode, whole blocks

	//! `effect` makes the sound from nothing ("synth ..." a tone, "trim 0 0.5" silence).
	bool make(const TempDir& dir, const std::string& name, int channelCount, const std::string& effect)
	{
		channels = channelCount;
		const std::string cd = "cd '" + dir.path() + "' && ";
		if (!run(cd + "sox -D -n -r 22050 -c " + std::to_string(channels) + " -e ima-adpcm " + name + ".wav " + effect)
			|| !run(cd + "sox " + name + ".wav -t raw -e signed -b 16 " + name + ".raw"))
			return false;
		const std::string file = readFile(dir.file(name + ".wav"));
		blockAlign = (unsigned char)file[32] | ((unsigned char)file[33] << 8);
		samplesPerBlock = (blockAlign - 4 * channels) * 2 / channels + 1;
		data = wavData(file);
		reference = toSamples(readFile(dir.file(name + ".raw")));
		return blockAlign > 0 && !data.empty();
	}
	std::string blocks(int first, int count) const
	{
		return data.substr((std::size_t)first * blockAlign, (std::size_t)count * blockAlign);
	}
	std::vector<std::int16_t> decoded(int first, int count) const
	{
		const std::size_t frame = (std::size_t)channels;
		return std::vector<std::int16_t>(reference.begin() + (std::ptrdiff_t)(first * samplesPerBlock * frame),
			reference.begin() + (std::ptrdiff_t)((first + count) * samplesPerBlock * frame));
	}
};

void append(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& more)
{
	to.insert(to.end(), more.begin(), more.end());
}

} // namespace

TEST(NativeMusicIma, SegmentsDecodeAsSoxDecodesTheBlocksTheyWereCutFrom)
{
	ASSERT_TRUE(haveTools({"sox"}));
	for (int channels : {1, 2})
	{
		SCOPED_TRACE(channels);
		TempDir dir;
		ImaSource source;
		ASSERT_TRUE(source.make(dir, "tone", channels, "synth 0.5 sine 300-3000"));
		ASSERT_EQ(source.samplesPerBlock, 505);

		// Three segments out of file order; the first with a cue, so it starts at its entry cue.
		ArxnWriter w;
		w.setFormat(17, (std::uint16_t)channels, 22050, (std::uint16_t)source.blockAlign, 4);
		const struct { int first, count; } cuts[] = {{3, 2}, {0, 2}, {7, 1}};
		for (const auto& cut : cuts)
			w.addSegment(source.blocks(cut.first, cut.count), cut.count * source.samplesPerBlock);
		w.addCue(0, 700);
		w.addPlaylist(0, 1);
		w.addGroup(Group());
		for (int k = 0; k < 3; ++k)
		{
			Element e;
			e.segment = k;
			w.addElement(e);
		}
		w.addState(0, "tone");
		Music music(w.bytes());
		EXPECT_EQ(music.cursor()->GetFormat().bitsPerSample, 16);
		EXPECT_EQ(music.cursor()->GetFormat().totalFrames, 5 * 505);

		std::vector<std::int16_t> expected;
		const std::vector<std::int16_t> first = source.decoded(3, 2);
		expected.insert(expected.end(), first.begin() + 700 * channels, first.end());
		append(expected, source.decoded(0, 2));
		append(expected, source.decoded(7, 1));
		EXPECT_EQ(music.decodeAll(333), expected);
	}
}

TEST(NativeMusicIma, AFourthOverlappingVoiceGetsNoDecodeSlotAndIsSilent)
{
	ASSERT_TRUE(haveTools({"sox"}));
	TempDir dir;
	ImaSource tone, silence;
	ASSERT_TRUE(tone.make(dir, "tone", 1, "synth 0.5 sine 300-3000"));
	ASSERT_TRUE(silence.make(dir, "silence", 1, "trim 0 0.5"));
	for (std::int16_t s : silence.reference)
		ASSERT_EQ(s, 0);

	// States 0 and 1 loop silence and fade out over a second; state 2 plays C, then D from its
	// start (so D starts at C's exit cue, over the three voices still holding slots), then E.
	ArxnWriter w;
	w.setFormat(17, 1, 22050, (std::uint16_t)tone.blockAlign);
	const int a = w.addSegment(silence.blocks(0, 4), 4 * 505);
	const int b = w.addSegment(silence.blocks(4, 4), 4 * 505);
	const int c = w.addSegment(tone.blocks(0, 1), 505);
	const int d = w.addSegment(tone.blocks(1, 2), 2 * 505);
	const int e = w.addSegment(tone.blocks(3, 2), 2 * 505);
	for (int state = 0; state < 3; ++state)
	{
		w.addPlaylist(0, 1);
		Group g;
		g.playlist = state;
		w.addGroup(g);
		w.addState(state, "state" + std::to_string(state));
	}
	Element element;
	element.playCount = -1;
	element.segment = a;
	w.addElement(element);
	element.playlist = 1;
	element.segment = b;
	w.addElement(element);
	element.playlist = 2;
	element.playCount = 1;
	element.segment = c;
	w.addElement(element);
	element.segment = d;
	element.fromStart = 1;
	w.addElement(element);
	element.segment = e;
	element.fromStart = 0;
	w.addElement(element);
	ArxnWriter::Rule rule;
	rule.fadeOutLength = 1.0f;
	const int r = w.addRule(rule);
	w.setTransition(0, 1, r);
	w.setTransition(1, 2, r);

	Music music(w.bytes());
	auto* sub = static_cast<AurixNativeSubDecoderIMAADPCM*>(music.cursor()->GetSubDecoder());
	music.decode(2048, 2048);
	music.cursor()->PostStateRequest(1);
	music.decode(2048, 2048);
	EXPECT_EQ(sub->GetSlotsInUse(), 2);
	music.cursor()->PostStateRequest(2);
	const std::vector<std::int16_t> played = music.decodeAll(2048);

	// C as decoded; D's 1010 frames silent, the first of them on C's exit frame; then E as decoded,
	// in a slot again.
	std::vector<std::int16_t> expected = tone.decoded(0, 1);
	expected.resize(expected.size() + 1009, 0);
	append(expected, tone.decoded(3, 2));
	EXPECT_EQ(played, expected);
	EXPECT_FALSE(music.cursor()->HasData());
	EXPECT_EQ(sub->GetSlotsInUse(), 0);
}
