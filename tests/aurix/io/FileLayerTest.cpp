// Files of the audio engine: the open-mode table, archive member windows and look-ups, and the
// order of archive and loose files.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "aurix/io/CZipReader.h"
#include "aurix/io/FileHooks.h"
#include "aurix/io/FileLimited.h"
#include "aurix/io/FileSystemInterface.h"
#include "aurix/io/FileSystemStdio.h"

using namespace aurix;

namespace
{

std::string readAll(FileInterface* file)
{
	std::string out;
	char buffer[64];
	int n;
	// With an element size of 1 the result of Read is a byte count, so a short last piece is still
	// appended; zero or a negative result ends the loop.
	while ((n = file->Read(buffer, 1, sizeof buffer)) > 0)
		out.append(buffer, (size_t)n);
	return out;
}

//! A file system of its own, so archives and directories never leak into the process-wide one.
struct FreshFileSystem : FileSystemInterface
{
	// The call is made for its side effect: it installs the stdio hooks that opening a file relies
	// on. The returned process-wide object is not used.
	FreshFileSystem() { GetFileSystem(); }
};

} // namespace

TEST(AurixFiles, OpenModeTableMatchesTheStandardModes)
{
	const char* expected[] = {"r", "w", "a", "r+", "w+", "a+", "rb", "wb", "ab", "r+b", "w+b", "a+b"};
	// The index is the mode number that OpenFile takes. The first six are the text modes and the
	// next six their binary forms, so 6 is "rb" and 7 is "wb".
	for (int i = 0; i < kFileModeCount; ++i)
		EXPECT_STREQ(FileModeText(i), expected[i]);
	// Valid numbers run from 0 to 11; one past the end and a negative number both give null.
	EXPECT_EQ(FileModeText(12), nullptr);
	EXPECT_EQ(FileModeText(-1), nullptr);

	TempDir dir;
	ASSERT_TRUE(dir.write("a.bin", "hello"));
	FileSystemInterface* fs = GetFileSystem();
	ASSERT_NE(fs, nullptr);
	// The file exists, so it is the mode number that makes this open fail.
	EXPECT_EQ(fs->OpenFile(dir.file("a.bin").c_str(), 12), nullptr);
	EXPECT_EQ(fs->OpenFile(dir.file("missing.bin").c_str(), 6), nullptr);
	FileInterface* file = fs->OpenFile(dir.file("a.bin").c_str(), 6);
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(readAll(file), "hello");
	// Whence 2 counts from the end, as in fseek, so Tell then gives the file's size.
	EXPECT_EQ(file->Seek(0, 2), 0);
	EXPECT_EQ(file->Tell(), 5);
	EXPECT_EQ(fs->CloseFile(file), 0);
	EXPECT_EQ(fs->CloseFile(nullptr), -1);

	FileInterface* out = fs->OpenFile(dir.file("b.bin").c_str(), 7);
	ASSERT_NE(out, nullptr);
	// The arguments are element size and count, as in fwrite, and the result counts elements: 3
	// elements of 2 bytes put 6 bytes in the file.
	EXPECT_EQ(out->Write("abcdef", 2, 3), 3);
	fs->CloseFile(out);
	EXPECT_EQ(dir.read("b.bin"), "abcdef");
}

TEST(AurixFiles, FileLimitedStaysInsideItsWindow)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("w.bin", "0123456789ABCDEFGHIJ"));
	ASSERT_NE(GetFileSystem(), nullptr); // installs the stdio hooks
	void* handle = GetFileHooks().open(dir.file("w.bin").c_str(), 6);
	ASSERT_NE(handle, nullptr);
	// The window starts at byte 5 and is 10 bytes long. The test opened the raw handle and closes
	// it itself at the end.
	FileLimited file(handle, 5, 10); // "56789ABCDE"
	char buffer[16] = {};
	EXPECT_EQ(file.Read(buffer, 4, 2), 2);
	EXPECT_EQ(std::string(buffer, 8), "56789ABC");
	EXPECT_EQ(file.Read(buffer, 4, 2), 0); // 2 bytes left: no whole element of 4
	// The refused read consumed nothing, so the last 2 bytes are still there for a read with
	// element size 1.
	EXPECT_EQ(file.Read(buffer, 1, 5), 2);
	EXPECT_EQ(std::string(buffer, 2), "DE");
	EXPECT_EQ(file.Write("x", 1, 1), 0);

	// The rows run in order on one file, and positions count from the start of the window. A seek
	// past the end fails and leaves the position at 10: from 6, a step of 5 would be 11. A seek
	// before the start fails and makes Tell return -1 until a later valid seek.
	struct { int offset, whence, result, position; } seeks[] = {
		{3, 0, 0, 3}, {11, 0, -1, 10}, {-1, 0, -1, -1}, {2, 0, 0, 2}, {4, 1, 0, 6}, {5, 1, -1, 10},
		{-3, 2, 0, 7}, {1, 2, -1, 10}, {-11, 2, -1, -1}, {0, 2, 0, 10}, {1, 7, -1, 10},
	};
	for (auto& s : seeks)
	{
		SCOPED_TRACE(testing::Message() << s.offset << "/" << s.whence);
		EXPECT_EQ(file.Seek(s.offset, s.whence), s.result);
		EXPECT_EQ(file.Tell(), s.position);
	}
	// Window position 7 is file byte 12, the "C". Asking for 16 bytes gives 3, although the file
	// itself goes on with "FGHIJ".
	ASSERT_EQ(file.Seek(7, 0), 0);
	EXPECT_EQ(file.Read(buffer, 1, 16), 3);
	EXPECT_EQ(std::string(buffer, 3), "CDE");
	GetFileHooks().close(handle);
}

