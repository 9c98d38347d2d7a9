#ifndef LUMORA_IO_CBOOLATTRIBUTE_H
#define LUMORA_IO_CBOOLATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A truth value ("bool"). Text is "true" or "false"; only exactly "true" reads as true.
class CBoolAttribute : public IAttribute
{
public:
	CBoolAttribute(const char* name, bool value, bool readOnly);

	std::int32_t getInt() const override { return Value ? 1 : 0; }
	float getFloat() const override { return Value ? 1.0f : 0.0f; }
	bool getBool() const override { return Value; }
	core::stringw getStringW() const override;
	void setInt(std::int32_t value) override { Value = value != 0; }
	//! A NaN is not equal to 0, so it sets true.
	void setFloat(float value) override { Value = !(value == 0.0f); }
	void setBool(bool value) override { Value = value; }
	void setString(const char* text) override;
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_BOOL; }
	const wchar_t* getTypeString() const override { return L"bool"; }

private:
	bool Value;
};

} // namespace io
} // namespace lumora

#endif
