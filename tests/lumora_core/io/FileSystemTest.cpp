/*
 * Tests the engine's file system from the caller's side: which source answers a name, how archives
 * are mounted and removed, and what the path, listing, writing and XML calls return. Most tests
 * put real files into the fixture's temporary folder, mount some of them and read a name back
 * through the fixture, so the text that returns tells which source answered. The path tests run on
 * a file system with a null root, as they only handle strings. Objects the file system hands out
 * are given back with drop() by the test that asked for them.
 */
#include <string>

#include <gtest/gtest.h>

#include "EngineFilesFixture.h"
#include "fixtures/LogCapture.h"
#include "fixtures/PakFixture.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/IAttributes.h"
#include "lumora/io/IFileList.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/io/IXMLWriter.h"
#include "lumora/io/IZidXMLReader.h"

using namespace lumora::io;
using lumora::core::stringc;

namespace
{

class FileSystemTest : public EngineFilesTest
{
protected:
	// gtest's FAIL and ASSERT macros only return from the function they stand in, which must
	// return void. After a fatal failure here the calling test therefore runs on without its
	// archive.
	void writeZip(const std::string& name, const std::string& member, const std::string& data)
	{
		if (!ZipFixture::haveTool("python3"))
			FAIL() << "python3 is not installed (scripts/deps.sh installs it)";
		ASSERT_TRUE(ZipFixture::writeWithPython(Dir.file(name), {{member, data, ZipFixture::DEFLATED}}));
	}
};

// The same name exists in five places with five different texts, so each read names its source. A
// pak mounted after the folder answers before it, and a zip mounted after the pak answers before
// both. Between the two zips the one mounted first wins.
TEST_F(FileSystemTest, ArchivesAreAskedBeforeTheDiskInMountOrder)
{
	ASSERT_TRUE(Dir.write("same.txt", "disk"));
	ASSERT_TRUE(Dir.write("folder/same.txt", "folder"));
	ASSERT_TRUE(Dir.write("p.pak", PakFixture::build({{"same.txt", "pak"}})));
	writeZip("one.zip", "same.txt", "zip one");
	writeZip("two.zip", "same.txt", "zip two");

	EXPECT_EQ("disk", readThrough("same.txt"));
	ASSERT_TRUE(FileSystem->addFolderFileArchive("folder"));
	EXPECT_EQ("folder", readThrough("same.txt"));
	ASSERT_TRUE(FileSystem->addPakFileArchive("p.pak"));
	EXPECT_EQ("pak", readThrough("same.txt"));
	ASSERT_TRUE(FileSystem->addZipFileArchive("one.zip"));
	ASSERT_TRUE(FileSystem->addZipFileArchive("two.zip"));
	EXPECT_EQ("zip one", readThrough("same.txt"));

	// With one.zip gone the next zip in line answers, not the pak or the folder.
	ASSERT_TRUE(FileSystem->removeFileArchive("one.zip"));
	EXPECT_EQ("zip two", readThrough("same.txt"));
	FileSystem->clear();
	EXPECT_EQ("disk", readThrough("same.txt"));
}

// The mounts are one, two, one. The first removal takes the last of them and leaves one, two, so
// "m" still reads "one"; had the first mount gone, two, one would be left and "two" would answer.
// The second removal leaves only two.zip, and the third finds nothing to remove.
TEST_F(FileSystemTest, RemovingANameMountedTwiceRemovesTheLastMounted)
{
	writeZip("one.zip", "m", "one");
	writeZip("two.zip", "m", "two");
	ASSERT_TRUE(FileSystem->addZipFileArchive("one.zip"));
	ASSERT_TRUE(FileSystem->addZipFileArchive("two.zip"));
	ASSERT_TRUE(FileSystem->addZipFileArchive("one.zip"));
	ASSERT_TRUE(FileSystem->removeFileArchive("one.zip"));
	EXPECT_EQ("one", readThrough("m"));
	ASSERT_TRUE(FileSystem->removeFileArchive("one.zip"));
	EXPECT_EQ("two", readThrough("m"));
	EXPECT_FALSE(FileSystem->removeFileArchive("one.zip"));
}

TEST_F(FileSystemTest, FoldersAreRemovedByTheirPathWithOrWithoutTheSeparator)
{
	ASSERT_TRUE(Dir.write("f/x.txt", "x"));
	// The second removal in each round must fail, which shows that the first really unmounted the
	// folder and that the next round starts with none mounted.
	for (const char* name : {"f", "f/"})
	{
		ASSERT_TRUE(FileSystem->addFolderFileArchive("f"));
		EXPECT_TRUE(FileSystem->removeFileArchive(name)) << name;
		EXPECT_FALSE(FileSystem->removeFileArchive(name)) << name;
	}
}

// Mounting succeeds as soon as the file opens. Bytes that are no archive give a mount without
// members, so a true result does not tell that anything can be found in it.
TEST_F(FileSystemTest, MountingNeedsAnOpenableFileButNotAValidArchive)
{
	EXPECT_FALSE(FileSystem->addZipFileArchive("missing.zip"));
	EXPECT_FALSE(FileSystem->addPakFileArchive("missing.pak"));
	ASSERT_TRUE(Dir.write("junk.bin", "not an archive at all"));
	EXPECT_TRUE(FileSystem->addZipFileArchive("junk.bin"));
	EXPECT_TRUE(FileSystem->addPakFileArchive("junk.bin"));
	EXPECT_FALSE(FileSystem->existFile("anything"));
}

TEST_F(FileSystemTest, AnArchiveMayComeFromAnArchiveMountedEarlier)
{
	if (!ZipFixture::haveTool("python3"))
		FAIL() << "python3 is not installed (scripts/deps.sh installs it)";
	ASSERT_TRUE(ZipFixture::writeWithPython(Dir.file("inner.zip"), {{"deep.txt", "deep", ZipFixture::STORED}}));
	// The inner archive's bytes are copied into outer.zip here, before the loose inner.zip is
	// overwritten below.
	ASSERT_TRUE(ZipFixture::writeWithPython(Dir.file("outer.zip"), {{"inner.zip", Dir.read("inner.zip"), ZipFixture::STORED}}));
	ASSERT_TRUE(FileSystem->addZipFileArchive("outer.zip"));
	// From now on the loose file is no archive. "deep" can only be read if mounting inner.zip
	// takes its bytes from the mounted outer.zip.
	ASSERT_TRUE(Dir.write("inner.zip", "shadowed by the archive's copy"));
	ASSERT_TRUE(FileSystem->addZipFileArchive("inner.zip"));
	EXPECT_EQ("deep", readThrough("deep.txt"));
}

TEST_F(FileSystemTest, ExistFileAsksArchivesThenTheDisk)
{
	ASSERT_TRUE(Dir.write("on-disk.txt", "d"));
	ASSERT_TRUE(Dir.write("folder/in-folder.txt", "f"));
	ASSERT_TRUE(Dir.write("p.pak", PakFixture::build({{"in-pak.txt", "p"}})));
	writeZip("z.zip", "in-zip.txt", "z");
	FileSystem->addZipFileArchive("z.zip");
	FileSystem->addPakFileArchive("p.pak");
	FileSystem->addFolderFileArchive("folder");
	for (const char* name : {"on-disk.txt", "in-folder.txt", "in-pak.txt", "in-zip.txt"})
	{
		EXPECT_TRUE(FileSystem->existFile(name)) << name;
		// The stringc overload has to give the same answer as the plain character one.
		EXPECT_TRUE(FileSystem->existFile(stringc(name))) << name;
	}
	EXPECT_FALSE(FileSystem->existFile("nowhere.txt"));
}

// A file from a mounted folder keeps two names: the one it was asked for, without the folder, and
// the full path on disk. The folder is mounted with its separator, and the full path still has
// just one there.
TEST_F(FileSystemTest, FolderFilesAnswerTheNameAsAsked)
{
	ASSERT_TRUE(Dir.write("folder/sub/a.txt", "a"));
	FileSystem->addFolderFileArchive("folder/");
	IReadFile* file = FileSystem->createAndOpenFile("sub/a.txt");
	ASSERT_NE(nullptr, file);
	EXPECT_STREQ("sub/a.txt", file->getFileName());
	EXPECT_EQ(Dir.file("folder/sub/a.txt"), file->getFullPath());
	file->drop();
}

// One path and the parts expected from it: the folder, the name with its extension, and the name
// without.
struct PathCase
{
	const char* path;
	const char* dir;
	const char* base;
	const char* baseWithoutExtension;
};

// Both kinds of slash separate, so "a/b\\c.txt" splits into "a/b" and "c.txt". A path without a
// separator gets "." as its folder, and only the last extension is cut: "c.tar.gz" leaves "c.tar".
TEST(FileSystemPaths, SplitsPathsAtTheLastSeparator)
{
	const PathCase cases[] = {
		{"a/b\\c.txt", "a/b", "c.txt", "c"},
		{"c.txt", ".", "c.txt", "c"},
		{"a/b/c.tar.gz", "a/b", "c.tar.gz", "c.tar"},
		{"dir.v2/readme", "dir.v2", "readme", "readme"},  // a dot in a folder name is no extension
		{"a/", "a", "", ""},
	};
	CBrixFileSystem fs(nullptr);
	for (const PathCase& c : cases)
	{
		EXPECT_EQ(c.dir, fs.getFileDir(c.path)) << c.path;
		EXPECT_EQ(c.base, fs.getFileBasename(c.path, true)) << c.path;
		EXPECT_EQ(c.baseWithoutExtension, fs.getFileBasename(c.path, false)) << c.path;
		// Without a root the absolute path is the path as given, with its backslash kept.
		EXPECT_EQ(c.path, fs.getAbsolutePath(c.path)) << c.path;
	}
}

// The directory belongs to the process, not to the instance, so what first sets, second reports.
// 1023 characters is the longest name accepted; 1024 is refused and leaves the old directory in
// place.
TEST(FileSystemPaths, WorkingDirectoryIsSharedAndBounded)
{
	CBrixFileSystem first(nullptr);
	CBrixFileSystem second(nullptr);
	EXPECT_TRUE(first.changeWorkingDirectoryTo("levels/city"));
	EXPECT_STREQ("levels/city", second.getWorkingDirectory());
	EXPECT_FALSE(first.changeWorkingDirectoryTo(std::string(1024, 'w').c_str()));
	EXPECT_STREQ("levels/city", second.getWorkingDirectory());
	EXPECT_TRUE(first.changeWorkingDirectoryTo(std::string(1023, 'w').c_str()));
	// This test does not use the fixture, so nothing else puts the shared directory back for the
	// tests that follow.
	EXPECT_TRUE(first.changeWorkingDirectoryTo(""));
}

TEST_F(FileSystemTest, FileListPutsFoldersFirstThenNamesIgnoringCase)
{
	ASSERT_TRUE(Dir.write("b.txt", "1"));
	ASSERT_TRUE(Dir.write("A.txt", "22"));
	ASSERT_TRUE(Dir.write(".hidden", ""));
	ASSERT_TRUE(Dir.makeDir("zdir"));
	ASSERT_TRUE(Dir.makeDir("Cdir"));
	IFileList* list = FileSystem->createFileList();
	// Five entries were made, so hidden files are listed and "." and ".." are not.
	ASSERT_EQ(5, list->getFileCount());
	const char* expected[] = {"Cdir", "zdir", ".hidden", "A.txt", "b.txt"};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_STREQ(expected[i], list->getFileName(i)) << i;
		EXPECT_EQ(i < 2, list->isDirectory(i)) << i;
	}
	EXPECT_EQ(Dir.file("A.txt"), list->getFullFileName(3));
	// Valid indices run from 0 to 4. Outside them the names are null and isDirectory is false.
	EXPECT_EQ(nullptr, list->getFileName(5));
	EXPECT_EQ(nullptr, list->getFullFileName(-1));
	EXPECT_FALSE(list->isDirectory(5));
	list->drop();
}

