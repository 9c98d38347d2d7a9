// The two factories of the engine's XML readers and the names of the reader's enumerations.

#include "lumora/io/CXMLReaderImpl.h"
#include "lumora/io/CZidXMLFileReadCallBack.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

const char* const XMLNodeTypeNames[] = {"none", "element", "element_end", "text", "comment", "cdata", "unknown", nullptr};
const char* const XMLTextFormatNames[] = {"ascii", "utf8", "utf16_be", "utf16_le", "utf32_be", "utf32_le", nullptr};

namespace
{

template <class char_type>
IZidXMLReader<char_type, IReferenceCounted>* createReader(IReadFile* file, E_XML_TEXT_FORMAT target)
{
	if (!file)
		return nullptr;
	// The callback lives only for the read, so the reader keeps no reference to the file.
	CZidXMLFileReadCallBack callback(file);
	return new CXMLReaderImpl<char_type, IReferenceCounted>(&callback, target);
}

} // namespace

IZidXMLReader<wchar_t, IReferenceCounted>* createIXMLReader(IReadFile* file)
{
	return createReader<wchar_t>(file, EXTF_UTF32_LE);
}

IZidXMLReader<char, IReferenceCounted>* createIXMLReaderUTF8(IReadFile* file)
{
	return createReader<char>(file, EXTF_UTF8);
}

} // namespace io
} // namespace lumora
