#ifndef LUMORA_IO_IXMLWRITER_H
#define LUMORA_IO_IXMLWRITER_H

#include <vector>

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{

//! A list of wide texts: the attribute names or values of the vector form of writeElement (the
//! same list type as a string-array attribute's).
using XMLStringList = std::vector<core::stringw>;

//! Writes XML as UTF-32 little-endian text: every character is 4 bytes, lines end in a single
//! carriage return, tags are indented by one tab per open element. Write results are not checked.
class IXMLWriter : public IObject
{
public:
	//! Byte-order mark, the declaration and a line break.
	virtual void writeXMLHeader() = 0;

	//! An opening tag (or, when empty, a tag closed in itself) with up to five attributes; a pair
	//! with a null name or value is left out. No line break.
	virtual void writeElement(const wchar_t* name, bool empty = false,
		const wchar_t* attr1Name = nullptr, const wchar_t* attr1Value = nullptr,
		const wchar_t* attr2Name = nullptr, const wchar_t* attr2Value = nullptr,
		const wchar_t* attr3Name = nullptr, const wchar_t* attr3Value = nullptr,
		const wchar_t* attr4Name = nullptr, const wchar_t* attr4Value = nullptr,
		const wchar_t* attr5Name = nullptr, const wchar_t* attr5Value = nullptr) = 0;

	//! The same with names[i] = values[i] for every index both lists have.
	virtual void writeElement(const wchar_t* name, bool empty, const XMLStringList& names, const XMLStringList& values) = 0;

	//! "<!--", the escaped comment, "-->"; no indentation, no line break.
	virtual void writeComment(const wchar_t* comment) = 0;

	//! Closes the innermost element: tabs (unless text came last), "</name>", then flushes the file.
	virtual void writeClosingTag(const wchar_t* name) = 0;

	//! The text with & < > and the double quote replaced by entities.
	virtual void writeText(const wchar_t* text) = 0;

	//! One carriage return.
	virtual void writeLineBreak() = 0;
};

} // namespace io
} // namespace lumora

#endif
