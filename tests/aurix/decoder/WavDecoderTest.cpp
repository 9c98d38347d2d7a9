// The WAV decoder against sox's own decode of sox-made files, and on hand-made files with the
// chunk layouts and damage that real sound files carry.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/RequiredTools.h"
#include "aurix/AurixTestSupport.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "aurix/decoder/wav/AurixMSWavSubDecoderIMAADPCM.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/decoder/wav/DecoderMSWavCursor.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;
using namespace aurixtest;

namespace
{

struct SoxCase
{
	const char* name;
	const char* make;      // sox arguments that write f.wav from a synthesized tone
	const char* reference; // sox arguments that decode f.wav to ref.raw
	int channels;
	int bits;
	// True where the reference is cut to 6615 frames, which is 0.3 s at 22050 Hz. A further IMA
	// case needs the same length and rate.
	bool ima;
};

const SoxCase kSoxCases[] = {
	{"pcm16 mono", "-n -r 22050 -c 1 -b 16 -e signed f.wav synth 0.3 sine 300-3000", "-t raw -e signed -b 16", 1, 16, false},
	{"pcm16 stereo", "-n -r 44100 -c 2 -b 16 -e signed f.wav synth 0.3 sine 440 sine 660", "-t raw -e signed -b 16", 2, 16, false},
	{"pcm8 mono", "-n -r 11025 -c 1 -b 8 -e unsigned f.wav synth 0.3 sine 440", "-t raw -e unsigned -b 8", 1, 8, false},
	{"ima mono", "-n -r 22050 -c 1 -e ima-adpcm f.wav synth 0.3 sine 300-3000", "-t raw -e signed -b 16", 1, 16, true},
	{"ima stereo", "-n -r 22050 -c 2 -e ima-adpcm f.wav synth 0.3 sine 440 pinknoise", "-t raw -e signed -b 16", 2, 16, true},
};

std::string monoPcmWav(int frames)
{
	return riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16)) + chunk("data", rampPcm16(frames, 1)));
}

//! An IMA ADPCM file of `blocks` blocks whose codes are all `code`, with the given fact count.
std::string imaWav(int channels, int blockAlign, int blocks, int factSamples, bool withFact = true, std::uint8_t code = 0x31)
{
	std::string data;
	for (int b = 0; b < blocks; ++b)
	{
		// Every block opens with 4 bytes per channel: a 16-bit start sample, the step index and a
		// zero byte. Different values per channel make swapped channels show.
		for (int c = 0; c < channels; ++c)
		{
			putLE16(data, (std::uint16_t)(100 * c));
			data += (char)(10 + c);
			data += '\0';
		}
		data.append((size_t)(blockAlign - 4 * channels), (char)code);
	}
	std::string fmt = fmtBody(17, (std::uint16_t)channels, 22050, (std::uint16_t)blockAlign, 4, 20);
	// The bytes after the headers hold two 4-bit codes each, shared among the channels, and each
	// header adds one sample. Mono with 512 bytes gives 508 × 2 + 1 = 1017.
	const int spb = (blockAlign - 4 * channels) * 2 / channels + 1;
	// Bytes 18 and 19 of the format body hold the samples per block, low byte first. Byte 16 gives
	// the size of that extension, 2 bytes.
	fmt[18] = (char)(spb & 0xFF);
	fmt[19] = (char)(spb >> 8);
	fmt[16] = 2;
	std::string fact;
	putLE32(fact, (std::uint32_t)factSamples);
	return riffWave(chunk("fmt ", fmt) + (withFact ? chunk("fact", fact) : std::string()) + chunk("data", data));
}

} // namespace

