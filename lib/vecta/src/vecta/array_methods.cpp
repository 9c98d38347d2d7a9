/*
 * Builds script arrays and runs the operations scripts call on them. A method finds its array
 * through this_array, works on the element storage behind values(), and writes its answer to
 * fn.result. The constructor, concat, slice and splice give up early without fn.result, because
 * the array they create has no other holder. Sorting runs one merge sort with either of two
 * orderings: standard_array_sorter, driven by flag bits, or script_sorter, which calls back into
 * script. Unshift, splice and sort prepare a separate element list and assign it back whole at the
 * end.
 */
#include "vecta/array_methods.h"
#include "vecta/native_call_support.h"

#include <cstring>

#include "vecta/as_array.h"
#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/call_method.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"

namespace vecta
{

namespace
{
// A new array of the call's player, held by the result.
as_array* newResultArray(const fn_call& fn)
{
	as_array* list = new (swf::MEMHINT_NONE) as_array(playerOf(fn));
	if (fn.result)
		fn.result->set_as_object(list);
	return list;
}

// Both ends are valid answers: length itself means one past the last element, which the callers
// use as an exclusive end or an insertion point.
long long clampIndex(long long index, long long length)
{
	return index < 0 ? 0 : (index > length ? length : index);
}

// Bottom-up merge sort over a copy: whatever the ordering answers, every read and write stays
// inside the buffers, and the ordering may change the array itself meanwhile.
template <typename Before>
void mergeSort(array<as_value>& values, const Before& before)
{
	const int n = values.size();
	array<as_value> scratch;
	scratch.resize(n);
	// The resize leaves the size short when memory or the size limit refuses it; the values then
	// stay in their old order.
	if (scratch.size() != n)
		return;
	for (int width = 1; width < n; width *= 2)
	{
		for (int low = 0; low < n; low += 2 * width)
		{
			// Both bounds are cut at n, so a last run without a partner is just copied. With n = 5
			// and width 1, low = 4 gives mid = high = 5.
			const int mid = low + width < n ? low + width : n;
			const int high = low + 2 * width < n ? low + 2 * width : n;
			int i = low, j = mid, k = low;
			// The right element goes first only when it is strictly before the left one, so equal
			// elements keep their order and the sort is stable.
			while (i < mid && j < high)
				scratch[k++] = before(values[j], values[i]) ? values[j++] : values[i++];
			while (i < mid)
				scratch[k++] = values[i++];
			while (j < high)
				scratch[k++] = values[j++];
		}
		// The next, wider pass reads from values again, so each pass must end with the merged runs
		// copied back.
		for (int i = 0; i < n; ++i)
			values[i] = scratch[i];
	}
}

struct script_sorter
{
	as_value function;
	as_environment* env;

