#ifndef LUMORA_CORE_IOBJECT_H
#define LUMORA_CORE_IOBJECT_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace lumora
{

//! Reference-counted base of every engine object.
//! Each class sets its starting count in its constructor: 0 for objects handed out in a
//! boost::intrusive_ptr (the pointer adds the first reference), 1 (the default here) for objects a
//! creating function returns as a plain pointer whose one reference the caller owns.
//! The last drop runs onDelete, then deletes the object. Counts are plain integers: main thread only.
class IObject
{
public:
	IObject() = default;
	virtual ~IObject() = default;

	IObject(const IObject&) = delete;
	IObject& operator=(const IObject&) = delete;

	//! Takes one reference.
	void grab() const { ++ReferenceCounter; }

	//! Gives one reference back; true when this was the last one and the object is gone.
	bool drop() const
	{
		if (ReferenceCounter != 1)
		{
			--ReferenceCounter;
			return false;
		}
		ReferenceCounter = 0;
		IObject* self = const_cast<IObject*>(this);
		self->onDelete();
		delete self;
		return true;
	}

	//! Current number of references.
	std::int32_t getReferenceCount() const { return ReferenceCounter; }

protected:
	//! Runs just before the last reference deletes the object.
	virtual void onDelete() {}

	mutable std::int32_t ReferenceCounter = 1;
};

//! The same counted base under the name other engine parts use.
using IReferenceCounted = IObject;

//! Gives back the reference a plain pointer holds, if any, and clears the pointer.
template <class T>
void dropAndClear(T*& object)
{
	if (object != nullptr)
		object->drop();
	object = nullptr;
}

// boost::intrusive_ptr uses exactly the base's take and drop.
inline void intrusive_ptr_add_ref(const IObject* object) { object->grab(); }
inline void intrusive_ptr_release(const IObject* object) { object->drop(); }

} // namespace lumora

#endif
