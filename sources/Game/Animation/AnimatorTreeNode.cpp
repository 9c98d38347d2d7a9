#include "Game/Animation/AnimatorTreeNode.h"

#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "lumora/os/Printer.h"

namespace
{

//! A blender over two children (each keeping its own reference), compiled so the children
//! compute into its buffer; its mask buffer of that depth is sized. Weights start at 0.5.
MaskedSceneNodeAnimatorBlender* makeBlender(lumora::collada::ISceneNodeAnimator* first, CustomAnimatorParams* firstParams,
											lumora::collada::ISceneNodeAnimator* second, CustomAnimatorParams* secondParams,
											int depth, SceneAnimationSet& set)
{
	auto* blender = new MaskedSceneNodeAnimatorBlender();
	blender->addChild(first, 0.0f);
	blender->addChild(second, 0.0f);
	if (firstParams != nullptr && secondParams != nullptr)
		blender->childParams = {firstParams, secondParams};
	blender->compile(nullptr);
	blender->setWeight(0, 0.5f);
	blender->setWeight(1, 0.5f);
	set.getMask(depth, *blender);
	return blender;
}

//! Drops the reference of the creator: the blender's child reference keeps it.
template <class T>
T* keptBy(T* animator)
{
	animator->drop();
	return animator;
}

} // namespace

AnimatorTreeNode* AnimatorTreeNode::create(int index, lumora::scene::ISceneNode* node, SceneAnimationSet& set)
{
	if (index < 0 || index > 5 || node == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "No animator tree configuration %d", index);
		return nullptr;
	}
	auto* config = new AnimatorTreeNode(index);
	SAnimatorSlots& s = config->Slots;
	const bool crossFade = (index & 1) != 0;
	const int depth = crossFade ? 1 : 0; // the shape's top blender sits under the cross-fade blender
	s.baseLeaf = set.createAnimatorSet();
	lumora::collada::ISceneNodeAnimator* top = s.baseLeaf;
	if (config->getShape() == 2)
	{
		s.upperLeaf = set.createAnimatorSet();
		s.layerBlender = makeBlender(s.baseLeaf, &s.baseLeaf->params, s.upperLeaf, &s.upperLeaf->params, depth, set);
		keptBy(s.baseLeaf);
		keptBy(s.upperLeaf);
		top = s.layerBlender;
	}
	else if (config->getShape() == 4)
	{
		s.upperLeaf = set.createAnimatorSet();
		s.directionalLeaf1 = set.createAnimatorSet();
		s.directionalLeaf2 = set.createAnimatorSet();
		s.pairBlender = makeBlender(s.directionalLeaf1, &s.directionalLeaf1->params, s.directionalLeaf2,
									&s.directionalLeaf2->params, depth + 2, set);
		keptBy(s.directionalLeaf1);
		keptBy(s.directionalLeaf2);
		s.groupBlender = makeBlender(s.pairBlender, &s.pairBlender->params, s.upperLeaf, &s.upperLeaf->params, depth + 1, set);
		keptBy(s.pairBlender);
		keptBy(s.upperLeaf);
		s.layerBlender = makeBlender(s.baseLeaf, &s.baseLeaf->params, s.groupBlender, &s.groupBlender->params, depth, set);
		keptBy(s.baseLeaf);
		keptBy(s.groupBlender);
		top = s.layerBlender;
	}
	if (crossFade)
	{
		s.poseHolder = set.createPoseHolder();
		s.poseHolder->bind(node);
		// The held pose is mixed over every target: no child records, so no masks.
		s.crossFadeBlender = makeBlender(top, nullptr, s.poseHolder, nullptr, 0, set);
		keptBy(top);
		keptBy(s.poseHolder);
		top = s.crossFadeBlender;
	}
	top->onBind(node);
	s.root = top;
	return config;
}

AnimatorTreeNode::~AnimatorTreeNode()
{
	if (auto* root = dynamic_cast<lumora::collada::ISceneNodeAnimator*>(Slots.root))
	{
		root->forceUnbindAll();
		root->drop();
	}
}
