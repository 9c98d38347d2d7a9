#ifndef VECTA_ARRAY_METHODS_H
#define VECTA_ARRAY_METHODS_H

//! The global Array: its constructor (also behind InitArray), the class object with the sort
//! flags, the native methods of the Array method table and the ordering of a plain sort.

namespace vecta
{

class as_object;
class as_value;
class player;
struct fn_call;

//! Sort flags, members of the class object.
enum array_sort_flag
{
	SORT_CASEINSENSITIVE = 1,
	SORT_DESCENDING = 2,
	SORT_UNIQUESORT = 4,
	SORT_RETURNINDEXEDARRAY = 8,
	SORT_NUMERIC = 16
};

//! The ordering of sort without a compare function: whether a comes before b.
struct standard_array_sorter
{
	int flags = 0;
	bool operator()(const as_value& a, const as_value& b) const;
};

//! One argument: that many undefined elements; two or more: the arguments; nargs and first
//! index -1: InitArray's count and elements popped from the stack; else empty.
void as_global_array_ctor(const fn_call& fn);
//! The class object: the constructor with the five sort flags.
as_object* array_init(player* p);

void as_array_tostring(const fn_call& fn);
void as_array_push(const fn_call& fn);
void as_array_pop(const fn_call& fn);
void as_array_concat(const fn_call& fn);
void as_array_join(const fn_call& fn);
void as_array_reverse(const fn_call& fn);
void as_array_sort(const fn_call& fn);
void as_array_shift(const fn_call& fn);
void as_array_unshift(const fn_call& fn);
void as_array_slice(const fn_call& fn);
void as_array_splice(const fn_call& fn);
//! The getter of the read-only "length".
void as_array_length(const fn_call& fn);

} // namespace vecta

#endif
