#include "lumora/io/CXMLReaderImpl.h"

#include <cstdlib>
#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/core/TextConversions.h"
#include "lumora/io/CZidXMLFileReadCallBack.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{

constexpr const char* kTextTag = "CXMLReaderImpl";

template <class char_type>
bool isBlank(char_type c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A numeric character reference at text[pos] ("&#65;" or "&#x41;"): its length and value, or
// length 0 when there is none, it is not closed by ';' or its character does not fit char_type.
template <class string_type>
std::size_t numericReference(const string_type& text, std::size_t pos, std::uint32_t& value)
{
	using char_type = typename string_type::value_type;
	std::size_t at = pos + 2;
	if (at > text.size() || text[pos + 1] != char_type('#'))
		return 0;
	const bool hex = at < text.size() && (text[at] == char_type('x') || text[at] == char_type('X'));
	if (hex)
		++at;
	const std::size_t digits = at;
	const std::uint32_t limit = sizeof(char_type) == 1 ? 0xFFu : 0x10FFFFu;
	value = 0;
	for (; at < text.size(); ++at)
	{
		const std::uint32_t c = static_cast<std::uint32_t>(text[at]);
		std::uint32_t digit;
		if (c >= '0' && c <= '9')
			digit = c - '0';
		else if (hex && c >= 'a' && c <= 'f')
			digit = c - 'a' + 10;
		else if (hex && c >= 'A' && c <= 'F')
			digit = c - 'A' + 10;
		else
			break;
		value = value * (hex ? 16 : 10) + digit;
		if (value > limit)
			return 0;
	}
	if (at == digits || at >= text.size() || text[at] != char_type(';'))
		return 0;
	return at + 1 - pos;
}

// Value of the unit-byte code unit at bytes, in the given byte order.
std::uint32_t unitAt(const unsigned char* bytes, int unitSize, bool bigEndian)
{
	std::uint32_t value = 0;
	for (int i = 0; i < unitSize; ++i)
	{
		const int shift = bigEndian ? (unitSize - 1 - i) * 8 : i * 8;
		value |= std::uint32_t(bytes[i]) << shift;
	}
	return value;
}

// The narrow form of a value: the low byte of each character.
template <class char_type>
std::string toNarrow(const char_type* text)
{
	std::string out;
	for (; *text; ++text)
		out.push_back(char(static_cast<std::uint32_t>(*text) & 0xFF));
	return out;
}

// Truncation toward zero that stays defined for values no int can hold.
int truncateToInt(float value)
{
	if (!(value == value))
		return 0;
	if (value >= 2147483647.0f)
		return 2147483647;
	if (value <= -2147483648.0f)
		return -2147483647 - 1;
	return int(value);
}

template <class char_type>
bool sameText(const char_type* a, const char_type* b)
{
	for (; *a && *a == *b; ++a, ++b)
	{
	}
	return *a == *b;
}

} // namespace

template <class char_type, class super_class>
CXMLReaderImpl<char_type, super_class>::CXMLReaderImpl(CZidXMLFileReadCallBack* callback, E_XML_TEXT_FORMAT targetFormat)
	: TargetFormat(targetFormat)
{
	FileName = callback->getFileName();
	readFile(callback);
	createSpecialCharacterList();
	P = TextBegin;
}

