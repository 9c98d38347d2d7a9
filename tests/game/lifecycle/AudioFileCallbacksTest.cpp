/*
 * Checks the callbacks that make the audio engine read its files through the engine's own file
 * system. The first test calls the hook table directly to pin down what open, read, seek, tell and
 * close answer. The second installs the table into the audio engine and reads a wave file and an
 * archive member through the engine's own stream, decoder and file layers. The installed file
 * system and the engine's hooks outlive a test, so both tests let go of the file system at the end
 * and the second also puts the saved hooks back.
 */
#include <string>

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Core/AudioFileCallbacks.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/io/FileHooks.h"
#include "aurix/io/FileInterface.h"
#include "aurix/io/FileSystemStdio.h"
#include "aurix/stream/StreamCFile.h"
#include "fixtures/DataTree.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CBrixFileSystem.h"

namespace
{

TEST(AudioFileCallbacks, AudioReadsComeThroughTheEngineFileSystem)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	ASSERT_TRUE(tree.writeData("sfx.ogg", "0123456789"));
	boost::intrusive_ptr<lumora::io::CBrixFileSystem> files(new lumora::io::CBrixFileSystem(&roots));
	// Starts from the stdio table, so a hook that Install leaves alone can be recognised by
	// comparing it with a fresh stdio table.
	aurix::FileHooks hooks = aurix::StdioFileHooks();
	AudioFileCallbacks::Install(hooks, files.get());
	EXPECT_EQ(hooks.write, aurix::StdioFileHooks().write) << "the write hook is left as it was";

	EXPECT_EQ(hooks.open("missing.ogg", 0), nullptr);
	void* file = hooks.open("sfx.ogg", 0);
	ASSERT_NE(file, nullptr);
	char buffer[16] = {};
	EXPECT_EQ(hooks.read(buffer, 2, 2, file), 2) << "whole elements";
	EXPECT_EQ(std::string(buffer, 4), "0123");
	EXPECT_EQ(hooks.read(buffer, 4, 2, file), 1) << "6 bytes left: one whole element of 4";
	struct Case
	{
		int offset;
		int origin;
		int result;
		int position;
	};
	// The rows share one open file and run in order, with origins numbered as for fseek. In the
	// 10-byte file: 3 from the start gives 3, 2 further gives 5, 99 past the end is held at 10,
	// and 50 back from there fails and leaves the position at 10.
	const Case cases[] = {{3, 0, 0, 3}, {2, 1, 0, 5}, {99, 2, 0, 10}, {-50, 1, -1, 10}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(hooks.seek(file, c.offset, c.origin), c.result) << c.offset << " " << c.origin;
		EXPECT_EQ(hooks.tell(file), c.position) << c.offset << " " << c.origin;
	}
	EXPECT_EQ(hooks.close(file), 0) << "0 on success, as fclose answers";
	// Without a file system, open answers null even for a name that opened a moment ago.
	AudioFileCallbacks::Install(hooks, nullptr);
	EXPECT_EQ(hooks.open("sfx.ogg", 0), nullptr);
}

//! A mono 16-bit WAV file whose sample k is k.
std::string rampWav(int frames)
{
	std::string pcm;
	for (int k = 0; k < frames; ++k)
	{
		// Low byte first, as WAV stores samples: sample 300 is 0x012C and becomes 2C 01.
		pcm += (char)(k & 0xFF);
		pcm += (char)(k >> 8);
	}
	auto le32 = [](std::uint32_t v) { return DataTree::int32LE((std::int32_t)v); };
	// The explicit lengths keep the zero bytes, at which a plain literal would be cut off. The
	// second rate is bytes per second: 22050 samples of 2 bytes make 44100.
	const std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(44100) + std::string("\x02\x00\x10\x00", 4);
	const std::string chunks = "fmt " + le32(16) + fmt + "data" + le32((std::uint32_t)pcm.size()) + pcm;
	// The RIFF size leaves out its own 8-byte header but counts the 4 letters of WAVE. For 1000
	// frames the chunks take 24 + 8 + 2000 = 2032 bytes, so the size field says 2036 and the file
	// has 2044 bytes.
	return "RIFF" + le32((std::uint32_t)chunks.size() + 4) + "WAVE" + chunks;
}

// The audio engine's file layers count what the read hook answers as whole elements (a member
// window advances by element size × the answer), and its sizes come from seeking to the end:
// these reads fail if the callbacks answered bytes, as the application's table once had it.
TEST(AudioFileCallbacks, TheAudioEngineReadsItsFilesAndArchiveMembersThroughThem)
{
	ASSERT_TRUE(haveTools({"python3"}));
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	const std::string wav = rampWav(1000);
	ASSERT_TRUE(tree.writeData("sfx/ramp.wav", wav));
	ASSERT_TRUE(ZipFixture::writeWithPython(tree.data + "pack.zip", {{"inner.bin", DataTree::pattern(64), ZipFixture::STORED}}));
	boost::intrusive_ptr<lumora::io::CBrixFileSystem> files(new lumora::io::CBrixFileSystem(&roots));
	const aurix::FileHooks saved = aurix::GetFileHooks();
	AudioFileCallbacks::InstallIntoEngine(files.get());

	aurix::StreamCFile stream("sfx/ramp.wav");
	EXPECT_EQ(stream.GetSize(), (std::int32_t)wav.size());
	aurix::StreamCursorInterface* streamCursor = stream.CreateCursor();
	ASSERT_NE(streamCursor, nullptr);
	aurix::DecoderMSWav decoder;
	aurix::DecoderCursorInterface* cursor = decoder.CreateCursor(streamCursor);
	EXPECT_EQ(cursor->GetFormat().totalFrames, 1000);
	// Twice the available sound is asked for, while the buffer holds just the 2000 bytes that 1000
	// samples make: the decoder has to stop at the end of the data.
	std::string decoded(2000, '\0');
	EXPECT_EQ(cursor->Decode(decoded.data(), 4000), 2000);
	EXPECT_EQ(decoded, wav.substr(wav.size() - 2000));
	// The decoder's cursor reads from the stream's cursor, so it goes first.
	decoder.DestroyCursor(cursor);
	stream.DestroyCursor(streamCursor);

	aurix::FileSystemInterface* audioFiles = aurix::GetFileSystem();
	ASSERT_EQ(audioFiles->OpenArchive("pack.zip", true, true, true), 0);
	aurix::FileInterface* member = audioFiles->OpenFile("inner.bin", 6);
	ASSERT_NE(member, nullptr);
	char buffer[72];
	EXPECT_EQ(member->Read(buffer, 4, 3), 3);
	EXPECT_EQ(member->Tell(), 12);
	// Starts at byte 12 if the window moved by 4 × 3. An answer in bytes would have moved it by 4
	// × 12 = 48, and the comparison below would see other bytes.
	EXPECT_EQ(member->Read(buffer, 4, 3), 3);
	EXPECT_EQ(std::string(buffer, 12), DataTree::pattern(64).substr(12, 12));
	EXPECT_EQ(member->Read(buffer, 4, 3), 3);
	EXPECT_EQ(member->Read(buffer, 8, 9), 3) << "28 bytes left: three whole elements of 8";
	audioFiles->CloseFile(member);
	audioFiles->OpenArchive("", true, true, true); // no archive from here on
	// A throwaway table, since the engine's own table is replaced as a whole on the last line.
	aurix::FileHooks unused;
	AudioFileCallbacks::Install(unused, nullptr); // lets go of the file system
	aurix::SetFileHooks(saved);
}

} // namespace
