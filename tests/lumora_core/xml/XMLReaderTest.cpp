/*
 * Feeds small in-memory documents to the XML readers and compares the node sequences they produce
 * with hand-written lists. Most table tests go through xmltest::encode for the bytes and
 * xmltest::readAll for the nodes, once with the wide reader and once with the 8-bit one, so one
 * expected list serves both. Tests of single getters create a reader themselves, drop the file
 * right after, call read() to reach a node and then query it. Objects made by the factory
 * functions are reference counted and must be dropped by the test that made them.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XMLTestText.h"
#include "fixtures/LogCapture.h"

using namespace lumora::io;
using xmltest::Bytes;
using xmltest::SNode;

namespace
{

// Line ends are lone carriage returns, so the gaps between tags are at most two blanks ("\r\t")
// and make no text nodes. The word after the closing root tag is there to show that it yields no
// node.
const std::string kDocument =
	"<?xml version=\"1.0\"?>\r"
	"<root a=\"1\" b='x\"y'>\r"
	"\t<item name=\"R&amp;D\" v=\"&lt;b&gt;\"/>\r"
	"\t<!-- note -->\r"
	"\t<![CDATA[<raw>]]>\r"
	"\ttext here\r"
	"</root>trailing";

// The attribute strings have the "n=v;" form that xmltest::collect builds, after entities are
// resolved. The self-closed item gives two entries, an element marked empty and then an end node
// that is not.
const std::vector<SNode> kDocumentNodes = {
	{EXNT_UNKNOWN, "", "", false},
	{EXNT_ELEMENT, "root", "a=1;b=x\"y;", false},
	{EXNT_ELEMENT, "item", "name=R&D;v=<b>;", true},
	{EXNT_ELEMENT_END, "item", "", false},
	{EXNT_COMMENT, " note ", "", false},
	{EXNT_CDATA, "<raw>", "", false},
	{EXNT_TEXT, "\r\ttext here\r", "", false},
	{EXNT_ELEMENT_END, "root", "", false},
};

struct EncodingCase
{
	const char* name;
	E_XML_TEXT_FORMAT format;
};

// The formats here are ones a reader can report as its source. encode writes a byte-order mark for
// each except EXTF_ASCII, which the reader is expected to report when it finds no mark.
const EncodingCase kEncodings[] = {
	{"8-bit", EXTF_ASCII},
	{"UTF-16 LE", EXTF_UTF16_LE},
	{"UTF-16 BE", EXTF_UTF16_BE},
	{"UTF-32 LE", EXTF_UTF32_LE},
	{"UTF-32 BE", EXTF_UTF32_BE},
};

// Takes the bytes by value so that they outlive the memory file, which points into them without
// copying. The format is known from construction on; no read() is needed.
template <class char_type>
E_XML_TEXT_FORMAT sourceFormatOf(Bytes bytes)
{
	IReadFile* file = xmltest::memoryFile(bytes);
	IZidXMLReader<char_type, lumora::IReferenceCounted>* reader = nullptr;
	// The two factories return unrelated pointer types, so the branch must be chosen at compile
	// time; with a plain if, neither instantiation would compile.
	if constexpr (sizeof(char_type) == 1)
		reader = createIXMLReaderUTF8(file);
	else
		reader = createIXMLReader(file);
	// The reader holds no reference to the file, so this drop releases the last one.
	file->drop();
	const E_XML_TEXT_FORMAT format = reader->getSourceFormat();
	reader->drop();
	return format;
}

TEST(XMLReader, EveryEncodingReadsToTheSameNodes)
{
	for (const EncodingCase& c : kEncodings)
	{
		const Bytes bytes = xmltest::encode(kDocument, c.format);
		EXPECT_EQ(kDocumentNodes, xmltest::readAll<wchar_t>(bytes)) << c.name << ", 32-bit reader";
		EXPECT_EQ(kDocumentNodes, xmltest::readAll<char>(bytes)) << c.name << ", 8-bit reader";
		EXPECT_EQ(c.format, sourceFormatOf<wchar_t>(bytes)) << c.name;
		EXPECT_EQ(c.format, sourceFormatOf<char>(bytes)) << c.name;
	}
}

TEST(XMLReader, Utf8MarkIsNotRecognisedAndReadsAsText)
{
	Bytes bytes = {0xEF, 0xBB, 0xBF};
	const Bytes body = xmltest::encode(kDocument, EXTF_ASCII);
	bytes.insert(bytes.end(), body.begin(), body.end());

	std::vector<SNode> expected = kDocumentNodes;
	// One expected list fits both readers although the wide one sign-extends 0xEF to 0xFFFFFFEF,
	// because narrow() keeps only the low byte of each character.
	expected.insert(expected.begin(), SNode{EXNT_TEXT, "\xEF\xBB\xBF", "", false});
	expected[1].name = "\xEF\xBB\xBF"; // a declaration keeps the name of the node before it
	EXPECT_EQ(expected, xmltest::readAll<wchar_t>(bytes));
	EXPECT_EQ(expected, xmltest::readAll<char>(bytes));
	EXPECT_EQ(EXTF_ASCII, sourceFormatOf<wchar_t>(bytes));
}

// xmltest::narrow would hide this difference, so the test looks at the raw character. The byte
// 0xE9 is negative as a signed char and widens to 0xFFFFFFE9, while the UTF-16 unit E9 00 becomes
// 0x000000E9.
TEST(XMLReader, EightBitTextWidensWithSignExtensionAndUtf16ZeroExtends)
{
	Bytes ascii = xmltest::encode("<a v=\"\xE9\"/>", EXTF_ASCII);
	Bytes utf16 = xmltest::encode("<a v=\"\xE9\"/>", EXTF_UTF16_LE);
	// Iterates over pointers because memoryFile needs an existing buffer that outlives the file,
	// and because the address tells the two cases apart below.
	for (Bytes* bytes : {&ascii, &utf16})
	{
		IReadFile* file = xmltest::memoryFile(*bytes);
		auto* reader = createIXMLReader(file);
		file->drop();
		ASSERT_TRUE(reader->read());
		const wchar_t expected = bytes == &ascii ? wchar_t(0xFFFFFFE9) : wchar_t(0xE9);
		EXPECT_EQ(expected, reader->getAttributeValue(0)[0]);
		reader->drop();
	}
}

struct NodeCase
{
	const char* name;
	const char* text;
	std::vector<SNode> nodes;
};

// Each row pins one parsing rule. Blank text needs three characters to become a node, but a single
// letter is enough. The doctype row shows that a comment loses two characters at each end, where
// the dashes would be: "DOCTYPE x" without "DO" and " x" leaves "CTYPE". Entities are resolved in
// text and attribute values but not in CDATA, and a reference that is unknown or malformed stays
// as written.
const NodeCase kNodeCases[] = {
	{"tag closed in itself", "<a/>", {{EXNT_ELEMENT, "a", "", true}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"tag closed after a blank", "<a />", {{EXNT_ELEMENT, "a", "", true}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"quotes of the other kind inside values", "<a s='say \"hi\"' d=\"it's\"></a>",
		{{EXNT_ELEMENT, "a", "s=say \"hi\";d=it's;", false}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"entities in text", "<p>R&amp;D &lt;b&gt; &quot;&apos;</p>",
		{{EXNT_ELEMENT, "p", "", false}, {EXNT_TEXT, "R&D <b> \"'", "", false}, {EXNT_ELEMENT_END, "p", "", false}}},
	{"unknown and unclosed entities stay", "<p>&nbsp;&amp</p>",
		{{EXNT_ELEMENT, "p", "", false}, {EXNT_TEXT, "&nbsp;&amp", "", false}, {EXNT_ELEMENT_END, "p", "", false}}},
	{"numeric references are decoded", "<a v=\"&#9;&#x1f;\"></a><p>&#65;&#x42;&#X43;</p>",
		{{EXNT_ELEMENT, "a", "v=\t\x1f;", false}, {EXNT_ELEMENT_END, "a", "", false}, {EXNT_ELEMENT, "p", "", false},
		 {EXNT_TEXT, "ABC", "", false}, {EXNT_ELEMENT_END, "p", "", false}}},
	{"broken numeric references stay", "<p>&#;&#x;&#12a;&#65</p>",
		{{EXNT_ELEMENT, "p", "", false}, {EXNT_TEXT, "&#;&#x;&#12a;&#65", "", false}, {EXNT_ELEMENT_END, "p", "", false}}},
	{"entity at the very end", "<p>x&lt;</p>",
		{{EXNT_ELEMENT, "p", "", false}, {EXNT_TEXT, "x<", "", false}, {EXNT_ELEMENT_END, "p", "", false}}},
	{"two blanks make no node", "<a>  </a>", {{EXNT_ELEMENT, "a", "", false}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"three blanks make a text node", "<a>\n\t\t</a>",
		{{EXNT_ELEMENT, "a", "", false}, {EXNT_TEXT, "\n\t\t", "", false}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"one letter is text", "<a>x</a>", {{EXNT_ELEMENT, "a", "", false}, {EXNT_TEXT, "x", "", false}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"closing tag keeps its blank", "<a></a >", {{EXNT_ELEMENT, "a", "", false}, {EXNT_ELEMENT_END, "a ", "", false}}},
	{"text after the last tag is not reported", "<a/>tail", {{EXNT_ELEMENT, "a", "", true}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"declaration first has an empty name", "<?xml version=\"1.0\"?><a/>",
		{{EXNT_UNKNOWN, "", "", false}, {EXNT_ELEMENT, "a", "", true}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"doctype reads as a comment", "<!DOCTYPE x>", {{EXNT_COMMENT, "CTYPE", "", false}}},
	{"nested angle brackets stay in a comment", "<!-- a <b> c --><x/>",
		{{EXNT_COMMENT, " a <b> c ", "", false}, {EXNT_ELEMENT, "x", "", true}, {EXNT_ELEMENT_END, "x", "", false}}},
	{"CDATA keeps markup", "<![CDATA[a<b>&amp;]]>", {{EXNT_CDATA, "a<b>&amp;", "", false}}},
	{"CDATA without its end is empty", "<![CDATA[abc", {{EXNT_CDATA, "", "", false}}},
	{"blanks around the equals sign", "<a n = \"v\"/>", {{EXNT_ELEMENT, "a", "n=v;", true}, {EXNT_ELEMENT_END, "a", "", false}}},
};

// The extra UTF-32 pass proves that the rules do not depend on the width of the source. The texts
// are plain ASCII, so sign extension cannot make the passes differ.
TEST(XMLReader, NodeCases)
{
	for (const NodeCase& c : kNodeCases)
	{
		const Bytes bytes = xmltest::encode(c.text, EXTF_ASCII);
		EXPECT_EQ(c.nodes, xmltest::readAll<wchar_t>(bytes)) << c.name;
		EXPECT_EQ(c.nodes, xmltest::readAll<char>(bytes)) << c.name;
		EXPECT_EQ(c.nodes, xmltest::readAll<wchar_t>(xmltest::encode(c.text, EXTF_UTF32_LE))) << c.name << ", UTF-32";
	}
}

struct CutCase
{
	const char* name;
	const char* text;
	// An attribute counts only once its closing quote has been seen: `<a b="1" c="2` keeps b and
	// loses c.
	std::vector<SNode> nodes;
};

// Documents that end inside a node: the node is reported as far as it goes, then the reader ends.
const CutCase kCutCases[] = {
	{"open tag", "<a", {{EXNT_ELEMENT, "a", "", false}}},
	{"value without closing quote", "<a b=\"1\" c=\"2", {{EXNT_ELEMENT, "a", "b=1;", false}}},
	{"value without opening quote", "<a b=", {{EXNT_ELEMENT, "a", "", false}}},
	{"attribute name only", "<a b", {{EXNT_ELEMENT, "a", "", false}}},
	{"closing tag", "<a></a", {{EXNT_ELEMENT, "a", "", false}, {EXNT_ELEMENT_END, "a", "", false}}},
	{"comment", "<!-- x", {{EXNT_COMMENT, " x", "", false}}},
	{"declaration", "<?xml", {{EXNT_UNKNOWN, "", "", false}}},
	{"CDATA inside its first 8 characters", "<![CD", {{EXNT_CDATA, "", "", false}}},
	{"lone bang", "<!", {{EXNT_COMMENT, "", "", false}}},
	{"lone angle bracket", "<", {{EXNT_ELEMENT, "", "", false}}},
};

TEST(XMLReader, DocumentsCutOffInsideANodeEndWithOneWarning)
{
	for (const CutCase& c : kCutCases)
	{
		// Created anew for each case so that the warning count starts at zero.
		LogCapture log(lumora::ELL_WARNING);
		const Bytes bytes = xmltest::encode(c.text, EXTF_ASCII);
		EXPECT_EQ(c.nodes, xmltest::readAll<wchar_t>(bytes)) << c.name;
		// Must come before the UTF-16 read below, since a warning from that second read would be
		// counted as well.
		EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << c.name << "\n" << log.text();
		EXPECT_EQ(c.nodes, xmltest::readAll<char>(xmltest::encode(c.text, EXTF_UTF16_BE))) << c.name << ", UTF-16";
	}
}

TEST(XMLReader, ReaderWithoutTextAnswersFalse)
{
	struct Case
	{
		const char* name;
		Bytes bytes;
		const char* logged;
	};
	// FF FE begins both the UTF-16 LE and the UTF-32 LE mark, so three bytes cannot settle which
	// one it is. The last row has five bytes after its mark, one whole unit for '<' and a single
	// leftover byte, and that byte is still expected to arrive as the name "a".
	const Case cases[] = {
		{"empty file", {}, "empty"},
		{"mark cut after three bytes", {0xFF, 0xFE, 0x00}, "cut short"},
		{"two-byte mark alone", {0xFF, 0xFE}, "cut short"},
		{"odd bytes after a UTF-32 mark", {0xFF, 0xFE, 0, 0, '<', 0, 0, 0, 'a'}, ""},
	};
	for (const Case& c : cases)
	{
		LogCapture log(lumora::ELL_WARNING);
		const std::vector<SNode> nodes = xmltest::readAll<wchar_t>(c.bytes);
		// The branch is picked by the label, so renaming that row without changing this string
		// would make the test expect no nodes from it.
		if (std::string(c.name) == "odd bytes after a UTF-32 mark")
			EXPECT_EQ((std::vector<SNode>{{EXNT_ELEMENT, "a", "", false}}), nodes) << c.name;
		else
			EXPECT_TRUE(nodes.empty()) << c.name;
		EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.text();
		// The result is not compared; this only runs the 8-bit reader over the same short inputs.
		xmltest::readAll<char>(c.bytes);
	}
	EXPECT_EQ(nullptr, createIXMLReader(nullptr));
	EXPECT_EQ(nullptr, createIXMLReaderUTF8(nullptr));
}

// The first skip lands on the start of "a". The second passes its end node, reaches the end of the
// text and fails. Failed reads leave the current node in place, which is why the type is still
// EXNT_ELEMENT_END at the end.
TEST(XMLReader, StateBeforeFirstReadAndAfterTheEnd)
{
	Bytes bytes = xmltest::encode("<a/>", EXTF_ASCII);
	IReadFile* file = xmltest::memoryFile(bytes);
	auto* reader = createIXMLReader(file);
	file->drop();
	EXPECT_EQ(1, reader->getReferenceCount());
	EXPECT_EQ(EXTF_UTF32_LE, reader->getTargetFormat());
	EXPECT_EQ(EXNT_NONE, reader->getNodeType());
	EXPECT_STREQ(L"", reader->getNodeName());
	EXPECT_TRUE(reader->skipToNextElement());
	EXPECT_FALSE(reader->skipToNextElement()); // the end of "a" is no element start
	EXPECT_FALSE(reader->read());
	EXPECT_FALSE(reader->read());
	EXPECT_EQ(EXNT_ELEMENT_END, reader->getNodeType());
	reader->drop();
}

// The count is still 1 right after creation, and read() works once the file is gone, so the text
// must have been taken over while the reader was being created.
TEST(XMLReader, ReaderKeepsNoReferenceToItsFile)
{
	Bytes bytes = xmltest::encode("<a/>", EXTF_ASCII);
	IReadFile* file = xmltest::memoryFile(bytes);
	auto* reader = createIXMLReaderUTF8(file);
	EXPECT_EQ(1, file->getReferenceCount());
	EXPECT_EQ(EXTF_UTF8, reader->getTargetFormat());
	file->drop();
	EXPECT_TRUE(reader->read());
	reader->drop();
}

TEST(XMLReader, AttributeGetters)
{
	// The name f appears twice on purpose. Duplicates are kept, so the count is 8 and the second f
	// is reachable only by index 7.
	Bytes bytes = xmltest::encode("<a f=\"12.9\" n=\"-3.7\" p=\"+5\" s=\" 7\" e=\"1e3\" h=\"1e30\" d=\"2.5e2\" f=\"dup\"/>", EXTF_ASCII);
	IReadFile* file = xmltest::memoryFile(bytes);
	auto* reader = createIXMLReader(file);
	file->drop();
	ASSERT_TRUE(reader->read());
	EXPECT_EQ(8, reader->getAttributeCount());

	struct Case
	{
		const wchar_t* name;
		int index;
		int byName;
		int byIndex;
	};
	// By name the C library reads the number; by index the engine's parser (no '+', no blanks,
	// an exponent only after a fraction).
	const Case cases[] = {
		{L"f", 0, 12, 12},
		{L"n", 1, -3, -3},
		{L"p", 2, 5, 0},
		{L"s", 3, 7, 0},
		{L"e", 4, 1000, 1},
		{L"h", 5, INT_MAX, 1},
		{L"d", 6, 250, 250},
		{L"missing", 99, 0, 0},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.byName, reader->getAttributeValueAsInt(c.name)) << xmltest::narrow(c.name);
		EXPECT_EQ(c.byIndex, reader->getAttributeValueAsInt(c.index)) << xmltest::narrow(c.name);
	}
	EXPECT_FLOAT_EQ(12.9f, reader->getAttributeValueAsFloat(L"f"));
	EXPECT_STREQ(L"12.9", reader->getAttributeValue(L"f")); // the first of two equal names
	// Names are compared with case, so "F" does not find "f".
	EXPECT_EQ(nullptr, reader->getAttributeValue(L"F"));
	EXPECT_EQ(nullptr, reader->getAttributeValue(L"")); // same length needed
	EXPECT_EQ(nullptr, reader->getAttributeValue(static_cast<const wchar_t*>(nullptr)));
	EXPECT_STREQ(L"", reader->getAttributeValueOrEmpty(L"missing"));
	EXPECT_STREQ(L"-3.7", reader->getAttributeValueOrEmpty(L"n"));
	// Tests both edges of the valid range 0 to 7: -1 here and 8 on the next line give null.
	EXPECT_EQ(nullptr, reader->getAttributeName(-1));
	EXPECT_EQ(nullptr, reader->getAttributeValue(8));
	EXPECT_STREQ(L"dup", reader->getAttributeValue(7));
	reader->drop();
}

} // namespace

namespace
{

// The first element fills three slots and the next ones use fewer. In "a" the name y sits at index
// 1, in "b" at index 0, so a lookup that ran past the current count would find old values of "a".
TEST(XMLReader, AnElementShowsOnlyItsOwnAttributes)
{
	// The reader keeps its attribute storage from element to element; none may show through.
	Bytes bytes = xmltest::encode("<a x=\"1\" y=\"2\" z=\"3\"><b y=\"long value\"/><c/></a>", EXTF_UTF32_LE);
	IReadFile* file = xmltest::memoryFile(bytes);
	auto* reader = createIXMLReader(file);
	file->drop();
	ASSERT_TRUE(reader->read());
	EXPECT_EQ(3, reader->getAttributeCount());
	ASSERT_TRUE(reader->read());
	EXPECT_STREQ(L"b", reader->getNodeName());
	EXPECT_EQ(1, reader->getAttributeCount());
	EXPECT_STREQ(L"long value", reader->getAttributeValue(L"y"));
	EXPECT_EQ(nullptr, reader->getAttributeValue(L"x"));
	EXPECT_EQ(nullptr, reader->getAttributeValue(1));
	EXPECT_EQ(nullptr, reader->getAttributeName(2));
	// A self-closed element takes two reads, and its attributes are already gone at the end node.
	ASSERT_TRUE(reader->read()); // the end of b
	EXPECT_EQ(0, reader->getAttributeCount());
	ASSERT_TRUE(reader->read());
	EXPECT_STREQ(L"c", reader->getNodeName());
	EXPECT_EQ(0, reader->getAttributeCount());
	EXPECT_EQ(nullptr, reader->getAttributeValue(L"y"));
	reader->drop();
}

} // namespace
