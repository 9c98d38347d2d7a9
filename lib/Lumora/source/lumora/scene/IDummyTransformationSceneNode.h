#ifndef LUMORA_SCENE_IDUMMYTRANSFORMATIONSCENENODE_H
#define LUMORA_SCENE_IDUMMYTRANSFORMATIONSCENENODE_H

#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

//! A node whose relative transformation is given as a whole matrix.
class IDummyTransformationSceneNode : public ISceneNode
{
public:
	using ISceneNode::ISceneNode;

	//! The stored matrix; changing it through the reference does not move the node.
	virtual core::CMatrix4<float>& getRelativeTransformationMatrix() = 0;
	//! Stores the matrix and moves the node to its translation, rotation and scale.
	virtual void setRelativeTransformationMatrix(const core::CMatrix4<float>& m) = 0;
};

} // namespace scene
} // namespace lumora

#endif
