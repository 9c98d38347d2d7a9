#ifndef VECTA_AS_ARRAY_H
#define VECTA_AS_ARRAY_H

//! The ActionScript Array: an object with elements in order, read and written by index or by a
//! digit-only name, whose text forms use each element's own string. Its length is bounded by
//! kMaxLength, so a script cannot make it allocate billions of elements.

#include "vecta/array.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"
#include "vecta/qs_string.h"

namespace vecta
{

class as_array : public as_object
{
public:
	//! The most elements an array holds; growing past it is refused with a log line.
	static constexpr int kMaxLength = 1 << 20;

	//! Its constructor is the global Array constructor.
	explicit as_array(player* owner);

	//! Class ids 16 and 0.
	bool is(int classId) const override { return classId == AS_ARRAY || as_object::is(classId); }
	//! The elements' own strings joined with ","; valid until the next call.
	const char* to_string() override;
	using as_object::get_member;
	using as_object::set_member;
	//! A digit-only name (the empty one included) sets that element; any other an ordinary member.
	bool set_member(const qs_stringi& name, const as_value& value) override;
	//! The Array methods, then ordinary members, then the element of a digit-only name.
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! Ordinary member names, then the indexes 0 to length - 1.
	void enumerate(as_environment* env) override;
	void clear_refs(visited_set* visited, as_object* target) override;
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;

	//! Refuses a negative index or one that would grow the array past kMaxLength; an index at or
	//! beyond the length grows it (new elements undefined).
	bool set_element(int index, const as_value& value);
	//! The element when 0 <= index < length.
	bool get_element(int index, as_value* value) const;

	//! Appends; false (with a log line) once the array is at kMaxLength.
	bool push(const as_value& value);
	int size() const { return Values.size(); }
	const as_value& operator[](int index) const { return Values[index]; }
	as_value& operator[](int index) { return Values[index]; }
	array<as_value>& values() { return Values; }
	//! Whether the array may grow to n elements; logs a line when it may not.
	static bool may_grow_to(long long n);

private:
	qs_string Text;
	array<as_value> Values;
};

//! The array of an object value, or null.
as_array* to_array(const as_value& value);
//! The array a native method was called on, or null.
as_array* this_array(const fn_call& fn);

} // namespace vecta

#endif
