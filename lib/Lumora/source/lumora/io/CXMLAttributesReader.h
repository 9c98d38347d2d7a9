#ifndef LUMORA_IO_CXMLATTRIBUTESREADER_H
#define LUMORA_IO_CXMLATTRIBUTESREADER_H

#include "lumora/io/IZidXMLReader.h"

namespace lumora
{
namespace io
{

class IAttributes;

//! Reads one attribute block ("attributes", or the given element name) from an XML reader into a
//! bag: each typed empty element becomes an attribute made from its "name" and "value", each
//! "group" element a child group. Not counted: made on the stack around one read.
class CXMLAttributesReader
{
public:
	//! Holds a reference to reader (not null) for its life. elementName is borrowed, not copied.
	CXMLAttributesReader(IZidXMLReader<wchar_t, IReferenceCounted>* reader, bool readCurrentElementOnly, const wchar_t* elementName);
	virtual ~CXMLAttributesReader();

	CXMLAttributesReader(const CXMLAttributesReader&) = delete;
	CXMLAttributesReader& operator=(const CXMLAttributesReader&) = delete;

	//! Clears the bag, then reads up to the block's end tag (or the document's end). False only
	//! when readCurrentElementOnly is set and the reader does not stand on the block's element.
	virtual bool read(IAttributes* attributes);

	//! Turns the element the reader stands on into bag operations: a typed element adds one
	//! attribute, "group" enters that child group, anything else adds nothing.
	void readAttributeFromXML(IAttributes* attributes);

private:
	// The "stringwarray" element: a count and that many "valueN" texts.
	void readStringArray(IAttributes* attributes, const char* name);

	IZidXMLReader<wchar_t, IReferenceCounted>* Reader;
	bool ReadCurrentElementOnly;
	const wchar_t* ElementName;
	int GroupDepth = 0; // groups entered by this read, so stray end tags cannot leave the root
};

} // namespace io
} // namespace lumora

#endif
