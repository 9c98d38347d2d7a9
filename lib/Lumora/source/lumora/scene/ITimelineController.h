#ifndef LUMORA_SCENE_ITIMELINECONTROLLER_H
#define LUMORA_SCENE_ITIMELINECONTROLLER_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace scene
{

//! The clock of an animator: where it is on its timeline and which clip of the timeline plays.
//! Animators forward clip selection to it. Counted; the collada animation layer implements it.
class ITimelineController : public virtual IReferenceCounted
{
public:
	//! Advances the controller to the engine time (ms).
	virtual void update(int timeMs) = 0;
	~ITimelineController() override = default;
	//! Moves the current time to the given time (ms).
	virtual void jumpTo(int timeMs) = 0;
	//! Selects the clip at the index.
	virtual void setClip(int index) = 0;
	//! Selects the clip of that name (ASCII case ignored); its index, or -1 when there is none.
	virtual int setClip(const char* name) = 0;
	//! Index of the clip of that name, or -1.
	virtual int getClipIndex(const char* name) const = 0;
};

} // namespace scene
} // namespace lumora

#endif
