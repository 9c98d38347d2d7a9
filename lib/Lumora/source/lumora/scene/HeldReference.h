#ifndef LUMORA_SCENE_HELDREFERENCE_H
#define LUMORA_SCENE_HELDREFERENCE_H

namespace lumora
{
namespace scene
{

//! Makes slot hold next (one reference, null allowed) and releases what it held. The new
//! reference is taken first, so setting the object already held keeps it even when the slot's
//! reference was its last.
template <class T>
void replaceHeld(T*& slot, T* next)
{
	if (next != nullptr)
		next->grab();
	T* previous = slot;
	slot = next;
	if (previous != nullptr)
		previous->drop();
}

} // namespace scene
} // namespace lumora

#endif
