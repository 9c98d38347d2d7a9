#ifndef LUMORA_IO_IATTRIBUTEEXCHANGINGOBJECT_H
#define LUMORA_IO_IATTRIBUTEEXCHANGINGOBJECT_H

#include "lumora/core/IObject.h"
#include "lumora/io/SAttributeReadWriteOptions.h"

namespace lumora
{
namespace io
{
class IAttributes;

//! An engine object that can write its state into an attribute bag and read it back. The counted
//! base is virtual, so a class that also derives from another counted interface keeps one count.
//! Both operations do nothing here.
class IAttributeExchangingObject : public virtual IReferenceCounted
{
public:
	//! Adds this object's attributes to out.
	virtual void serializeAttributes(IAttributes* out, SAttributeReadWriteOptions* options = nullptr) const {}
	//! Reads this object's attributes from in.
	virtual void deserializeAttributes(IAttributes* in, SAttributeReadWriteOptions* options = nullptr) {}
};

} // namespace io
} // namespace lumora

#endif