	bool operator()(const as_value& a, const as_value& b) const
	{
		// Argument 0 is b, argument 1 a; the function itself is this.
		const as_value first(a), second(b);
		// Arguments are pushed last to first, so b ends on top, at the index handed to
		// call_method. An answer of 1 says argument 0 belongs after argument 1, that is, b after
		// a, which makes a come before b.
		env->push(first);
		env->push(second);
		const as_value answer = call_method(function, env, function, 2, env->get_top_index(), "???");
		env->drop(2);
		return to_int(answer.to_number()) == 1;
	}
};
} // namespace

bool standard_array_sorter::operator()(const as_value& a, const as_value& b) const
{
	// Descending swaps the operands instead of negating the answer, so equal values still compare
	// as false both ways and stay in order. With flags 18 (16 + 2), a = 3 and b = 5 test 5 < 3, so
	// 3 does not come first.
	const as_value& x = (flags & SORT_DESCENDING) ? b : a;
	const as_value& y = (flags & SORT_DESCENDING) ? a : b;
	if (flags & SORT_NUMERIC)
		return x.to_number() < y.to_number();
	const char* sx = x.to_qs_string().c_str();
	const char* sy = y.to_qs_string().c_str();
	if (flags & SORT_CASEINSENSITIVE)
	{
		// Strings that differ only in case fall through to the byte comparison, which puts "A"
		// before "a".
		const int order = qs_string::stricmp(sx, sy);
		if (order != 0)
			return order < 0;
	}
	if (sx == sy)
		return false;
	return std::strcmp(sx, sy) < 0;
}

void as_global_array_ctor(const fn_call& fn)
{
	if (!fn.result)
		return;
	as_array* list = newResultArray(fn);
	if (fn.nargs == 1)
	{
		const int count = to_int(fn.arg(0).to_number());
		// A zero or negative count, or one that may_grow_to refuses, leaves the array empty.
		if (count > 0 && as_array::may_grow_to(count))
			list->values().resize(count);
	}
	else if (fn.nargs == -1 && fn.first_arg_bottom_index == -1 && fn.env)
	{
		as_environment* env = fn.env;
		// The count lies on top of the stack with the elements below it, and the first one popped
		// becomes index 0. A stack of c, b, a, 3 from the bottom up gives [a, b, c].
		int count = to_int(env->pop().to_number());
		if (count < 0)
			count = 0;
		if (count > env->get_stack_size())
		{
			log_error("error: InitArray of %d elements finds only %d on the stack\n", count, env->get_stack_size());
			count = env->get_stack_size();
		}
		list->values().reserve(count);
		for (int i = 0; i < count; ++i)
			list->values().push_back(env->pop());
	}
	else if (fn.nargs > 1)
	{
		for (int i = 0; i < fn.nargs; ++i)
			if (!list->push(fn.arg(i)))
				break;
	}
}

as_object* array_init(player* p)
{
	as_object* ctor = new (swf::MEMHINT_NONE) as_c_function(p, as_global_array_ctor);
	ctor->builtin_member("CASEINSENSITIVE", as_value(SORT_CASEINSENSITIVE));
	ctor->builtin_member("DESCENDING", as_value(SORT_DESCENDING));
	ctor->builtin_member("UNIQUESORT", as_value(SORT_UNIQUESORT));
	ctor->builtin_member("RETURNINDEXEDARRAY", as_value(SORT_RETURNINDEXEDARRAY));
	ctor->builtin_member("NUMERIC", as_value(SORT_NUMERIC));
	return ctor;
}

void as_array_length(const fn_call& fn)
{
	if (as_array* list = this_array(fn))
		if (fn.result)
			fn.result->set_double(list->size());
}

void as_array_tostring(const fn_call& fn)
{
	if (as_array* list = this_array(fn))
		if (fn.result)
			fn.result->set_string(list->to_string());
}

void as_array_push(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list)
		return;
	for (int i = 0; i < fn.nargs; ++i)
		if (!list->push(fn.arg(i)))
			break;
	if (fn.result)
		fn.result->set_double(list->size());
}

void as_array_pop(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || list->size() == 0)
		return;
	// The element is copied out before pop_back destroys it; an empty array leaves fn.result
	// untouched.
	if (fn.result)
		*fn.result = (*list)[list->size() - 1];
	list->values().pop_back();
}

void as_array_shift(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || list->size() == 0)
		return;
	if (fn.result)
		*fn.result = (*list)[0];
	list->values().remove(0);
}

void as_array_unshift(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list)
		return;
	if (fn.nargs > 0 && as_array::may_grow_to(static_cast<long long>(list->size()) + fn.nargs))
	{
		// The arguments go in first, in their own order, then the old elements: unshift(1, 2) on
		// [3] gives [1, 2, 3]. If the growth is refused the array is unchanged, and its present
		// length is still the answer.
		array<as_value> rebuilt;
		rebuilt.reserve(list->size() + fn.nargs);
		for (int i = 0; i < fn.nargs; ++i)
			rebuilt.push_back(fn.arg(i));
		for (int i = 0; i < list->size(); ++i)
			rebuilt.push_back((*list)[i]);
		list->values() = rebuilt;
	}
	if (fn.result)
		fn.result->set_double(list->size());
}

void as_array_reverse(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list)
		return;
	array<as_value>& values = list->values();
	for (int i = 0, j = values.size() - 1; i < j; ++i, --j)
	{
		const as_value low(values[i]);
		values[i] = values[j];
		values[j] = low;
	}
}

