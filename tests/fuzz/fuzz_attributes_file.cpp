// Fuzzed attribute files for the XML attribute reader: the bytes are cut into elements (a type,
// a name and a value each) and written as an attributes document, so most runs reach the typed
// readers; the bag is then read back in every shape, written out and read in again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lumora/core/TextConversions.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

const char* const kElements[] = {
	"int", "float", "string", "bool", "color", "colorf", "vector2d", "vector3d", "vector4d",
	"vector2di", "vector3di", "vector4di", "position", "rect", "matrix", "quaternion", "box3d",
	"plane", "triangle", "line2d", "line3d", "binary", "texture", "light", "enum", "stringwarray",
	"userPointer", "group", "/group", "/attributes", "unknowntype", "attributes",
};
const std::size_t kElementCount = sizeof(kElements) / sizeof(kElements[0]);

//! Bytes up to the next zero byte (or the end), moving the cursor past it.
std::string nextText(const std::uint8_t*& p, const std::uint8_t* end)
{
	std::string text;
	while (p < end && *p != 0)
		text += char(*p++);
	if (p < end)
		++p;
	return text;
}

std::string escaped(const std::string& text, bool raw)
{
	if (raw)
		return text;
	std::string out;
	for (char c : text)
	{
		switch (c)
		{
		case '&': out += "&amp;"; break;
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '"': out += "&quot;"; break;
		default: out += c;
		}
	}
	return out;
}

std::string document(const std::uint8_t* p, const std::uint8_t* end, bool raw)
{
	std::string xml = "<?xml version=\"1.0\"?>\n<attributes>\n";
	while (p < end)
	{
		const char* element = kElements[*p++ % kElementCount];
		const std::string name = escaped(nextText(p, end), raw);
		const std::string value = escaped(nextText(p, end), raw);
		if (element[0] == '/')
		{
			xml += std::string("<") + element + ">\n";
			continue;
		}
		xml += std::string("<") + element + " name=\"" + name + "\"";
		if (std::string(element) == "stringwarray")
		{
			// The value is the count, and its characters the strings.
			xml += " count=\"" + value + "\"";
			for (std::size_t i = 0; i < value.size() && i < 8; ++i)
				xml += " value" + std::to_string(i) + "=\"" + value[i] + "\"";
		}
		else
			xml += " value=\"" + value + "\"";
		xml += std::string("group") == element ? ">\n" : " />\n";
	}
	return xml + "</attributes>\n";
}

//! Reads every attribute of the current group in every shape, then the child groups.
void walk(CAttributes* bag, int depth)
{
	for (std::int32_t i = -1; i <= bag->getAttributeCount(); ++i)
	{
		bag->getAttributeName(i);
		bag->getAttributeTypeString(i);
		bag->getString(i);
		bag->getStringW(i);
		bag->getInt(i);
		bag->getFloat(i);
		bag->getBool(i);
		bag->getColor(i);
		bag->getColorf(i);
		bag->getArray(i);
		bag->getEnum(i);
		bag->getVector3d(i);
		bag->getMatrix(i);
		unsigned char bytes[16];
		bag->getBinaryData(i, bytes, sizeof(bytes));
	}
	if (depth > 64)
		return;
	for (std::int32_t g = 0; g < bag->getGroupsCount(); ++g)
	{
		bag->setGroup(std::uint32_t(g));
		walk(bag, depth + 1);
		bag->pop();
	}
}

//! A new bag read from the document's bytes.
CAttributes* readBag(const void* bytes, std::size_t size, bool currentOnly)
{
	std::vector<std::uint8_t> copy(static_cast<const std::uint8_t*>(bytes),
	                               static_cast<const std::uint8_t*>(bytes) + size);
	IReadFile* file = createMemoryReadFile(copy.data(), int(copy.size()), "fuzz.xml", false);
	IZidXMLReader<wchar_t, IReferenceCounted>* reader = createIXMLReader(file);
	CAttributes* bag = new CAttributes();
	{
		CXMLAttributesReader attributesReader(reader, currentOnly, nullptr);
		if (currentOnly)
		{
			// Stand on the block's element first, as a caller reading one block of a larger file.
			while (reader->read() && reader->getNodeType() != EXNT_ELEMENT)
			{
			}
		}
		attributesReader.read(bag);
	}
	reader->drop();
	file->drop();
	return bag;
}

//! The bag's current group as the writer writes it.
std::vector<std::uint8_t> written(CAttributes* bag)
{
	CMemoryWriteFile* out = new CMemoryWriteFile(1024);
	IXMLWriter* writer = new CXMLWriter(out);
	{
		CXMLAttributesWriter attributesWriter(writer, true, nullptr);
		attributesWriter.write(bag);
	}
	writer->drop();
	std::vector<std::uint8_t> bytes(out->getBuffer(), out->getBuffer() + out->getBufferSize());
	out->drop();
	return bytes;
}

//! Names and types of the current group and everything below it, values left out: value texts
//! need not survive a round trip (a float written with an exponent is not read back whole).
std::string shape(CAttributes* bag, int depth)
{
	std::string out = std::string("{") + bag->getGroupName().c_str() + ":";
	for (std::int32_t i = 0; i < bag->getAttributeCount(); ++i)
		out += std::string(bag->getAttributeName(i)) + "/" + core::narrowString(bag->getAttributeTypeString(i)).c_str() + ";";
	for (std::int32_t g = 0; g < bag->getGroupsCount() && depth < 64; ++g)
	{
		bag->setGroup(std::uint32_t(g));
		out += shape(bag, depth + 1);
		bag->pop();
	}
	return out + "}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	const bool raw = data[0] & 1;
	const bool currentOnly = data[0] & 2;
	const std::string xml = document(data + 1, data + size, raw);

	CAttributes* bag = readBag(xml.data(), xml.size(), currentOnly);
	walk(bag, 0);

	// Once written, a block reads back to the same names, types and groups every time.
	const std::vector<std::uint8_t> first = written(bag);
	CAttributes* again = readBag(first.data(), first.size(), false);
	const std::vector<std::uint8_t> second = written(again);
	CAttributes* third = readBag(second.data(), second.size(), false);
	if (shape(again, 0) != shape(third, 0))
		__builtin_trap();
	third->drop();
	again->drop();
	bag->drop();
	return 0;
}
