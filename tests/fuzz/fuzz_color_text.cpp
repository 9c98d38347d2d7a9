// Any text as a colour attribute's value: the eight-digit hexadecimal form of "color" and the
// float list of "colorf", through the attributes' own parsers; a colour written as text reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lumora/core/TextConversions.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/attributes/CColorAttributes.h"

using namespace lumora;
using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	const std::string text(reinterpret_cast<const char*>(data), size);

	CColorAttribute* color = new CColorAttribute("fuzz", video::SColor(0, 0, 0, 0), false);
	color->setString(text.c_str());
	const video::SColor parsed = color->getColor();
	color->getColorf();
	color->getInt();
	color->getFloat();
	color->getString();

	// The wide text is the hexadecimal form, which reads back to the same colour.
	const core::stringw wide = color->getStringW();
	CColorAttribute* copy = new CColorAttribute("copy", video::SColor(255, 255, 255, 255), false);
	copy->setString(wide.c_str());
	if (copy->getColor().color != parsed.color)
		__builtin_trap();
	copy->drop();
	color->drop();

	// The bag's text forms, narrow and wide, for both colour types.
	const core::stringw widened = core::widenString(text.c_str());
	CAttributes* bag = new CAttributes();
	bag->addStringAsColor("c", widened.c_str());
	bag->addStringAsColorf("f", widened.c_str());
	bag->getColor("c");
	bag->getColorf("f");
	bag->getColor("f");
	bag->getStringW("c");
	bag->getString("f");
	bag->drop();
	return 0;
}