// Opening for a plain write empties the file: three bytes over ten leave "abc", not "abc3456789".
// Opening for append starts at position 3, the end, and creates the file when there is none.
TEST_F(FileSystemTest, WriteFilesEmptyOnRewriteAndAppendAtTheEnd)
{
	IWriteFile* file = FileSystem->createAndWriteFile("out.txt");
	ASSERT_NE(nullptr, file);
	EXPECT_EQ(10, file->write("0123456789", 10));
	file->drop();
	file = FileSystem->createAndWriteFile("out.txt");
	file->write("abc", 3);
	file->drop();
	EXPECT_EQ("abc", Dir.read("out.txt"));

	file = FileSystem->createAndWriteFile("out.txt", true);
	ASSERT_NE(nullptr, file);
	EXPECT_EQ(3, file->getPos());
	file->write("de", 2);
	file->drop();
	EXPECT_EQ("abcde", Dir.read("out.txt"));

	file = FileSystem->createAndWriteFile("new.txt", true);
	ASSERT_NE(nullptr, file);
	file->write("n", 1);
	file->drop();
	EXPECT_EQ("n", Dir.read("new.txt"));
	EXPECT_EQ(nullptr, FileSystem->createAndWriteFile(""));
}

TEST_F(FileSystemTest, MemoryFilesComeFromTheFileSystemToo)
{
	char bytes[] = "abc";
	// The bytes are a local array, so the file must not free them.
	IReadFile* file = FileSystem->createMemoryReadFile(bytes, 3, "mem");
	ASSERT_NE(nullptr, file);
	EXPECT_TRUE(file->isInMemory());
	file->drop();
	EXPECT_EQ(nullptr, FileSystem->createMemoryReadFile(nullptr, 3, "mem"));
}

