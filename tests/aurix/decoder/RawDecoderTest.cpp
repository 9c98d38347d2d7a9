// The raw decoder passes stream bytes through: pointers into memory, wrapping when looping.
#include <gtest/gtest.h>

#include "aurix/AurixTestSupport.h"
#include "aurix/decoder/raw/DecoderRaw.h"

using namespace aurix;
using namespace aurixtest;

namespace
{

DecoderRaw* stereo16(int frames)
{
	PcmFormat format;
	format.channels = 2;
	format.sampleRate = 22050;
	format.bitsPerSample = 16;
	// Raw bytes carry no header, so the frame count has to match the data the test passes in.
	format.totalFrames = frames;
	return new DecoderRaw(&format);
}

} // namespace

TEST(RawDecoder, ReportsTheGivenFormatAndCopiesBytes)
{
	const std::string data = rampPcm16(100, 2);
	MemorySound sound(data, stereo16(100));
	EXPECT_EQ(sound.Decoder->GetDecoderType(), 0);
	EXPECT_EQ(static_cast<const PcmFormat*>(sound.Decoder->GetDecoderParams())->totalFrames, 100);
	EXPECT_EQ(sound.Cursor->GetFormat().channels, 2);
	EXPECT_EQ(sound.Cursor->GetFormat().totalFrames, 100);
	EXPECT_TRUE(decodeAll(sound.Cursor, 77) == data); // no block alignment
	EXPECT_FALSE(sound.Cursor->HasData());

	ASSERT_EQ(sound.Cursor->Seek(90), 0);
	// A stereo 16-bit frame has 4 bytes, so frame 90 starts at byte 360.
	EXPECT_TRUE(decodeAll(sound.Cursor, 1000) == data.substr(360));
	EXPECT_EQ(sound.Cursor->Seek(101), -1);
}

TEST(RawDecoder, HandsOutPointersIntoMemoryAndWrapsWhenLooping)
{
	const std::string data = rampPcm16(100, 2);
	MemorySound sound(data, stereo16(100));
	ASSERT_EQ(sound.Cursor->SupportsPointer(), 1);
	sound.Cursor->SetLoop(true);

	char scratch[8];
	// The pointer starts at `scratch`, so finding it inside `Bytes` afterwards proves that the
	// cursor redirected it instead of copying.
	void* pointer = scratch;
	ASSERT_EQ(sound.Cursor->DecodeInPlace(&pointer, 300), 300);
	EXPECT_EQ(pointer, (const void*)sound.Bytes.data());
	pointer = scratch;
	// One pointer cannot span the end and the start, so of the 400 bytes this call gets the last
	// 100 and the wrap waits for the next call.
	ASSERT_EQ(sound.Cursor->DecodeInPlace(&pointer, 300), 100); // the rest up to the end
	EXPECT_EQ(pointer, (const void*)(sound.Bytes.data() + 300));
	pointer = scratch;
	ASSERT_EQ(sound.Cursor->DecodeInPlace(&pointer, 8), 8);     // wrapped to the start
	EXPECT_EQ(pointer, (const void*)sound.Bytes.data());

	std::vector<char> buffer(1000);
	sound.Cursor->Seek(0);
	// `Decode` copies, so it can wrap within one request: 400 + 400 + 200 bytes.
	ASSERT_EQ(sound.Cursor->Decode(buffer.data(), 1000), 1000);
	EXPECT_TRUE(std::string(buffer.data(), 1000) == data + data + data.substr(0, 200));
}

TEST(RawDecoder, EmptyStreamGivesNothingEvenWhenLooping)
{
	MemorySound sound("", stereo16(0));
	// With looping on and no bytes to wrap to, `Decode` must return 0 rather than go round for
	// ever.
	sound.Cursor->SetLoop(true);
	char buffer[16];
	EXPECT_EQ(sound.Cursor->Decode(buffer, 16), 0);
	EXPECT_FALSE(sound.Cursor->HasData());
}
