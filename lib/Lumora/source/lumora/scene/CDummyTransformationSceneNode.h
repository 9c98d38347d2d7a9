#ifndef LUMORA_SCENE_CDUMMYTRANSFORMATIONSCENENODE_H
#define LUMORA_SCENE_CDUMMYTRANSFORMATIONSCENENODE_H

#include "lumora/scene/IDummyTransformationSceneNode.h"

namespace lumora
{
namespace scene
{

//! A node that draws nothing and takes its transform from a matrix: the node keeps the matrix
//! and moves to its translation, rotation (read from the upper 3x3, scale included) and column
//! lengths, so shear is not represented. Culling off.
class CDummyTransformationSceneNode : public IDummyTransformationSceneNode
{
public:
	explicit CDummyTransformationSceneNode(std::int32_t id = -1);

	void render(void* renderData) override {}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getType() const override { return ESNT_DUMMY_TRANSFORMATION; }
	core::CMatrix4<float>& getRelativeTransformationMatrix() override { return Matrix; }
	void setRelativeTransformationMatrix(const core::CMatrix4<float>& m) override;
	//! A new dummy node with this node's members, subtree, matrix and box.
	ISceneNode* clone() override;

private:
	core::CMatrix4<float> Matrix;
	core::aabbox3d<float> Box;
};

} // namespace scene
} // namespace lumora

#endif
