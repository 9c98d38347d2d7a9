#ifndef LUMORA_SCENE_CANIMATEDMESHSCENENODE_H
#define LUMORA_SCENE_CANIMATEDMESHSCENENODE_H

#include <cstdint>

#include "lumora/scene/IAnimatedMesh.h"
#include "lumora/scene/IAnimatedMeshSceneNode.h"

namespace lumora
{
namespace scene
{

//! Plays an animated mesh: each animation step turns the time since the loop began into a frame
//! number (wrapping when looping, else stopping at the end and telling the end callback on every
//! later step); each drawing asks the mesh for that frame and draws the buffers whose material
//! matches the pass, solid ones in the solid pass and transparent ones in the transparent pass.
//! Speed is kept in frames per millisecond (25 frames per second at start) and a negative one
//! plays from the end frame down. A speed of 0 or a loop shorter than a millisecond holds the
//! loop's first frame. A mesh without frames gives the loop -1 to -1.
//!
//! Holds references on the mesh, the end callback and its shadow volume child (one at most,
//! rebuilt once per frame when the node is first drawn; none without a stencil buffer).
class CAnimatedMeshSceneNode : public IAnimatedMeshSceneNode
{
public:
	//! The loop starts now (the engine clock) and covers the whole mesh.
	CAnimatedMeshSceneNode(const boost::intrusive_ptr<IAnimatedMesh>& mesh, std::int32_t id = -1,
						   const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
						   const core::quaternion& rotation = core::quaternion(),
						   const core::vector3d<float>& scale = core::vector3d<float>(1, 1, 1));
	~CAnimatedMeshSceneNode() override;

	//! The base attributes, "Mesh" (the mesh cache's name), "Looping" and "FramesPerSecond" (the
	//! stored frames per millisecond).
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads them back as stored; a new "Mesh" name takes that mesh from the scene manager.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	void onAnimate(std::uint32_t timeMs) override;
	bool onRegisterSceneNode() override;
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	std::uint32_t getMaterialCount() const override;
	std::uint32_t getType() const override { return ESNT_ANIMATED_MESH; }
	ISceneNode* clone() override;
	//! Removing the shadow child also ends its place as the shadow.
	bool removeChild(ISceneNode* child) override;

	void setCurrentFrame(float frame) override;
	bool setFrameLoop(std::int32_t begin, std::int32_t end) override;
	void setAnimationSpeed(float framesPerSecond) override { FramesPerMs = framesPerSecond * 0.001f; }
	IShadowVolumeSceneNode* addShadowVolumeSceneNode(const boost::intrusive_ptr<IMesh>& shadowMesh = nullptr,
													 std::int32_t id = -1, bool zfailMethod = true,
													 float infinity = 10000.0f) override;
	float getFrameNr() const override { return CurrentFrameNr; }
	std::int32_t getStartFrame() const override { return StartFrame; }
	std::int32_t getEndFrame() const override { return EndFrame; }
	void setLoopMode(bool looping) override { Looping = looping; }
	void setAnimationEndCallback(IAnimationEndCallBack* callback) override;
	void setMesh(const boost::intrusive_ptr<IAnimatedMesh>& mesh) override;
	boost::intrusive_ptr<IAnimatedMesh> getMesh() override { return Mesh; }
	void setRenderFromIdentity(bool on) override { RenderFromIdentity = on; }

	//! Frames per millisecond.
	float getAnimationSpeed() const { return FramesPerMs; }
	//! render calls since the last registration.
	std::int32_t getDrawCount() const { return DrawCount; }

private:
	//! The frame for the time; tells the end callback once a non-looping loop is over.
	float buildFrameNr(std::uint32_t timeMs);
	//! The name the mesh cache knows the mesh by, or "".
	const char* getMeshName() const;

	boost::intrusive_ptr<IAnimatedMesh> Mesh;
	std::uint32_t BeginFrameTime;
	std::int32_t StartFrame = 0;
	std::int32_t EndFrame = 0;
	float FramesPerMs = 0.025f;
	float CurrentFrameNr = 0.0f;
	bool Looping = true;
	IAnimationEndCallBack* LoopCallBack = nullptr;
	std::int32_t DrawCount = 0;
	IShadowVolumeSceneNode* Shadow = nullptr;
	bool RenderFromIdentity = false;
};

} // namespace scene
} // namespace lumora

#endif
