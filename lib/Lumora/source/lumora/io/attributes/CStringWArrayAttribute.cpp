#include "lumora/io/attributes/CStringWArrayAttribute.h"

namespace lumora
{
namespace io
{

CStringWArrayAttribute::CStringWArrayAttribute(const char* name, const stringwArray& value, bool readOnly)
	: IAttribute(name, readOnly), Value(value)
{
}

} // namespace io
} // namespace lumora
