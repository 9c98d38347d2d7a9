#ifndef VECTA_QS_QUEUE_H
#define VECTA_QS_QUEUE_H

//! A first-in first-out list of values, singly linked from the oldest entry to the newest.

#include <cstdint>

#include "vecta/vecta_memory.h"

namespace vecta
{

template <class T>
class qs_queue
{
public:
	qs_queue() = default;
	~qs_queue() { clear(); }
	qs_queue(const qs_queue&) = delete;
	qs_queue& operator=(const qs_queue&) = delete;

	//! Copies the value into a new newest entry; answers the new count.
	int push(const T& value)
	{
		entry* e = new (swf::MEMHINT_NONE) entry{value, nullptr};
		if (Tail)
			Tail->next = e;
		else
			Head = e;
		Tail = e;
		return ++Count;
	}
	//! Moves the oldest value out; false when empty.
	bool pop(T* value)
	{
		if (!Head)
			return false;
		entry* e = Head;
		Head = e->next;
		if (!Head)
			Tail = nullptr;
		--Count;
		if (value)
			*value = e->value;
		delete e;
		return true;
	}
	void clear()
	{
		while (pop(nullptr))
		{
		}
	}
	int size() const { return Count; }
	bool is_empty() const { return Count == 0; }

private:
	struct entry
	{
		T value;
		entry* next;
	};

	entry* Tail = nullptr;
	entry* Head = nullptr;
	std::int32_t Count = 0;
};

} // namespace vecta

#endif
