// Vorbis and Musepack sounds made by the standard encoders, read through memory and file streams.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/RequiredTools.h"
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

struct EncodedTone
{
	// The encoded file lies in this directory, so the two are kept in one object and the path is
	// used only while it lives.
	TempDir dir;
	bool ok = false;
	std::string file;
};

//! A 440 Hz stereo tone at 44.1 kHz encoded with oggenc ("ogg") or mpcenc ("mpc").
void encodeTone(EncodedTone& tone, const std::string& kind)
{
	// Every run() starts its own shell, so the change of directory has to be part of each command.
	const std::string cd = "cd '" + tone.dir.path() + "' && ";
	// Half a second at 44100 Hz gives the 22050 frames of kFrames. If sox fails, ok stays false
	// and file stays empty.
	if (!run(cd + "sox -n -r 44100 -c 2 -b 16 tone.wav synth 0.5 sine 440 sine 440 gain -3"))
		return;
	if (kind == "ogg")
		tone.ok = run(cd + "oggenc -Q -q 6 tone.wav -o tone.ogg");
	else
		tone.ok = run(cd + "mpcenc --silent --standard tone.wav tone.mpc");
	tone.file = tone.dir.file("tone." + kind);
}

//! The bytes of the tone encoded as kind, or empty when the encoder failed.
std::string encodedToneBytes(const std::string& kind)
{
	EncodedTone tone;
	encodeTone(tone, kind);
	return tone.ok ? readFile(tone.file) : std::string();
}

} // namespace

// Takes sox's decode of the same file as the reference. Both sides must hold 22050 frames of two
// channels, 44100 samples, before they are compared one by one.
TEST(VorbisDecoder, DecodesOggencFileLikeSox)
{
	ASSERT_TRUE(haveTools({"sox", "oggenc"}));
	EncodedTone tone;
	encodeTone(tone, "ogg");
	ASSERT_TRUE(tone.ok);
	// Raw output has no header, so the whole file can be read as samples.
	ASSERT_TRUE(run("sox '" + tone.file + "' -t raw -e signed -b 16 '" + tone.dir.file("ref.raw") + "'"));
	const auto reference = toSamples(readFile(tone.dir.file("ref.raw")));

	MemorySound sound(readFile(tone.file), CreateDecoder(EDT_VORBIS, nullptr));
	const PcmFormat& format = sound.Cursor->GetFormat();
	EXPECT_EQ(format.channels, 2);
	EXPECT_EQ(format.sampleRate, 44100);
	EXPECT_EQ(format.bitsPerSample, 16);
	EXPECT_EQ(format.totalFrames, kFrames);
	// The Vorbis cursor does not seek; -1 is its refusal.
	EXPECT_EQ(sound.Cursor->Seek(5), -1);

	// 4000 bytes are 1000 stereo frames, so the sound cannot end on a full request: 22 of them
	// cover 22000 frames and 50 remain.
	const auto decoded = toSamples(decodeAll(sound.Cursor, 4000));
	ASSERT_EQ(decoded.size(), (size_t)kFrames * 2);
	ASSERT_EQ(decoded.size(), reference.size());
	// Both decoders round the same float samples; they may part by one step, never more.
	int largest = 0;
	for (size_t i = 0; i < decoded.size(); ++i)
		largest = std::max(largest, std::abs((int)decoded[i] - (int)reference[i]));
	EXPECT_LE(largest, 1);
}