// One look-up: the two flags the archive is opened with, the name asked for, and whether a member
// must be found.
struct ZipLookupCase
{
	bool ignoreCase, ignorePaths;
	const char* name;
	bool found;
};

TEST(AurixFiles, ZipReaderFindsStoredMembersAsTheArchiveWasOpened)
{
	TempDir dir;
	const std::string zip = dir.file("s.zip");
	ASSERT_TRUE(haveTools({"python3"}));
	ASSERT_TRUE(ZipFixture::writeWithPython(zip, {{"Sfx/Boom.WAV", "boom-bytes", ZipFixture::STORED},
		{"music/theme.ogg", "theme-bytes", ZipFixture::STORED}, {"packed.wav", std::string(500, 'p'), ZipFixture::DEFLATED}}));
	// With paths ignored just the last part of the name counts, so "other/dir/BOOM.wav" finds
	// "Sfx/Boom.WAV", and a backslash separates like a slash. With paths kept, "boom.wav" alone is
	// not enough. The deflated member is never found.
	const ZipLookupCase cases[] = {
		{true, true, "boom.wav", true}, {true, true, "other/dir/BOOM.wav", true}, {true, true, "sfx\\boom.wav", true},
		{true, false, "sfx/boom.wav", true}, {true, false, "boom.wav", false}, {true, false, "Sfx/Boom.WAV", true},
		{false, false, "Sfx/Boom.WAV", true}, {false, false, "sfx/boom.wav", false}, {false, true, "Boom.WAV", true},
		{false, true, "boom.wav", false}, {true, true, "theme.ogg", true}, {true, true, "packed.wav", false},
	};
	for (const ZipLookupCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.name << " case " << c.ignoreCase << " paths " << c.ignorePaths);
		// Both flags are fixed at construction, so each case opens its own reader.
		CZipReader reader(zip.c_str(), c.ignoreCase, c.ignorePaths);
		ASSERT_TRUE(reader.IsOpen());
		// The deflated member counts as an entry even though a look-up refuses it.
		EXPECT_EQ(reader.GetEntryCount(), 3);
		std::int32_t offset = -1, size = -1;
		EXPECT_EQ(reader.FindEntry(c.name, &offset, &size), c.found);
		if (c.found && std::strstr(c.name, "theme"))
		{
			// The offset points at the member's data, past its header, so the bytes can be cut
			// straight out of the archive.
			EXPECT_EQ(ZipFixture::readFile(zip).substr((size_t)offset, (size_t)size), "theme-bytes");
		}
	}
}