TEST(WavDecoder, MatchesSoxDecodeOfSoxFiles)
{
	ASSERT_TRUE(haveTools({"sox"}));
	for (const SoxCase& c : kSoxCases)
	{
		SCOPED_TRACE(c.name);
		TempDir dir;
		ASSERT_TRUE(run("cd '" + dir.path() + "' && sox " + c.make));
		ASSERT_TRUE(run("cd '" + dir.path() + "' && sox f.wav " + c.reference + " ref.raw"));
		// sox's decode serves as the reference, so it must use the same sample width and
		// signedness as the file.
		std::string reference = readFile(dir.file("ref.raw"));
		ASSERT_FALSE(reference.empty());
		// sox decodes IMA ADPCM in whole blocks; the sound itself ends at its fact chunk's count.
		if (c.ima)
			reference.resize((size_t)6615 * c.channels * 2);

		MemorySound sound(readFile(dir.file("f.wav")), new DecoderMSWav());
		const PcmFormat& format = sound.Cursor->GetFormat();
		EXPECT_EQ(format.channels, c.channels);
		EXPECT_EQ(format.bitsPerSample, c.bits);
		EXPECT_EQ(format.totalFrames, (int)reference.size() / (c.channels * c.bits / 8));
		const std::string decoded = decodeAll(sound.Cursor, 1000);
		EXPECT_EQ(decoded.size(), reference.size());
		EXPECT_TRUE(decoded == reference) << "decoded bytes differ from sox's decode";
		EXPECT_FALSE(sound.Cursor->HasData());
	}
}

TEST(WavDecoder, RequestIsCutToWholeFrames)
{
	const std::string file = riffWave(chunk("fmt ", fmtBody(1, 2, 44100, 4, 16)) + chunk("data", rampPcm16(1000, 2)));
	MemorySound sound(file, new DecoderMSWav());
	std::vector<char> buffer(1001);
	// Frames have 4 bytes, so 1001 is cut to 250 frames. The next request is below one frame and
	// gives 0 although 750 frames remain.
	EXPECT_EQ(sound.Cursor->Decode(buffer.data(), 1001), 1000);
	EXPECT_EQ(sound.Cursor->Decode(buffer.data(), 3), 0);
}

struct LayoutCase
{
	const char* name;
	std::string file;
	int frames;
};

// The decoder has to walk the chunks by their sizes, skip the pad byte after an odd one, accept
// longer format bodies and stop the sound at the end of the data chunk.
TEST(WavDecoder, ReadsTheChunkLayoutsOfRealFiles)
{
	const std::string data = rampPcm16(301, 1);
	const LayoutCase cases[] = {
		{"odd chunk and pad byte", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16)) + chunk("LIST", "abc") + chunk("data", data)), 301},
		{"fmt of 18 bytes", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16, 18)) + chunk("data", data)), 301},
		{"fmt of 20 bytes", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16, 20)) + chunk("data", data)), 301},
		{"chunk after the data", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16)) + chunk("data", data) + chunk("cue ", "0123")), 301},
	};
	for (const LayoutCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		MemorySound sound(c.file, new DecoderMSWav());
		EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, c.frames);
		EXPECT_EQ(sound.Cursor->GetFormat().sampleRate, 22050);
		EXPECT_TRUE(decodeAll(sound.Cursor, 64) == data);
	}
}

TEST(WavDecoder, PlaysTwoDataChunksBackToBackAndSeeksIntoTheSecond)
{
	// The second ramp starts at 1000, so a wrong order or a wrong jump between the chunks changes
	// the bytes.
	const std::string first = rampPcm16(100, 2, 0), second = rampPcm16(50, 2, 1000);
	const std::string file = riffWave(chunk("fmt ", fmtBody(1, 2, 22050, 4, 16)) + chunk("data", first) + chunk("data", second));
	MemorySound sound(file, new DecoderMSWav());
	EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 150);
	// The first chunk has 400 bytes, which 44 does not divide, so the tenth request crosses the
	// join.
	EXPECT_TRUE(decodeAll(sound.Cursor, 44) == first + second);

	// Frame 120 is frame 20 of the second chunk, as the first holds 100.
	ASSERT_EQ(sound.Cursor->Seek(120), 0);
	EXPECT_TRUE(decodeAll(sound.Cursor, 400) == second.substr(20 * 4));
	EXPECT_EQ(sound.Cursor->Seek(151), -1);
	// Seeking to the total itself is allowed for PCM and leaves nothing to play; one frame further
	// is refused.
	EXPECT_EQ(sound.Cursor->Seek(150), 0);
	EXPECT_FALSE(sound.Cursor->HasData());
}

