#ifndef LUMORA_IO_CXMLATTRIBUTESWRITER_H
#define LUMORA_IO_CXMLATTRIBUTESWRITER_H

namespace lumora
{
namespace io
{

class IAttributes;
class IXMLWriter;

//! Writes a bag's current group as one attribute block: an outer element ("attributes", or the
//! given name) holding one empty element per attribute, named by its type, and one "group" element
//! per named child group, each on its own line. Not counted: made on the stack around one write.
class CXMLAttributesWriter
{
public:
	//! Holds a reference to writer (not null) for its life. elementName is borrowed, not copied.
	CXMLAttributesWriter(IXMLWriter* writer, bool writeXMLHeaderFirst, const wchar_t* elementName);
	virtual ~CXMLAttributesWriter();

	CXMLAttributesWriter(const CXMLAttributesWriter&) = delete;
	CXMLAttributesWriter& operator=(const CXMLAttributesWriter&) = delete;

	//! Writes the block; always true. The bag's current group is the same afterwards.
	virtual bool write(IAttributes* attributes);

	//! The current group's attributes, then its children, inside a "group" element when named;
	//! no outer element. The bag's current group is the same afterwards.
	void writeGroup(IAttributes* attributes);

private:
	IXMLWriter* Writer;
	bool WriteXMLHeaderFirst;
	const wchar_t* ElementName;
};

} // namespace io
} // namespace lumora

#endif
