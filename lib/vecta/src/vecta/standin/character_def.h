#ifndef VECTA_STANDIN_CHARACTER_DEF_H
#define VECTA_STANDIN_CHARACTER_DEF_H

//! Stand-in for the shared definition of characters until movie reading exists: only the
//! registered class constructor that registerClass sets.

#include "vecta/ref_counted.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_function;

class character_def : public ref_counted
{
public:
	void set_registered_class_constructor(as_function* constructor) { RegisteredClass = constructor; }
	as_function* get_registered_class_constructor() const { return RegisteredClass.get_ptr(); }

private:
	weak_ptr<as_function> RegisteredClass;
};

} // namespace vecta

#endif