TEST(WavDecoder, LoopingSoundFillsARequestAcrossItsEnd)
{
	const std::string data = rampPcm16(100, 1);
	struct { const char* name; std::string file; } cases[] = {
		{"pcm", monoPcmWav(100)},
		{"pcm in two chunks", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16)) + chunk("data", data.substr(0, 120)) + chunk("data", data.substr(120)))},
	};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		MemorySound sound(c.file, new DecoderMSWav());
		sound.Cursor->SetLoop(true);
		ASSERT_EQ(sound.Cursor->Seek(90), 0);
		// 80 bytes are 40 frames: the last 10, from byte 180 on, then the first 30. In the
		// two-chunk case the request therefore jumps from the second chunk back to the first.
		std::vector<char> buffer(80);
		ASSERT_EQ(sound.Cursor->Decode(buffer.data(), 80), 80);
		EXPECT_TRUE(std::string(buffer.data(), 80) == data.substr(180) + data.substr(0, 60));
	}
}

// A request that ends on the last frame leaves the position at the total: a looping sound must
// still report data, or its emitter takes it as ended; the next request starts from the top.
TEST(WavDecoder, ALoopingSoundDecodedToItsLastFrameStillHasData)
{
	struct
	{
		const char* name;
		std::string file;
		int bytes; // the whole sound
	} cases[] = {{"pcm", monoPcmWav(100), 200}, {"ima", imaWav(1, 512, 2, 2 * 1017), 2 * 1017 * 2}};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		for (bool loop : {false, true})
		{
			MemorySound sound(c.file, new DecoderMSWav());
			// A single request larger than the sound fetches all of it as the reference for the
			// wrap check below.
			const std::string all = decodeAll(sound.Cursor, 1 << 16, 1);
			ASSERT_EQ((int)all.size(), c.bytes);
			ASSERT_EQ(sound.Cursor->Seek(0), 0);
			sound.Cursor->SetLoop(loop);
			// The buffer has exactly the size of the sound, so the request stops on the last frame
			// without wrapping.
			std::vector<char> buffer((size_t)c.bytes);
			ASSERT_EQ(sound.Cursor->Decode(buffer.data(), c.bytes), c.bytes);
			EXPECT_EQ(sound.Cursor->HasData(), loop);
			if (!loop)
				continue;
			ASSERT_EQ(sound.Cursor->Decode(buffer.data(), 64), 64);
			EXPECT_TRUE(std::string(buffer.data(), 64) == all.substr(0, 64));
		}
	}
}

TEST(WavDecoder, ImaBlocksHoldTheFramesTheirAlignGives)
{
	// The frames per block follow from (align - 4 × channels) × 2 / channels + 1. Stereo with 1024
	// bytes gives 1016 + 1 = 1017, and mono with 256 gives 504 + 1 = 505.
	struct { int channels, blockAlign, framesPerBlock; } cases[] = {{1, 512, 1017}, {2, 1024, 1017}, {1, 256, 505}, {2, 512, 505}};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.blockAlign);
		MemorySound sound(imaWav(c.channels, c.blockAlign, 2, 2 * c.framesPerBlock), new DecoderMSWav());
		auto* sub = static_cast<AurixMSWavSubDecoderIMAADPCM*>(static_cast<DecoderMSWavCursor*>(sound.Cursor)->GetSubDecoder());
		ASSERT_NE(sub, nullptr);
		EXPECT_EQ(sub->GetSamplesPerBlock(), c.framesPerBlock);
		EXPECT_EQ(decodeAll(sound.Cursor, 1000).size(), (size_t)(2 * c.framesPerBlock * c.channels * 2));
	}
}

TEST(WavDecoder, ImaLastBlockIsCutToTheFactCount)
{
	MemorySound sound(imaWav(1, 512, 2, 1017 + 10), new DecoderMSWav());
	// Two blocks could hold 2034 frames; the fact count leaves 10 of the second block.
	EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 1027);
	EXPECT_EQ(decodeAll(sound.Cursor, 4096).size(), 1027u * 2);
}

