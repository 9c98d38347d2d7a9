/*
 * Writes attribute bags to XML in memory and reads them back, or feeds hand-written documents to
 * the reader, and compares the results mostly as text. writeBag turns a bag into UTF-32 bytes,
 * readBag loads bytes into another bag, and describe lists a bag with its groups, so one string
 * comparison covers types, names, values and order. In the round trips Bag is the source and Back
 * the target. Files, readers, writers and bags are reference counted and released with drop.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XMLTestText.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/CXMLWriter.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

std::wstring decode(const CMemoryWriteFile& file)
{
	std::wstring text;
	const unsigned char* b = file.getBuffer();
	// Joins four bytes, lowest first, into one character; the bound i + 3 leaves out an incomplete
	// group at the end. The byte order mark is kept and shows up as the first character, 0xFEFF.
	for (unsigned i = 0; i + 3 < file.getBufferSize(); i += 4)
		text.push_back(wchar_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t(b[i + 3]) << 24));
	return text;
}

// The bag written as one block, as bytes of a UTF-32 document.
xmltest::Bytes writeBag(IAttributes* bag, bool header = true, const wchar_t* elementName = nullptr, std::wstring* text = nullptr)
{
	CMemoryWriteFile* file = new CMemoryWriteFile(256);
	CXMLWriter* writer = new CXMLWriter(file);
	{
		// Lives in a scope of its own so that it is gone before the XML writer it works on is
		// dropped.
		CXMLAttributesWriter attributesWriter(writer, header, elementName);
		EXPECT_TRUE(attributesWriter.write(bag));
	}
	writer->drop();
	if (text)
		*text = decode(*file);
	// Copies the buffer, since it belongs to the file, which is dropped on the next line.
	xmltest::Bytes bytes(file->getBuffer(), file->getBuffer() + file->getBufferSize());
	file->drop();
	return bytes;
}

// The reader over a document: 32-bit characters, as the attribute reader takes.
IZidXMLReader<wchar_t, IReferenceCounted>* readerOver(xmltest::Bytes& bytes)
{
	IReadFile* file = xmltest::memoryFile(bytes);
	IZidXMLReader<wchar_t, IReferenceCounted>* reader = createIXMLReader(file);
	// Gives up only the local reference to the file; the reader returned belongs to the caller,
	// who has to drop it.
	file->drop();
	return reader;
}

bool readBag(xmltest::Bytes bytes, IAttributes* bag, const wchar_t* elementName = nullptr)
{
	auto* reader = readerOver(bytes);
	// With false the reader may move forward to the block, past the XML declaration, instead of
	// having to stand on it already.
	CXMLAttributesReader attributesReader(reader, false, elementName);
	const bool ok = attributesReader.read(bag);
	reader->drop();
	return ok;
}

// A readable listing of the bag's current group and everything below it.
std::string describe(IAttributes* bag, const std::string& indent = "")
{
	std::string out;
	for (std::int32_t i = 0; i < bag->getAttributeCount(); ++i)
	{
		out += indent + xmltest::narrow(bag->getAttributeTypeString(i)) + " " + bag->getAttributeName(i) + " = " + xmltest::narrow(bag->getStringW(i).c_str());
		// An array's plain string comes out empty in these listings, so its elements are added in
		// brackets; an empty element still shows as [].
		if (bag->getAttributeType(i) == EAT_STRINGWARRAY)
			for (const core::stringw& s : bag->getArray(i))
				out += " [" + xmltest::narrow(s.c_str()) + "]";
		out += "\n";
	}
	for (std::int32_t g = 0; g < bag->getGroupsCount(); ++g)
	{
		// setGroup moves the bag into the child and pop moves it back. Without the pop, the next
		// index would be looked up in the child instead of the parent.
		bag->setGroup(std::uint32_t(g));
		out += indent + "group " + bag->getGroupName().c_str() + "\n" + describe(bag, indent + "  ");
		bag->pop();
	}
	return out;
}

std::string document(const std::string& body)
{
	return "<?xml version=\"1.0\"?>\r<attributes>\r" + body + "</attributes>\r";
}

// Gives each test two empty bags and releases them even when an ASSERT ends the test early.
struct BagFixture : ::testing::Test
{
	CAttributes* Bag = new CAttributes();
	CAttributes* Back = new CAttributes();
	~BagFixture() override
	{
		Bag->drop();
		Back->drop();
	}
};

TEST_F(BagFixture, IdAndScaleGiveTheGoldenBlock)
{
	Bag->addInt("Id", 5);
	Bag->addFloat("Scale", 2.0f);
	std::wstring text;
	const xmltest::Bytes bytes = writeBag(Bag, true, nullptr, &text);
	EXPECT_EQ(std::wstring(L"\xFEFF<?xml version=\"1.0\"?>\r"
	                       L"<attributes>\r"
	                       L"\t<int name=\"Id\" value=\"5\" />\r"
	                       L"\t<float name=\"Scale\" value=\"2\" />\r"
	                       L"</attributes>\r"),
		text);
	ASSERT_GE(bytes.size(), 8u);
	// The file starts with the byte order mark of little-endian UTF-32, and '<' follows with its
	// low byte first.
	EXPECT_EQ((xmltest::Bytes{0xFF, 0xFE, 0, 0, '<', 0, 0, 0}), xmltest::Bytes(bytes.begin(), bytes.begin() + 8));
	ASSERT_TRUE(readBag(bytes, Back));
	EXPECT_EQ(5, Back->getInt("Id"));
	EXPECT_FLOAT_EQ(2.0f, Back->getFloat("Scale"));
	EXPECT_EQ(describe(Bag), describe(Back));
}

TEST_F(BagFixture, EveryTypeSurvivesTheRoundTrip)
{
	// The list of enum names ends at the null entry, as there is no separate count.
	static const char* const kLiterals[] = {"low", "high", nullptr};
	// Holds a zero and bytes above 0x7F, so that code treating the data as a C string or as signed
	// characters would show up.
	unsigned char blob[] = {0x00, 0x7F, 0xFF, 0x10};
	Bag->addInt("int", -42);
	Bag->addFloat("float", 0.125f);
	// Contains the characters that XML reserves, so it returns unchanged only if the writer
	// escapes them and the reader undoes it.
	Bag->addString("narrow", "plain & <odd> \"text\"");
	Bag->addString("wide", L"caf\u00E9 \u20AC");
	Bag->addBool("bool", true);
	Bag->addEnum("enum", "high", kLiterals);
	Bag->addColor("color", video::SColor(0x336699FF));
	Bag->addColorf("colorf", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
	Bag->addVector2d("vector2d", core::vector2d<float>(1.5f, -2.0f));
	Bag->addVector3d("vector3d", core::vector3d<float>(1, 2, 3));
	Bag->addVector4d("vector4d", core::vector4d<float>(1, 2, 3, 4));
	Bag->addVector2di("vector2di", core::vector2d<std::int32_t>(7, -8));
	Bag->addVector3di("vector3di", core::vector3d<std::int32_t>(1, 2, 3));
	Bag->addVector4di("vector4di", core::vector4d<std::int32_t>(1, 2, 3, 4));
	Bag->addPosition2d("position", core::position2d<std::int32_t>(10, 20));
	Bag->addRect("rect", core::rect<std::int32_t>(1, 2, 3, 4));
	core::CMatrix4<float> matrix;
	// One element off the identity is enough to tell a matrix that was read from one left at its
	// default.
	matrix[12] = 5.0f;
	Bag->addMatrix("matrix", matrix);
	Bag->addQuaternion("quaternion", core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
	Bag->addBox3d("box3d", core::aabbox3d<float>(-1, -2, -3, 1, 2, 3));
	Bag->addPlane3d("plane", core::plane3d<float>(0.0f, 0.0f, -1.0f, 1.0f));
	Bag->addTriangle3d("triangle", core::triangle3d<float>(core::vector3d<float>(0, 0, 0), core::vector3d<float>(1, 0, 0), core::vector3d<float>(0, 1, 0)));
	Bag->addLine2d("line2d", core::line2d<float>(0, 0, 1, 1));
	Bag->addLine3d("line3d", core::line3d<float>(0, 0, 0, 1, 2, 3));
	Bag->addArray("list", stringwArray{L"x", L"y & z", L""});
	Bag->addBinary("binary", blob, int(sizeof(blob)));
	// Null objects still have to be written and read as attributes of their type; the count below
	// includes these three.
	Bag->addTexture("texture", nullptr);
	Bag->addLight("light", nullptr);
	Bag->addUserPointer("userPointer", nullptr);
	Bag->push("outer");
	Bag->addInt("inner", 1);
	Bag->push("deeper");
	Bag->addBool("flag", false);
	Bag->pop();
	Bag->pop();

	const xmltest::Bytes bytes = writeBag(Bag);
	ASSERT_TRUE(readBag(bytes, Back));
	EXPECT_EQ(describe(Bag), describe(Back));
	// Counts the root's own attributes only. The two inside outer and deeper are covered by the
	// describe comparison, which walks into the groups.
	EXPECT_EQ(28, Back->getAttributeCount());
	EXPECT_EQ(core::vector2d<std::int32_t>(7, -8), Back->getVector2di("vector2di"));
	EXPECT_STREQ("high", Back->getEnum("enum"));
	unsigned char blobBack[4] = {};
	Back->getBinaryData("binary", blobBack, 4);
	EXPECT_EQ(0, std::memcmp(blob, blobBack, 4));
}

TEST_F(BagFixture, GroupPushedAndPoppedComesBackAsAChild)
{
	Bag->push("a");
	Bag->addBool("b", true, false);
	Bag->pop();
	ASSERT_TRUE(readBag(writeBag(Bag), Back));
	EXPECT_EQ(0, Back->getAttributeCount());
	ASSERT_EQ(1, Back->getGroupsCount());
	// Reading leaves the bag at its root, so the child has to be entered before its attribute can
	// be found.
	Back->setGroup(0);
	EXPECT_EQ("a", std::string(Back->getGroupName().c_str()));
	EXPECT_TRUE(Back->getBool("b"));
}

TEST_F(BagFixture, UnnamedGroupIsWrittenIntoItsParent)
{
	Bag->addInt("top", 1);
	// A group with an empty name gets no element, so its attribute is written beside top and the
	// grouping is lost on reading.
	Bag->push("");
	Bag->addInt("hidden", 2);
	Bag->pop();
	std::wstring text;
	const xmltest::Bytes bytes = writeBag(Bag, true, nullptr, &text);
	EXPECT_EQ(std::wstring::npos, text.find(L"group"));
	ASSERT_TRUE(readBag(bytes, Back));
	EXPECT_EQ(0, Back->getGroupsCount());
	EXPECT_EQ(2, Back->getInt("hidden"));
}

TEST_F(BagFixture, WritesTheCurrentGroupAndLeavesItCurrent)
{
	// There is no pop here on purpose: the writer starts from the current group, wraps it in the
	// outer element, and must leave the bag standing in it.
	Bag->push("g");
	Bag->addInt("v", 3);
	std::wstring text;
	writeBag(Bag, false, nullptr, &text);
	EXPECT_EQ(std::wstring(L"<attributes>\r\t<group name=\"g\">\r\t\t<int name=\"v\" value=\"3\" />\r\t</group>\r</attributes>\r"), text);
	EXPECT_EQ("g", std::string(Bag->getGroupName().c_str()));
}

TEST_F(BagFixture, StringArrayForm)
{
	// The element stores a count and then value0, value1 and so on, so the reader knows how many
	// strings to ask for, even if one is absent.
	Bag->addArray("list", stringwArray{L"x", L"y"});
	std::wstring text;
	writeBag(Bag, false, nullptr, &text);
	const xmltest::Bytes bytes = writeBag(Bag);
	EXPECT_EQ(std::wstring(L"<attributes>\r\t<stringwarray name=\"list\" count=\"2\" value0=\"x\" value1=\"y\" />\r</attributes>\r"), text);
	ASSERT_TRUE(readBag(bytes, Back));
	EXPECT_EQ((stringwArray{L"x", L"y"}), Back->getArray("list"));
}

TEST_F(BagFixture, ElementNameNamesTheBlockAndEndsTheRead)
{
	Bag->addInt("a", 1);
	std::wstring text;
	xmltest::Bytes bytes = writeBag(Bag, true, L"props", &text);
	// Skips the byte order mark, the 21 characters of the XML declaration and its line end: 1 + 21
	// + 1 = 23.
	EXPECT_EQ(std::wstring(L"<props>\r\t<int name=\"a\" value=\"1\" />\r</props>\r"), text.substr(23));
	// Something after the block stays for the caller.
	const xmltest::Bytes tail = xmltest::encode("<int name=\"after\" value=\"9\"/>", EXTF_UTF32_LE);
	// Leaves out the 4-byte mark that encode puts first, because a mark in the middle of the
	// joined document would be read as text.
	bytes.insert(bytes.end(), tail.begin() + 4, tail.end());

	auto* reader = readerOver(bytes);
	{
		CXMLAttributesReader attributesReader(reader, false, L"props");
		ASSERT_TRUE(attributesReader.read(Back));
	}
	EXPECT_EQ(1, Back->getAttributeCount());
	EXPECT_FALSE(Back->existsAttribute("after"));
	// The attribute reader must stop at the end of props and not beyond; then the next node read
	// is the element after it.
	ASSERT_TRUE(reader->read());
	EXPECT_STREQ(L"int", reader->getNodeName());
	reader->drop();
}

TEST_F(BagFixture, CurrentElementOnlyRefusesAnotherElementAndStillClears)
{
	// An old entry shows that the bag is emptied even when the read is refused.
	Back->addInt("old", 1);
	xmltest::Bytes bytes = xmltest::encode("<group name=\"g\"><int name=\"x\" value=\"1\"/></group>", EXTF_ASCII);
	auto* reader = readerOver(bytes);
	ASSERT_TRUE(reader->read());
	{
		// True restricts the read to the element the reader stands on. That is a group and not an
		// attributes element, so the read fails instead of searching on.
		CXMLAttributesReader attributesReader(reader, true, nullptr);
		EXPECT_FALSE(attributesReader.read(Back));
	}
	EXPECT_EQ(0, Back->getAttributeCount());
	EXPECT_EQ(0, Back->getGroupsCount());
	reader->drop();

	xmltest::Bytes good = xmltest::encode("<attributes><int name=\"x\" value=\"4\"/></attributes>", EXTF_ASCII);
	reader = readerOver(good);
	// Moves onto the attributes element first, since the mode used below doesn't look for it.
	ASSERT_TRUE(reader->read());
	{
		CXMLAttributesReader attributesReader(reader, true, nullptr);
		EXPECT_TRUE(attributesReader.read(Back));
	}
	EXPECT_EQ(4, Back->getInt("x"));
	reader->drop();
}

// One document body, wrapped by document() before reading, with the listing and the warning it
// should lead to.
struct FileCase
{
	const char* name;
	std::string body;
	const char* listing; // describe() of the bag read
	const char* logged;  // a fragment of a warning, or "" for none
};

// A wrong array count is logged but doesn't fail the read. The claim of 1000000000 ends as three
// strings, as many as the element has attributes (name, count, value0), so a file can't force a
// huge allocation; -5 gives none. A missing value inside a fair count reads as an empty string
// without a warning.
const FileCase kFileCases[] = {
	{"int without value reads 0", "<int name=\"n\"/>", "int n = 0\n", ""},
	{"element without name gets the empty name", "<bool value=\"true\"/>", "bool  = true\n", ""},
	{"vector2d is read back", "<vector2d name=\"v\" value=\"1.5, 2\"/>", "vector2d v = 1.5, 2\n", ""},
	{"unknown element is ignored", "<widget name=\"w\" value=\"1\"/>", "", "widget"},
	{"missing array value reads empty", "<stringwarray name=\"l\" count=\"3\" value0=\"x\" value2=\"z\"/>", "stringwarray l =  [x] [] [z]\n", ""},
	{"huge array count is cut to what the element can hold", "<stringwarray name=\"l\" count=\"1000000000\" value0=\"x\"/>",
		"stringwarray l =  [x] [] []\n", "claims 1000000000"},
	{"negative array count reads no strings", "<stringwarray name=\"l\" count=\"-5\"/>", "stringwarray l = \n", "claims -5"},
	{"stray group end stays at the root", "</group></group><int name=\"a\" value=\"1\"/>", "int a = 1\n", ""},
	{"nested element inside a typed one stands beside it", "<int name=\"a\" value=\"1\"><int name=\"b\" value=\"2\"/></int>",
		"int a = 1\nint b = 2\n", ""},
	{"comments and text are passed over", "<!-- c -->text here<int name=\"a\" value=\"1\"/>", "int a = 1\n", ""},
};

TEST_F(BagFixture, FileCases)
{
	for (const FileCase& c : kFileCases)
	{
		// Made anew for each case, so warnings from one document can't be counted for the next.
		LogCapture log(ELL_WARNING);
		// Back is used again without being emptied here, because read clears the bag before it
		// fills it.
		ASSERT_TRUE(readBag(xmltest::encode(document(c.body), EXTF_ASCII), Back)) << c.name;
		EXPECT_EQ(std::string(c.listing), describe(Back)) << c.name;
		if (*c.logged)
			EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.text();
		else
			EXPECT_EQ(0u, log.count(ELL_WARNING)) << c.name << "\n" << log.text();
	}
}

TEST_F(BagFixture, DocumentEndingInsideTheBlockKeepsWhatWasRead)
{
	EXPECT_TRUE(readBag(xmltest::encode("<attributes><group name=\"g\"><int name=\"a\" value=\"1\"/>", EXTF_ASCII), Back));
	// The end tag that would pop the group never came, so the bag still stands in g and describe
	// lists from there, without a group line.
	EXPECT_EQ("g", std::string(Back->getGroupName().c_str()));
	EXPECT_EQ("int a = 1\n", describe(Back));
}

TEST_F(BagFixture, UserPointerKeepsItsPlaceButNotTheAddress)
{
	// An address from a file means nothing in this process.
	ASSERT_TRUE(readBag(xmltest::encode(document("<userPointer name=\"p\" value=\"0x1234\"/>"), EXTF_ASCII), Back));
	// The entry keeps its name and type, so later lookups still find it, but its value is null
	// whatever the file says.
	EXPECT_EQ(EAT_USER_POINTER, Back->getAttributeType("p"));
	EXPECT_EQ(nullptr, Back->getUserPointer("p"));
}

TEST_F(BagFixture, GroupWriterAndElementReaderWorkAlone)
{
	// writeGroup writes the current group with no outer element around it.
	Bag->push("g");
	Bag->addInt("v", 3);
	CMemoryWriteFile* file = new CMemoryWriteFile(64);
	CXMLWriter* writer = new CXMLWriter(file);
	{
		CXMLAttributesWriter attributesWriter(writer, false, nullptr);
		attributesWriter.writeGroup(Bag);
	}
	// Releases the writer first; the local file reference keeps the buffer alive for decode.
	writer->drop();
	EXPECT_EQ(std::wstring(L"<group name=\"g\">\r\t<int name=\"v\" value=\"3\" />\r</group>\r"), decode(*file));
	file->drop();
	EXPECT_EQ("g", std::string(Bag->getGroupName().c_str()));

	// readAttributeFromXML turns the element the reader stands on into one bag step.
	xmltest::Bytes bytes = xmltest::encode("<group name=\"h\"><int name=\"a\" value=\"5\"/><widget name=\"w\"/>", EXTF_ASCII);
	// The group in this text is never closed, so after three steps the bag is still inside h.
	auto* reader = readerOver(bytes);
	{
		CXMLAttributesReader attributesReader(reader, false, nullptr);
		LogCapture log(ELL_WARNING);
		for (int step = 0; step < 3; ++step)
		{
			// Each step moves to one element and hands it over: group pushes h, int adds a to it,
			// and the unknown widget adds nothing.
			ASSERT_TRUE(reader->skipToNextElement());
			attributesReader.readAttributeFromXML(Back);
		}
	}
	reader->drop();
	EXPECT_EQ("h", std::string(Back->getGroupName().c_str()));
	EXPECT_EQ("int a = 5\n", describe(Back));
}

} // namespace
