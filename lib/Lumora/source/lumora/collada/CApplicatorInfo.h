#ifndef LUMORA_COLLADA_CAPPLICATORINFO_H
#define LUMORA_COLLADA_CAPPLICATORINFO_H

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! What a track needs to know of its target beyond the target pointer. Animators keep one clone
//! per binding and delete it with the binding.
class CApplicatorInfo
{
public:
	virtual ~CApplicatorInfo() = default;
	//! A new copy, owned by the caller.
	virtual CApplicatorInfo* clone() const = 0;
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
