/*
 * Tests the reader for pak archives on archives built in memory: how it checks the header, walks
 * the directory and opens members. Each test builds the bytes, damaging some on purpose, and wraps
 * them in a memory file with a reader on top. Refused input shows up as missing entries together
 * with an error in the log.
 */
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/PakFixture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CPakReader.h"

using namespace lumora::io;

namespace
{

// A reader over archive bytes held by the test.
struct PakOver
{
	// Members are initialised in the order they are declared, so bytes must stay first: the file
	// points into it, and the reader works on the file.
	explicit PakOver(const std::string& archive, bool ignoreCase = true, bool ignorePaths = true)
		: bytes(archive), file(new CMemoryReadFile(bytes.data(), int(bytes.size()), "a.pak", false)),
		  reader(new CPakReader(file, ignoreCase, ignorePaths))
	{
	}
	~PakOver()
	{
		reader->drop();
		file->drop();
	}
	std::string bytes;
	CMemoryReadFile* file;
	CPakReader* reader;
};

std::string readAll(IReadFile* file)
{
	std::string out(std::size_t(file->getSize()), '\0');
	EXPECT_EQ(file->getSize(), file->read(out.data(), unsigned(out.size())));
	return out;
}

const std::vector<PakFixture::SMember> kMembers = {{"maps/City.dat", "city"}, {"sounds/boom.wav", "boom!"}, {"z", "zz"}};

TEST(PakReader, DirectoryLengthCountsWholeEntriesOnly)
{
	const struct
	{
		long length;
		// An entry takes 64 bytes and a rest is ignored: 130 holds two entries with 2 bytes left
		// over, 63 holds none.
		int entries;
	} cases[] = {{63, 0}, {64, 1}, {130, 2}, {0, 0}};
	for (const auto& c : cases)
	{
		PakOver pak(PakFixture::build(kMembers, "PACK", c.length));
		EXPECT_EQ(c.entries, pak.reader->getFileCount()) << c.length;
	}
}

TEST(PakReader, ReadsMembersAsWindowsAndIgnoresCaseAndPaths)
{
	PakOver pak(PakFixture::build(kMembers));
	ASSERT_EQ(3, pak.reader->getFileCount());
	// Both the stored and the asked name lose their folder and their case, so this finds
	// maps/City.dat. The opened file carries the reduced name.
	IReadFile* city = pak.reader->openFile("other\\CITY.DAT");
	ASSERT_NE(nullptr, city);
	EXPECT_EQ("city", readAll(city));
	EXPECT_STREQ("city.dat", city->getFileName());
	EXPECT_STREQ("a.pak/city.dat", city->getFullPath());
	city->drop();
	IReadFile* boom = pak.reader->openFile("boom.wav");
	ASSERT_NE(nullptr, boom);
	EXPECT_EQ("boom!", readAll(boom));
	boom->drop();
	EXPECT_EQ(nullptr, pak.reader->openFile("missing"));
}

TEST(PakReader, KeepsPathsWhenAsked)
{
	PakOver pak(PakFixture::build(kMembers), false, false);
	EXPECT_EQ(-1, pak.reader->findFile("City.dat"));
	EXPECT_GE(pak.reader->findFile("maps/City.dat"), 0);
	EXPECT_EQ("maps/", pak.reader->getFileInfo(pak.reader->findFile("maps/City.dat"))->names.path);
}

// Just the first two characters count, and their case matters: "PAXX" passes, "pack" does not.
TEST(PakReader, OnlyTagsStartingWithPAAreRead)
{
	const struct
	{
		const char* tag;
		int entries;
	} cases[] = {{"PACK", 3}, {"PAXX", 3}, {"PK\x03\x04", 0}, {"pack", 0}};
	for (const auto& c : cases)
	{
		LogCapture log;
		PakOver pak(PakFixture::build(kMembers, c.tag));
		EXPECT_EQ(c.entries, pak.reader->getFileCount()) << c.tag;
		EXPECT_EQ(c.entries == 0, log.contains("Not a pak archive", lumora::ELL_ERROR)) << c.tag << ": " << log.text();
	}
}

TEST(PakReader, FullLengthNamesNeedNoTerminator)
{
	// 56 characters fill the name field, so the reader has to stop at the field's end and not look
	// for a zero.
	const std::string name(56, 'n');
	PakOver pak(PakFixture::build({{name, "x"}}), false, false);
	EXPECT_EQ(0, pak.reader->findFile(name.c_str()));
}

TEST(PakReader, DamagedDirectoriesAndMembersAreRefused)
{
	std::string pastEnd = PakFixture::build(kMembers);
	// The second byte of the little-endian length: 3 * 64 = 192 becomes 192 + 0x4000 = 16576, far
	// more than the archive holds.
	pastEnd[9] = char(0x40);  // directory length grows by 16 KB
	std::string memberOutside = PakFixture::build(kMembers);
	// The directory is the last 3 * 64 bytes, and an entry's size field starts at its byte 60.
	const std::size_t firstSize = memberOutside.size() - 3 * 64 + 60;
	memberOutside[firstSize + 2] = char(0x7F);  // the first entry's size now reaches past the file

	LogCapture log;
	PakOver damagedDirectory(pastEnd);
	EXPECT_EQ(0, damagedDirectory.reader->getFileCount());
	EXPECT_TRUE(log.contains("runs past the end", lumora::ELL_ERROR)) << log.text();

	log.clear();
	PakOver damagedMember(memberOutside);
	// A bad member costs only its own entry, while a bad directory length above costs them all.
	EXPECT_EQ(2, damagedMember.reader->getFileCount());
	EXPECT_EQ(-1, damagedMember.reader->findFile("city.dat"));
	EXPECT_TRUE(log.contains("outside the archive", lumora::ELL_ERROR)) << log.text();
}

TEST(PakReader, TooShortForAHeaderHasNoMembers)
{
	LogCapture log;
	PakOver pak("PA\x01");
	EXPECT_EQ(0, pak.reader->getFileCount());
	EXPECT_TRUE(log.contains("too short", lumora::ELL_ERROR)) << log.text();
}

} // namespace
