/*
 * Reads one record layout through two readers, a class over a game file (style 1) and a plain
 * structure over an endian stream (style 2), and checks that both give the same values, take the
 * same bytes and hold the same number of memory blocks. RecordWriter builds the bytes,
 * readStyleOne and readStyleTwo turn each result into an SRead, and the tests compare these. Leaks
 * show as a difference in the allocator's count of live blocks. The later tests feed broken input,
 * which must fail the record and leave it without memory.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Generated/EndianRecordReader.h"
#include "Generated/RecordArray.h"
#include "Generated/RecordReader.h"
#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "game/scripts/support/MemoryGameFile.h"
#include "memory/TrackedAllocator.h"

// Named after the file: the tests share unity batches.
namespace generatedrecordtest
{
constexpr const char* kTag = "tests/game/scripts/GeneratedRecordTest.cpp";

// The count covers more than the record under test, so callers take it before a read and compare
// differences, never the plain number.
std::uint32_t liveBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

// The one layout both styles read here: a flag, an id, a float, a name and an int32 array.
struct SSampleValues
{
	std::uint8_t Flag = 0;
	std::int32_t Id = 0;
	float Ratio = 0.0f;
	std::string Name;
	std::vector<std::int32_t> Values;
};

std::string sampleBytes(const SSampleValues& v, RecordWriter::E_BYTE_ORDER order = RecordWriter::EBO_LITTLE_ENDIAN)
{
	RecordWriter w(order);
	// This order is the layout itself: SampleRecord::read and readSample take the fields in the
	// same sequence, so a change here has to be made in both.
	w.writeUInt8(v.Flag).writeInt32(v.Id).writeFloat(v.Ratio).writeString(v.Name).writeInt32Array(v.Values);
	return w.bytes();
}

//! Style 1: a record class over a game file.
class SampleRecord
{
public:
	// The qualified call names this class's own clear(), since a virtual call from a destructor
	// would not reach an override in a derived class anyway.
	virtual ~SampleRecord() { SampleRecord::clear(); }
	// Runs twice after a failed read, once from read() and once from the destructor, so the
	// release functions have to accept members that are already empty.
	virtual void clear()
	{
		releaseRecordString(name);
		releaseRecordArray(values);
	}
	virtual bool read(CRecordReader& in)
	{
		// No read is checked on its own: once one fails, the reader stays failed and the later
		// ones fail too, so the single check at the end covers them all.
		in.readUInt8(flag);
		in.readInt32(id);
		in.readFloat(ratio);
		in.readString(name, kTag, __LINE__);
		readRecordArray(in, values, kTag, __LINE__);
		if (!in.failed())
			return true;
		// Frees the name and the array that may have been filled before the failure. The plain
		// numbers keep what was read.
		clear();
		return false;
	}

	std::uint8_t flag = 0;
	std::int32_t id = 0;
	float ratio = 0.0f;
	SRecordString name;
	SRecordArray<std::int32_t> values;
};

//! Style 2: a plain structure and its read function over an endian stream.
struct SSampleStruct
{
	bool flag = false;
	std::int32_t id = 0;
	float ratio = 0.0f;
	// May point to the shared empty text instead of a block of its own. The structure has no
	// destructor, so whoever fills it has to call releaseSample.
	char* name = nullptr;
	SRecordArray<std::int32_t> values;
};

void releaseSample(SSampleStruct& s)
{
	EndianStream::FreeString(s.name);
	// Set to null so that a second release, as readStyleTwo makes after a failed read, does not
	// free the same text again.
	s.name = nullptr;
	releaseRecordArray(s.values);
}

bool readSample(SSampleStruct& s, CEndianRecordReader& in)
{
	in.readBool(s.flag);
	in.readInt32(s.id);
	in.readFloat(s.ratio);
	in.readString(s.name);
	readRecordArray(in, s.values, kTag, __LINE__);
	if (!in.failed())
		return true;
	// After this a failed structure owns nothing, although the caller may still release it.
	releaseSample(s);
	return false;
}

//! What either style read, in one shape, so the two are compared side by side.
struct SRead
{
	bool Ok = false;
	SSampleValues Values;
	bool NameBlock = false;    // the name has a block (not null, not the shared empty text)
	bool ValuesBlock = false;  // the array has a block
	std::int64_t Consumed = 0; // bytes the read took
	std::uint32_t BlocksWhileHeld = 0;
};

// A maxRead above 0 limits how many bytes one read brings; the default of 0 lets reads come in
// full.
SRead readStyleOne(const std::string& bytes, std::int64_t maxRead = 0)
{
	SRead out;
	MemoryGameFile file(bytes, maxRead);
	CRecordReader in(file, "sample.pyarray");
	// Taken after the file and the reader exist, so their own memory is not counted as the
	// record's.
	const std::uint32_t before = liveBlocks();
	SampleRecord r;
	out.Ok = r.read(in);
	out.BlocksWhileHeld = liveBlocks() - before;
	out.Consumed = file.Tell();
	// Copied out before the record's destructor frees the text at the end of the function. The
	// stored length sets the size of the copy.
	out.Values = {r.flag, r.id, r.ratio, r.name.text ? std::string(r.name.text, std::size_t(r.name.length)) : "", {}};
	// With no array the pointer is null and the count 0, which makes an empty range.
	out.Values.Values.assign(r.values.items, r.values.items + r.values.count);
	// Any text that is not null counts here, because style 1 gives even an empty string a block of
	// its own.
	out.NameBlock = r.name.text != nullptr;
	out.ValuesBlock = r.values.items != nullptr;
	return out;
}

// Takes the bytes by value, so the stream works on a buffer that belongs to this call and lasts as
// long as the read.
SRead readStyleTwo(std::string bytes, int order)
{
	SRead out;
	BufferStream buffer(1, int(bytes.size()), bytes.data());
	EndianStream stream(buffer, order);
	CEndianRecordReader in(stream, "sample.gmap");
	const std::uint32_t before = liveBlocks();
	SSampleStruct s;
	out.Ok = readSample(s, in);
	out.BlocksWhileHeld = liveBlocks() - before;
	out.Consumed = stream.Tell();
	out.Values = {std::uint8_t(s.flag ? 1 : 0), s.id, s.ratio, s.name ? s.name : "", {}};
	out.Values.Values.assign(s.values.items, s.values.items + s.values.count);
	out.NameBlock = s.name != nullptr && s.name != EndianStream::GetSharedEmptyString();
	out.ValuesBlock = s.values.items != nullptr;
	// Has to come last: the values above are copied from memory that this frees.
	releaseSample(s);
	return out;
}

void expectSameValues(const SSampleValues& expected, const SSampleValues& got, const char* style)
{
	EXPECT_EQ(expected.Flag, got.Flag) << style;
	EXPECT_EQ(expected.Id, got.Id) << style;
	EXPECT_EQ(expected.Ratio, got.Ratio) << style;
	EXPECT_EQ(expected.Name, got.Name) << style;
	EXPECT_EQ(expected.Values, got.Values) << style;
}

TEST(GeneratedRecords, BothStylesReadTheFieldsInOrderAndStopBehindThem)
{
	const SSampleValues v{1, -7, 2.5f, "hips", {4, -5, 6}};
	// The four bytes of "tail" make 37 in all. A reader that takes too much would move past 33
	// instead of stopping there.
	const std::string bytes = sampleBytes(v) + "tail";
	// 1 + 4 + 4 + (4 + 4) + (4 + 12)
	const std::int64_t size = 33;
	ASSERT_EQ(std::size_t(size) + 4, bytes.size());

	const SRead one = readStyleOne(bytes);
	const SRead two = readStyleTwo(bytes, 0);
	for (const SRead* r : {&one, &two})
	{
		const char* style = r == &one ? "style 1" : "style 2";
		EXPECT_TRUE(r->Ok) << style;
		expectSameValues(v, r->Values, style);
		EXPECT_EQ(size, r->Consumed) << style;
		EXPECT_EQ(2u, r->BlocksWhileHeld) << style << ": the name and the array";
	}
}

TEST(GeneratedRecords, AOneByteFieldThenAFourByteFieldTakeFiveBytes)
{
	RecordWriter w;
	// In memory, alignment would usually pad these two fields to 8 bytes. The record has no
	// padding, so the second field starts right behind the first.
	w.writeUInt8(0xAB).writeInt32(0x01020304);
	ASSERT_EQ(5u, w.size());

	MemoryGameFile file(w.bytes());
	CRecordReader one(file, "five.pyarray");
	std::uint8_t b1 = 0;
	std::int32_t i1 = 0;
	EXPECT_TRUE(one.readUInt8(b1) && one.readInt32(i1));
	EXPECT_EQ(5, file.Tell());

	std::string bytes = w.bytes();
	BufferStream buffer(1, int(bytes.size()), bytes.data());
	EndianStream stream(buffer, 0);
	CEndianRecordReader two(stream, "five.gmap");
	std::uint8_t b2 = 0;
	std::int32_t i2 = 0;
	EXPECT_TRUE(two.readUInt8(b2) && two.readInt32(i2));
	EXPECT_EQ(5, stream.Tell());

	EXPECT_EQ(0xAB, b1);
	EXPECT_EQ(0xAB, b2);
	EXPECT_EQ(0x01020304, i1);
	EXPECT_EQ(0x01020304, i2);
}

TEST(GeneratedRecords, AnEmptyStringIsAOneByteBlockInStyleOneAndTheSharedTextInStyleTwo)
{
	RecordWriter w;
	w.writeString("");
	const std::uint32_t before = liveBlocks();
	{
		MemoryGameFile file(w.bytes());
		CRecordReader in(file, "empty.pyarray");
		SRecordString s;
		ASSERT_TRUE(in.readString(s, kTag, __LINE__));
		EXPECT_EQ(0, s.length);
		// The text is a real block holding only the terminator, not the shared one, so it adds one
		// live block until it is released.
		ASSERT_NE(nullptr, s.text);
		EXPECT_NE(MemSharedEmptyString(), s.text);
		EXPECT_EQ('\0', s.text[0]);
		EXPECT_EQ(before + 1, liveBlocks());
		releaseRecordString(s);
		EXPECT_EQ(nullptr, s.text);
	}
	{
		std::string bytes = w.bytes();
		BufferStream buffer(1, int(bytes.size()), bytes.data());
		EndianStream stream(buffer, 0);
		CEndianRecordReader in(stream, "empty.gmap");
		char* text = nullptr;
		ASSERT_TRUE(in.readString(text));
		EXPECT_EQ(EndianStream::GetSharedEmptyString(), text);
		// Nothing is released in this half: the shared text costs no block, so the count has not
		// moved.
		EXPECT_EQ(before, liveBlocks());
	}
	EXPECT_EQ(before, liveBlocks());
}

TEST(GeneratedRecords, CountsZeroAndAllOnesLeaveNoBlockAndThreeReadsThree)
{
	struct SCase
	{
		std::uint32_t Count;
		std::vector<std::int32_t> Elements;
		bool Block;
	};
	// Zero and the all-ones count both mean no array and no block, but the count itself is still
	// consumed: 1 + 4 + 4 + (4 + 1) + 4 = 18 bytes. Three elements add 12, which makes 30.
	const SCase cases[] = {
		{0, {}, false},
		{RecordWriter::kNoArray, {}, false},
		{3, {10, 20, 30}, true},
	};
	for (const SCase& c : cases)
	{
		RecordWriter w;
		w.writeUInt8(1).writeInt32(2).writeFloat(0.5f).writeString("n").writeUInt32(c.Count);
		for (std::int32_t e : c.Elements)
			w.writeInt32(e);
		const SRead one = readStyleOne(w.bytes());
		const SRead two = readStyleTwo(w.bytes(), 0);
		for (const SRead* r : {&one, &two})
		{
			const char* style = r == &one ? "style 1" : "style 2";
			EXPECT_TRUE(r->Ok) << style << " count " << c.Count;
			EXPECT_EQ(c.Elements, r->Values.Values) << style << " count " << c.Count;
			EXPECT_EQ(c.Block, r->ValuesBlock) << style << " count " << c.Count;
			EXPECT_EQ(std::int64_t(w.size()), r->Consumed) << style << " count " << c.Count;
		}
	}
}

TEST(GeneratedRecords, ReadingARecordAgainFreesItsFirstContents)
{
	const SSampleValues first{1, 1, 1.0f, "first name", {1, 2}};
	const SSampleValues second{0, 2, 2.0f, "second", {3, 4, 5}};
	const std::string bytes = sampleBytes(first) + sampleBytes(second);
	// The stream for style 2 needs a buffer it can write to, and the original string is const.
	std::string copy = bytes;
	MemoryGameFile file(bytes);
	const std::uint32_t before = liveBlocks();
	{
		CRecordReader in(file, "twice.pyarray");
		SampleRecord r;
		ASSERT_TRUE(r.read(in));
		// Reads over a filled record. If the first name and array were not freed, four blocks
		// would be live instead of two.
		ASSERT_TRUE(r.read(in));
		EXPECT_EQ(before + 2, liveBlocks()) << "only the second contents are held";
		EXPECT_STREQ("second", r.name.text);
		EXPECT_EQ(3u, r.values.count);
	}
	EXPECT_EQ(before, liveBlocks()) << "the destructor freed the rest";

	BufferStream buffer(1, int(copy.size()), copy.data());
	EndianStream stream(buffer, 0);
	CEndianRecordReader in(stream, "twice.gmap");
	SSampleStruct s;
	ASSERT_TRUE(readSample(s, in));
	// The same rule without a destructor: the second read frees the old contents itself, and the
	// last ones wait for releaseSample.
	ASSERT_TRUE(readSample(s, in));
	EXPECT_EQ(before + 2, liveBlocks());
	EXPECT_STREQ("second", s.name);
	releaseSample(s);
	EXPECT_EQ(before, liveBlocks());
}

TEST(GeneratedRecords, ARecordOfScalarsOwnsNothing)
{
	RecordWriter w;
	w.writeInt32(5).writeFloat(-1.25f).writeUInt8(1);
	MemoryGameFile file(w.bytes());
	CRecordReader in(file, "scalars.pyarray");
	const std::uint32_t before = liveBlocks();
	std::int32_t i = 0;
	float f = 0.0f;
	std::uint8_t b = 0;
	EXPECT_TRUE(in.readInt32(i) && in.readFloat(f) && in.readUInt8(b));
	EXPECT_EQ(before, liveBlocks());
	EXPECT_EQ(-1.25f, f);
}

TEST(GeneratedRecords, ByteOrderOneReadsTheSwappedFixtureToTheSameValues)
{
	// The id and the last two array elements change when their bytes are reversed, so a missed
	// swap cannot pass unnoticed; -1 reads the same either way.
	const SSampleValues v{1, 0x01020304, -2.75f, "Bip01_R_Hand-node", {-1, 0x7F000001, 65536}};
	const std::string little = sampleBytes(v);
	const std::string big = sampleBytes(v, RecordWriter::EBO_BIG_ENDIAN);
	ASSERT_NE(little, big);
	ASSERT_NE(std::string::npos, big.find(v.Name)) << "text bytes are never swapped";

	const SRead fromLittle = readStyleTwo(little, 0);
	const SRead fromBig = readStyleTwo(big, EndianStream::kOrderBigEndian);
	EXPECT_TRUE(fromLittle.Ok);
	EXPECT_TRUE(fromBig.Ok);
	expectSameValues(v, fromLittle.Values, "order 0");
	expectSameValues(v, fromBig.Values, "order 1");

	// The same big-endian bytes read in order 0 give every 4-byte value reversed.
	const SRead wrongOrder = readStyleTwo(std::string(big, 0, 9), 0);
	// The bytes were cut after flag, id and ratio (1 + 4 + 4 = 9), so the read fails at the name.
	// The id can still be checked, because clearing a failed record frees only the name and the
	// array.
	EXPECT_EQ(0x04030201, wrongOrder.Values.Id);
}

TEST(GeneratedRecords, ArraysOfRecordsAreBuiltReadInOrderAndReleasedLastToFirst)
{
	const std::string a = sampleBytes({1, 10, 0.0f, "a", {1}});
	const std::string b = sampleBytes({0, 20, 0.0f, "bb", {}});
	RecordWriter w;
	// Two lists follow each other: one with two records, then one that is only the all-ones count.
	w.writeRecordArray({a, b}).writeUInt32(RecordWriter::kNoArray);
	MemoryGameFile file(w.bytes());
	const std::uint32_t before = liveBlocks();
	{
		CRecordReader in(file, "list.pyarray");
		SRecordList<SampleRecord> list;
		ASSERT_TRUE(readRecordList(in, list, kTag, __LINE__, 17));
		ASSERT_EQ(2u, list.count);
		EXPECT_EQ(10, list.items[0].id);
		EXPECT_STREQ("bb", list.items[1].name.text);
		// The block, two names and the first record's array.
		EXPECT_EQ(before + 4, liveBlocks());
		// Reads the second list into the filled one, so the four blocks of the first have to be
		// freed on the way.
		ASSERT_TRUE(readRecordList(in, list, kTag, __LINE__, 17));
		EXPECT_EQ(0u, list.count);
		EXPECT_EQ(nullptr, list.items);
		EXPECT_EQ(before, liveBlocks()) << "the old records went before the empty list was read";
		EXPECT_EQ(std::int64_t(w.size()), file.Tell());
	}
	EXPECT_EQ(before, liveBlocks());
}

// ---- bad input ------------------------------------------------------------------------------

std::string withNameLength(std::int32_t length, const std::string& after)
{
	// Writes the length apart from the text, so it can promise more than follows or be negative.
	// The fixed part takes 1 + 4 + 4 + 4 = 13 bytes.
	RecordWriter w;
	w.writeUInt8(1).writeInt32(2).writeFloat(1.0f).writeInt32(length);
	return w.bytes() + after;
}

std::string withCount(std::uint32_t count, int elements)
{
	// The count and the number of elements written are independent, which lets a test claim 1000
	// and supply two.
	RecordWriter w;
	w.writeUInt8(1).writeInt32(2).writeFloat(1.0f).writeString("ok").writeUInt32(count);
	for (int e = 0; e < elements; ++e)
		w.writeInt32(e);
	return w.bytes();
}

TEST(GeneratedRecords, BadInputFailsTheRecordClearsItAndAllocatesNothing)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// This record has 1 + 4 + 4 + (4 + 4) + (4 + 8) = 29 bytes. Cut at 3 it ends two bytes into
	// the id, at 15 two bytes into the text, and at 27 halfway through the last element.
	const std::string good = sampleBytes({1, 2, 1.0f, "name", {1, 2}});
	struct SCase
	{
		const char* Name;
		std::string Bytes;
	};
	// The negative count 0xFFFFFFFB is -5 when signed. It has to be told apart from all ones,
	// which is a valid way to write no array.
	const SCase cases[] = {
		{"empty file", ""},
		{"ends inside the id", good.substr(0, 3)},
		{"ends inside the text", good.substr(0, 15)},
		{"ends inside the array", good.substr(0, good.size() - 2)},
		{"negative length", withNameLength(-1, "abcd")},
		{"length past the end", withNameLength(1000, "abcd")},
		{"huge length", withNameLength(0x7FFFFFFF, "abcd")},
		{"count past the end", withCount(1000, 2)},
		{"negative count", withCount(0xFFFFFFFBu, 2)},
		{"not finite", sampleBytes({1, 2, nan, "n", {}})},
		{"infinite", sampleBytes({1, 2, std::numeric_limits<float>::infinity(), "n", {}})},
	};
	const std::uint32_t before = liveBlocks();
	for (const SCase& c : cases)
	{
		for (int style = 1; style <= 2; ++style)
		{
			// A new capture for each read, so the count below belongs to one record and one style.
			LogCapture log(lumora::ELL_WARNING);
			const SRead r = style == 1 ? readStyleOne(c.Bytes) : readStyleTwo(c.Bytes, 0);
			EXPECT_FALSE(r.Ok) << c.Name << ", style " << style;
			// The captured log line holds blocks of its own: the record's pointers tell instead.
			EXPECT_FALSE(r.NameBlock) << c.Name << ", style " << style << ": cleared";
			EXPECT_FALSE(r.ValuesBlock) << c.Name << ", style " << style;
			EXPECT_TRUE(r.Values.Name.empty()) << c.Name << ", style " << style;
			// Exactly one warning: the first failure reports itself, and the fields after it fail
			// without a message.
			EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << c.Name << ", style " << style << "\n" << log.text();
			EXPECT_TRUE(log.contains(style == 1 ? "sample.pyarray" : "sample.gmap")) << log.text();
		}
	}
	// Checked only here, when the captures and their blocks are gone.
	EXPECT_EQ(before, liveBlocks());
}

TEST(GeneratedRecords, AFileThatAnswersShortFailsTheReaderAndLaterReadsFailToo)
{
	// With at most three bytes a read, the one-byte flag still arrives, but the four-byte id comes
	// up short.
	const std::string bytes = sampleBytes({1, 2, 1.0f, "name", {1, 2}});
	LogCapture log(lumora::ELL_WARNING);
	// The size promises every byte, but each read brings at most three.
	const SRead r = readStyleOne(bytes, 3);
	EXPECT_FALSE(r.Ok);
	EXPECT_FALSE(r.NameBlock);
	EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << log.text();

	// The length of -5 fails the record, while the eight bytes behind it would be enough for
	// another int32. The later read can therefore fail only because the reader already has.
	MemoryGameFile file(withNameLength(-5, "") + std::string(8, '\x01'));
	CRecordReader in(file, "later.pyarray");
	SampleRecord record;
	EXPECT_FALSE(record.read(in));
	// Starts at 99 to show that a failed read overwrites its target with 0 rather than leaving it
	// alone.
	std::int32_t value = 99;
	EXPECT_FALSE(in.readInt32(value)) << "the bytes are there, but the reader has failed";
	EXPECT_EQ(0, value);
	EXPECT_TRUE(in.failed());
}

} // namespace generatedrecordtest
