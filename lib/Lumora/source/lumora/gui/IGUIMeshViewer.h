#ifndef LUMORA_GUI_IGUIMESHVIEWER_H
#define LUMORA_GUI_IGUIMESHVIEWER_H

#include <cstdint>

#include <boost/intrusive_ptr.hpp>

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace scene
{
class IAnimatedMesh;
}
namespace video
{
class CMaterial;
}
namespace gui
{

//! Draws an (animated) mesh inside its rectangle, framed by a sunken border.
class IGUIMeshViewer : public IGUIElement
{
public:
	IGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle)
		: IGUIElement(EGUIET_MESH_VIEWER, environment, parent, id, rectangle)
	{
	}

	virtual void setMesh(const boost::intrusive_ptr<scene::IAnimatedMesh>& mesh) = 0;
	virtual const boost::intrusive_ptr<scene::IAnimatedMesh>& getMesh() const = 0;
	//! Null draws with no material.
	virtual void setMaterial(const boost::intrusive_ptr<video::CMaterial>& material) = 0;
	virtual const boost::intrusive_ptr<video::CMaterial>& getMaterial() const = 0;
};

} // namespace gui
} // namespace lumora

#endif
