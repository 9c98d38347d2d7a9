#ifndef LUMORA_SCENE_IBILLBOARD_H
#define LUMORA_SCENE_IBILLBOARD_H

#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/dimension2d.h"

namespace lumora
{
namespace scene
{

//! What every camera-facing rectangle answers: its world size, its top and bottom colours, and
//! the node operations that register and draw it.
class IBillboard
{
public:
	virtual ~IBillboard() = default;

	//! A width or height of 0 becomes 1.
	virtual void setSize(const core::dimension2d<float>& size) = 0;
	virtual const core::dimension2d<float>& getSize() const = 0;
	//! Every corner in one colour.
	virtual void setColor(const video::SColor& color) = 0;
	virtual void setColor(const video::SColor& top, const video::SColor& bottom) = 0;
	virtual void getColor(video::SColor& top, video::SColor& bottom) const = 0;
	virtual bool onRegisterSceneNode() = 0;
	virtual void render(void* renderData) = 0;
	virtual const core::aabbox3d<float>& getBoundingBox() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
