#ifndef VECTA_AS_ARRAY_H
#define VECTA_AS_ARRAY_H

//! Stands in for the Array class until it exists: an object whose elements read by index and
//! whose "length" reads their count. The call protocol builds the arguments array with it.

#include "vecta/array.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"

namespace vecta
{

class as_array : public as_object
{
public:
	explicit as_array(player* owner) : as_object(owner) {}

	//! Class ids 16 and 0.
	bool is(int classId) const override { return classId == AS_ARRAY || as_object::is(classId); }
	using as_object::get_member;
	//! A decimal index reads the element, "length" the count; other names as for any object.
	bool get_member(const qs_stringi& name, as_value* value) override;
	void clear_refs(visited_set* visited, as_object* target) override;
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;

	void push(const as_value& value) { Values.push_back(value); }
	int size() const { return Values.size(); }
	const as_value& operator[](int index) const { return Values[index]; }

private:
	array<as_value> Values;
};

} // namespace vecta

#endif
