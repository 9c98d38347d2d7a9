#ifndef LUMORA_COLLADA_IANIMATIONTRACK_H
#define LUMORA_COLLADA_IANIMATIONTRACK_H

#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

// Stands in for the animation layer's track classes: one named singleton per track class,
// applying nothing.

//! A shared, stateless track object that evaluates an animation's keys and applies the value to
//! its target. Singletons live until exit.
class IAnimationTrack : public CAnimationTrackEx
{
public:
	//! The class the object stands for, as the animation binding chose it.
	virtual const char* getClassName() const = 0;
};

//! The singleton of the named track class (made on first use).
IAnimationTrack* getTrackInstance(const char* className);

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
