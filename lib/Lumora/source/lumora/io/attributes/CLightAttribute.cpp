/*
 * Holds references to a light and a driver, with text that reports at most that a light is
 * present; the constructor and setLight both store the light through setValue.
 */
#include "lumora/io/attributes/CLightAttribute.h"


namespace lumora
{
namespace io
{

CLightAttribute::CLightAttribute(const char* name, boost::intrusive_ptr<video::CLight> light, video::IVideoDriver* driver,
                                 bool readOnly)
	: IAttribute(name, readOnly), Driver(driver)
{
	setValue(light);
}

CLightAttribute::~CLightAttribute()
{
	// The driver goes first, the order in which the members would be destroyed anyway.
	Driver.reset();
	Light.reset();
}

core::stringc CLightAttribute::getString() const { return core::stringc("light"); }

core::stringw CLightAttribute::getStringW() const { return Light ? core::stringw(L"light") : core::stringw(); }

std::int32_t CLightAttribute::getValueText(char* buffer, std::int32_t bufferSize) const
{
	return copyAttributeText(Light ? "light" : "", buffer, bufferSize);
}

void CLightAttribute::setValue(const boost::intrusive_ptr<video::CLight>& light) { Light = light; }

} // namespace io
} // namespace lumora
