#ifndef LUMORA_CORE_HEAPSORT_H
#define LUMORA_CORE_HEAPSORT_H

#include <cstddef>
#include <utility>

namespace lumora
{
namespace core
{
namespace detail
{
//! Sinks element (1-based) of the heap [1, last] while it is less than its larger child.
template <class T, class Less>
void heapSink(T* array, std::size_t element, std::size_t last, Less& less)
{
	// array[i - 1] is heap element i.
	while (element * 2 <= last)
	{
		std::size_t child = element * 2;
		if (child + 1 <= last && less(array[child - 1], array[child]))
			++child;
		if (!less(array[element - 1], array[child - 1]))
			return;
		std::swap(array[element - 1], array[child - 1]);
		element = child;
	}
}
} // namespace detail

//! Sorts count entries ascending by less, in place and without allocating: a max-heap over the
//! 1-based array, then the largest swapped to the end one by one. Not stable.
template <class T, class Less>
void heapsort(T* array, std::size_t count, Less less)
{
	if (count < 2)
		return;
	for (std::size_t element = count / 2; element >= 1; --element)
		detail::heapSink(array, element, count, less);
	for (std::size_t last = count; last > 1; --last)
	{
		std::swap(array[0], array[last - 1]);
		detail::heapSink(array, 1, last - 1, less);
	}
}

//! The same with the entries' own operator<.
template <class T>
void heapsort(T* array, std::size_t count)
{
	heapsort(array, count, [](const T& a, const T& b) { return a < b; });
}

} // namespace core
} // namespace lumora

#endif