TEST(WavDecoder, ImaSeekLandsInsideItsBlockAndLoopsAcrossTheEnd)
{
	// A stereo block of 64 bytes holds 56 × 2 / 2 + 1 = 57 frames, so the sound has 228.
	MemorySound whole(imaWav(2, 64, 4, 4 * 57, true, 0x7A), new DecoderMSWav());
	const std::string all = decodeAll(whole.Cursor, 4096);
	ASSERT_EQ(all.size(), 4u * 57 * 4);

	MemorySound sound(imaWav(2, 64, 4, 4 * 57, true, 0x7A), new DecoderMSWav());
	// Frame 130 is frame 16 of the third block (2 × 57 = 114). Each IMA sample builds on the one
	// before, so the decoder must work from that block's header up to the frame.
	ASSERT_EQ(sound.Cursor->Seek(130), 0);
	EXPECT_TRUE(decodeAll(sound.Cursor, 4096) == all.substr(130 * 4));
	// For IMA the total itself is refused, unlike PCM, where that seek succeeds.
	EXPECT_EQ(sound.Cursor->Seek(4 * 57), -1);

	sound.Cursor->SetLoop(true);
	ASSERT_EQ(sound.Cursor->Seek(200), 0);
	// The 60 frames are the 28 from frame 200 to the end and then 32 from the start.
	std::vector<char> buffer(60 * 4);
	ASSERT_EQ(sound.Cursor->Decode(buffer.data(), (int)buffer.size()), (int)buffer.size());
	EXPECT_TRUE(std::string(buffer.data(), buffer.size()) == all.substr(200 * 4) + all.substr(0, 32 * 4));
}

TEST(WavDecoder, TwoCursorsOnOneDecoderKeepTheirOwnPositions)
{
	const std::string data = rampPcm16(500, 2);
	const std::string file = riffWave(chunk("fmt ", fmtBody(1, 2, 22050, 4, 16)) + chunk("data", data.substr(0, 1200)) + chunk("data", data.substr(1200)));
	MemoryStreamDesc desc{file.data(), (std::int32_t)file.size(), false};
	StreamMemoryBuffer stream(&desc);
	DecoderMSWav decoder;
	StreamCursorInterface* s1 = stream.CreateCursor();
	StreamCursorInterface* s2 = stream.CreateCursor();
	DecoderCursorInterface* a = decoder.CreateCursor(s1);
	// The first cursor made the decoder parse the file; the second one uses that result.
	EXPECT_FALSE(decoder.NeedsParse());
	DecoderCursorInterface* b = decoder.CreateCursor(s2);
	std::string outA, outB;
	char buffer[1000];
	// The different request sizes keep the two cursors apart: the first needs 5 calls for the 2000
	// bytes, the second 2. The limit of 100 rounds stops the test if a cursor never runs out of
	// data.
	for (int i = 0; i < 100 && (a->HasData() || b->HasData()); ++i)
	{
		// Both cursors share one buffer, so each result is appended before the next decode
		// overwrites it.
		outA.append(buffer, (size_t)a->Decode(buffer, 400));
		outB.append(buffer, (size_t)b->Decode(buffer, 1000));
	}
	EXPECT_TRUE(outA == data);
	EXPECT_TRUE(outB == data);
	decoder.DestroyCursor(a);
	decoder.DestroyCursor(b);
	stream.DestroyCursor(s1);
	stream.DestroyCursor(s2);
}

