#include "lumora/io/CXMLAttributesWriter.h"

#include <cstdint>

#include "lumora/core/TextConversions.h"
#include "lumora/io/IAttributes.h"
#include "lumora/io/IXMLWriter.h"

namespace lumora
{
namespace io
{
namespace
{
// Narrow texts come out of the bag widened with sign extension (0xE9 as 0xFFFFFFE9), which is no
// Unicode character: such a character goes to the file as the byte it was (U+00E9).
core::stringw asUnicode(core::stringw text)
{
	for (wchar_t& c : text)
		if (static_cast<std::uint32_t>(c) >= 0xFFFFFF80u)
			c = static_cast<wchar_t>(static_cast<std::uint32_t>(c) & 0xFFu);
	return text;
}
} // namespace

CXMLAttributesWriter::CXMLAttributesWriter(IXMLWriter* writer, bool writeXMLHeaderFirst, const wchar_t* elementName)
	: Writer(writer), WriteXMLHeaderFirst(writeXMLHeaderFirst), ElementName(elementName)
{
	Writer->grab();
}

CXMLAttributesWriter::~CXMLAttributesWriter()
{
	Writer->drop();
}

bool CXMLAttributesWriter::write(IAttributes* attributes)
{
	if (WriteXMLHeaderFirst)
		Writer->writeXMLHeader();
	const wchar_t* outer = ElementName ? ElementName : L"attributes";
	Writer->writeElement(outer, false);
	Writer->writeLineBreak();
	writeGroup(attributes);
	Writer->writeClosingTag(outer);
	Writer->writeLineBreak();
	return true;
}

void CXMLAttributesWriter::writeGroup(IAttributes* attributes)
{
	// A group with an empty name (the root, or one pushed as "") has no element of its own.
	const core::stringw groupName = core::widenBytes(attributes->getGroupName().c_str());
	if (!groupName.empty())
	{
		Writer->writeElement(L"group", false, L"name", groupName.c_str());
		Writer->writeLineBreak();
	}

	for (std::int32_t i = 0; i < attributes->getAttributeCount(); ++i)
	{
		const core::stringw name = core::widenBytes(attributes->getAttributeName(i));
		if (attributes->getAttributeType(i) == EAT_STRINGWARRAY)
		{
			const stringwArray strings = attributes->getArray(i);
			XMLStringList names = {L"name", L"count"};
			XMLStringList values = {name, core::intToStringW(std::int32_t(strings.size()))};
			for (std::size_t s = 0; s < strings.size(); ++s)
			{
				names.push_back(L"value" + core::intToStringW(std::int32_t(s)));
				values.push_back(strings[s]);
			}
			Writer->writeElement(attributes->getAttributeTypeString(i), true, names, values);
		}
		else
		{
			const core::stringw value = asUnicode(attributes->getStringW(i));
			Writer->writeElement(attributes->getAttributeTypeString(i), true, L"name", name.c_str(), L"value", value.c_str());
		}
		Writer->writeLineBreak();
	}

	for (std::int32_t i = 0; i < attributes->getGroupsCount(); ++i)
	{
		attributes->setGroup(std::uint32_t(i));
		writeGroup(attributes);
		attributes->pop();
	}

	if (!groupName.empty())
	{
		Writer->writeClosingTag(L"group");
		Writer->writeLineBreak();
	}
}

} // namespace io
} // namespace lumora