// Pins how a looping Vorbis cursor ends a pass: the block that reaches the end comes back short,
// and the next call begins at the start. The Musepack cursor behaves differently, as its own
// looping test shows.
TEST(VorbisDecoder, LoopingSoundReturnsAShortBlockAtItsEndThenStartsAgain)
{
	ASSERT_TRUE(haveTools({"sox", "oggenc"}));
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

	// A frame is 4 bytes: two channels of 16 bits.
	const int request = 1000 * 4;
	std::vector<char> buffer((size_t)request);
	std::int64_t frames = 0;
	int shortBlocks = 0;
	// The count must land exactly on 22050. A block that ran on across the end would step from
	// 22000 to 23000, miss the break and fail the check below. The limit of 60 calls leaves room
	// for extra short blocks and still ends the loop.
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
	// With looping on, reaching the end does not use up the data.
	EXPECT_TRUE(cursor->HasData());
	EXPECT_EQ(cursor->Decode(buffer.data(), request), request); // from the start again
	// Each cursor is given back to its maker before that maker is deleted, the decoder's first
	// because it was created over the stream cursor.
	decoder->DestroyCursor(cursor);
	delete decoder;
	stream->DestroyCursor(streamCursor);
	delete stream;
}

// Holds the decoder to mpcdec's output sample for sample, with none of the one-step tolerance the
// Vorbis test allows.
TEST(MusepackDecoder, DecodesMpcencFileExactlyAsMpcdecDoes)
{
	ASSERT_TRUE(haveTools({"sox", "mpcenc", "mpcdec"}));
	EncodedTone tone;
	encodeTone(tone, "mpc");
	ASSERT_TRUE(tone.ok);
	ASSERT_TRUE(run("mpcdec '" + tone.file + "' '" + tone.dir.file("ref.wav") + "'"));
	// mpcdec writes a WAV file, so the header must be taken off before the samples are compared.
	const auto reference = toSamples(wavData(readFile(tone.dir.file("ref.wav"))));

	MemorySound sound(readFile(tone.file), CreateDecoder(EDT_MUSEPACK, nullptr));
	const PcmFormat& format = sound.Cursor->GetFormat();
	EXPECT_EQ(format.channels, 2);
	EXPECT_EQ(format.sampleRate, 44100);
	EXPECT_EQ(format.totalFrames, kFrames);
	EXPECT_EQ(sound.Cursor->Seek(0), -1);

	// 3000 bytes are 750 frames; 22050 is no multiple of that, so the last block is a partial one.
	const auto decoded = toSamples(decodeAll(sound.Cursor, 3000));
	ASSERT_EQ(reference.size(), (size_t)kFrames * 2);
	ASSERT_EQ(decoded.size(), reference.size());
	for (size_t i = 0; i < decoded.size(); ++i)
		ASSERT_EQ(decoded[i], reference[i]) << "sample " << i;
}

// Five requests of 7000 frames ask for 35000 of a 22050-frame sound. The end falls inside the
// fourth, between frames 21000 and 28000, and that call must still come back full.
TEST(MusepackDecoder, LoopingSoundFillsTheWholeRequestAcrossItsEnd)
{
	ASSERT_TRUE(haveTools({"sox", "mpcenc"}));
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

// A rate of 0 and a missing record both leave the file's 44100 Hz in force; only the first case
// changes what the format reports.
TEST(MusepackDecoder, RateOverrideReplacesTheFileRateOnlyWhenPositive)
{
	ASSERT_TRUE(haveTools({"sox", "mpcenc"}));
	const std::string bytes = encodedToneBytes("mpc");
	ASSERT_FALSE(bytes.empty());
	struct { const char* name; bool withParams; int rate; int expected; } cases[] = {
		{"22050", true, 22050, 22050}, {"0", true, 0, 44100}, {"no record", false, 0, 44100}};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Declared before the sound, so the record outlives the decoder that was given its
		// address.
		MPC8DecoderParams params{c.rate};
		MemorySound sound(bytes, CreateDecoder(EDT_MUSEPACK, c.withParams ? &params : nullptr));
		EXPECT_EQ(sound.Cursor->GetFormat().sampleRate, c.expected);
	}
}

