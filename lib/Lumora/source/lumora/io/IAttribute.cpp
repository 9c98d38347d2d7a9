/*
 * Supplies the fallbacks an attribute class inherits when it does not override an operation, and
 * the bounded text copy for callers' buffers. The text fallbacks bridge narrow and wide forms, so
 * a class need only implement getStringW and the narrow setString to serve both.
 */
#include "lumora/io/IAttribute.h"

#include <cstring>
#include <cwchar>

#include "lumora/core/TextConversions.h"

namespace lumora
{
namespace io
{

core::stringc IAttribute::getString() const
{
	const core::stringw wide = getStringW();
	return core::narrowString(wide.c_str());
}

void IAttribute::setString(const wchar_t* text)
{
	const core::stringc narrow = core::narrowString(text);
	setString(narrow.c_str());
}

// All three corners coincide at the origin, unlike the line and box defaults, which have extent.
core::triangle3d<float> IAttribute::getTriangle3d() const
{
	const core::vector3d<float> zero(0, 0, 0);
	return core::triangle3d<float>(zero, zero, zero);
}

core::line2d<float> IAttribute::getLine2d() const { return core::line2d<float>(0, 0, 1, 1); }

core::line2d<std::int32_t> IAttribute::getLine2di() const { return core::line2d<std::int32_t>(0, 0, 1, 1); }

core::line3d<float> IAttribute::getLine3d() const { return core::line3d<float>(0, 0, 0, 1, 1, 1); }

core::line3d<std::int32_t> IAttribute::getLine3di() const { return core::line3d<std::int32_t>(0, 0, 0, 1, 1, 1); }

core::aabbox3d<float> IAttribute::getBox3d() const { return core::aabbox3d<float>(-1, -1, -1, 1, 1, 1); }

boost::intrusive_ptr<video::ITexture> IAttribute::getTexture() const { return nullptr; }

boost::intrusive_ptr<video::CLight> IAttribute::getLight() const { return nullptr; }

void IAttribute::setTexture(boost::intrusive_ptr<video::ITexture> texture) { (void)texture; }

void IAttribute::setLight(boost::intrusive_ptr<video::CLight> light) { (void)light; }

namespace
{
// One body serves both character types; the caller passes the matching length function, which is
// never called on null text.
template <class C, class Length>
std::int32_t copyText(const C* text, C* buffer, std::int32_t bufferSize, Length length)
{
	if (!buffer || bufferSize <= 0)
		return 0;
	std::size_t count = text ? length(text) : 0;
	// One place is kept for the terminator: "light" into a buffer of 4 gives "lig" and answers 3.
	if (count > static_cast<std::size_t>(bufferSize - 1))
		count = static_cast<std::size_t>(bufferSize - 1);
	for (std::size_t i = 0; i < count; ++i)
		buffer[i] = text[i];
	// Written for null text too, so a usable buffer always ends up terminated.
	buffer[count] = 0;
	return static_cast<std::int32_t>(count);
}
} // namespace

std::int32_t copyAttributeText(const char* text, char* buffer, std::int32_t bufferSize)
{
	return copyText(text, buffer, bufferSize, [](const char* t) { return std::strlen(t); });
}

std::int32_t copyAttributeText(const wchar_t* text, wchar_t* buffer, std::int32_t bufferSize)
{
	return copyText(text, buffer, bufferSize, [](const wchar_t* t) { return std::wcslen(t); });
}

} // namespace io
} // namespace lumora