TEST_F(FileSystemTest, MakesEmptyAttributeBagsOwnedByTheCaller)
{
	IAttributes* bag = FileSystem->createEmptyAttributes(nullptr);
	ASSERT_NE(nullptr, bag);
	EXPECT_EQ(0, bag->getAttributeCount());
	// A count of one means that the caller holds the only reference, and its drop() destroys the
	// bag.
	EXPECT_EQ(1, bag->getReferenceCount());
	bag->drop();
}

TEST_F(FileSystemTest, XMLWrittenByNameReadsBackByName)
{
	IXMLWriter* writer = FileSystem->createXMLWriter("doc.xml");
	ASSERT_NE(nullptr, writer);
	writer->writeXMLHeader();
	writer->writeElement(L"level", true, L"name", L"city");
	// Letting go of the writer comes first, so that the document is complete on disk before the
	// readers open it by name.
	writer->drop();

	IZidXMLReader<wchar_t, lumora::IReferenceCounted>* wide = FileSystem->createXMLReader("doc.xml");
	ASSERT_NE(nullptr, wide);
	ASSERT_TRUE(wide->skipToNextElement());
	EXPECT_STREQ(L"level", wide->getNodeName());
	EXPECT_STREQ(L"city", wide->getAttributeValue(L"name"));
	wide->drop();

	// The same document must be readable as wide and as narrow text.
	IZidXMLReader<char, lumora::IReferenceCounted>* narrow = FileSystem->createXMLReaderUTF8("doc.xml");
	ASSERT_NE(nullptr, narrow);
	ASSERT_TRUE(narrow->skipToNextElement());
	EXPECT_STREQ("level", narrow->getNodeName());
	narrow->drop();

	EXPECT_EQ(nullptr, FileSystem->createXMLReader("missing.xml"));
	// The cast picks the overload that takes a file, since a bare nullptr would fit the one that
	// takes a name as well.
	EXPECT_EQ(nullptr, FileSystem->createXMLReaderUTF8(static_cast<IReadFile*>(nullptr)));
	EXPECT_EQ(nullptr, FileSystem->createXMLWriter(static_cast<IWriteFile*>(nullptr)));
}

} // namespace
