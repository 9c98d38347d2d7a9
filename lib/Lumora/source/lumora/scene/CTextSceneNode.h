#ifndef LUMORA_SCENE_CTEXTSCENENODE_H
#define LUMORA_SCENE_CTEXTSCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/scene/ITextSceneNode.h"

namespace lumora
{
namespace scene
{
class ISceneCollisionManager;

//! Text drawn every frame with a GUI font, centred on the screen point that the collision
//! manager projects the node's absolute position to (a point behind the camera projects off
//! screen and is drawn there). No geometry: a fixed (-1, -1, -1)-(1, 1, 1) box, culling off.
class CTextSceneNode : public ITextSceneNode
{
public:
	//! Takes a reference on the font; the collision manager is not held. A null text is empty.
	CTextSceneNode(std::int32_t id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
				   const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
				   const wchar_t* text = nullptr, video::SColor color = video::SColor(0x64FFFFFFu));

	void setText(const wchar_t* text) override { Text = text != nullptr ? text : L""; }
	void setTextColor(video::SColor color) override { TextColor = color; }
	const core::stringw& getText() const { return Text; }
	video::SColor getTextColor() const { return TextColor; }
	gui::IGUIFont* getFont() const { return Font.get(); }

	//! Registers into the transparent pass with no material; always true.
	bool onRegisterSceneNode() override;
	//! Draws the text at the projected point; nothing without a font or a collision manager.
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }

private:
	core::stringw Text;
	video::SColor TextColor;
	boost::intrusive_ptr<gui::IGUIFont> Font;
	ISceneCollisionManager* CollisionManager;
	core::aabbox3d<float> Box;
};

} // namespace scene
} // namespace lumora

#endif
