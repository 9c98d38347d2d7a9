#ifndef LUMORA_IO_IZIDXMLREADER_H
#define LUMORA_IO_IZIDXMLREADER_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{

class IReadFile;

//! Kind of the node a reader stands on.
enum E_XML_NODE_TYPE : int
{
	EXNT_NONE = 0,        //!< before the first read
	EXNT_ELEMENT = 1,     //!< opening tag, or a tag closed in itself
	EXNT_ELEMENT_END = 2, //!< closing tag, or the end of a tag closed in itself
	EXNT_TEXT = 3,        //!< character data between tags
	EXNT_COMMENT = 4,     //!< "<!" followed by anything but '['
	EXNT_CDATA = 5,       //!< "<![" section
	EXNT_UNKNOWN = 6      //!< "<?" node: processing instruction or declaration
};

//! Encoding of a document's text. ASCII, UTF-8, UTF-16 LE and UTF-32 LE count as little-endian.
enum E_XML_TEXT_FORMAT : int
{
	EXTF_ASCII = 0,
	EXTF_UTF8 = 1,
	EXTF_UTF16_BE = 2,
	EXTF_UTF16_LE = 3,
	EXTF_UTF32_BE = 4,
	EXTF_UTF32_LE = 5
};

//! Names of the node types by value, then null.
extern const char* const XMLNodeTypeNames[];
//! Names of the text formats by value, then null.
extern const char* const XMLTextFormatNames[];

//! Forward-only pull reader over a whole XML document held in memory. Not validating, not
//! namespace-aware; never fails on malformed text, it just ends. Returned texts point into the
//! reader and stay valid until the next read.
template <class char_type, class super_class>
class IZidXMLReader : public super_class
{
public:
	//! Moves to the next node; false at the end of the document (and from then on).
	virtual bool read() = 0;
	//! Reads until an element start (true) or the end (false).
	virtual bool skipToNextElement() = 0;
	//! Kind of the current node.
	virtual E_XML_NODE_TYPE getNodeType() const = 0;
	//! Number of attributes of the current element.
	virtual int getAttributeCount() const = 0;
	//! Name of an attribute by index; null when out of range.
	virtual const char_type* getAttributeName(int idx) const = 0;
	//! Value of an attribute by index; null when out of range.
	virtual const char_type* getAttributeValue(int idx) const = 0;
	//! Value of the first attribute of that exact name; null when absent or name is null.
	virtual const char_type* getAttributeValue(const char_type* name) const = 0;
	//! As getAttributeValue, but empty text in place of null.
	virtual const char_type* getAttributeValueOrEmpty(const char_type* name) const = 0;
	//! The value as a float, truncated toward zero; 0 when absent.
	virtual int getAttributeValueAsInt(const char_type* name) const = 0;
	virtual int getAttributeValueAsInt(int idx) const = 0;
	//! The value read as a number (atof by name, the engine's parser by index); 0 when absent.
	virtual float getAttributeValueAsFloat(const char_type* name) const = 0;
	virtual float getAttributeValueAsFloat(int idx) const = 0;
	//! Element name, or the text of a text, comment or CDATA node.
	virtual const char_type* getNodeName() const = 0;
	//! The same text as getNodeName.
	virtual const char_type* getNodeData() const = 0;
	//! True for an element closed in itself ("<a/>"); its end comes with the next read.
	virtual bool isEmptyElement() const = 0;
	//! Encoding found in the file.
	virtual E_XML_TEXT_FORMAT getSourceFormat() const = 0;
	//! Character form the reader hands out.
	virtual E_XML_TEXT_FORMAT getTargetFormat() const = 0;
};

//! 32-bit reader of the whole file (read once, the file is not kept); null when file is null.
//! An unreadable or empty file gives a reader whose first read answers false.
IZidXMLReader<wchar_t, IReferenceCounted>* createIXMLReader(IReadFile* file);
//! The same with 8-bit characters.
IZidXMLReader<char, IReferenceCounted>* createIXMLReaderUTF8(IReadFile* file);

} // namespace io
} // namespace lumora

#endif
