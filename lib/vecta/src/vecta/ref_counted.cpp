#include "vecta/ref_counted.h"

#include <new>

#include "brix/Assert.h"

namespace vecta
{

void weak_proxy::drop_ref()
{
	BRIX_ASSERT_MSG(ref_count > 0, "weak proxy count > 0");
	if (--ref_count == 0)
	{
		this->~weak_proxy();
		free_internal(this);
	}
}

ref_counted::~ref_counted()
{
	BRIX_ASSERT_MSG(RefCount == 0, "m_ref_count == 0");
	detach_weak_proxy();
}

void ref_counted::add_ref() const
{
	BRIX_ASSERT_MSG(RefCount >= 0, "m_ref_count >= 0");
	++RefCount;
}

void ref_counted::drop_ref() const
{
	BRIX_ASSERT_MSG(RefCount > 0, "m_ref_count > 0");
	if (--RefCount == 0)
	{
		// Destructors run scripts (a child's unload handler): no weak pointer may reach an object
		// that is already dying, or a handler would hold it again.
		detach_weak_proxy();
		delete this; // the global delete reaches the same tracked free as free_internal
	}
}

weak_proxy* ref_counted::get_weak_proxy() const
{
	if (!WeakProxy)
	{
		WeakProxy = new (swf::MEMHINT_NONE) weak_proxy();
		WeakProxy->add_ref(); // the object's own reference
	}
	return WeakProxy;
}

void ref_counted::detach_weak_proxy() const
{
	if (!WeakProxy)
		return;
	WeakProxy->alive = false;
	WeakProxy->drop_ref();
	WeakProxy = nullptr;
}

} // namespace vecta
