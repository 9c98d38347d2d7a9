// Vorbis and Musepack sounds made by the standard encoders, read through memory and file streams.
#include <gtest/gtest.h>

#include <cmath>

#include "aurix/AurixTestSupport.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "aurix/decoder/AurixFactories.h"
#include "aurix/decoder/musepack/DecoderMPC8.h"
#include "aurix/decoder/musepack/DecoderMPC8Cursor.h"
#include "aurix/decoder/vorbis/DecoderStbVorbis.h"
#include "aurix/stream/StreamCFile.h"

using namespace aurix;
using namespace aurixtest;

namespace
{

constexpr int kFrames = 22050; // 0.5 s at 44.1 kHz

double rmsDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b)
{
	double sum = 0;
	const size_t n = std::min(a.size(), b.size());
	for (size_t i = 0; i < n; ++i)
		sum += ((double)a[i] - b[i]) * ((double)a[i] - b[i]);
	return n ? std::sqrt(sum / n) : 1e9;
}

int zeroCrossings(const std::vector<std::int16_t>& samples, int channels)
{
	int count = 0;
	for (size_t i = (size_t)channels; i < samples.size(); i += (size_t)channels)
		count += (samples[i - (size_t)channels] < 0) != (samples[i] < 0);
	return count;
}

struct EncodedTone
{
	TempDir dir;
	bool ok = false;
	std::string file;
};

//! A 440 Hz stereo tone at 44.1 kHz encoded with oggenc ("ogg") or mpcenc ("mpc").
void encodeTone(EncodedTone& tone, const std::string& kind)
{
	const std::string cd = "cd '" + tone.dir.path() + "' && ";
	if (!run(cd + "sox -n -r 44100 -c 2 -b 16 tone.wav synth 0.5 sine 440 sine 440 gain -3"))
		return;
	if (kind == "ogg")
		tone.ok = run(cd + "oggenc -Q -q 6 tone.wav -o tone.ogg");
	else
		tone.ok = run(cd + "mpcenc --silent --standard tone.wav tone.mpc");
	tone.file = tone.dir.file("tone." + kind);
}

} // namespace

TEST(VorbisDecoder, DecodesOggencFileLikeSox)
{
	if (!haveTool("sox") || !haveTool("oggenc"))
		FAIL() << "sox or oggenc is not installed (scripts/deps.sh installs it)";
	EncodedTone tone;
	encodeTone(tone, "ogg");
	ASSERT_TRUE(tone.ok);
	ASSERT_TRUE(run("sox '" + tone.file + "' -t raw -e signed -b 16 '" + tone.dir.file("ref.raw") + "'"));
	const auto reference = toSamples(readFile(tone.dir.file("ref.raw")));

	MemorySound sound(readFile(tone.file), CreateDecoder(EDT_VORBIS, nullptr));
	const PcmFormat& format = sound.Cursor->GetFormat();
	EXPECT_EQ(format.channels, 2);
	EXPECT_EQ(format.sampleRate, 44100);
	EXPECT_EQ(format.bitsPerSample, 16);
	EXPECT_EQ(format.totalFrames, kFrames);
	EXPECT_EQ(sound.Cursor->Seek(5), -1);

	const auto decoded = toSamples(decodeAll(sound.Cursor, 4000));
	EXPECT_EQ(decoded.size(), (size_t)kFrames * 2);
	EXPECT_LT(rmsDifference(decoded, reference), 8.0);
}

TEST(VorbisDecoder, LoopingSoundReturnsAShortBlockAtItsEndThenStartsAgain)
{
	if (!haveTool("sox") || !haveTool("oggenc"))
		FAIL() << "sox or oggenc is not installed (scripts/deps.sh installs it)";
	EncodedTone tone;
	encodeTone(tone, "ogg");
	ASSERT_TRUE(tone.ok);
	// Through a file stream this time.
	StreamInterface* stream = CreateStream(EST_FILE, tone.file.c_str());
	ASSERT_NE(stream, nullptr);
	StreamCursorInterface* streamCursor = stream->CreateCursor();
	DecoderInterface* decoder = CreateDecoder(EDT_VORBIS, nullptr);
	DecoderCursorInterface* cursor = decoder->CreateCursor(streamCursor);
	ASSERT_EQ(cursor->GetFormat().totalFrames, kFrames);
	cursor->SetLoop(true);

	const int request = 1000 * 4;
	std::vector<char> buffer((size_t)request);
	std::int64_t frames = 0;
	int shortBlocks = 0;
	for (int i = 0; i < 60; ++i)
	{
		const int n = cursor->Decode(buffer.data(), request);
		frames += n / 4;
		shortBlocks += n < request;
		if (frames == kFrames)
			break;
	}
	EXPECT_EQ(frames, kFrames);
	EXPECT_GE(shortBlocks, 1);
	EXPECT_TRUE(cursor->HasData());
	EXPECT_EQ(cursor->Decode(buffer.data(), request), request); // from the start again
	decoder->DestroyCursor(cursor);
	delete decoder;
	stream->DestroyCursor(streamCursor);
	delete stream;
}