TEST(WavDecoder, PaddedPcmFramesHandOutTheirSamplesOnly)
{
	struct Case
	{
		const char* name;
		int channels, bits, blockAlign;
	};
	const Case cases[] = {{"mono 16-bit, block align 4", 1, 16, 4}, {"stereo 16-bit, block align 6", 2, 16, 6},
		{"mono 8-bit, block align 2", 1, 8, 2}};
	// The padding has a value that the 8-bit samples cannot take, as they are masked to 0x7F.
	const char kMarker = (char)0xEE;
	const int frames = 301;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const int sampleBytes = c.channels * c.bits / 8;
		std::string samples, data;
		for (int f = 0; f < frames; ++f)
		{
			std::string frame;
			for (int ch = 0; ch < c.channels; ++ch)
				if (c.bits == 16)
					putLE16(frame, (std::uint16_t)(37 * f + 1000 * ch));
				else
					frame += (char)((5 * f + 64 * ch) & 0x7F);
			samples += frame;
			data += frame + std::string((size_t)(c.blockAlign - sampleBytes), kMarker);
		}
		data += kMarker; // a cut frame at the end does not count
		const std::string file = riffWave(chunk("fmt ", fmtBody(1, (std::uint16_t)c.channels, 22050,
			(std::uint16_t)c.blockAlign, (std::uint16_t)c.bits)) + chunk("data", data));

		MemorySound sound(file, new DecoderMSWav());
		const PcmFormat& format = sound.Cursor->GetFormat();
		// The division drops the cut frame: mono 16-bit has 301 × 4 + 1 = 1205 bytes, and 1205 / 4
		// is 301.
		EXPECT_EQ(format.totalFrames, (int)data.size() / c.blockAlign);
		EXPECT_EQ(format.bitsPerSample, c.bits);
		// The request is 7 frames of samples plus one byte, so it also has to be cut to whole
		// frames, counted without padding.
		EXPECT_TRUE(decodeAll(sound.Cursor, 7 * sampleBytes + 1) == samples) << "padding left in the samples";

		std::vector<char> one((size_t)sampleBytes);
		for (int k : {0, 1, 150, frames - 1})
		{
			ASSERT_EQ(sound.Cursor->Seek(k), 0);
			ASSERT_EQ(sound.Cursor->Decode(one.data(), sampleBytes), sampleBytes);
			EXPECT_TRUE(std::string(one.data(), one.size()) == samples.substr((size_t)k * sampleBytes, (size_t)sampleBytes)) << k;
		}

		sound.Cursor->SetLoop(true);
		ASSERT_EQ(sound.Cursor->Seek(frames - 5), 0);
		// Twelve frames from 5 before the end take those 5 and then the first 7.
		std::vector<char> across((size_t)12 * sampleBytes);
		ASSERT_EQ(sound.Cursor->Decode(across.data(), (int)across.size()), (int)across.size());
		EXPECT_TRUE(std::string(across.data(), across.size())
			== samples.substr((size_t)(frames - 5) * sampleBytes) + samples.substr(0, (size_t)7 * sampleBytes));
	}
}

TEST(WavDecoder, RefusesFilesItCannotPlayWithALogLine)
{
	struct { const char* name; std::string file; const char* log; } cases[] = {
		{"not RIFF", "RIFX" + monoPcmWav(10).substr(4), "not a RIFF WAVE"},
		{"not WAVE", monoPcmWav(10).replace(8, 4, "AVI "), "not a RIFF WAVE"},
		{"empty", "", "not a RIFF WAVE"},
		{"no data chunk", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16))), "no data chunk"},
		{"other format tag", riffWave(chunk("fmt ", fmtBody(3, 1, 22050, 4, 32)) + chunk("data", "abcd")), "not played"},
		{"block align 0", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 0, 16)) + chunk("data", "abcd")), "not played"},
		{"block align 1 for mono 16-bit", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 1, 16)) + chunk("data", "abcd")), "block align 1 is not played"},
		{"0 channels", riffWave(chunk("fmt ", fmtBody(1, 0, 22050, 2, 16)) + chunk("data", "abcd")), "not played"},
		{"4 bits PCM", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 1, 4)) + chunk("data", "abcd")), "not played"},
		{"fmt of 6 bytes", riffWave(chunk("fmt ", fmtBody(1, 1, 22050, 2, 16).substr(0, 6)) + chunk("data", "abcd")), "not played"},
	};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The capture has to exist before the sound, because the file is parsed while
		// `MemorySound` sets up its cursor.
		LogCapture log;
		MemorySound sound(c.file, new DecoderMSWav());
		const PcmFormat& f = sound.Cursor->GetFormat();
		// A refused file leaves all four fields at 0, checked here through their sum.
		EXPECT_EQ(f.channels + f.sampleRate + f.bitsPerSample + f.totalFrames, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		char buffer[64];
		EXPECT_EQ(sound.Cursor->Decode(buffer, 64), 0);
		// Even frame 0 is refused, as there is no sound to stand in.
		EXPECT_EQ(sound.Cursor->Seek(0), -1);
		EXPECT_TRUE(log.contains(c.log)) << log.text();
	}
}

