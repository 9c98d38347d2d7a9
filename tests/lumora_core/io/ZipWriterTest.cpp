/*
 * Checks the archives that CZipWriter produces, byte by byte, with outside tools and through
 * CZipReader. Most tests add members to a writer over a memory file, then close or drop it, which
 * appends the central directory and end record, and only then look at the bytes. A small
 * two-member archive is shared by several tests and fixes the offsets they use. The rest cover the
 * limits of the 16-bit fields and a target that runs out of room.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/io/IWriteFile.h"

using namespace lumora::io;

namespace
{

std::uint32_t le32(const std::string& bytes, std::size_t at)
{
	// Each byte goes through unsigned char first; a plain char of 0x80 or more could be negative
	// and would fill the upper bits. The caller makes sure that four bytes exist at this offset.
	return std::uint32_t((unsigned char)bytes[at]) | std::uint32_t((unsigned char)bytes[at + 1]) << 8 |
	       std::uint32_t((unsigned char)bytes[at + 2]) << 16 | std::uint32_t((unsigned char)bytes[at + 3]) << 24;
}

std::uint16_t le16(const std::string& bytes, std::size_t at)
{
	return std::uint16_t((unsigned char)bytes[at] | (unsigned char)bytes[at + 1] << 8);
}

std::string contents(const CMemoryWriteFile& file)
{
	// Copies the buffer, so the string stays valid after the memory file is gone.
	return std::string(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize());
}

// Member "a" with 3 bytes and member "bb" with none, written by a writer that is then destroyed.
std::string exampleArchive()
{
	CMemoryWriteFile file(0);
	CZipWriter* writer = new CZipWriter(&file);
	EXPECT_TRUE(writer->addNewFile("a", "xyz", 3));
	// A null pointer is accepted when the size is zero.
	EXPECT_TRUE(writer->addNewFile("bb", nullptr, 0));
	// There is no close() call: dropping the last reference finishes the archive, so the contents
	// may be taken only after this line.
	writer->drop();
	return contents(file);
}

TEST(ZipWriter, WritesTheExampleArchiveByteForByte)
{
	const std::string zip = exampleArchive();
	// 34 + 32 bytes of local records, 47 + 48 of directory and 22 of end record. Asserted first,
	// since all offsets below depend on it.
	ASSERT_EQ(183u, zip.size());
	// Local records: 30 + 1 + 3, then 30 + 2 + 0.
	EXPECT_EQ(0x04034b50u, le32(zip, 0));
	EXPECT_EQ(10, le16(zip, 4));
	EXPECT_EQ(0xeb8eba67u, le32(zip, 14));  // zlib.crc32(b"xyz")
	// The compressed and uncompressed sizes are equal because the data is stored as it is.
	EXPECT_EQ(3u, le32(zip, 18));
	EXPECT_EQ(3u, le32(zip, 22));
	// Data follows the name directly, with no extra field between them.
	EXPECT_EQ("axyz", zip.substr(30, 4));
	EXPECT_EQ(0x04034b50u, le32(zip, 34));
	// The CRC of no data is zero.
	EXPECT_EQ(0u, le32(zip, 34 + 14));
	EXPECT_EQ("bb", zip.substr(64, 2));
	// Central directory at 66: 46 + 1, then 46 + 2.
	EXPECT_EQ(0x02014b50u, le32(zip, 66));
	// Offset 42 of a directory entry points back to its local header: 0 for the first member, 34
	// for the second.
	EXPECT_EQ(0u, le32(zip, 66 + 42));
	EXPECT_EQ("a", zip.substr(66 + 46, 1));
	EXPECT_EQ(0x02014b50u, le32(zip, 113));
	EXPECT_EQ(34u, le32(zip, 113 + 42));
	// End record.
	EXPECT_EQ(0x06054b50u, le32(zip, 161));
	// The end record counts the entries twice, for this disk and in total, then gives the
	// directory's size (47 + 48 = 95) and its start.
	EXPECT_EQ(2, le16(zip, 161 + 8));
	EXPECT_EQ(2, le16(zip, 161 + 10));
	EXPECT_EQ(95u, le32(zip, 161 + 12));
	EXPECT_EQ(66u, le32(zip, 161 + 16));
}

TEST(ZipWriter, StandardToolsAcceptWhatItWrites)
{
	TempDir dir;
	const std::string path = dir.file("w.zip");
	ASSERT_TRUE(dir.write("w.zip", exampleArchive()));
	if (!ZipFixture::haveTool("python3"))
		FAIL() << "python3 is not installed (scripts/deps.sh installs it)";
	EXPECT_TRUE(ZipFixture::pythonTestPasses(path));
	EXPECT_EQ("a=3\nbb=0\n", ZipFixture::pythonListing(path));
	// Unlike Python, unzip is optional here, and its check is left out when it is missing.
	if (ZipFixture::haveTool("unzip"))
	{
		EXPECT_EQ(0, std::system(("unzip -tq '" + path + "' > /dev/null").c_str()));
	}
}

TEST(ZipWriter, OurReaderReadsBackWhatItWrote)
{
	std::string archive = exampleArchive();
	CMemoryReadFile file(archive.data(), int(archive.size()), "w.zip", false);
	CZipReader* reader = new CZipReader(&file, false, false);
	ASSERT_EQ(2, reader->getFileCount());
	IReadFile* a = reader->openFile("a");
	ASSERT_NE(nullptr, a);
	char bytes[4] = {};
	// Asks for one byte more than the member has; the read must stop at its end and return 3.
	EXPECT_EQ(3, a->read(bytes, 4));
	EXPECT_EQ(std::string("xyz"), std::string(bytes, 3));
	a->drop();
	IReadFile* bb = reader->openFile("bb");
	ASSERT_NE(nullptr, bb);
	EXPECT_EQ(0, bb->getSize());
	bb->drop();
	reader->drop();
}

TEST(ZipWriter, CloseWritesTheDirectoryOnce)
{
	CMemoryWriteFile file(0);
	CZipWriter* writer = new CZipWriter(&file);
	writer->addNewFile("a", "xyz", 3);
	writer->addNewFile("bb", nullptr, 0);
	EXPECT_TRUE(writer->close());
	// A second close() reports success without writing again, and the later drop() adds nothing
	// either, which the final size of 183 confirms.
	EXPECT_TRUE(writer->close());
	EXPECT_FALSE(writer->addNewFile("late", "x", 1));
	writer->drop();
	EXPECT_EQ(183u, file.getBufferSize());
}

TEST(ZipWriter, RefusesWhatItsFieldsCannotHold)
{
	CMemoryWriteFile file(0);
	CZipWriter* writer = new CZipWriter(&file);
	LogCapture log;
	// The name length field has 16 bits, so 0x10000 is one too many and 0xFFFF just fits. A
	// refused member must leave no bytes behind.
	const std::string longName(0x10000, 'n');
	EXPECT_FALSE(writer->addNewFile(longName.c_str(), "x", 1));
	EXPECT_TRUE(log.contains("name too long", lumora::ELL_ERROR)) << log.text();
	EXPECT_EQ(0u, file.getBufferSize());
	EXPECT_TRUE(writer->addNewFile(std::string(0xFFFF, 'm').c_str(), "x", 1));
	writer->drop();
}

TEST(ZipWriter, RefusesMoreMembersThanTheEndRecordCounts)
{
	CMemoryWriteFile file(0);
	CZipWriter* writer = new CZipWriter(&file);
	// Equal names are accepted, so one name serves for all 65534 members. The next is refused:
	// 0xFFFF in the end record's count is the ZIP64 marker.
	for (int i = 0; i < 0xFFFE; ++i)
		ASSERT_TRUE(writer->addNewFile("e", nullptr, 0));
	LogCapture log;
	EXPECT_FALSE(writer->addNewFile("e", nullptr, 0));
	EXPECT_TRUE(log.contains("cannot hold more members", lumora::ELL_ERROR)) << log.text();
	EXPECT_TRUE(writer->close());
	writer->drop();
	const std::string zip = contents(file);
	// The end record is the last 22 bytes, with the total count at its offset 10.
	EXPECT_EQ(0xFFFE, le16(zip, zip.size() - 22 + 10));
}

// Takes only the first Limit bytes, as a full disk would.
class ShortWriteFile : public IWriteFile
{
public:
	explicit ShortWriteFile(int limit) : Limit(limit) {}
	int write(const void*, unsigned int size) override
	{
		// Takes the smaller of the request and the room left, so once the limit is reached each
		// further write returns 0.
		const int taken = int(size) < Limit - Written ? int(size) : Limit - Written;
		Written += taken;
		return taken;
	}
	bool flush() override { return true; }
	bool seek(int, bool) override { return false; }
	int getPos() const override { return Written; }
	const char* getFileName() const override { return "full.zip"; }
	const char* getFullPath() const override { return "full.zip"; }

private:
	int Limit;
	int Written = 0;
};

TEST(ZipWriter, ReportsAnArchiveThatCouldNotBeWrittenCompletely)
{
	// The first record needs 30 + 1 + 3 = 34 bytes and fits. Six bytes remain for the second,
	// which fails, and close() must report the failure too.
	ShortWriteFile file(40);
	CZipWriter* writer = new CZipWriter(&file);
	LogCapture log;
	EXPECT_TRUE(writer->addNewFile("a", "xyz", 3));
	EXPECT_FALSE(writer->addNewFile("bb", "12", 2));
	EXPECT_FALSE(writer->close());
	EXPECT_TRUE(log.contains("could not be written completely", lumora::ELL_ERROR)) << log.text();
	writer->drop();
}

} // namespace
