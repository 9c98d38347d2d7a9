#ifndef KESTRANE_TESTS_XML_XMLTESTTEXT_H
#define KESTRANE_TESTS_XML_XMLTESTTEXT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"

// Small helpers shared by the XML tests: documents in every encoding, and the nodes a reader
// makes of them in a form that compares and prints well.

namespace xmltest
{

using Bytes = std::vector<unsigned char>;

//! text (one character per byte, no decoding) in the given format, with its byte-order mark
//! (none for ASCII).
inline Bytes encode(const std::string& text, lumora::io::E_XML_TEXT_FORMAT format)
{
	int unit = 1;
	bool big = false;
	switch (format)
	{
	case lumora::io::EXTF_UTF16_BE: unit = 2; big = true; break;
	case lumora::io::EXTF_UTF16_LE: unit = 2; break;
	case lumora::io::EXTF_UTF32_BE: unit = 4; big = true; break;
	case lumora::io::EXTF_UTF32_LE: unit = 4; break;
	default: break;
	}
	Bytes out;
	auto put = [&](std::uint32_t value) {
		for (int i = 0; i < unit; ++i)
		{
			const int shift = big ? (unit - 1 - i) * 8 : i * 8;
			out.push_back((unsigned char)(value >> shift));
		}
	};
	if (unit > 1)
		put(0xFEFF);
	for (unsigned char c : text)
		put(c);
	return out;
}

struct SNode
{
	lumora::io::E_XML_NODE_TYPE type;
	std::string name;       // narrowed to the low byte of each character
	std::string attributes; // "n=v;" for each attribute in order
	bool empty;

	bool operator==(const SNode& other) const
	{
		return type == other.type && name == other.name && attributes == other.attributes && empty == other.empty;
	}
};

inline std::ostream& operator<<(std::ostream& os, const SNode& node)
{
	return os << "{" << lumora::io::XMLNodeTypeNames[node.type] << " '" << node.name << "' [" << node.attributes << "]" << (node.empty ? " empty" : "") << "}";
}

template <class char_type>
std::string narrow(const char_type* text)
{
	std::string out;
	for (; text && *text; ++text)
		out.push_back(char(std::uint32_t(*text) & 0xFF));
	return out;
}

//! Every node of the reader until read answers false (at most limit, against a runaway reader).
template <class char_type>
std::vector<SNode> collect(lumora::io::IZidXMLReader<char_type, lumora::IReferenceCounted>* reader, int limit = 10000)
{
	std::vector<SNode> nodes;
	while (limit-- > 0 && reader->read())
	{
		SNode node{reader->getNodeType(), narrow(reader->getNodeName()), "", reader->isEmptyElement()};
		for (int i = 0; i < reader->getAttributeCount(); ++i)
			node.attributes += narrow(reader->getAttributeName(i)) + "=" + narrow(reader->getAttributeValue(i)) + ";";
		nodes.push_back(node);
	}
	return nodes;
}

//! A memory file over bytes (which must outlive it).
inline lumora::io::IReadFile* memoryFile(Bytes& bytes, const char* name = "test.xml")
{
	static unsigned char none = 0;
	return lumora::io::createMemoryReadFile(bytes.empty() ? &none : bytes.data(), int(bytes.size()), name, false);
}

//! The nodes of a document read with the 32-bit or the 8-bit reader.
template <class char_type>
std::vector<SNode> readAll(Bytes bytes)
{
	lumora::io::IReadFile* file = memoryFile(bytes);
	lumora::io::IZidXMLReader<char_type, lumora::IReferenceCounted>* reader = nullptr;
	if constexpr (sizeof(char_type) == 1)
		reader = lumora::io::createIXMLReaderUTF8(file);
	else
		reader = lumora::io::createIXMLReader(file);
	file->drop();
	std::vector<SNode> nodes = collect(reader);
	reader->drop();
	return nodes;
}

} // namespace xmltest

#endif