TEST(WavDecoder, ImaWithoutFactOrWithTooManyChannelsHasNoFrames)
{
	// In the last case offset 20 + 12 is the block align: 12 bytes of RIFF header, 8 of chunk
	// header, then 12 into the format body. Its new value 2 is below the 4-byte block header of
	// one channel.
	struct { const char* name; std::string file; const char* log; } cases[] = {
		{"no fact chunk", imaWav(1, 256, 2, 0, false), "without a fact chunk"},
		{"9 channels", imaWav(9, 9 * 8, 1, 9), "9 channels"},
		{"block align below the headers", imaWav(1, 256, 1, 505).replace(20 + 12, 2, std::string("\x02\x00", 2)), "too small"},
	};
	for (auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		MemorySound sound(c.file, new DecoderMSWav());
		EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 0);
		EXPECT_FALSE(sound.Cursor->HasData());
		// Looping over zero frames must still return 0 at once, and `Rewind` fails because there
		// is no first frame to go to.
		sound.Cursor->SetLoop(true);
		char buffer[64];
		EXPECT_EQ(sound.Cursor->Decode(buffer, 64), 0);
		EXPECT_EQ(sound.Cursor->Rewind(), -1);
		EXPECT_TRUE(log.contains(c.log)) << log.text();
	}
}

TEST(WavDecoder, PcmOfNineChannelsAndEightBitsIsDeliveredAsStored)
{
	const std::string nine = rampPcm16(20, 9);
	MemorySound sound(riffWave(chunk("fmt ", fmtBody(1, 9, 8000, 18, 16)) + chunk("data", nine)), new DecoderMSWav());
	EXPECT_EQ(sound.Cursor->GetFormat().channels, 9);
	EXPECT_TRUE(decodeAll(sound.Cursor, 100) == nine);

	// The length is given because the bytes include a zero, which would otherwise end the string.
	const std::string bytes("\x80\x81\x7f\x00\xff", 5);
	MemorySound eight(riffWave(chunk("fmt ", fmtBody(1, 1, 8000, 1, 8)) + chunk("data", bytes)), new DecoderMSWav());
	EXPECT_EQ(eight.Cursor->GetFormat().bitsPerSample, 8);
	EXPECT_EQ(eight.Cursor->GetFormat().totalFrames, 5);
	EXPECT_TRUE(decodeAll(eight.Cursor, 3) == bytes);
}

TEST(WavDecoder, TruncatedDataChunkPlaysTheBytesPresentAndEnds)
{
	const std::string file = monoPcmWav(200);
	LogCapture log;
	// Of the 400 sample bytes 299 stay, while the chunk header still announces 400. That makes 149
	// whole frames, and the odd byte is dropped.
	MemorySound sound(file.substr(0, file.size() - 101), new DecoderMSWav());
	EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 149);
	sound.Cursor->SetLoop(false);
	EXPECT_TRUE(decodeAll(sound.Cursor, 64) == rampPcm16(149, 1));
	EXPECT_FALSE(sound.Cursor->HasData());
}

TEST(WavDecoder, DamagedImaStepIndexIsClamped)
{
	// A mono block of 36 bytes holds 32 × 2 + 1 = 65 frames.
	std::string file = imaWav(1, 36, 1, 65);
	// The block starts 8 bytes after the chunk's name begins: 4 for the name and 4 for the size.
	const size_t header = file.find("data") + 8;
	file[header + 2] = (char)0xFF; // step index far past the table
	MemorySound sound(file, new DecoderMSWav());
	// The IMA step table has 89 entries, so index 255 must be brought into range before use; the
	// block then still gives its full 65 frames.
	EXPECT_EQ(decodeAll(sound.Cursor, 4096).size(), 65u * 2);
}
