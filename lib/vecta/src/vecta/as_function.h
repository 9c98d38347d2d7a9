#ifndef VECTA_AS_FUNCTION_H
#define VECTA_AS_FUNCTION_H

//! Every callable ActionScript value: an object with a "prototype" object and a call operator
//! that takes the one call record, fn_call.

#include "vecta/as_object.h"

namespace vecta
{

class as_function : public as_object
{
public:
	explicit as_function(player* owner) : as_object(owner) {}

	//! Class ids 4 and 0.
	bool is(int classId) const override;
	//! "<function 0x...>" in a 50-byte static buffer (overwritten by the next call).
	const char* to_string() override;
	const char* _typeof() override { return "function"; }
	using as_object::get_member;
	using as_object::set_member;
	//! "prototype" (any case) replaces the prototype object (a non-object makes it null).
	bool set_member(const qs_stringi& name, const as_value& value) override;
	//! "prototype" (any case) reads the prototype object; other names as for any object.
	bool get_member(const qs_stringi& name, as_value* value) override;
	void clear_refs(visited_set* visited, as_object* target) override;
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;

	//! Runs the function with the call record.
	virtual void operator()(const fn_call& fn) = 0;

	as_object* get_prototype() const { return Prototype.get_ptr(); }
	void set_prototype(as_object* prototype) { Prototype = prototype; }

protected:
	smart_ptr<as_object> Prototype;
};

} // namespace vecta

#endif
