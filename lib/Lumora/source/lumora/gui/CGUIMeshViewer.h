#ifndef LUMORA_GUI_CGUIMESHVIEWER_H
#define LUMORA_GUI_CGUIMESHVIEWER_H

#include "lumora/gui/IGUIMeshViewer.h"
#include "lumora/scene/IAnimatedMesh.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace gui
{

//! The mesh viewer: a one-pixel sunken frame, and the mesh's frame for the device time (50 frames
//! a second) drawn in the viewport inside it with an identity world transform.
class CGUIMeshViewer : public IGUIMeshViewer
{
public:
	CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle);
	//! The mesh goes before the material.
	~CGUIMeshViewer() override;

	void setMesh(const boost::intrusive_ptr<scene::IAnimatedMesh>& mesh) override { Mesh = mesh; }
	const boost::intrusive_ptr<scene::IAnimatedMesh>& getMesh() const override { return Mesh; }
	void setMaterial(const boost::intrusive_ptr<video::CMaterial>& material) override { Material = material; }
	const boost::intrusive_ptr<video::CMaterial>& getMaterial() const override { return Material; }

	//! Every event goes to the parent (false without one).
	bool onEvent(const SEvent& event) override;
	void draw() override;

	//! The rectangle shrunk by one pixel and cut to the clipping rectangle, never reversed.
	core::rect<std::int32_t> viewport() const;

private:
	boost::intrusive_ptr<video::CMaterial> Material;
	boost::intrusive_ptr<scene::IAnimatedMesh> Mesh;
};

} // namespace gui
} // namespace lumora

#endif