TEST(AurixFiles, ZipReaderAcceptsTheSecondSignatureAndStopsAtAStranger)
{
	TempDir dir;
	const std::string zip = dir.file("s.zip");
	ASSERT_TRUE(haveTools({"python3"}));
	ASSERT_TRUE(ZipFixture::writeWithPython(zip, {{"a.wav", "aaaa", ZipFixture::STORED}, {"b.wav", "bbbb", ZipFixture::STORED}}));
	std::string bytes = ZipFixture::readFile(zip);
	// The search starts at 4 to skip the signature of the first member, which is at 0, and so
	// finds the header of the second.
	const size_t second = bytes.find("PK\x03\x04", 4);
	ASSERT_NE(second, std::string::npos);
	// The replacement is also 4 bytes long, so no offset moves. The second member keeps the usual
	// signature, which puts both kinds in one archive.
	bytes.replace(0, 4, "\x51\x4C\x04\x05");
	ASSERT_TRUE(dir.write("alt.zip", bytes));
	CZipReader alt(dir.file("alt.zip").c_str(), true, true);
	EXPECT_TRUE(alt.FindEntry("a.wav", nullptr, nullptr));
	EXPECT_TRUE(alt.FindEntry("b.wav", nullptr, nullptr));

	// The unknown signature hides the member behind it, while the one before it can still be
	// found.
	bytes.replace(second, 4, "XXXX");
	ASSERT_TRUE(dir.write("cut.zip", bytes));
	CZipReader cut(dir.file("cut.zip").c_str(), true, true);
	EXPECT_TRUE(cut.FindEntry("a.wav", nullptr, nullptr));
	EXPECT_FALSE(cut.FindEntry("b.wav", nullptr, nullptr));

	// A member whose size runs past the end of a truncated archive is not served.
	ASSERT_TRUE(dir.write("short.zip", ZipFixture::readFile(zip).substr(0, second - 2)));
	// The cut falls 2 bytes before the second header, so the first header is whole but half of the
	// 4 data bytes of "a.wav" are gone.
	CZipReader truncated(dir.file("short.zip").c_str(), true, true);
	EXPECT_FALSE(truncated.FindEntry("a.wav", nullptr, nullptr));
}

TEST(AurixFiles, ArchiveFirstOrLastDecidesBetweenMemberAndLooseFile)
{
	TempDir dir;
	const std::string zip = dir.file("pack.zip");
	ASSERT_TRUE(haveTools({"python3"}));
	ASSERT_TRUE(ZipFixture::writeWithPython(zip, {{"snd/both.wav", "member", ZipFixture::STORED}, {"snd/only.wav", "member-only", ZipFixture::STORED}}));
	ASSERT_TRUE(dir.write("snd/both.wav", "loose"));
	const std::string prefix = dir.path() + "/";

	// The content tells which source was used. "only.wav" has no loose twin, so it comes from the
	// archive in either order. Members are served as limited files, loose ones are not.
	struct { bool archiveFirst; const char* path; const char* expected; bool limited; } cases[] = {
		{true, "snd/both.wav", "member", true}, {false, "snd/both.wav", "loose", false},
		{true, "snd/only.wav", "member-only", true}, {false, "snd/only.wav", "member-only", true},
	};
	for (auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.path << " first " << c.archiveFirst);
		// A new file system for each case keeps the archive and directory of the last one out of
		// it.
		FreshFileSystem fs;
		ASSERT_EQ(fs.OpenArchive(zip.c_str(), true, true, c.archiveFirst), 0);
		ASSERT_EQ(fs.PushDirectory(prefix.c_str()), 0);
		FileInterface* file = fs.OpenFile(c.path, 6);
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(file->IsLimited(), c.limited);
		EXPECT_EQ(readAll(file), c.expected);
		fs.CloseFile(file);
	}

	FreshFileSystem fs;
	EXPECT_EQ(fs.OpenArchive(dir.file("missing.zip").c_str(), true, true, true), -1);
	EXPECT_EQ(fs.GetArchive(), nullptr);
	// The failed open was asked to put the archive first, but that setting is not kept without an
	// archive.
	EXPECT_FALSE(fs.IsArchiveFirst());
}

TEST(AurixFiles, DirectoryStackPrefixesPaths)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("sub/x.wav", "x"));
	FreshFileSystem fs;
	fs.PopDirectory(); // empty: nothing happens
	EXPECT_EQ(fs.GetDirectoryDepth(), 0);
	EXPECT_EQ(fs.PushDirectory(nullptr), -1);
	ASSERT_EQ(fs.PushDirectory((dir.path() + "/").c_str()), 0);
	// The second prefix is a full path and is not joined to the first; the directory pushed last
	// is the one used.
	ASSERT_EQ(fs.PushDirectory((dir.path() + "/sub/").c_str()), 0);
	FileInterface* file = fs.OpenFile("x.wav", 6);
	ASSERT_NE(file, nullptr);
	fs.CloseFile(file);
	fs.PopDirectory();
	// With the first prefix back in force the name means a file beside "sub", which does not
	// exist.
	EXPECT_EQ(fs.OpenFile("x.wav", 6), nullptr);
	file = fs.OpenFile("sub/x.wav", 6);
	ASSERT_NE(file, nullptr);
	fs.CloseFile(file);
}
