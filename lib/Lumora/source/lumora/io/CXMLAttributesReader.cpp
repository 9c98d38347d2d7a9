#include "lumora/io/CXMLAttributesReader.h"

#include <cwchar>

#include "lumora/core/TextConversions.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{

using AddFromText = void (IAttributes::*)(const char*, const wchar_t*, bool);

struct STextElement
{
	const wchar_t* element;
	AddFromText add;
};

// Elements whose "value" text goes straight to the bag's add-from-text operation.
const STextElement kTextElements[] = {
	{L"int", &IAttributes::addStringAsInt},
	{L"float", &IAttributes::addStringAsFloat},
	{L"string", static_cast<void (IAttributes::*)(const char*, const wchar_t*, bool)>(&IAttributes::addString)},
	{L"bool", &IAttributes::addStringAsBool},
	{L"color", &IAttributes::addStringAsColor},
	{L"colorf", &IAttributes::addStringAsColorf},
	{L"vector2d", &IAttributes::addStringAsVector2d},
	{L"vector3d", &IAttributes::addStringAsVector3d},
	{L"vector4d", &IAttributes::addStringAsVector4d},
	{L"vector2di", &IAttributes::addStringAsVector2di},
	{L"vector3di", &IAttributes::addStringAsVector3di},
	{L"vector4di", &IAttributes::addStringAsVector4di},
	{L"position", &IAttributes::addStringAsPosition2d},
	{L"rect", &IAttributes::addStringAsRect},
	{L"matrix", &IAttributes::addStringAsMatrix},
	{L"quaternion", &IAttributes::addStringAsQuaternion},
	{L"box3d", &IAttributes::addStringAsBox3d},
	{L"plane", &IAttributes::addStringAsPlane3d},
	{L"triangle", &IAttributes::addStringAsTriangle3d},
	{L"line2d", &IAttributes::addStringAsLine2d},
	{L"line3d", &IAttributes::addStringAsLine3d},
	{L"binary", &IAttributes::addStringAsBinary},
	{L"texture", &IAttributes::addStringAsTexture},
	{L"light", &IAttributes::addStringAsLight},
};

bool same(const wchar_t* a, const wchar_t* b)
{
	return a && b && std::wcscmp(a, b) == 0;
}

} // namespace

CXMLAttributesReader::CXMLAttributesReader(IZidXMLReader<wchar_t, IReferenceCounted>* reader, bool readCurrentElementOnly, const wchar_t* elementName)
	: Reader(reader), ReadCurrentElementOnly(readCurrentElementOnly), ElementName(elementName)
{
	Reader->grab();
}

CXMLAttributesReader::~CXMLAttributesReader()
{
	Reader->drop();
}

bool CXMLAttributesReader::read(IAttributes* attributes)
{
	attributes->clear();
	GroupDepth = 0;
	const wchar_t* outer = ElementName ? ElementName : L"attributes";
	if (ReadCurrentElementOnly && !same(Reader->getNodeName(), outer))
		return false;

	while (Reader->read())
	{
		const E_XML_NODE_TYPE type = Reader->getNodeType();
		if (type == EXNT_ELEMENT)
		{
			// The block's own start carries no attribute.
			if (!same(Reader->getNodeName(), outer))
				readAttributeFromXML(attributes);
		}
		else if (type == EXNT_ELEMENT_END)
		{
			if (same(Reader->getNodeName(), outer))
				break;
			// More group ends than starts would climb out of the groups this block made.
			if (same(Reader->getNodeName(), L"group") && GroupDepth > 0)
			{
				attributes->pop();
				--GroupDepth;
			}
		}
	}
	return true;
}

void CXMLAttributesReader::readAttributeFromXML(IAttributes* attributes)
{
	const wchar_t* element = Reader->getNodeName();
	const core::stringc name = core::narrowString(Reader->getAttributeValue(L"name"));
	const wchar_t* value = Reader->getAttributeValue(L"value");

	if (same(element, L"group"))
	{
		attributes->push(name.c_str());
		++GroupDepth;
		return;
	}
	if (same(element, L"enum"))
	{
		attributes->addEnum(name.c_str(), core::narrowString(value).c_str(), nullptr, false);
		return;
	}
	if (same(element, L"stringwarray"))
	{
		readStringArray(attributes, name.c_str());
		return;
	}
	if (same(element, L"userPointer"))
	{
		// An address from a file means nothing in this process; keep the attribute, not the value.
		attributes->addUserPointer(name.c_str(), nullptr, false);
		return;
	}
	for (const STextElement& entry : kTextElements)
	{
		if (same(element, entry.element))
		{
			(attributes->*entry.add)(name.c_str(), value, false);
			return;
		}
	}
	os::Printer::log("XML attribute element of unknown type ignored", core::narrowString(element).c_str(), ELL_WARNING);
}

void CXMLAttributesReader::readStringArray(IAttributes* attributes, const char* name)
{
	int count = Reader->getAttributeValueAsInt(L"count");
	// Every string is one XML attribute of the element, so no real count is larger than that.
	const int most = Reader->getAttributeCount();
	if (count < 0 || count > most)
	{
		os::Printer::logf(ELL_WARNING, "String array \"%s\" claims %d strings; reading at most %d", name, count, most);
		count = count < 0 ? 0 : most;
	}
	stringwArray strings;
	strings.reserve(std::size_t(count));
	for (int i = 0; i < count; ++i)
	{
		const core::stringw key = L"value" + core::intToStringW(i);
		// A missing value reads as empty text, keeping the positions of the ones after it.
		const wchar_t* text = Reader->getAttributeValue(key.c_str());
		strings.push_back(text ? core::stringw(text) : core::stringw());
	}
	attributes->addArray(name, strings, false);
}

} // namespace io
} // namespace lumora
