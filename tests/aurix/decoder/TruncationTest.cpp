// Every decoder meets its files cut short at many offsets, and each cut file plays to an end
// without reading outside its bytes (the sanitizer build checks the reads).
#include <gtest/gtest.h>

#include "fixtures/RequiredTools.h"
#include "aurix/AurixTestSupport.h"
#include "fixtures/TempDir.h"
#include "aurix/decoder/AurixFactories.h"

using namespace aurix;
using namespace aurixtest;

namespace
{

struct Fixture
{
	const char* name;
	const char* tool;
	const char* make; // shell commands run in the folder that write f.<ext>
	const char* file;
	int decoderType;
};

const Fixture kFixtures[] = {
	{"pcm16", "sox", "sox -n -r 8000 -c 2 -b 16 f.wav synth 0.05 sine 440", "f.wav", EDT_WAV},
	{"ima", "sox", "sox -n -r 8000 -c 2 -e ima-adpcm f.wav synth 0.1 sine 440", "f.wav", EDT_WAV},
	{"vorbis", "oggenc", "sox -n -r 8000 -c 1 -b 16 t.wav synth 0.2 sine 440 && oggenc -Q t.wav -o f.ogg", "f.ogg", EDT_VORBIS},
	{"musepack", "mpcenc", "sox -n -r 44100 -c 2 -b 16 t.wav synth 0.1 sine 440 && mpcenc --silent t.wav f.mpc", "f.mpc", EDT_MUSEPACK},
};

} // namespace

TEST(DecoderTruncation, CutFilesDecodeSafelyToAnEnd)
{
	for (const Fixture& f : kFixtures)
	{
		SCOPED_TRACE(f.name);
		ASSERT_TRUE(haveTools({"sox", f.tool}));
		TempDir dir;
		ASSERT_TRUE(run("cd '" + dir.path() + "' && " + f.make));
		const std::string whole = readFile(dir.file(f.file));
		ASSERT_GT(whole.size(), 64u);
		const size_t step = whole.size() / 97 + 1;
		for (size_t cut = 0; cut < whole.size(); cut += (cut < 64 ? 1 : step))
		{
			SCOPED_TRACE(cut);
			for (bool loop : {false, true})
			{
				MemorySound sound(whole.substr(0, cut), CreateDecoder(f.decoderType, nullptr));
				ASSERT_NE(sound.Cursor, nullptr);
				sound.Cursor->SetLoop(loop);
				// Looping sounds never end: a few requests show that each one returns.
				const std::string out = decodeAll(sound.Cursor, 1000, loop ? 8 : 100000);
				const PcmFormat& format = sound.Cursor->GetFormat();
				if (!loop)
				{
					EXPECT_LE(out.size(), (size_t)format.totalFrames * format.channels * (format.bitsPerSample / 8));
					EXPECT_FALSE(sound.Cursor->HasData());
				}
			}
		}
	}
}

TEST(DecoderTruncation, BitFlippedHeadersDecodeSafely)
{
	ASSERT_TRUE(haveTools({"sox"}));
	TempDir dir;
	ASSERT_TRUE(run("cd '" + dir.path() + "' && sox -n -r 8000 -c 2 -e ima-adpcm f.wav synth 0.05 sine 440"));
	const std::string whole = readFile(dir.file("f.wav"));
	for (size_t at = 0; at < 80 && at < whole.size(); ++at)
		for (unsigned char value : {0x00, 0x01, 0x7F, 0xFF})
		{
			std::string bent = whole;
			bent[at] = (char)value;
			MemorySound sound(bent, CreateDecoder(EDT_WAV, nullptr));
			decodeAll(sound.Cursor, 1000, 2000);
			sound.Cursor->Seek(100);
			sound.Cursor->SetLoop(true);
			decodeAll(sound.Cursor, 1000, 4);
		}
}
