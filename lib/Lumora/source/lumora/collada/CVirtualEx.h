#ifndef LUMORA_COLLADA_CVIRTUALEX_H
#define LUMORA_COLLADA_CVIRTUALEX_H

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! The shared instance of a template track class: the operations are its base's; getInstance
//! makes the one object on first use (guarded) and keeps it for the process, so a container that
//! outlives static destruction can still release its reference.
template <class Base>
class CVirtualEx : public Base
{
public:
	static CVirtualEx& getInstance()
	{
		static CVirtualEx* const s_Instance = new CVirtualEx();
		return *s_Instance;
	}

private:
	CVirtualEx() = default;
};

//! The arithmetic of a track over its value: the mixin names the class that implements it.
template <class Value, class Mixin>
class CApplyValueEx : public Mixin::Arithmetic
{
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