TEST(MusepackDecoder, DecodesMpcencFileToTheTone)
{
	if (!haveTool("sox") || !haveTool("mpcenc"))
		FAIL() << "sox or mpcenc is not installed (scripts/deps.sh installs it)";
	EncodedTone tone;
	encodeTone(tone, "mpc");
	ASSERT_TRUE(tone.ok);
	const auto source = toSamples(readFile(tone.dir.file("tone.wav")).substr(44));

	MemorySound sound(readFile(tone.file), CreateDecoder(EDT_MUSEPACK, nullptr));
	const PcmFormat& format = sound.Cursor->GetFormat();
	EXPECT_EQ(format.channels, 2);
	EXPECT_EQ(format.sampleRate, 44100);
	EXPECT_EQ(format.totalFrames, kFrames);
	EXPECT_EQ(sound.Cursor->Seek(0), -1);

	const auto decoded = toSamples(decodeAll(sound.Cursor, 3000));
	ASSERT_EQ(decoded.size(), (size_t)kFrames * 2);
	double energyIn = 0, energyOut = 0;
	for (size_t i = 0; i < decoded.size(); ++i)
	{
		energyIn += (double)source[i] * source[i];
		energyOut += (double)decoded[i] * decoded[i];
	}
	EXPECT_NEAR(energyOut / energyIn, 1.0, 0.05);
	// 440 Hz over 0.5 s crosses zero about 440 times.
	EXPECT_NEAR(zeroCrossings(decoded, 2), zeroCrossings(source, 2), 6);
}

TEST(MusepackDecoder, LoopingSoundFillsTheWholeRequestAcrossItsEnd)
{
	if (!haveTool("sox") || !haveTool("mpcenc"))
		FAIL() << "sox or mpcenc is not installed (scripts/deps.sh installs it)";
	EncodedTone tone;
	encodeTone(tone, "mpc");
	ASSERT_TRUE(tone.ok);
	MemorySound sound(readFile(tone.file), CreateDecoder(EDT_MUSEPACK, nullptr));
	sound.Cursor->SetLoop(true);
	const int request = 7000 * 4;
	std::vector<char> buffer((size_t)request);
	for (int i = 0; i < 5; ++i)
		ASSERT_EQ(sound.Cursor->Decode(buffer.data(), request), request) << "call " << i;
	EXPECT_TRUE(sound.Cursor->HasData());
}

TEST(MusepackDecoder, RateOverrideReplacesTheFileRateOnlyWhenPositive)
{
	if (!haveTool("sox") || !haveTool("mpcenc"))
		FAIL() << "sox or mpcenc is not installed (scripts/deps.sh installs it)";
	EncodedTone tone;
	encodeTone(tone, "mpc");
	ASSERT_TRUE(tone.ok);
	const std::string bytes = readFile(tone.file);
	struct { const char* name; bool withParams; int rate; int expected; } cases[] = {
		{"22050", true, 22050, 22050}, {"0", true, 0, 44100}, {"no record", false, 0, 44100}};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		MPC8DecoderParams params{c.rate};
		MemorySound sound(bytes, CreateDecoder(EDT_MUSEPACK, c.withParams ? &params : nullptr));
		EXPECT_EQ(sound.Cursor->GetFormat().sampleRate, c.expected);
	}
}

TEST(MusepackDecoder, FloatSamplesSaturateToSixteenBits)
{
	struct { float in; std::int16_t out; } cases[] = {{1.0f, 32767}, {-1.0f, -32768}, {2.5f, 32767}, {-7.0f, -32768}, {0.5f, 16384}, {0.0f, 0}, {NAN, -32768}};
	for (auto& c : cases)
		EXPECT_EQ(DecoderMPC8Cursor::ToPcm16(c.in), c.out) << c.in;
}

TEST(CompressedDecoders, RefuseDataThatIsNotTheirs)
{
	const std::string garbage(3000, 'x');
	for (int type : {EDT_VORBIS, EDT_MUSEPACK})
	{
		SCOPED_TRACE(DecoderTypeNames[type]);
		LogCapture log;
		MemorySound sound(garbage, CreateDecoder(type, nullptr));
		EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 0);
		EXPECT_EQ(sound.Cursor->GetFormat().channels, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		char buffer[64];
		EXPECT_EQ(sound.Cursor->Decode(buffer, 64), 0);
		EXPECT_TRUE(log.contains("refused")) << log.text();
	}
	EXPECT_EQ(CreateDecoder(EDT_NATIVE, nullptr), nullptr);
	EXPECT_EQ(CreateDecoder(9, nullptr), nullptr);
}
