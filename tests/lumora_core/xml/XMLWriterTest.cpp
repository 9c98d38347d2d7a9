/*
 * Checks the exact characters, bytes and write calls that CXMLWriter produces. Fixture tests write
 * into a recording file and compare its decoded content, where tabs show the nesting depth the
 * writer tracked. The remaining tests cover a writer without a file, its reference to the file,
 * and a round trip in which the XML reader parses the output. Indentation depends on earlier
 * calls, so the order of writes within a test is part of what it checks.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XMLTestText.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CXMLWriter.h"

using namespace lumora::io;

namespace
{

// Records the size of every write call and counts flushes.
class RecordingWriteFile : public IWriteFile
{
public:
	// One entry per call, including calls of size 0, so tests can tell how the output was split
	// up.
	std::vector<unsigned> Calls;
	std::vector<unsigned char> Bytes;
	int Flushes = 0;

	int write(const void* buffer, unsigned int size) override
	{
		Calls.push_back(size);
		const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
		Bytes.insert(Bytes.end(), bytes, bytes + size);
		return int(size);
	}
	bool flush() override
	{
		++Flushes;
		return true;
	}
	bool seek(int, bool) override { return false; }
	int getPos() const override { return int(Bytes.size()); }
	const char* getFileName() const override { return "recording"; }
	const char* getFullPath() const override { return "recording"; }
};

// The written bytes as characters, checking that they are whole little-endian 4-byte units.
std::wstring decode(const std::vector<unsigned char>& bytes)
{
	EXPECT_EQ(0u, bytes.size() % 4);
	std::wstring text;
	// Stops at the last whole unit, so a wrong length is reported above but never read past. The
	// top byte is widened to unsigned first because shifting it by 24 could overflow an int.
	for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
		text.push_back(wchar_t(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | std::uint32_t(bytes[i + 3]) << 24));
	return text;
}

struct WriterFixture : ::testing::Test
{
	// Must be declared before Writer, whose initializer uses it. The writer adds its own
	// reference, so the destructor drops both objects.
	RecordingWriteFile* File = new RecordingWriteFile;
	CXMLWriter* Writer = new CXMLWriter(File);

	~WriterFixture() override
	{
		Writer->drop();
		File->drop();
	}
	std::wstring text() const { return decode(File->Bytes); }
};

// The mark takes 4 bytes, the 21 characters of the declaration 84 and the line break 4, which
// makes 92. The final '>' therefore starts at byte 4 + 84 - 4 = 84.
TEST_F(WriterFixture, HeaderIsNinetyTwoBytesInThreeWrites)
{
	Writer->writeXMLHeader();
	ASSERT_EQ(92u, File->Bytes.size());
	const unsigned char start[] = {0xFF, 0xFE, 0x00, 0x00, '<', 0, 0, 0, '?', 0, 0, 0};
	EXPECT_EQ(0, std::memcmp(start, File->Bytes.data(), sizeof(start)));
	const unsigned char end[] = {'>', 0, 0, 0, 0x0D, 0, 0, 0};
	EXPECT_EQ(0, std::memcmp(end, File->Bytes.data() + 84, sizeof(end)));
	EXPECT_EQ(std::wstring(L"\xFEFF<?xml version=\"1.0\"?>\r"), text());
	EXPECT_EQ((std::vector<unsigned>{4, 84, 4}), File->Calls);
}

TEST_F(WriterFixture, ElementWithAnEscapedAttributeOpensALevel)
{
	Writer->writeElement(L"a", false, L"n", L"1 < 2");
	EXPECT_EQ(std::wstring(L"<a n=\"1 &lt; 2\">"), text());
	// Escaping turns '<' into four characters, so the tag has 16 characters of 4 bytes each.
	EXPECT_EQ(64u, File->Bytes.size());
	Writer->writeElement(L"b", true);
	Writer->writeClosingTag(L"a"); // back at depth 0: no tabs
	EXPECT_EQ(std::wstring(L"<a n=\"1 &lt; 2\">\t<b /></a>"), text());
	EXPECT_EQ(1, File->Flushes);
}

// If an empty element raised the depth, "c" would be preceded by a tab.
TEST_F(WriterFixture, EmptyElementKeepsTheDepth)
{
	Writer->writeElement(L"a", true, L"n", L"1 < 2");
	Writer->writeElement(L"c", true);
	EXPECT_EQ(std::wstring(L"<a n=\"1 &lt; 2\" /><c />"), text());
}

// Opening a, b and c brings the depth to 3. Closing c lowers it to 2 and writes two tabs, even
// though no line break was written. Text suppresses the tabs of the next closing tag only: `</d>`
// has none, `</b>` has one again.
TEST_F(WriterFixture, ClosingTagIsIndentedUnlessTextCameLast)
{
	Writer->writeElement(L"a");
	Writer->writeElement(L"b");
	Writer->writeElement(L"c");
	Writer->writeClosingTag(L"c"); // depth 2
	Writer->writeElement(L"d");
	Writer->writeText(L"x");
	Writer->writeClosingTag(L"d");
	Writer->writeClosingTag(L"b"); // depth 1 after text-free close
	EXPECT_EQ(std::wstring(L"<a>\t<b>\t\t<c>\t\t</c>\t\t<d>x</d>\t</b>"), text());
}

// If the flag set by the attribute outlived its element, `</c>` would lose its two tabs.
TEST_F(WriterFixture, AttributeMakesTheFlagButTheElementClearsIt)
{
	Writer->writeElement(L"a");
	Writer->writeElement(L"b");
	Writer->writeElement(L"c", false, L"k", L"v");
	Writer->writeClosingTag(L"c");
	EXPECT_EQ(std::wstring(L"<a>\t<b>\t\t<c k=\"v\">\t\t</c>"), text());
}

// The escaped text has 26 characters and goes out in a single write. Empty text still causes a
// write call, of size 0, unlike null text.
TEST_F(WriterFixture, TextEscapesFourCharactersButNotTheApostrophe)
{
	Writer->writeText(L"a&b<c>d\"e'f");
	Writer->writeText(L"");
	EXPECT_EQ(std::wstring(L"a&amp;b&lt;c&gt;d&quot;e'f"), text());
	EXPECT_EQ((std::vector<unsigned>{26 * 4, 0}), File->Calls);
}

// The arguments are five name and value pairs. An empty value is not null, so z is written with
// empty quotes.
TEST_F(WriterFixture, PairsWithANullHalfAreLeftOutWhole)
{
	Writer->writeElement(L"a", true, L"n", nullptr, nullptr, L"v", L"k", L"w", nullptr, nullptr, L"z", L"");
	EXPECT_EQ(std::wstring(L"<a k=\"w\" z=\"\" />"), text());
}

TEST_F(WriterFixture, VectorFormWritesPairsBothListsHave)
{
	XMLStringList names = {L"name", L"count", L"value0"};
	XMLStringList values = {L"list", L"2"};
	Writer->writeElement(L"stringwarray", true, names, values);
	EXPECT_EQ(std::wstring(L"<stringwarray name=\"list\" count=\"2\" />"), text());
}

TEST_F(WriterFixture, CommentIsEscapedLikeText)
{
	Writer->writeComment(L"a < b");
	EXPECT_EQ(std::wstring(L"<!--a &lt; b-->"), text());
}

TEST_F(WriterFixture, NullTextsWriteNothing)
{
	Writer->writeElement(nullptr);
	Writer->writeComment(nullptr);
	Writer->writeClosingTag(nullptr);
	Writer->writeText(nullptr);
	Writer->writeAttribute(L"n", nullptr);
	EXPECT_TRUE(File->Calls.empty());
}

// Characters above 0xFFFF take one unit like the others, with no surrogate pair: 0x1F600 becomes
// 00 F6 01 00.
TEST_F(WriterFixture, CharactersAreFourByteLittleEndianUnits)
{
	Writer->writeText(L"\u00E9\U0001F600");
	const std::vector<unsigned char> expected = {0xE9, 0, 0, 0, 0x00, 0xF6, 0x01, 0x00};
	EXPECT_EQ(expected, File->Bytes);
}

TEST(XMLWriter, WriterWithoutFileAcceptsEverything)
{
	// Lives on the stack, so it must not be dropped.
	CXMLWriter writer(nullptr);
	writer.writeXMLHeader();
	writer.writeElement(L"a", false, L"n", L"v");
	writer.writeComment(L"c");
	writer.writeText(L"t");
	writer.writeClosingTag(L"a");
	writer.writeLineBreak();
	writer.writeAttribute(L"n", L"v");
	SUCCEED();
}

TEST(XMLWriter, HoldsOneReferenceToItsFile)
{
	CMemoryWriteFile* file = new CMemoryWriteFile(16);
	CXMLWriter* writer = new CXMLWriter(file);
	EXPECT_EQ(2, file->getReferenceCount());
	writer->drop();
	EXPECT_EQ(1, file->getReferenceCount());
	file->drop();
}

// Line breaks and indentation make no text nodes here because "\r\t" is only two blanks. One level
// deeper, "\r\t\t" would be three, and the reader would report it as text.
TEST(XMLWriter, WhatItWritesReadsBack)
{
	CMemoryWriteFile* file = new CMemoryWriteFile(64);
	CXMLWriter* writer = new CXMLWriter(file);
	writer->writeXMLHeader();
	writer->writeElement(L"attributes");
	writer->writeLineBreak();
	writer->writeElement(L"string", true, L"name", L"s", L"value", L"a<b & \"c\" 'd'");
	writer->writeLineBreak();
	writer->writeComment(L"x > y");
	writer->writeClosingTag(L"attributes");
	writer->writeLineBreak();
	writer->drop();

	// Copies the buffer out while the file that owns it still exists.
	xmltest::Bytes bytes(file->getBuffer(), file->getBuffer() + file->getBufferSize());
	file->drop();
	const std::vector<xmltest::SNode> expected = {
		{EXNT_UNKNOWN, "", "", false},
		{EXNT_ELEMENT, "attributes", "", false},
		{EXNT_ELEMENT, "string", "name=s;value=a<b & \"c\" 'd';", true},
		{EXNT_ELEMENT_END, "string", "", false},
		{EXNT_COMMENT, "x &gt; y", "", false}, // comments are not unescaped by the reader
		{EXNT_ELEMENT_END, "attributes", "", false},
	};
	EXPECT_EQ(expected, xmltest::readAll<wchar_t>(bytes));
}

} // namespace
