/*
 * Exercises two layers that wrap a vecta::qs_file: the zlib inflater and the buffered reader. Each
 * test puts a MemorySource under the layer and compares what comes out with generated bytes.
 * Inflater tests send pattern data through deflate and read it back, whole or damaged; buffer
 * tests watch the source's read and seek counters to see when the file beneath is touched. The raw
 * file is declared before its wrapper, so the wrapper is destroyed first.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "fixtures/LogCapture.h"
#include "vecta/VectaTestFiles.h"
#include "vecta/membuf.h"
#include "vecta/qs_file.h"
#include "vecta/zlib_adapter.h"

using vecta_test::MemorySource;

namespace
{

// The same size gives the same bytes on each call, so tests need no stored data. The generator
// steps at every index but shows only at multiples of 7: bytes 1 to 6 are simply 1 to 6, and byte
// 7 is the top byte of x.
std::vector<std::uint8_t> pattern(size_t size)
{
	std::vector<std::uint8_t> bytes(size);
	std::uint32_t x = 12345;
	for (size_t i = 0; i < size; ++i)
	{
		x = x * 1103515245u + 12345u;
		bytes[i] = static_cast<std::uint8_t>((i % 7 == 0) ? (x >> 24) : (i & 0x3F)); // compressible, not trivial
	}
	return bytes;
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& plain)
{
	// compressBound gives the worst-case size. compress2 then overwrites size with the length
	// really used, and the resize below cuts the unused tail, which would otherwise look like
	// bytes after the stream.
	uLongf size = compressBound(plain.size());
	std::vector<std::uint8_t> out(size);
	EXPECT_EQ(compress2(out.data(), &size, plain.data(), plain.size(), 9), Z_OK);
	out.resize(size);
	return out;
}

// Reads from the file's current position, not from its start. A short read does not end the loop;
// only a result of zero or less does, so a layer must answer 0 at its end or after an error.
std::vector<std::uint8_t> readAll(vecta::qs_file* file, int chunk)
{
	std::vector<std::uint8_t> out;
	std::vector<std::uint8_t> buffer(static_cast<size_t>(chunk));
	for (;;)
	{
		const int got = file->read_bytes(buffer.data(), chunk);
		if (got <= 0)
			break;
		out.insert(out.end(), buffer.begin(), buffer.begin() + got);
	}
	return out;
}

struct Deleter
{
	void operator()(vecta::qs_file* f) const { delete f; }
};
using FilePtr = std::unique_ptr<vecta::qs_file, Deleter>;

} // namespace

TEST(Inflater, YieldsTheBytesOfACompressedBodyAfterAHeader)
{
	const std::vector<std::uint8_t> plain = pattern(20000);
	// Eight header bytes: signature, version and a length left at zero. The inflater is started
	// behind them, so their values play no part.
	std::vector<std::uint8_t> bytes = {'C', 'W', 'S', 10, 0, 0, 0, 0};
	const std::vector<std::uint8_t> packed = deflate(plain);
	bytes.insert(bytes.end(), packed.begin(), packed.end());
	bytes.push_back(0xAB); // a byte after the compressed data
	MemorySource source(bytes);
	auto raw = source.file();
	raw->set_position(8);
	FilePtr inflater(vecta::zlib_adapter::make_inflater(raw.get()));
	// 777 does not divide 20000: 25 full chunks give 19425 bytes and the last read gives 575.
	EXPECT_EQ(readAll(inflater.get(), 777), plain);
	EXPECT_TRUE(inflater->get_eof());
	EXPECT_FALSE(inflater->get_error());
	EXPECT_EQ(inflater->get_position(), 20000);
	EXPECT_EQ(inflater->close(), 0);
	// The position is checked after close and must stand before the extra 0xAB byte, even if the
	// inflater had read further ahead.
	EXPECT_EQ(source.position, static_cast<int>(8 + packed.size())); // just after what was consumed
}

TEST(Inflater, SeeksForwardByInflatingAndBackwardByStartingAgain)
{
	const std::vector<std::uint8_t> plain = pattern(30000);
	MemorySource source(deflate(plain));
	auto raw = source.file();
	FilePtr inflater(vecta::zlib_adapter::make_inflater(raw.get()));

	EXPECT_EQ(inflater->set_position(12345), 12345);
	std::uint8_t b[100];
	ASSERT_EQ(inflater->read_bytes(b, 100), 100);
	EXPECT_EQ(std::vector<std::uint8_t>(b, b + 100), std::vector<std::uint8_t>(plain.begin() + 12345, plain.begin() + 12445));

	EXPECT_EQ(inflater->set_position(0), 0);
	EXPECT_EQ(readAll(inflater.get(), 4096), plain);

	// Reading has reached 30000, so this is another backward seek; go_to_end then has to inflate
	// the rest to learn the length.
	EXPECT_EQ(inflater->set_position(10), 10);
	EXPECT_EQ(inflater->go_to_end(), 30000);
	EXPECT_EQ(inflater->set_position(40000), 30000); // beyond the end: the position reached
}

TEST(Inflater, ACorruptBodyGivesAShortReadAndTheErrorState)
{
	const std::vector<std::uint8_t> plain = pattern(50000);
	std::vector<std::uint8_t> packed = deflate(plain);
	// The first half stays intact, so inflating can begin; XOR with a nonzero value changes each
	// byte of the second half.
	for (size_t i = packed.size() / 2; i < packed.size(); ++i)
		packed[i] ^= 0x5A;
	MemorySource source(packed);
	auto raw = source.file();
	LogCapture log;
	FilePtr inflater(vecta::zlib_adapter::make_inflater(raw.get()));
	const std::vector<std::uint8_t> got = readAll(inflater.get(), 1000);
	EXPECT_LT(got.size(), plain.size());
	EXPECT_TRUE(inflater->get_error());
	EXPECT_TRUE(inflater->get_eof()); // a reader waiting for the end does not spin
	std::uint8_t b[16];
	EXPECT_EQ(inflater->read_bytes(b, 16), 0);
	// Before an error a backward seek starts again, but here even a seek to 0 leaves the position
	// where inflating stopped.
	EXPECT_EQ(inflater->set_position(0), static_cast<int>(got.size())); // seeks answer the position reached
	EXPECT_TRUE(log.contains("corrupt compressed data", lumora::ELL_WARNING));
}

TEST(Inflater, ATruncatedBodyEndsWithTheErrorState)
{
	const std::vector<std::uint8_t> plain = pattern(50000);
	std::vector<std::uint8_t> packed = deflate(plain);
	// Each remaining byte is valid, but the end of the zlib stream never comes.
	packed.resize(packed.size() / 3);
	MemorySource source(packed);
	auto raw = source.file();
	LogCapture log;
	FilePtr inflater(vecta::zlib_adapter::make_inflater(raw.get()));
	vecta::membuf buffer;
	// Larger than the 50000 plain bytes, so a position below 50000 is due to the cut input and not
	// to a full buffer.
	ASSERT_TRUE(buffer.resize(60000));
	inflater->read_fully(&buffer);
	EXPECT_TRUE(inflater->get_error());
	EXPECT_GT(inflater->get_position(), 0);
	EXPECT_LT(inflater->get_position(), 50000);
	EXPECT_TRUE(log.contains("ends early", lumora::ELL_WARNING));
}

TEST(BufferedFile, SeeksInsideTheBufferDoNotReachTheSource)
{
	MemorySource source(pattern(10000));
	auto raw = source.file();
	FilePtr buffered(vecta::get_buffered_file(raw.get()));
	std::uint8_t b[10];
	ASSERT_EQ(buffered->read_bytes(b, 10), 10);
	EXPECT_EQ(source.reads, 1);
	// Taken after the first fill, so that the later comparisons count only seeks caused by
	// set_position.
	const int seeksBefore = source.seeks;

	EXPECT_EQ(buffered->set_position(4000), 4000); // inside the 4096 buffered bytes
	EXPECT_EQ(buffered->set_position(4096), 4096); // the end of the buffered bytes counts as inside
	EXPECT_EQ(buffered->set_position(3), 3);
	ASSERT_EQ(buffered->read_bytes(b, 10), 10);
	EXPECT_EQ(b[0], source.bytes[3]);
	EXPECT_EQ(buffered->get_position(), 13);
	EXPECT_EQ(source.seeks, seeksBefore);
	EXPECT_EQ(source.reads, 1);

	EXPECT_EQ(buffered->set_position(9000), 9000); // beyond: the source moves
	EXPECT_EQ(source.seeks, seeksBefore + 1);
	ASSERT_EQ(buffered->read_bytes(b, 10), 10);
	EXPECT_EQ(b[0], source.bytes[9000]);
	EXPECT_EQ(source.reads, 2);
}

TEST(BufferedFile, ReadsAcrossRefillsAndReportsTheEnd)
{
	MemorySource source(pattern(10000));
	auto raw = source.file();
	FilePtr buffered(vecta::get_buffered_file(raw.get()));
	// Chunks of 3000 do not line up with the 4096 buffered bytes: the second covers 3000 to 5999
	// and needs a refill in its middle.
	EXPECT_EQ(readAll(buffered.get(), 3000), source.bytes);
	EXPECT_TRUE(buffered->get_eof());
	EXPECT_EQ(buffered->go_to_end(), 10000);
	EXPECT_EQ(buffered->write_bytes("x", 1), 0);
	EXPECT_EQ(buffered->close(), 0);
	EXPECT_EQ(raw->get_position(), 10000); // the source stays open
}
