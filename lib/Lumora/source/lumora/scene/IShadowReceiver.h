#ifndef LUMORA_SCENE_ISHADOWRECEIVER_H
#define LUMORA_SCENE_ISHADOWRECEIVER_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{
class ICameraSceneNode;

//! A target the shadow casters are drawn into, once per view, from its own camera (with the x
//! axis mirrored) after clearing to its colour. Counted; the scene manager holds one reference
//! on each receiver of its list, which a derived manager or the game fills.
class IShadowReceiver : public virtual IReferenceCounted
{
public:
	virtual std::uint32_t getViewCount() const = 0;
	//! Prepares view index (0 to getViewCount() - 1), the camera included.
	virtual void selectView(std::uint32_t index) = 0;
	//! Before the first view.
	virtual void begin(video::IVideoDriver* driver) = 0;
	//! Before the casters of the selected view are drawn.
	virtual void beginView(video::IVideoDriver* driver) = 0;
	//! After they were drawn.
	virtual void endView(video::IVideoDriver* driver) = 0;

	//! The camera the receiver sees from (not held).
	ICameraSceneNode* Camera = nullptr;
	video::SColor ClearColor{0};
};

} // namespace scene
} // namespace lumora

#endif
