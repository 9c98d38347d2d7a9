#ifndef LUMORA_SCENE_IANIMATEDMESHSCENENODE_H
#define LUMORA_SCENE_IANIMATEDMESHSCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{
class IAnimatedMesh;
class IAnimationEndCallBack;
class IMesh;
class IShadowVolumeSceneNode;

//! A scene node that plays a frame-animated mesh inside a loop of frames.
class IAnimatedMeshSceneNode : public ISceneNode
{
public:
	using ISceneNode::ISceneNode;

	//! Continues the animation from this frame (kept inside the loop).
	virtual void setCurrentFrame(float frame) = 0;
	//! The loop from begin to end (either order), clamped to the mesh's frames; restarts at its start.
	virtual bool setFrameLoop(std::int32_t begin, std::int32_t end) = 0;
	virtual void setAnimationSpeed(float framesPerSecond) = 0;
	//! A stencil shadow volume child over the mesh (the node's own when shadowMesh is null).
	virtual IShadowVolumeSceneNode* addShadowVolumeSceneNode(const boost::intrusive_ptr<IMesh>& shadowMesh = nullptr,
															 std::int32_t id = -1, bool zfailMethod = true,
															 float infinity = 10000.0f) = 0;
	virtual float getFrameNr() const = 0;
	virtual std::int32_t getStartFrame() const = 0;
	virtual std::int32_t getEndFrame() const = 0;
	virtual void setLoopMode(bool looping) = 0;
	//! Holds a reference on the callback (null clears it).
	virtual void setAnimationEndCallback(IAnimationEndCallBack* callback) = 0;
	virtual void setMesh(const boost::intrusive_ptr<IAnimatedMesh>& mesh) = 0;
	virtual boost::intrusive_ptr<IAnimatedMesh> getMesh() = 0;
	//! Draws with the identity world matrix instead of the node's.
	virtual void setRenderFromIdentity(bool on) = 0;
};

} // namespace scene
} // namespace lumora

#endif