template <class char_type, class super_class>
CXMLReaderImpl<char_type, super_class>::~CXMLReaderImpl()
{
	MemFree(Buffer, EMK_ARRAY);
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::readFile(CZidXMLFileReadCallBack* callback)
{
	const int size = callback->getSize();
	if (size < 0)
	{
		os::Printer::log("XML file has no size", FileName.c_str(), ELL_WARNING);
		return;
	}
	// Eight zero bytes after the data: enough for at least one whole zero unit of any width.
	const std::uint32_t blockSize = std::uint32_t(size) + 8;
	unsigned char* bytes = static_cast<unsigned char*>(MemAlloc(blockSize, kTextTag, __LINE__, EMK_ARRAY));
	if (!bytes)
	{
		os::Printer::log("Out of memory for XML text", FileName.c_str(), ELL_ERROR);
		return;
	}
	const int got = size > 0 ? callback->read(bytes, size) : 0;
	if (got <= 0)
	{
		MemFree(bytes, EMK_ARRAY);
		os::Printer::log("XML file is empty or unreadable", FileName.c_str(), ELL_WARNING);
		return;
	}
	std::memset(bytes + got, 0, blockSize - std::uint32_t(got));
	convertText(bytes, got);
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::convertText(unsigned char* bytes, int count)
{
	const int padded = count + 4;
	int unitSize = 1;
	if (bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0 && bytes[3] == 0)
		SourceFormat = EXTF_UTF32_LE, unitSize = 4;
	else if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0xFE && bytes[3] == 0xFF)
		SourceFormat = EXTF_UTF32_BE, unitSize = 4;
	else if (bytes[0] == 0xFF && bytes[1] == 0xFE)
		SourceFormat = EXTF_UTF16_LE, unitSize = 2;
	else if (bytes[0] == 0xFE && bytes[1] == 0xFF)
		SourceFormat = EXTF_UTF16_BE, unitSize = 2;
	else
		SourceFormat = EXTF_ASCII;

	if (unitSize > 1 && count < unitSize)
		os::Printer::log("XML byte-order mark is cut short", FileName.c_str(), ELL_WARNING);

	if (unitSize == 1)
	{
		if (sizeof(char_type) == 1)
		{
			Buffer = bytes;
			TextData = reinterpret_cast<char_type*>(bytes);
			TextBegin = TextData;
			TextSize = padded;
			return;
		}
		char_type* wide = static_cast<char_type*>(MemAlloc(std::uint32_t(padded) * sizeof(char_type), kTextTag, __LINE__, EMK_ARRAY));
		if (wide)
		{
			// Bytes widen with sign extension, as the engine's text conversion does.
			for (int i = 0; i < padded; ++i)
				wide[i] = char_type(static_cast<signed char>(bytes[i]));
		}
		else
			os::Printer::log("Out of memory for XML text", FileName.c_str(), ELL_ERROR);
		MemFree(bytes, EMK_ARRAY);
		Buffer = wide;
		TextData = wide;
		TextBegin = wide;
		TextSize = wide ? padded : 0;
		return;
	}

	// The mark is skipped; the units run over the zero padding, so the last one is zero.
	const bool bigEndian = SourceFormat == EXTF_UTF16_BE || SourceFormat == EXTF_UTF32_BE;
	const int units = (count + 8) / unitSize - 1;
	const unsigned char* first = bytes + unitSize;

	if (unitSize == int(sizeof(char_type)))
	{
		// Used in place; only the byte order may need turning round.
		char_type* text = reinterpret_cast<char_type*>(bytes) + 1;
		if (bigEndian)
		{
			for (int i = 0; i < units; ++i)
			{
				const std::uint32_t value = unitAt(first + i * unitSize, unitSize, true);
				std::memcpy(&text[i], &value, sizeof(char_type));
			}
		}
		Buffer = bytes;
		TextData = reinterpret_cast<char_type*>(bytes);
		TextBegin = text;
		TextSize = units;
		return;
	}

	char_type* text = static_cast<char_type*>(MemAlloc(std::uint32_t(units) * sizeof(char_type), kTextTag, __LINE__, EMK_ARRAY));
	if (text)
	{
		// No decoding: each unit is one character, zero-extended or cut to the low byte.
		for (int i = 0; i < units; ++i)
		{
			const std::uint32_t value = unitAt(first + i * unitSize, unitSize, bigEndian);
			text[i] = sizeof(char_type) == 1 ? char_type(value & 0xFF) : char_type(value);
		}
	}
	else
		os::Printer::log("Out of memory for XML text", FileName.c_str(), ELL_ERROR);
	MemFree(bytes, EMK_ARRAY);
	Buffer = text;
	TextData = text;
	TextBegin = text;
	TextSize = text ? units : 0;
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::createSpecialCharacterList()
{
	static const char* const kEntities[] = {"&amp;", "<lt;", ">gt;", "\"quot;", "'apos;"};
	for (const char* entity : kEntities)
	{
		string_type item;
		for (const char* c = entity; *c; ++c)
			item.push_back(char_type(*c));
		SpecialCharacters.push_back(item);
	}
}

template <class char_type, class super_class>
bool CXMLReaderImpl<char_type, super_class>::read()
{
	if (IsEmptyElement)
	{
		CurrentNodeType = EXNT_ELEMENT_END;
		IsEmptyElement = false;
		AttributeCount = 0;
		return true;
	}
	if (!TextBegin || P - TextBegin >= TextSize - 1 || *P == 0)
		return false;
	return parseCurrentNode();
}

template <class char_type, class super_class>
bool CXMLReaderImpl<char_type, super_class>::skipToNextElement()
{
	while (read())
	{
		if (CurrentNodeType == EXNT_ELEMENT)
			return true;
	}
	return false;
}

template <class char_type, class super_class>
bool CXMLReaderImpl<char_type, super_class>::parseCurrentNode()
{
	const char_type* start = P;
	while (*P && *P != '<')
		++P;
	if (!*P)
		return false;

	if (P != start && setText(start, P))
		return true;

	++P;
	switch (*P)
	{
	case '/':
		parseClosingXMLElement();
		break;
	case '?':
		ignoreDefinition();
		break;
	case '!':
		if (P[1] == '[')
			parseCDATA();
		else
			parseComment();
		break;
	default:
		parseOpeningXMLElement();
		break;
	}
	return true;
}

template <class char_type, class super_class>
bool CXMLReaderImpl<char_type, super_class>::setText(const char_type* start, const char_type* end)
{
	// Short runs of blanks are the indentation between tags, not text.
	if (end - start < 3)
	{
		const char_type* c = start;
		while (c != end && isBlank(*c))
			++c;
		if (c == end)
			return false;
	}
	assignReplaced(NodeName, start, end);
	CurrentNodeType = EXNT_TEXT;
	return true;
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::ignoreDefinition()
{
	CurrentNodeType = EXNT_UNKNOWN;
	while (*P && *P != '>')
		++P;
	if (*P)
		++P;
	else
		warnCutOff("declaration");
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::parseComment()
{
	CurrentNodeType = EXNT_COMMENT;
	const char_type* bang = P;
	++P;
	int depth = 1;
	while (*P)
	{
		if (*P == '>' && --depth == 0)
			break;
		if (*P == '<')
			++depth;
		++P;
	}
	const char_type* close = P; // the closing '>', or the terminating zero
	// The text lies between "<!--" and "-->"; the dashes themselves are not checked. A comment
	// cut off by the end of the text keeps everything after its start.
	const std::ptrdiff_t span = close - bang;
	const std::ptrdiff_t trail = *P ? 2 : 0;
	if (span > 3 + trail)
		NodeName.assign(bang + 3, close - trail);
	else
		NodeName.clear();
	if (*P)
		++P;
	else
		warnCutOff("comment");
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::parseCDATA()
{
	CurrentNodeType = EXNT_CDATA;
	// Over "![CDATA[" unchecked, but never over the end of the text.
	for (int i = 0; i < 8 && *P; ++i)
		++P;
	const char_type* begin = P;
	while (*P)
	{
		if (P[0] == ']' && P[1] == ']' && P[2] == '>')
		{
			NodeName = string_type(begin, P);
			P += 3;
			return;
		}
		++P;
	}
	NodeName.clear();
	warnCutOff("CDATA section");
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::parseClosingXMLElement()
{
	CurrentNodeType = EXNT_ELEMENT_END;
	IsEmptyElement = false;
	AttributeCount = 0;
	++P;
	const char_type* begin = P;
	while (*P && *P != '>')
		++P;
	NodeName = string_type(begin, P);
	if (*P)
		++P;
	else
		warnCutOff("closing tag");
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::parseOpeningXMLElement()
{
	CurrentNodeType = EXNT_ELEMENT;
	IsEmptyElement = false;
	AttributeCount = 0;

	const char_type* startName = P;
	while (*P && *P != '>' && !isBlank(*P))
		++P;
	const char_type* endName = P;

	bool cutOff = false;
	while (*P && *P != '>')
	{
		if (isBlank(*P))
		{
			++P;
			continue;
		}
		if (*P == '/')
		{
			++P;
			IsEmptyElement = true;
			break;
		}
		const char_type* nameBegin = P;
		while (*P && !isBlank(*P) && *P != '=')
			++P;
		const char_type* nameEnd = P;
		if (*P)
			++P;
		while (*P && *P != '"' && *P != '\'')
			++P;
		if (!*P)
		{
			cutOff = true;
			break;
		}
		const char_type quote = *P;
		++P;
		const char_type* valueBegin = P;
		while (*P && *P != quote)
			++P;
		if (!*P)
		{
			cutOff = true;
			break;
		}
		const char_type* valueEnd = P;
		++P;
		if (AttributeCount == Attributes.size())
			Attributes.emplace_back();
		SAttribute& attribute = Attributes[AttributeCount++];
		attribute.Name.assign(nameBegin, nameEnd);
		assignReplaced(attribute.Value, valueBegin, valueEnd);
	}

	if (endName > startName && endName[-1] == '/')
	{
		--endName;
		IsEmptyElement = true;
	}
	NodeName.assign(startName, endName);

	if (cutOff)
	{
		warnCutOff("attribute value");
		return;
	}
	// Past the '>' (after a '/', whatever stands before it is stepped over).
	while (*P && *P != '>')
		++P;
	if (*P)
		++P;
	else
		warnCutOff("tag");
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::assignReplaced(string_type& target, const char_type* begin, const char_type* end) const
{
	// Most texts hold no entity: copy them once, without a temporary.
	const char_type* c = begin;
	while (c != end && *c != '&')
		++c;
	if (c == end)
		target.assign(begin, end);
	else
		target = replaceSpecialCharacters(string_type(begin, end));
}

template <class char_type, class super_class>
typename CXMLReaderImpl<char_type, super_class>::string_type
CXMLReaderImpl<char_type, super_class>::replaceSpecialCharacters(const string_type& text) const
{
	std::size_t pos = text.find(char_type('&'));
	if (pos == string_type::npos)
		return text;

	string_type result;
	std::size_t copied = 0;
	while (pos != string_type::npos && pos + 2 < text.size())
	{
		const string_type* match = nullptr;
		for (const string_type& entity : SpecialCharacters)
		{
			const std::size_t nameLength = entity.size() - 1;
			if (text.compare(pos + 1, nameLength, entity, 1, nameLength) == 0 && pos + 1 + nameLength <= text.size())
			{
				match = &entity;
				break;
			}
		}
		std::uint32_t code = 0;
		const std::size_t reference = match ? 0 : numericReference(text, pos, code);
		if (match)
		{
			result.append(text, copied, pos - copied);
			result.push_back((*match)[0]);
			pos += match->size();
		}
		else if (reference != 0)
		{
			result.append(text, copied, pos - copied);
			result.push_back(char_type(code));
			pos += reference;
		}
		else
		{
			result.append(text, copied, pos - copied + 1);
			pos += 1;
		}
		copied = pos;
		pos = text.find(char_type('&'), pos);
	}
	if (copied < text.size())
		result.append(text, copied, string_type::npos);
	return result;
}

template <class char_type, class super_class>
const typename CXMLReaderImpl<char_type, super_class>::SAttribute*
CXMLReaderImpl<char_type, super_class>::getAttributeByName(const char_type* name) const
{
	if (!name)
		return nullptr;
	for (std::size_t i = 0; i < AttributeCount; ++i)
	{
		if (sameText(Attributes[i].Name.c_str(), name))
			return &Attributes[i];
	}
	return nullptr;
}

template <class char_type, class super_class>
const char_type* CXMLReaderImpl<char_type, super_class>::getAttributeName(int idx) const
{
	if (unsigned(idx) >= AttributeCount)
		return nullptr;
	return Attributes[unsigned(idx)].Name.c_str();
}

template <class char_type, class super_class>
const char_type* CXMLReaderImpl<char_type, super_class>::getAttributeValue(int idx) const
{
	if (unsigned(idx) >= AttributeCount)
		return nullptr;
	return Attributes[unsigned(idx)].Value.c_str();
}

template <class char_type, class super_class>
const char_type* CXMLReaderImpl<char_type, super_class>::getAttributeValue(const char_type* name) const
{
	const SAttribute* attribute = getAttributeByName(name);
	return attribute ? attribute->Value.c_str() : nullptr;
}

template <class char_type, class super_class>
const char_type* CXMLReaderImpl<char_type, super_class>::getAttributeValueOrEmpty(const char_type* name) const
{
	const SAttribute* attribute = getAttributeByName(name);
	return attribute ? attribute->Value.c_str() : EmptyString.c_str();
}

template <class char_type, class super_class>
float CXMLReaderImpl<char_type, super_class>::getAttributeValueAsFloat(const char_type* name) const
{
	const SAttribute* attribute = getAttributeByName(name);
	if (!attribute)
		return 0.0f;
	return float(std::atof(toNarrow(attribute->Value.c_str()).c_str()));
}

template <class char_type, class super_class>
float CXMLReaderImpl<char_type, super_class>::getAttributeValueAsFloat(int idx) const
{
	const char_type* value = getAttributeValue(idx);
	if (!value)
		return 0.0f;
	float result = 0.0f;
	core::parseFloat(toNarrow(value).c_str(), result);
	return result;
}

template <class char_type, class super_class>
int CXMLReaderImpl<char_type, super_class>::getAttributeValueAsInt(const char_type* name) const
{
	return truncateToInt(getAttributeValueAsFloat(name));
}

template <class char_type, class super_class>
int CXMLReaderImpl<char_type, super_class>::getAttributeValueAsInt(int idx) const
{
	return truncateToInt(getAttributeValueAsFloat(idx));
}

template <class char_type, class super_class>
void CXMLReaderImpl<char_type, super_class>::warnCutOff(const char* what)
{
	if (WarnedCutOff)
		return;
	WarnedCutOff = true;
	os::Printer::logf(ELL_WARNING, "XML text ends inside a %s: %s", what, FileName.c_str());
}

template class CXMLReaderImpl<wchar_t, IReferenceCounted>;
template class CXMLReaderImpl<char, IReferenceCounted>;

} // namespace io
} // namespace lumora
