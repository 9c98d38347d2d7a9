#ifndef LUMORA_IO_CFLOATATTRIBUTE_H
#define LUMORA_IO_CFLOATATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A 32-bit float ("float"). Text is the engine's float text; reading takes parseFloat from the
//! first character, so leading white space reads as 0.
class CFloatAttribute : public IAttribute
{
public:
	CFloatAttribute(const char* name, float value, bool readOnly);

	std::int32_t getInt() const override;
	float getFloat() const override { return Value; }
	bool getBool() const override { return Value != 0.0f; }
	core::stringw getStringW() const override;
	void setInt(std::int32_t value) override { Value = static_cast<float>(value); }
	void setFloat(float value) override { Value = value; }
	void setString(const char* text) override;
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_FLOAT; }
	const wchar_t* getTypeString() const override { return L"float"; }

private:
	float Value;
};

} // namespace io
} // namespace lumora

#endif
