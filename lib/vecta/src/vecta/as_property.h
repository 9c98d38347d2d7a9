#ifndef VECTA_AS_PROPERTY_H
#define VECTA_AS_PROPERTY_H

//! A getter/setter pair (addProperty). Each side is a function or absent. Accessors run in a
//! temporary environment of the target's player, with the target as this.

#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class as_function;
class as_object;
class as_value;

class as_property : public ref_counted
{
public:
	//! Each side becomes the function the value holds, or null when it holds no function.
	as_property(const as_value& getter, const as_value& setter);

	//! Writes the getter's answer for target into result; result untouched without a getter.
	void get(as_object* target, as_value* result) const;
	//! Calls the setter on target with value as its only argument; nothing without a setter.
	void set(as_object* target, const as_value& value);

	as_function* get_getter() const { return Getter.get_ptr(); }
	as_function* get_setter() const { return Setter.get_ptr(); }

private:
	// Declared in this order so the setter is dropped first.
	smart_ptr<as_function> Getter;
	smart_ptr<as_function> Setter;
};

} // namespace vecta

#endif
