#ifndef VECTA_REF_COUNTED_H
#define VECTA_REF_COUNTED_H

//! The intrusive reference count of every shared player object, with an optional weak proxy
//! that weak_ptr holders share. An object is born with count 0 (its creator takes the first
//! reference) and dies at the drop that brings the count back to 0. Objects are allocated with
//! operator new(size, swf::MemHint). Single-threaded: no locks, no atomics.

#include <cstdint>

#include "vecta/vecta_memory.h"

namespace vecta
{

//! Shared between an object and the weak pointers to it; outlives the object while held.
struct weak_proxy
{
	std::int32_t ref_count = 0;
	bool alive = true;

	void add_ref() { ++ref_count; }
	//! Frees the proxy with its last reference.
	void drop_ref();
};

class ref_counted
{
public:
	ref_counted() = default;
	//! A copy is a new object: no references, no proxy.
	ref_counted(const ref_counted&) {}
	ref_counted& operator=(const ref_counted&) { return *this; }
	//! Requires a count of 0; a weak proxy is marked dead and let go.
	virtual ~ref_counted();

	void add_ref() const;
	//! Destroys the object with its last reference; its weak pointers read null before its
	//! destructor runs.
	void drop_ref() const;
	int get_ref_count() const { return RefCount; }

	//! The object's proxy, made alive on first demand.
	weak_proxy* get_weak_proxy() const;
	//! Marks the proxy dead and forgets it, so old weak pointers see the object as gone while it
	//! lives on (a character going back to its reuse pool).
	void detach_weak_proxy() const;

private:
	mutable std::int32_t RefCount = 0;
	mutable weak_proxy* WeakProxy = nullptr;
};

} // namespace vecta

#endif
