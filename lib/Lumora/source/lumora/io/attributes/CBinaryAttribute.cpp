/*
 * Passes name, bytes, size and flag straight to CStringAttribute, which does the storing.
 */
#include "lumora/io/attributes/CBinaryAttribute.h"

namespace lumora
{
namespace io
{

CBinaryAttribute::CBinaryAttribute(const char* name, void* data, std::int32_t size, bool readOnly)
	: CStringAttribute(name, data, size, readOnly)
{
}

} // namespace io
} // namespace lumora
