/*
 * Turns calls for elements, attributes, text and comments straight into characters in the file,
 * keeping no tree of the document. Both writeElement forms run writeElementStart, then
 * writeAttribute for the pairs, then writeElementEnd, since a tag's pieces must reach the file in
 * that order. Values and text pass through escape, while names and punctuation go out as given.
 * Tabs rises with a non-empty element and falls in writeClosingTag, so the caller must pair the
 * two; names are not compared. Line breaks come only from the header and from writeLineBreak.
 */
#include "lumora/io/CXMLWriter.h"

#include <cstdint>
#include <cwchar>

#include "lumora/core/TextConversions.h"
#include "lumora/io/IWriteFile.h"

namespace lumora
{
namespace io
{

// Wide characters go to the file as they sit in memory, which is the little-endian form on the
// hosts we build for.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "XML files are written as UTF-32 little-endian");

namespace
{

struct SEscape
{
	wchar_t character;
	const wchar_t* entity;
};

// The apostrophe is deliberately left as it is.
constexpr SEscape kEscapes[] = {
	{L'&', L"&amp;"},
	{L'<', L"&lt;"},
	{L'>', L"&gt;"},
	{L'"', L"&quot;"},
};

} // namespace

CXMLWriter::CXMLWriter(IWriteFile* file)
	: File(file), Tabs(0), TextWrittenLast(false)
{
	if (File)
		File->grab();
}

CXMLWriter::~CXMLWriter()
{
	if (File)
		File->drop();
}

// Needs a File: the public methods return early without one, so there is no check here. The length
// is in bytes, so with 4-byte characters "</" is a write of 8 bytes.
void CXMLWriter::writeRaw(const wchar_t* text)
{
	File->write(text, unsigned(std::wcslen(text) * sizeof(wchar_t)));
}

void CXMLWriter::writeTabs(int count)
{
	for (int i = 0; i < count; ++i)
		writeRaw(L"\t");
}

void CXMLWriter::writeXMLHeader()
{
	if (!File)
		return;
	// In memory order this becomes the bytes FF FE 00 00, from which a reader learns width and
	// byte order. It has meaning only at the very start, so the header has to be written before
	// anything else.
	const wchar_t mark = 0xFEFF;
	File->write(&mark, sizeof(mark));
	writeRaw(L"<?xml version=\"1.0\"?>");
	writeLineBreak();
	TextWrittenLast = false;
}

void CXMLWriter::writeElementStart(const wchar_t* name)
{
	writeTabs(Tabs);
	writeRaw(L"<");
	writeRaw(name);
}

void CXMLWriter::writeElementEnd(bool empty)
{
	// An empty element gets no closing tag, so the depth must stay as it is.
	if (empty)
		writeRaw(L" />");
	else
	{
		writeRaw(L">");
		++Tabs;
	}
	TextWrittenLast = false;
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty,
	const wchar_t* attr1Name, const wchar_t* attr1Value,
	const wchar_t* attr2Name, const wchar_t* attr2Value,
	const wchar_t* attr3Name, const wchar_t* attr3Value,
	const wchar_t* attr4Name, const wchar_t* attr4Value,
	const wchar_t* attr5Name, const wchar_t* attr5Value)
{
	if (!File || !name)
		return;
	writeElementStart(name);
	writeAttribute(attr1Name, attr1Value);
	writeAttribute(attr2Name, attr2Value);
	writeAttribute(attr3Name, attr3Value);
	writeAttribute(attr4Name, attr4Value);
	writeAttribute(attr5Name, attr5Value);
	writeElementEnd(empty);
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const XMLStringList& names, const XMLStringList& values)
{
	if (!File || !name)
		return;
	writeElementStart(name);
	// The shorter list decides: three names with two values give two attributes.
	const std::size_t count = names.size() < values.size() ? names.size() : values.size();
	for (std::size_t i = 0; i < count; ++i)
		writeAttribute(names[i].c_str(), values[i].c_str());
	writeElementEnd(empty);
}

void CXMLWriter::writeAttribute(const wchar_t* name, const wchar_t* value)
{
	// This check also makes the unused pairs of the five-pair writeElement vanish, as they default
	// to null.
	if (!File || !name || !value)
		return;
	writeRaw(L" ");
	writeRaw(name);
	writeRaw(L"=\"");
	const core::stringw escaped = escape(value, true);
	File->write(escaped.c_str(), unsigned(escaped.size() * sizeof(wchar_t)));
	writeRaw(L"\"");
}

void CXMLWriter::writeComment(const wchar_t* comment)
{
	if (!File || !comment)
		return;
	writeRaw(L"<!--");
	// Going through writeText escapes the comment and sets TextWrittenLast, so a closing tag right
	// after a comment gets no tabs.
	writeText(comment);
	writeRaw(L"-->");
}

void CXMLWriter::writeClosingTag(const wchar_t* name)
{
	if (!File || !name)
		return;
	// Lowered before it is used, so the closing tag lines up with its opening one: an element
	// opened at depth 1 wrote one tab and raised Tabs to 2, and closing it returns to 1.
	--Tabs;
	// Text closes on its own line: no tabs between the text and its closing tag.
	if (Tabs > 0 && !TextWrittenLast)
		writeTabs(Tabs);
	writeRaw(L"</");
	writeRaw(name);
	writeRaw(L">");
	File->flush();
	TextWrittenLast = false;
}

void CXMLWriter::writeText(const wchar_t* text)
{
	if (!File || !text)
		return;
	const core::stringw escaped = escape(text, false);
	File->write(escaped.c_str(), unsigned(escaped.size() * sizeof(wchar_t)));
	TextWrittenLast = true;
}

// Works in one pass over the input, so the '&' of an inserted entity is not escaped again: a<b
// becomes a&lt;b. An empty text gives an empty string.
core::stringw CXMLWriter::escape(const wchar_t* text, bool controlAsReferences)
{
	core::stringw escaped;
	for (const wchar_t* c = text; *c; ++c)
	{
		const wchar_t* entity = nullptr;
		for (const SEscape& escape : kEscapes)
		{
			if (escape.character == *c)
			{
				entity = escape.entity;
				break;
			}
		}
		// A newline in an attribute value becomes "&#10;"; in element text it stays as it is. The
		// unsigned cast keeps a negative wchar_t from counting as a control character.
		if (entity)
			escaped.append(entity);
		else if (controlAsReferences && static_cast<std::uint32_t>(*c) < 0x20)
		{
			escaped.append(L"&#");
			escaped.append(core::intToStringW(static_cast<std::int32_t>(*c)));
			escaped.push_back(L';');
		}
		else
			escaped.push_back(*c);
	}
	return escaped;
}

void CXMLWriter::writeLineBreak()
{
	if (!File)
		return;
	// The break is a lone carriage return, which XML parsers normalise to a newline.
	writeRaw(L"\r");
}

} // namespace io
} // namespace lumora
