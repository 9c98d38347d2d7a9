#ifndef LUMORA_IO_CCOLORATTRIBUTES_H
#define LUMORA_IO_CCOLORATTRIBUTES_H

#include "lumora/core/lumoraMath.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

//! A colour kept as four floats, red, green, blue, alpha as fractions of 1 ("color"). As an int it
//! packs alpha | red << 8 | green << 16 | blue << 24; its wide text is eight hexadecimal digits
//! alpha, red, green, blue, while its narrow text is the four floats.
class CColorAttribute : public CNumberListAttribute
{
public:
	//! Each 8-bit channel times the float nearest to 1/255.
	CColorAttribute(const char* name, video::SColor color, bool readOnly);

	std::int32_t getInt() const override { return getPackedColor(); }
	//! The packed value read as unsigned.
	float getFloat() const override;
	void setInt(std::int32_t value) override { setPackedColor(value); }
	void setFloat(float value) override { setPackedColor(core::truncateToInt32(value)); }
	core::stringc getString() const override;
	core::stringw getStringW() const override;
	//! Up to four pairs of hexadecimal digits, alpha, red, green, blue; channels the text does not
	//! give become 0.
	void setString(const char* text) override;
	using CNumberListAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_COLOR; }
	const wchar_t* getTypeString() const override { return L"color"; }
};

//! A float colour, red, green, blue, alpha ("colorf"); packs as an int as "color" does.
class CColorfAttribute : public CNumberListAttribute
{
public:
	CColorfAttribute(const char* name, video::SColorf color, bool readOnly);

	std::int32_t getInt() const override { return getPackedColor(); }
	float getFloat() const override;
	void setInt(std::int32_t value) override { setPackedColor(value); }
	void setFloat(float value) override { setPackedColor(core::truncateToInt32(value)); }

	E_ATTRIBUTE_TYPE getType() const override { return EAT_COLORF; }
	const wchar_t* getTypeString() const override { return L"colorf"; }
};

} // namespace io
} // namespace lumora

#endif
