#ifndef VECTA_STANDIN_CHARACTER_DEF_H
#define VECTA_STANDIN_CHARACTER_DEF_H

//! Stand-in for the shared definition of characters until the character classes exist: the
//! class test, the companion cache-file hooks and the registered class constructor that
//! registerClass sets. Movie definitions derive from it.

#include "vecta/as_class_ids.h"
#include "vecta/ref_counted.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_function;
class qs_file;

//! Options of the companion cache file (none are used by the kinds built so far).
struct cache_options
{
	bool m_include_font_bitmaps = true;
};

class character_def : public ref_counted
{
public:
	//! Class id 10.
	virtual bool is(int classId) const { return classId == AS_CHARACTER_DEF; }
	//! The definition's own part of the companion cache file; the base writes and reads nothing.
	virtual void output_cached_data(qs_file* out, const cache_options& options)
	{
		(void)out;
		(void)options;
	}
	virtual void input_cached_data(qs_file* in) { (void)in; }

	void set_registered_class_constructor(as_function* constructor);
	as_function* get_registered_class_constructor() const { return RegisteredClass.get_ptr(); }

private:
	weak_ptr<as_function> RegisteredClass;
};

} // namespace vecta

#endif
