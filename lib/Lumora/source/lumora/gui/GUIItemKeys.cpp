/*
 * Lets widgets write list items to an attribute bag and read them back: one function builds each
 * item's key, the other two store and fetch the item count within a bound.
 */
#include "lumora/gui/GUIItemKeys.h"

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{

core::stringc makeItemKey(const char* word, std::uint32_t index, const char* tail)
{
	core::stringc key(word != nullptr ? word : "");
	if (index == 0)
		return key;
	if (index < 256)
		key.push_back(static_cast<char>(index));
	else
	{
		key.push_back(static_cast<char>(0xFF));
		// Most significant digit first; each digit d is the byte d + 1.
		char digits[8];
		// 255 to the fourth power is below 2 to the 32nd, so at most five digits are filled. Item
		// 600 leaves 344, which gives the bytes 90 then 2, appended in reverse after 0xFF as 2,
		// 90.
		int count = 0;
		std::uint32_t rest = index - 256;
		do
		{
			digits[count++] = static_cast<char>(rest % 255 + 1);
			rest /= 255;
		} while (rest != 0);
		while (count > 0)
			key.push_back(digits[--count]);
	}
	if (tail != nullptr)
		key.append(tail);
	return key;
}

std::uint32_t writeItemCount(io::IAttributes* out, const char* key, std::size_t size)
{
	const std::int32_t count = detail::countToInt32(size);
	out->addInt(key, count);
	return static_cast<std::uint32_t>(count);
}

std::int32_t readItemCount(io::IAttributes* in, const char* key, const char* widget)
{
	const std::int32_t count = in->getInt(key);
	if (count <= 0)
		return 0;
	// A count of 5000 in a bag of 12 attributes yields 12.
	const std::int32_t most = in->getAttributeCount();
	if (count <= most)
		return count;
	os::Printer::logf(ELL_WARNING, "%s: \"%s\" %d is more than the %d attributes the file holds; reading %d items",
					  widget, key, count, most, most);
	return most;
}

} // namespace gui
} // namespace lumora
