// Any text through the number-list parser of the attributes, as float and integer lists of a
// fuzzed length and as the plain integer reader; every shape is then read back from the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lumora/core/TextConversions.h"
#include "lumora/io/AttributeText.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

using namespace lumora;
using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	const bool isFloat = data[0] & 1;
	const std::uint32_t count = data[0] >> 1; // 0 … 127, past every fixed shape
	// The text ends at the end of the input (the parser only sees text up to its terminator).
	const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

	textToInt(text.c_str());

	CNumberListAttribute* list = new CNumberListAttribute("fuzz", isFloat, count, false);
	list->setString(text.c_str());
	if (list->getCount() != count || list->getFloatValues().size() != count || list->getIntValues().size() != count)
		__builtin_trap();
	list->getInt();
	list->getFloat();
	list->getBool();
	list->getColor();
	list->getColorf();
	list->getString();
	list->getStringW();
	list->getMatrix();
	list->getBox3d();
	list->getPlane3d();
	list->getQuaternion();
	list->getTriangle3d();
	list->getLine3di();
	list->getRect();
	list->getVector4di();

	// The text the list writes reads back to the same list.
	const core::stringc written = list->getString();
	CNumberListAttribute* copy = new CNumberListAttribute("copy", isFloat, count, false);
	copy->setString(written.c_str());
	if (!isFloat && copy->getIntValues() != list->getIntValues())
		__builtin_trap();
	copy->drop();

	// The wide form goes through the narrowing setter.
	list->setString(core::widenString(text.c_str()).c_str());
	list->drop();
	return 0;
}
