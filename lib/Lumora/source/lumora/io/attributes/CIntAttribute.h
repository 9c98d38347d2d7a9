#ifndef LUMORA_IO_CINTATTRIBUTE_H
#define LUMORA_IO_CINTATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A signed 32-bit integer ("int"). Floats are truncated toward zero; text is "%d" and is read as atoi does.
class CIntAttribute : public IAttribute
{
public:
	CIntAttribute(const char* name, std::int32_t value, bool readOnly);

	std::int32_t getInt() const override { return Value; }
	float getFloat() const override { return static_cast<float>(Value); }
	bool getBool() const override { return Value != 0; }
	core::stringw getStringW() const override;
	void setInt(std::int32_t value) override { Value = value; }
	void setFloat(float value) override;
	void setString(const char* text) override;
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_INT; }
	const wchar_t* getTypeString() const override { return L"int"; }

private:
	std::int32_t Value;
};

} // namespace io
} // namespace lumora

#endif
