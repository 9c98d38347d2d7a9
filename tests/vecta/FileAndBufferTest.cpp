/*
 * Runs the library's memory buffers, image allocators and file streams against fixed sizes and
 * contents. The stream cases take a qs_file built with eight null callbacks, bind an engine read
 * file to it, and only then read, seek and close. Their content comes from counting(), where a
 * byte's value equals its offset, so a value read also tells the place it came from. The answers
 * depend on the stream position, which carries over from one call to the next.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/TempDir.h"
#include "lumora/io/IReadFile.h"
#include "vecta/flash_read_file.h"
#include "vecta/image.h"
#include "vecta/membuf.h"
#include "vecta/qs_file.h"

TEST(Membuf, CapacitiesAndReserve)
{
	EXPECT_EQ(vecta::membuf::capacity(0), 256);
	// Sizes 0 and 1 already get a whole 256-byte step; 256 still fits in it and 257 is the first
	// to need 512.
	EXPECT_EQ(vecta::membuf::capacity(1), 256);
	EXPECT_EQ(vecta::membuf::capacity(256), 256);
	EXPECT_EQ(vecta::membuf::capacity(257), 512);

	vecta::membuf buffer;
	buffer.reserve(300);
	ASSERT_TRUE(buffer.resize(250));
	std::memset(buffer.data(), 0x5A, 250);
	buffer.reserve(100); // keeps the block and its bytes, records the smaller capacity
	EXPECT_EQ(buffer.get_capacity(), 100);
	buffer.reserve(400); // grows again: nothing of the 250 bytes in use is lost
	ASSERT_EQ(buffer.get_capacity(), 400);
	const std::uint8_t* bytes = static_cast<const std::uint8_t*>(buffer.data());
	// Index 249 is the last byte in use. A growth that copied only the recorded capacity of 100
	// would lose bytes 100 to 249.
	EXPECT_EQ(bytes[249], 0x5A);
	ASSERT_TRUE(buffer.append("xyz", 3));
	// Appending counts from the size in use, not from the capacity: 250 + 3 = 253.
	EXPECT_EQ(buffer.size(), 253);
}

TEST(Membuf, AReadOnlyBufferIsNeverGrownOrFreed)
{
	std::uint8_t storage[4] = {1, 2, 3, 4};
	{
		// The inner scope makes the view's destructor run before storage is looked at again.
		vecta::membuf view(storage, 4);
		EXPECT_TRUE(view.is_read_only());
		EXPECT_FALSE(view.resize(10));
		view.reserve(1000);
		EXPECT_EQ(view.data(), storage);
	} // ASan would see a free of the stack here
	EXPECT_EQ(storage[3], 4);
}

TEST(Image, PitchesByKindAndRefusedSizes)
{
	// A row takes three bytes a pixel, rounded up to a multiple of four: 1 pixel is 3, so 4; 4
	// pixels are 12 already; 10 pixels are 30, so 32.
	const struct { int width, height; int pitch; } rgbCases[] = {{1, 1, 4}, {4, 2, 12}, {10, 3, 32}};
	for (const auto& c : rgbCases)
	{
		vecta::image_rgb* image = vecta::create_rgb(c.width, c.height);
		EXPECT_EQ(image->m_pitch, c.pitch) << c.width;
		EXPECT_EQ(vecta::scanline(image, c.height - 1), image->m_data + (c.height - 1) * c.pitch);
		std::memset(image->m_data, 0, static_cast<size_t>(c.pitch * c.height)); // every byte is ours
		delete image;
	}
	vecta::image_rgba* rgba = vecta::create_rgba(3, 2);
	EXPECT_EQ(rgba->m_pitch, 12);
	rgba->set_pixel(2, 1, 1, 2, 3, 4);
	rgba->set_pixel(3, 1, 9, 9, 9, 9); // outside: nothing
	// Pixel x = 2 starts at byte 8 of its row, and + 3 picks the fourth channel, which set_pixel
	// got as 4.
	EXPECT_EQ(vecta::scanline(rgba, 1)[8 + 3], 4);
	delete rgba;
	vecta::image_alpha* alpha = vecta::create_alpha(5, 5);
	// One byte a pixel without row padding, unlike the rgb kind.
	EXPECT_EQ(alpha->m_pitch, 5);
	delete alpha;

	// An empty width, a negative width, and a product of about 4.29 billion pixels, which does not
	// fit a signed 32-bit int. A refusal still returns an image object, with no data and width 0,
	// and the caller must delete it.
	for (const auto& size : {std::pair{0, 10}, std::pair{-3, 4}, std::pair{65535, 65535}})
	{
		vecta::image_rgba* refused = vecta::create_rgba(size.first, size.second);
		EXPECT_EQ(refused->m_data, nullptr);
		EXPECT_EQ(refused->m_width, 0);
		delete refused;
	}
}

namespace
{

// The cast wraps at 256, so values are unique only up to that size; the tests ask for 100 and 64.
std::vector<std::uint8_t> counting(int size)
{
	std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
	for (int i = 0; i < size; ++i)
		bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
	return bytes;
}

enum class EFileStep
{
	Read,
	Write,
	Seek,
	SeekToEnd,
	Tell,
	Eof,
	Close
};

struct SFileStep
{
	EFileStep step;
	// Byte count for Read and Write, position for Seek; the other steps ignore it and the tables
	// put 0.
	int argument;
	int answer; //!< the call's return (end of file: 1 true, 0 false)
	const char* what;
};

int runStep(vecta::qs_file& file, const SFileStep& s, std::uint8_t* buffer)
{
	switch (s.step)
	{
	case EFileStep::Read: return file.read_bytes(buffer, s.argument);
	case EFileStep::Write: return file.write_bytes(buffer, s.argument);
	case EFileStep::Seek: return file.set_position(s.argument);
	case EFileStep::SeekToEnd: return file.go_to_end();
	case EFileStep::Tell: return file.get_position();
	case EFileStep::Eof: return file.get_eof() ? 1 : 0;
	case EFileStep::Close: return file.close();
	}
	// No row expects -99, so a step kind missing from the switch shows up as a failed expectation.
	return -99;
}

} // namespace

// The opener's answers: a seek that lands on the end, the seek to the end and a close at the end
// answer -1; places outside the file are refused without moving it.
TEST(FlashReadFile, CallbackReturnCodesOverAnEngineReadFile)
{
	// Rows of a run depend on those before them: after the seek to 30, a read of 200 gives 100 -
	// 30 = 70. Read sizes must stay within the 256-byte buffer used below.
	const std::vector<std::vector<SFileStep>> runs = {
		{
			{EFileStep::Read, 10, 10, "read inside"},
			{EFileStep::Tell, 0, 10, "tell after the read"},
			{EFileStep::Write, 10, 0, "write is not supported"},
			{EFileStep::Seek, 50, 0, "seek inside"},
			{EFileStep::Eof, 0, 0, "not at the end inside"},
			{EFileStep::Seek, 100, -1, "seek onto the end"},
			{EFileStep::Eof, 0, 1, "end of file at the end"},
			{EFileStep::Read, 10, 0, "read at the end"},
			{EFileStep::Seek, 140, -1, "seek past the end"},
			{EFileStep::Tell, 0, 100, "a failed seek leaves the place"},
			{EFileStep::Seek, -1, -1, "seek before the start"},
			{EFileStep::Seek, 20, 0, "seek back inside"},
			{EFileStep::Seek, 0, 0, "seek to the start"},
			{EFileStep::SeekToEnd, 0, -1, "seek to end"},
			{EFileStep::Tell, 0, 100, "tell at the end"},
			{EFileStep::Close, 0, -1, "close at the end"},
			{EFileStep::Read, 10, 0, "read after the close"},
		},
		{
			{EFileStep::Seek, 30, 0, "seek inside"},
			{EFileStep::Read, 200, 70, "read over the end gives the rest"},
			{EFileStep::Seek, 60, 0, "seek back"},
			{EFileStep::Close, 0, 0, "close in the middle"},
			{EFileStep::Close, 0, 0, "a second close has nothing to release"},
		},
	};
	// The same answers over a file in memory and the game's read file of a file on disk.
	std::vector<std::uint8_t> bytes = counting(100);
	TempDir dir;
	ASSERT_TRUE(dir.write("movie.swf", std::string(bytes.begin(), bytes.end())));
	for (const bool onDisk : {false, true})
	{
		for (const std::vector<SFileStep>& run : runs)
		{
			// Each run gets a new engine file, because the previous one was closed by the run's
			// last steps.
			lumora::io::IReadFile* engineFile = onDisk
				? vecta::OpenFlashReadFile(dir.file("movie.swf").c_str(), "rb")
				: lumora::io::createMemoryReadFile(bytes.data(), 100, "movie.swf", false);
			ASSERT_NE(engineFile, nullptr);
			ASSERT_EQ(engineFile->getSize(), 100) << (onDisk ? "on disk" : "in memory");
			vecta::qs_file file(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
			vecta::install_flash_file_callbacks(&file, engineFile); // takes the reference over
			std::uint8_t buffer[256] = {};
			for (const SFileStep& s : run)
				EXPECT_EQ(runStep(file, s, buffer), s.answer) << s.what << (onDisk ? ", on disk" : ", in memory");
		}
	}
}

TEST(FlashReadFile, AMissingPathStillOpensAndReadsNothing)
{
	vecta::qs_file file("no/such/movie.swf", "rb");
	// A path that does not exist raises no error here; it behaves like an empty file.
	EXPECT_FALSE(file.get_error());
	std::uint8_t b[4];
	EXPECT_EQ(file.read_bytes(b, 4), 0);
	EXPECT_TRUE(file.get_eof());
	// An empty file stands at its end everywhere: the seeks and the close answer -1.
	EXPECT_EQ(file.set_position(0), -1);
	EXPECT_EQ(file.go_to_end(), -1);
	EXPECT_EQ(file.get_position(), 0);
	EXPECT_EQ(file.close(), -1);
}

TEST(QsFile, ReadFullyFillsTheBuffersStorageOnly)
{
	std::vector<std::uint8_t> bytes = counting(64);
	lumora::io::IReadFile* engineFile = lumora::io::createMemoryReadFile(bytes.data(), 64, "data.bin", false);
	vecta::qs_file file(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
	vecta::install_flash_file_callbacks(&file, engineFile);

	vecta::membuf buffer;
	ASSERT_TRUE(buffer.resize(16));
	file.read_fully(&buffer, 1000); // never more than the buffer's size
	EXPECT_EQ(buffer.size(), 16);
	// The request for 1000 is cut to 16, and the stream has moved by 16 as well, so nothing was
	// read and thrown away.
	EXPECT_EQ(file.get_position(), 16);
	EXPECT_EQ(static_cast<std::uint8_t*>(buffer.data())[15], 15);

	file.read_fully(&buffer); // its size
	EXPECT_EQ(file.get_position(), 32);

	vecta::qs_file none(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
	// With no callbacks installed both reads answer 0 instead of calling through a null pointer.
	EXPECT_EQ(none.read_fully(&buffer), 0);
	EXPECT_EQ(none.read_bytes(buffer.data(), 4), 0);
}
