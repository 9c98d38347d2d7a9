#ifndef VECTA_WEAK_PTR_H
#define VECTA_WEAK_PTR_H

//! A weak holder of a ref_counted T through the object's weak proxy: reads as null once the
//! object has died or detached its proxy, and then lets go of the proxy.

#include "vecta/ref_counted.h"

namespace vecta
{

template <class T>
class weak_ptr
{
public:
	weak_ptr() = default;
	weak_ptr(T* pointer) { operator=(pointer); }
	weak_ptr(const weak_ptr& other) { operator=(other.get_ptr()); }
	~weak_ptr() { reset(); }

	weak_ptr& operator=(const weak_ptr& other)
	{
		if (this != &other)
			operator=(other.get_ptr());
		return *this;
	}

	weak_ptr& operator=(T* p)
	{
		Pointer = p;
		if (!p)
		{
			reset();
			return *this;
		}
		weak_proxy* proxy = p->get_weak_proxy();
		if (proxy != Proxy)
		{
			proxy->add_ref();
			if (Proxy)
				Proxy->drop_ref();
			Proxy = proxy;
		}
		return *this;
	}

	//! The object, or null when it has gone.
	T* get_ptr() const
	{
		if (Pointer && Proxy && !Proxy->alive)
			reset();
		return Pointer;
	}
	T* operator->() const { return get_ptr(); }
	operator T*() const { return get_ptr(); }
	bool operator==(const T* p) const { return get_ptr() == p; }
	bool operator!=(const T* p) const { return get_ptr() != p; }
	bool operator==(const weak_ptr& other) const { return get_ptr() == other.get_ptr(); }

private:
	// Out of the way: get_ptr stays small enough to inline.
	[[gnu::noinline]] void reset() const
	{
		if (Proxy)
			Proxy->drop_ref();
		Proxy = nullptr;
		Pointer = nullptr;
	}

	mutable weak_proxy* Proxy = nullptr;
	mutable T* Pointer = nullptr;
};

} // namespace vecta

#endif
