#ifndef VECTA_SMART_PTR_H
#define VECTA_SMART_PTR_H

#include <cstddef>

//! A strong holder of a ref_counted T: one reference while non-null.

namespace vecta
{

template <class T>
class smart_ptr
{
public:
	smart_ptr() = default;
	smart_ptr(T* pointer) { set_ref(pointer); }
	smart_ptr(const smart_ptr& other) { set_ref(other.Pointer); }
	~smart_ptr()
	{
		if (Pointer)
			Pointer->drop_ref();
	}

	smart_ptr& operator=(const smart_ptr& other)
	{
		set_ref(other.Pointer);
		return *this;
	}
	smart_ptr& operator=(T* pointer)
	{
		set_ref(pointer);
		return *this;
	}

	//! Nothing when p is held; else drops the old reference and takes one on p.
	void set_ref(T* p)
	{
		if (p == Pointer)
			return;
		T* old = Pointer;
		Pointer = p;
		if (p)
			p->add_ref();
		if (old)
			old->drop_ref(); // last, so a destructor that reaches this holder sees the new value
	}

	T* get_ptr() const { return Pointer; }
	T* operator->() const { return Pointer; }
	T& operator*() const { return *Pointer; }
	operator T*() const { return Pointer; }
	// Each pointer form of its own, so a comparison with a plain pointer or null needs no conversion
	// and is not ambiguous with the built-in comparison through operator T*.
	bool operator==(T* p) const { return Pointer == p; }
	bool operator!=(T* p) const { return Pointer != p; }
	bool operator==(const T* p) const { return Pointer == p; }
	bool operator!=(const T* p) const { return Pointer != p; }
	bool operator==(std::nullptr_t) const { return Pointer == nullptr; }
	bool operator!=(std::nullptr_t) const { return Pointer != nullptr; }
	bool operator==(const smart_ptr& other) const { return Pointer == other.Pointer; }
	bool operator!=(const smart_ptr& other) const { return Pointer != other.Pointer; }

private:
	T* Pointer = nullptr;
};

} // namespace vecta

#endif
