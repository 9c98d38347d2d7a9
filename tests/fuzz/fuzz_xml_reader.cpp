// Feeds arbitrary bytes to both XML readers and to the attribute block reader: every node and
// attribute getter must stay inside the text, whatever the encoding mark or the cut-off point.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lumora/io/CAttributes.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

template <class char_type>
void walk(IZidXMLReader<char_type, IReferenceCounted>* reader)
{
	static const char_type kName[] = {'n', 'a', 'm', 'e', 0};
	int guard = 0;
	while (reader->read() && ++guard < 100000)
	{
		const char_type* name = reader->getNodeName();
		std::size_t length = 0;
		while (name[length])
			++length;
		const int count = reader->getAttributeCount();
		for (int i = -1; i <= count; ++i)
		{
			reader->getAttributeName(i);
			reader->getAttributeValue(i);
			reader->getAttributeValueAsInt(i);
		}
		reader->getAttributeValueOrEmpty(kName);
		reader->getAttributeValueAsFloat(kName);
		reader->isEmptyElement();
	}
	reader->drop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	// A copy of exactly size bytes, so reading one past the end is caught.
	std::vector<std::uint8_t> bytes(data, data + size);
	static std::uint8_t none = 0;
	void* memory = size ? static_cast<void*>(bytes.data()) : &none;

	IReadFile* file = createMemoryReadFile(memory, int(size), "fuzz.xml", false);
	walk(createIXMLReader(file));
	file->seek(0);
	walk(createIXMLReaderUTF8(file));
	file->seek(0);

	IZidXMLReader<wchar_t, IReferenceCounted>* reader = createIXMLReader(file);
	CAttributes* bag = new CAttributes();
	{
		CXMLAttributesReader attributesReader(reader, false, nullptr);
		attributesReader.read(bag);
	}
	bag->drop();
	reader->drop();
	file->drop();
	return 0;
}
