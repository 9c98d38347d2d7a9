/*
 * Checks how CZipReader lists, finds and opens the members of a ZIP archive, and how it answers
 * damaged or foreign bytes. Most archives are written by Python through ZipFixture, sometimes
 * altered at fixed offsets, and then wrapped in a memory file that the fixture holds. A test
 * builds a reader over that file, looks members up or opens them, and drops each opened file
 * before the reader. One archive is live at a time, because building the next replaces the bytes
 * under the previous memory file.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CZipReader.h"

using namespace lumora::io;
using ZipFixture::SMember;

namespace
{

std::string repeated(const std::string& unit, int times)
{
	std::string out;
	for (int i = 0; i < times; ++i)
		out += unit;
	return out;
}

// The archive bytes behind a memory file that outlives the readers made over it.
class ZipReaderTest : public ::testing::Test
{
protected:
	// A fatal failure here makes gtest skip the test body, so a machine without Python reports the
	// missing tool instead of a string of archive errors.
	void SetUp() override
	{
		if (!ZipFixture::haveTool("python3"))
			FAIL() << "python3 is not installed (scripts/deps.sh installs it)";
	}
	// Runs even when SetUp failed or the test made no archive, hence the null check. Tests drop
	// their own readers; only the fixture's reference to the memory file is released here.
	void TearDown() override
	{
		if (File)
			File->drop();
	}

	// Goes through a real file on disk and back into memory. The write is checked with EXPECT
	// because gtest's ASSERT macros cannot be used in a function that returns a value. The caller
	// owns the returned reader and must drop it.
	CZipReader* read(const std::vector<SMember>& members, bool ignoreCase, bool ignorePaths, bool streamed = false)
	{
		const std::string path = Dir.file("a.zip");
		EXPECT_TRUE(ZipFixture::writeWithPython(path, members, streamed));
		return readBytes(ZipFixture::readFile(path), ignoreCase, ignorePaths);
	}

	CZipReader* readBytes(const std::string& bytes, bool ignoreCase, bool ignorePaths)
	{
		// The memory file is given a pointer into Bytes, so Bytes must stay unchanged while a
		// reader is in use. Drop the previous reader before calling this again.
		Bytes = bytes;
		if (File)
			File->drop();
		File = new CMemoryReadFile(Bytes.data(), int(Bytes.size()), "a.zip", false);
		return new CZipReader(File, ignoreCase, ignorePaths);
	}

	// Sizes the buffer from getSize() and expects one read to fill it, so the file must still be
	// at its start. An empty file gives an empty string.
	static std::string readAll(IReadFile* file)
	{
		std::string out(std::size_t(file->getSize()), '\0');
		EXPECT_EQ(file->getSize(), file->read(out.data(), unsigned(out.size())));
		return out;
	}

	TempDir Dir;
	std::string Bytes;
	CMemoryReadFile* File = nullptr;
};

// The mixed case is deliberate input for the sort order. Case-sensitively 'T' comes before 'o' and
// 'D' before 'd', so the texture gets index 0; folded to lower case, "other.bin" comes before
// "tex.png" and the texture moves to index 1.
const std::vector<SMember> kTwoMembers = {
	{"Data/Tex.PNG", "texture bytes", ZipFixture::STORED},
	{"data/other.bin", repeated("other ", 200), ZipFixture::DEFLATED},
};

struct LookupCase
{
	bool ignoreCase;
	bool ignorePaths;
	const char* name;
	int expected;  // index after sorting, -1 when absent
};

TEST_F(ZipReaderTest, LooksUpNamesAsTheArchiveWasMounted)
{
	// With paths ignored, the directory of the requested name is dropped too, even a wrong one
	// written with a backslash: "x\\tex.png" still finds the texture. With paths kept, a bare
	// "tex.png" finds nothing because the key includes "data/".
	const LookupCase cases[] = {
		{true, true, "TEX.png", 1},
		{true, true, "x\\tex.png", 1},
		{true, true, "other.bin", 0},
		{true, false, "tex.png", -1},
		{true, false, "data/tex.png", 1},
		{true, false, "DATA/TEX.PNG", 1},
		{false, false, "data/tex.png", -1},
		{false, false, "Data/Tex.PNG", 0},
		{false, true, "Tex.PNG", 0},
		{false, true, "tex.png", -1},
	};
	const std::string path = Dir.file("a.zip");
	ASSERT_TRUE(ZipFixture::writeWithPython(path, kTwoMembers));
	const std::string bytes = ZipFixture::readFile(path);
	for (const LookupCase& c : cases)
	{
		CZipReader* reader = readBytes(bytes, c.ignoreCase, c.ignorePaths);
		EXPECT_EQ(c.expected, reader->findFile(c.name)) << c.name << " case " << c.ignoreCase << " paths " << c.ignorePaths;
		reader->drop();
	}
}

TEST_F(ZipReaderTest, KeepsTheStoredNameAndPath)
{
	CZipReader* reader = read(kTwoMembers, true, true);
	const SZipFileEntry* entry = reader->getFileInfo(reader->findFile("TEX.png"));
	ASSERT_NE(nullptr, entry);
	// Ignoring case folds the stored name as well: the archive holds "Data/Tex.PNG". Ignoring
	// paths shortens only the lookup key, and the directory stays available in the other two
	// fields.
	EXPECT_EQ("data/tex.png", entry->names.stored);
	EXPECT_EQ("data/", entry->names.path);
	EXPECT_EQ("tex.png", entry->names.lookup);
	reader->drop();
}

TEST_F(ZipReaderTest, ReadsStoredAndDeflatedMembers)
{
	CZipReader* reader = read(kTwoMembers, true, true);
	IReadFile* stored = reader->openFile("tex.png");
	ASSERT_NE(nullptr, stored);
	EXPECT_EQ("texture bytes", readAll(stored));
	// The two kinds of member report different names: a stored one gives its lookup key, a
	// deflated one its full stored name. They also differ in isInMemory(), which is true only for
	// the inflated data.
	EXPECT_STREQ("tex.png", stored->getFileName());
	EXPECT_STREQ("a.zip/tex.png", stored->getFullPath());
	EXPECT_FALSE(stored->isInMemory());
	stored->drop();

	IReadFile* deflated = reader->openFile("other.bin");
	ASSERT_NE(nullptr, deflated);
	EXPECT_EQ(repeated("other ", 200), readAll(deflated));
	EXPECT_STREQ("data/other.bin", deflated->getFileName());
	EXPECT_TRUE(deflated->isInMemory());
	deflated->drop();
	reader->drop();
}

// A size of zero must not be taken for a failed read: both methods have to return a file object,
// not null.
TEST_F(ZipReaderTest, EmptyMembersOpenAsEmptyFiles)
{
	CZipReader* reader = read({{"s", "", ZipFixture::STORED}, {"d", "", ZipFixture::DEFLATED}}, false, false);
	for (const char* name : {"s", "d"})
	{
		IReadFile* file = reader->openFile(name);
		ASSERT_NE(nullptr, file) << name;
		EXPECT_EQ(0, file->getSize()) << name;
		file->drop();
	}
	reader->drop();
}

TEST_F(ZipReaderTest, ReadsMembersWhoseSizesFollowTheirData)
{
	CZipReader* reader = read(kTwoMembers, true, true, true);
	ASSERT_EQ(2, reader->getFileCount());
	// Bit 3 of the flags means the local header leaves out the CRC and sizes, which come in a
	// descriptor after the data. Without this check the test could pass on an ordinary archive.
	ASSERT_TRUE(reader->getFileInfo(0)->header.GeneralBitFlag & 8);
	for (const SMember& m : kTwoMembers)
	{
		IReadFile* file = reader->openFile(m.name.c_str());
		ASSERT_NE(nullptr, file) << m.name;
		EXPECT_EQ(m.data, readAll(file));
		file->drop();
	}
	reader->drop();
}

TEST_F(ZipReaderTest, UnsupportedMethodIsLoggedAndRefused)
{
	CZipReader* reader = read({{"b.txt", repeated("bz", 50), ZipFixture::BZIP2}}, true, true);
	LogCapture log;
	// A member with an unknown method is still listed and found; it is refused only when opened.
	EXPECT_EQ(0, reader->findFile("b.txt"));
	EXPECT_EQ(nullptr, reader->openFile("b.txt"));
	EXPECT_TRUE(log.contains("file has unsupported compression method.", lumora::ELL_ERROR)) << log.text();
	reader->drop();
}

// Damage done to a python-written archive of one deflated member named "m".
struct DamageCase
{
	const char* name;
	// The fixed part of a local header is 30 bytes and the name "m" takes one more, which puts the
	// first data byte at 31.
	std::size_t offset;  // byte to change; local header fields: CRC at 14, data at 31
	unsigned char value;
	const char* logged;
};

TEST_F(ZipReaderTest, DamagedDeflatedMembersAreNeverReturned)
{
	const DamageCase cases[] = {
		{"wrong CRC", 14, 0x00, "CRC mismatch"},
		{"broken stream", 31, 0xFF, "Error decompressing"},
	};
	const std::string plain = repeated("abcdefgh", 64);
	const std::string path = Dir.file("d.zip");
	ASSERT_TRUE(ZipFixture::writeWithPython(path, {{"m", plain, ZipFixture::DEFLATED}}));
	const std::string good = ZipFixture::readFile(path);
	for (const DamageCase& c : cases)
	{
		std::string bytes = good;
		// If the byte already has the wanted value, value ^ 0x55 is written instead, so that the
		// archive really changes. For the CRC case that would be 0x55 in place of 0x00.
		bytes[c.offset] = char(bytes[c.offset] == char(c.value) ? c.value ^ 0x55 : c.value);
		LogCapture log;
		CZipReader* reader = readBytes(bytes, false, false);
		// The damage leaves the header readable, so the member is still found and the refusal has
		// to come from openFile.
		ASSERT_EQ(0, reader->findFile("m")) << c.name;
		EXPECT_EQ(nullptr, reader->openFile("m")) << c.name;
		EXPECT_TRUE(log.contains(c.logged, lumora::ELL_ERROR)) << c.name << ": " << log.text();
		reader->drop();
	}
}

TEST_F(ZipReaderTest, WrongUncompressedSizeIsRefused)
{
	const std::string path = Dir.file("d.zip");
	ASSERT_TRUE(ZipFixture::writeWithPython(path, {{"m", repeated("x", 300), ZipFixture::DEFLATED}}));
	for (unsigned char size : {0x10, 0x90})  // the real size is 300 (0x12C)
	{
		std::string bytes = ZipFixture::readFile(path);
		// The uncompressed size is little-endian at offset 22, here 2C 01 00 00. Replacing the low
		// byte and clearing the next declares 16 or 144 bytes, both less than the stream really
		// yields.
		bytes[22] = char(size);
		bytes[23] = 0;
		LogCapture log;
		CZipReader* reader = readBytes(bytes, false, false);
		EXPECT_EQ(nullptr, reader->openFile("m")) << int(size);
		EXPECT_GE(log.count(lumora::ELL_ERROR), 1u);
		reader->drop();
	}
}

TEST_F(ZipReaderTest, TruncatedArchiveKeepsTheMembersBeforeTheDamage)
{
	const std::string path = Dir.file("t.zip");
	ASSERT_TRUE(ZipFixture::writeWithPython(path, {{"first", "11111", ZipFixture::STORED}, {"second", "22222", ZipFixture::STORED}}));
	const std::string bytes = ZipFixture::readFile(path);
	const std::size_t second = 30 + 5 + 5;
	// The second record starts at 40, so the cuts fall at 50, 73 and 78: inside its fixed header,
	// after three of six name bytes, and after two of five data bytes. Each cut also removes the
	// central directory, so the first member has to be found without it.
	const std::size_t cuts[] = {second + 10, second + 30 + 3, second + 30 + 6 + 2};  // in header, name, data
	for (std::size_t cut : cuts)
	{
		LogCapture log;
		CZipReader* reader = readBytes(bytes.substr(0, cut), false, false);
		EXPECT_EQ(1, reader->getFileCount()) << cut;
		EXPECT_EQ(0, reader->findFile("first")) << cut;
		EXPECT_EQ(-1, reader->findFile("second")) << cut;
		reader->drop();
	}
}

TEST_F(ZipReaderTest, NegativeNameLengthEndsTheWalk)
{
	const std::string path = Dir.file("n.zip");
	ASSERT_TRUE(ZipFixture::writeWithPython(path, {{"first", "1", ZipFixture::STORED}}));
	std::string bytes = ZipFixture::readFile(path);
	// Offset 26 holds the 16-bit name length; 0xFFFF reads as -1 when signed.
	bytes[26] = char(0xFF);
	bytes[27] = char(0xFF);
	LogCapture log;
	CZipReader* reader = readBytes(bytes, false, false);
	EXPECT_EQ(0, reader->getFileCount());
	EXPECT_TRUE(log.contains("damaged", lumora::ELL_ERROR)) << log.text();
	reader->drop();
}

TEST_F(ZipReaderTest, NotAZipGivesNoMembers)
{
	// At 45 bytes the text is longer than a 30-byte local header, so it is turned down for its
	// signature and not for its length.
	CZipReader* reader = readBytes("PACK and more bytes than a header needs......", true, true);
	EXPECT_EQ(0, reader->getFileCount());
	EXPECT_EQ(nullptr, reader->openFile("x"));
	reader->drop();
}

TEST_F(ZipReaderTest, IsValidLooksAtTheFirstFourBytesAndKeepsThePosition)
{
	const std::string zip = std::string("PK\x03\x04", 4) + std::string(200, 'z');
	const std::string pak = std::string("PACK") + std::string(200, 'z');
	for (const auto& [bytes, expected] : {std::pair{zip, true}, std::pair{pak, false}})
	{
		CMemoryReadFile file(const_cast<char*>(bytes.data()), int(bytes.size()), "f", false);
		// Starts away from zero so that a check which rewinds to the start, or stays after the
		// signature, is noticed.
		file.seek(100);
		EXPECT_EQ(expected, CZipReader::isValid(&file));
		EXPECT_EQ(100, file.getPos());
	}
}

TEST_F(ZipReaderTest, ReadsWhatTheZipProgramWrites)
{
	if (!ZipFixture::haveTool("zip"))
		FAIL() << "zip is not installed (scripts/deps.sh installs it)";
	ASSERT_TRUE(Dir.write("in/small.txt", "tiny"));
	ASSERT_TRUE(Dir.write("in/big.txt", repeated("a long line of text\n", 100)));
	// Running zip inside the directory keeps "in/" out of the member names, and -X leaves out
	// extra file attributes.
	const std::string command = "cd '" + Dir.path() + "/in' && zip -q -X ../z.zip small.txt big.txt";
	ASSERT_EQ(0, std::system(command.c_str()));
	CZipReader* reader = readBytes(Dir.read("z.zip"), true, true);
	ASSERT_EQ(2, reader->getFileCount());
	// Method 8 is deflate. The 2000 repetitive bytes make sure that the inflating path is used.
	EXPECT_EQ(8, reader->getFileInfo(reader->findFile("big.txt"))->header.CompressionMethod);
	for (const char* name : {"small.txt", "BIG.TXT"})
	{
		IReadFile* file = reader->openFile(name);
		ASSERT_NE(nullptr, file) << name;
		// The upper-case request only concerns the reader; the comparison needs the name as it was
		// written to disk.
		EXPECT_EQ(Dir.read(std::string("in/") + (name[0] == 's' ? "small.txt" : "big.txt")), readAll(file));
		file->drop();
	}
	reader->drop();
}

} // namespace
