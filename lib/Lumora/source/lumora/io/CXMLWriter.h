#ifndef LUMORA_IO_CXMLWRITER_H
#define LUMORA_IO_CXMLWRITER_H

#include "lumora/io/IXMLWriter.h"

namespace lumora
{
namespace io
{

class IWriteFile;

//! The engine's XML writer: every piece (mark, declaration, tag parts, names, escaped texts) goes
//! to the file in one write call as 4-byte little-endian characters. It keeps only the depth of
//! open elements (the tabs before a tag) and whether text was written last.
//! A writer without a file accepts every call and writes nothing.
class CXMLWriter : public IXMLWriter
{
public:
	//! Holds one reference to file when it is not null.
	explicit CXMLWriter(IWriteFile* file);
	~CXMLWriter() override;

	void writeXMLHeader() override;
	void writeElement(const wchar_t* name, bool empty = false,
		const wchar_t* attr1Name = nullptr, const wchar_t* attr1Value = nullptr,
		const wchar_t* attr2Name = nullptr, const wchar_t* attr2Value = nullptr,
		const wchar_t* attr3Name = nullptr, const wchar_t* attr3Value = nullptr,
		const wchar_t* attr4Name = nullptr, const wchar_t* attr4Value = nullptr,
		const wchar_t* attr5Name = nullptr, const wchar_t* attr5Value = nullptr) override;
	void writeElement(const wchar_t* name, bool empty, const XMLStringList& names, const XMLStringList& values) override;
	void writeComment(const wchar_t* comment) override;
	void writeClosingTag(const wchar_t* name) override;
	void writeText(const wchar_t* text) override;
	void writeLineBreak() override;

	//! " name=\"value\"" with the value escaped, characters below 0x20 as numeric references
	//! ("&#10;"), so they survive a reader's value normalisation; nothing when either is null.
	void writeAttribute(const wchar_t* name, const wchar_t* value);

private:
	// One write call of the characters of text (up to its zero).
	void writeRaw(const wchar_t* text);
	void writeTabs(int count);
	// Start of an element: tabs, "<" and the name.
	void writeElementStart(const wchar_t* name);
	// End of an element: " />" or ">" (one level deeper).
	void writeElementEnd(bool empty);
	// The text with its entities, and with control characters as references when asked.
	static core::stringw escape(const wchar_t* text, bool controlAsReferences);

	IWriteFile* File;
	int Tabs;
	bool TextWrittenLast;
};

} // namespace io
} // namespace lumora

#endif
