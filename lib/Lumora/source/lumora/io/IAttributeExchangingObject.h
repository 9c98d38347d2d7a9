#ifndef LUMORA_IO_IATTRIBUTEEXCHANGINGOBJECT_H
#define LUMORA_IO_IATTRIBUTEEXCHANGINGOBJECT_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{
class IAttributes;
struct SAttributeReadWriteOptions;

//! Base of every object that writes itself into an attribute bag and reads itself back. The
//! count is a virtual base, so an object with several such bases still has one count.
class IAttributeExchangingObject : public virtual IReferenceCounted
{
public:
	//! Writes the object's attributes; the default writes nothing.
	virtual void serializeAttributes(IAttributes* out, SAttributeReadWriteOptions* options = nullptr) const {}
	//! Reads them back; the default reads nothing.
	virtual void deserializeAttributes(IAttributes* in, SAttributeReadWriteOptions* options = nullptr) {}
};

} // namespace io
} // namespace lumora

#endif
