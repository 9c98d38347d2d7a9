#ifndef LUMORA_IO_CLIGHTATTRIBUTE_H
#define LUMORA_IO_CLIGHTATTRIBUTE_H

#include "lumora/io/CVideoDriverReference.h"
#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A light ("light"). Its text only says that a light is held; text is ignored, so a light
//! attribute made from text holds no light. Holds one reference to the light and one to the driver.
class CLightAttribute : public IAttribute
{
public:
	CLightAttribute(const char* name, boost::intrusive_ptr<video::CLight> light, video::IVideoDriver* driver,
	                bool readOnly);
	~CLightAttribute() override;

	bool getBool() const override { return Light != nullptr; }
	boost::intrusive_ptr<video::CLight> getLight() const override { return Light; }
	void setLight(boost::intrusive_ptr<video::CLight> light) override { setValue(light); }
	//! Always "light".
	core::stringc getString() const override;
	//! "light" when a light is held, else empty.
	core::stringw getStringW() const override;
	void setString(const char* text) override { (void)text; }
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_LIGHT; }
	const wchar_t* getTypeString() const override { return L"light"; }

	//! Copies "light" (empty when no light is held) into the buffer of bufferSize characters, cut to fit.
	std::int32_t getValueText(char* buffer, std::int32_t bufferSize) const;
	//! The new light gains its reference before the old one is released.
	void setValue(const boost::intrusive_ptr<video::CLight>& light);

private:
	boost::intrusive_ptr<video::CLight> Light;
	CVideoDriverReference Driver;
};

} // namespace io
} // namespace lumora

#endif
