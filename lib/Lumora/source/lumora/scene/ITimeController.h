#ifndef LUMORA_SCENE_ITIMECONTROLLER_H
#define LUMORA_SCENE_ITIMECONTROLLER_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace scene
{

//! A time (ms) that moves on with the engine clock. Counted.
class ITimeController : public virtual IReferenceCounted
{
public:
	//! Advances the controller to the engine time (ms).
	virtual void update(int timeMs) {}
	~ITimeController() override = default;

	//! The current time (ms).
	int getCurrentTime() const { return CurrentTime; }

protected:
	int CurrentTime = 0;
};

} // namespace scene
} // namespace lumora

#endif