// The 0.5 case shows a scale of 32768, so 1.0 would be 32768 and has to be held at 32767, while
// -1.0 fits exactly. NaN must also give a fixed result, the lowest value.
TEST(MusepackDecoder, FloatSamplesSaturateToSixteenBits)
{
	struct { float in; std::int16_t out; } cases[] = {{1.0f, 32767}, {-1.0f, -32768}, {2.5f, 32767}, {-7.0f, -32768}, {0.5f, 16384}, {0.0f, 0}, {NAN, -32768}};
	for (auto& c : cases)
		EXPECT_EQ(DecoderMPC8Cursor::ToPcm16(c.in), c.out) << c.in;
}

// Refused data still yields a decoder and a cursor, but with an empty format, no data and 0 bytes
// per request, so callers need no special path for it.
TEST(CompressedDecoders, RefuseDataThatIsNotTheirs)
{
	const std::string garbage(3000, 'x');
	for (int type : {EDT_VORBIS, EDT_MUSEPACK})
	{
		SCOPED_TRACE(DecoderTypeNames[type]);
		// A new capture for each type, so one decoder's message cannot satisfy the check for the
		// next.
		LogCapture log;
		MemorySound sound(garbage, CreateDecoder(type, nullptr));
		EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 0);
		EXPECT_EQ(sound.Cursor->GetFormat().channels, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		char buffer[64];
		EXPECT_EQ(sound.Cursor->Decode(buffer, 64), 0);
		EXPECT_TRUE(log.contains("refused")) << log.text();
	}
	{
		LogCapture log;
		MemorySound sound(garbage, CreateDecoder(EDT_NATIVE, nullptr));
		EXPECT_EQ(sound.Decoder->GetDecoderType(), EDT_NATIVE);
		EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		EXPECT_TRUE(log.contains("\"ArxN\"")) << log.text();
	}
	// An unknown type number is the case that gives no decoder at all.
	EXPECT_EQ(CreateDecoder(9, nullptr), nullptr);
}

// The library allocates and writes through the comment header's lengths as read: a length that
// does not fit the packet (as int, a negative vendor length, or a count no packet could hold)
// must be refused before the library sees it.
TEST(VorbisDecoder, RefusesCommentLengthsTheirPacketCannotHold)
{
	ASSERT_TRUE(haveTools({"sox", "oggenc"}));
	const std::string file = encodedToneBytes("ogg");
	ASSERT_FALSE(file.empty());
	const std::size_t comment = file.find("\x03vorbis");
	ASSERT_NE(comment, std::string::npos);
	// The comment packet opens with the byte 3 and "vorbis", 7 bytes, followed by the 4-byte
	// vendor length.
	const std::size_t vendorLength = comment + 7;
	// Two low bytes are enough for a vendor string under 65536 bytes. The comment count follows
	// that string: with a vendor length of 20 it lies 24 bytes after vendorLength.
	const std::uint32_t vendor = std::uint32_t(std::uint8_t(file[vendorLength])) | std::uint32_t(std::uint8_t(file[vendorLength + 1])) << 8;
	const struct
	{
		const char* name;
		std::size_t at;
		std::uint32_t value;
	} cases[] = {
		{"negative vendor length", vendorLength, 0xFFFFFFF0u},
		{"vendor past the packet", vendorLength, 0x00100000u},
		{"comment count past the packet", vendorLength + 4 + vendor, 0x20000000u},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::string damaged = file;
		// Overwrites the field low byte first, as Vorbis stores it; 0xFFFFFFF0 reads as -16 when
		// taken as an int.
		for (int i = 0; i < 4; ++i)
			damaged[c.at + i] = char(c.value >> (8 * i));
		LogCapture log;
		MemorySound sound(damaged, CreateDecoder(EDT_VORBIS, nullptr));
		EXPECT_EQ(sound.Cursor->GetFormat().channels, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		EXPECT_TRUE(log.contains("comment header does not hold its own lengths", lumora::ELL_WARNING)) << log.text();
	}
	// The undamaged bytes still open, which ties the refusals above to the patched lengths.
	MemorySound intact(file, CreateDecoder(EDT_VORBIS, nullptr));
	EXPECT_EQ(intact.Cursor->GetFormat().channels, 2);
}