void as_array_concat(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || !fn.result)
		return;
	// Storing the new array in fn.result replaces what was there, so this reference keeps the
	// source alive while it is still being read.
	const smart_ptr<as_array> hold(list);
	as_array* joined = newResultArray(fn);
	for (int i = 0; i < list->size(); ++i)
		joined->values().push_back((*list)[i]);
	for (int a = 0; a < fn.nargs; ++a)
	{
		as_array* other = to_array(fn.arg(a));
		if (!other)
			continue;
		// The limit is tested for a whole argument at a time: one that does not fit ends the loop,
		// and what was joined before it remains.
		if (!as_array::may_grow_to(static_cast<long long>(joined->size()) + other->size()))
			break;
		for (int i = 0; i < other->size(); ++i)
			joined->values().push_back((*other)[i]);
	}
}

void as_array_join(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || !fn.result)
		return;
	const qs_string separator = fn.nargs >= 1 ? fn.arg(0).to_qs_string() : qs_string(",");
	qs_string text;
	for (int i = 0; i < list->size(); ++i)
	{
		if (i > 0)
			text += separator;
		text += (*list)[i].to_qs_string();
	}
	fn.result->set_qs_string(text);
}

void as_array_slice(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || !fn.result)
		return;
	const smart_ptr<as_array> hold(list);
	const long long length = list->size();
	long long start = fn.nargs >= 1 ? to_int(fn.arg(0).to_number()) : 0;
	long long end = fn.nargs >= 2 ? to_int(fn.arg(1).to_number()) : length;
	// Negative positions count from the end. With length 5, slice(-3, -1) becomes start 2 and end
	// 4 and copies elements 2 and 3; a start at or past the end gives an empty array.
	if (start < 0)
		start += length;
	if (end < 0)
		end += length;
	start = clampIndex(start, length);
	end = clampIndex(end, length);
	as_array* copy = newResultArray(fn);
	for (long long i = start; i < end; ++i)
		copy->values().push_back((*list)[static_cast<int>(i)]);
}

void as_array_splice(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list || !fn.result)
		return;
	const smart_ptr<as_array> hold(list);
	const long long length = list->size();
	long long start = fn.nargs >= 1 ? to_int(fn.arg(0).to_number()) : 0;
	if (start < 0)
		start += length;
	const long long count = fn.nargs >= 2 ? to_int(fn.arg(1).to_number()) : length - start;
	const as_value value = fn.nargs >= 3 ? fn.arg(2) : as_value();
	const long long from = clampIndex(start, length);
	long long to = clampIndex(start + count, length);
	// A negative count would put the end before the start; it removes nothing instead.
	if (to < from)
		to = from;
	as_array* removed = newResultArray(fn);
	array<as_value> rebuilt;
	for (long long i = 0; i < length; ++i)
	{
		// The new value goes in ahead of the removed run. On [a, b, c, d], splice(1, 2, x) has
		// from = 1 and to = 3, so removed is [b, c] and the array becomes [a, x, d].
		if (i == from && !value.is_undefined())
			rebuilt.push_back(value);
		const as_value& element = (*list)[static_cast<int>(i)];
		if (i >= from && i < to)
			removed->values().push_back(element);
		else
			rebuilt.push_back(element);
	}
	// The loop never reaches i == length, so an insertion at the very end is made here.
	if (from == length && !value.is_undefined() && as_array::may_grow_to(length + 1))
		rebuilt.push_back(value);
	list->values() = rebuilt;
}

void as_array_sort(const fn_call& fn)
{
	as_array* list = this_array(fn);
	if (!list)
		return;
	// A compare function may drop the last other reference to the array, which is still written to
	// after the sort.
	const smart_ptr<as_array> hold(list);
	array<as_value> values = list->values();
	const as_value first = fn.arg(0);
	if (first.is_function())
	{
		as_environment scratch(playerOf(fn));
		script_sorter sorter{first, fn.env ? fn.env : &scratch};
		mergeSort(values, sorter);
	}
	else
	{
		standard_array_sorter sorter;
		sorter.flags = to_int(first.to_number());
		mergeSort(values, sorter);
	}
	// This overwrites any change the compare function made to the array's elements in the
	// meantime.
	list->values() = values;
	if (fn.result)
		fn.result->set_as_object(list);
}

} // namespace vecta
