#ifndef LUMORA_SCENE_ITEXTSCENENODE_H
#define LUMORA_SCENE_ITEXTSCENENODE_H

#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/IText.h"

namespace lumora
{
namespace scene
{

//! A scene node that shows a line of text at the screen point of its position; type 'text'.
class ITextSceneNode : public IText, public ISceneNode
{
public:
	using ISceneNode::ISceneNode;
	std::uint32_t getType() const override { return ESNT_TEXT; }
};

} // namespace scene
} // namespace lumora

#endif
