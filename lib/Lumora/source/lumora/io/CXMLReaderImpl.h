#ifndef LUMORA_IO_CXMLREADERIMPL_H
#define LUMORA_IO_CXMLREADERIMPL_H

#include <string>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/io/IZidXMLReader.h"

namespace lumora
{
namespace io
{

class CZidXMLFileReadCallBack;

//! The pull parser behind both engine XML readers. The whole document is read and converted to
//! char_type once, at construction; read() then walks raw pointers over it. The converted text
//! always ends in at least one zero character and no scan ever steps past the first zero, so a
//! cut-off or hostile document only ends early.
template <class char_type, class super_class>
class CXMLReaderImpl : public IZidXMLReader<char_type, super_class>
{
public:
	using string_type = std::basic_string<char_type, std::char_traits<char_type>, core::SAllocator<char_type>>;

	//! Reads the document through callback and converts it to targetFormat's character width.
	//! An unreadable document leaves the reader without text (its first read answers false).
	CXMLReaderImpl(CZidXMLFileReadCallBack* callback, E_XML_TEXT_FORMAT targetFormat);
	~CXMLReaderImpl() override;

	bool read() override;
	bool skipToNextElement() override;
	E_XML_NODE_TYPE getNodeType() const override { return CurrentNodeType; }
	int getAttributeCount() const override { return int(AttributeCount); }
	const char_type* getAttributeName(int idx) const override;
	const char_type* getAttributeValue(int idx) const override;
	const char_type* getAttributeValue(const char_type* name) const override;
	const char_type* getAttributeValueOrEmpty(const char_type* name) const override;
	int getAttributeValueAsInt(const char_type* name) const override;
	int getAttributeValueAsInt(int idx) const override;
	float getAttributeValueAsFloat(const char_type* name) const override;
	float getAttributeValueAsFloat(int idx) const override;
	const char_type* getNodeName() const override { return NodeName.c_str(); }
	const char_type* getNodeData() const override { return NodeName.c_str(); }
	bool isEmptyElement() const override { return IsEmptyElement; }
	E_XML_TEXT_FORMAT getSourceFormat() const override { return SourceFormat; }
	E_XML_TEXT_FORMAT getTargetFormat() const override { return TargetFormat; }

private:
	struct SAttribute
	{
		string_type Name;
		string_type Value;
	};

	void readFile(CZidXMLFileReadCallBack* callback);
	// Turns the raw bytes (count data bytes, zero padded) into char_type text.
	void convertText(unsigned char* bytes, int count);
	void createSpecialCharacterList();

	bool parseCurrentNode();
	bool setText(const char_type* start, const char_type* end);
	void parseOpeningXMLElement();
	void parseClosingXMLElement();
	void parseComment();
	void parseCDATA();
	void ignoreDefinition();

	string_type replaceSpecialCharacters(const string_type& text) const;
	// target = the characters of [begin, end) with the five named entities and numeric character
	// references replaced.
	void assignReplaced(string_type& target, const char_type* begin, const char_type* end) const;
	const SAttribute* getAttributeByName(const char_type* name) const;
	// One warning per reader for a document that ends inside a node.
	void warnCutOff(const char* what);

	void* Buffer = nullptr;             // the block holding the text (read buffer or converted copy)
	char_type* TextData = nullptr;      // start of Buffer as text
	const char_type* P = nullptr;       // where the next node begins
	const char_type* TextBegin = nullptr; // first character after a byte-order mark
	int TextSize = 0;                   // characters from TextBegin to the end, zeros included
	E_XML_NODE_TYPE CurrentNodeType = EXNT_NONE;
	E_XML_TEXT_FORMAT SourceFormat = EXTF_ASCII;
	E_XML_TEXT_FORMAT TargetFormat;
	string_type NodeName;
	string_type EmptyString;
	bool IsEmptyElement = false;
	bool WarnedCutOff = false;
	std::vector<string_type, core::SAllocator<string_type>> SpecialCharacters;
	// The attributes of the current element are the first AttributeCount; the rest keep their
	// strings' storage for the next element.
	std::vector<SAttribute, core::SAllocator<SAttribute>> Attributes;
	std::size_t AttributeCount = 0;
	std::basic_string<char, std::char_traits<char>, core::SAllocator<char>> FileName; // for log lines
};

extern template class CXMLReaderImpl<wchar_t, IReferenceCounted>;
extern template class CXMLReaderImpl<char, IReferenceCounted>;

} // namespace io
} // namespace lumora

#endif
