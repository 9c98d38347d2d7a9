#ifndef LUMORA_SCENE_ISCENEMANAGER_H
#define LUMORA_SCENE_ISCENEMANAGER_H

#include "lumora/core/IObject.h"

namespace lumora
{
struct SEvent;

namespace scene
{

//! The scene graph's manager as the device and the application's frame use it.
class ISceneManager : public virtual IObject
{
public:
	//! The time value that makes update read its time from the engine timer.
	static constexpr float kTimeFromEngineTimer = -123456.0f;

	//! Advances animators and transforms to the given time (ms).
	virtual void update(float time, bool force) = 0;
	//! Draws the whole scene with the active camera.
	virtual void drawAll() = 0;
	//! An input event the GUI did not consume; true when consumed.
	virtual bool postEventFromUser(const SEvent& event) = 0;
};

} // namespace scene
} // namespace lumora

#endif
