#ifndef BRIX_INPUTDEVICETYPE_H
#define BRIX_INPUTDEVICETYPE_H

namespace brix
{

//! The static type record of an input device class: a tag, the parent class's record and the name.
struct InputDeviceType
{
	static constexpr unsigned kTag = 0x72747469;

	unsigned tag;
	const InputDeviceType* parent;
	const char* name;

	//! True when this record is type or derives from it.
	bool IsKindOf(const InputDeviceType& type) const;
};

//! The records of every device class the framework knows, this platform's and others'.
const InputDeviceType* const* GetInputDeviceTypes(unsigned& count);
//! The record with that name, or null.
const InputDeviceType* FindInputDeviceType(const char* name);

} // namespace brix

#endif
