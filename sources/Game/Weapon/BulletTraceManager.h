#ifndef GAME_WEAPON_BULLETTRACEMANAGER_H
#define GAME_WEAPON_BULLETTRACEMANAGER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

namespace lumora::video
{
class CVertexStreams;
class IBuffer;
} // namespace lumora::video

//! The visible streaks of hitscan pellets: at most eight live traces, each one camera-facing
//! triangle that runs from its start to its end at 250 units a frame, and where the pellet hit
//! something a short flash at the end turned along the surface normal. One node per level under
//! the scene root; everything it draws with is built once here, nothing per shot or per frame.
//! The flashes hang under this node, which stays at the origin unturned, so they sit in world
//! space and leave the scene with it.
class BulletTraceManager : public lumora::scene::ISceneNode
{
public:
	static constexpr int kMaxTraces = 8;
	static constexpr int kVerticesPerTrace = 3;
	static constexpr std::uint32_t kVertexStride = 16;
	static constexpr std::uint32_t kColorOffset = 12;
	static constexpr std::uint32_t kBufferBytes = kMaxTraces * kVerticesPerTrace * kVertexStride;
	//! Shorter traces are stretched to this length.
	static constexpr float kMinLength = 400.0f;
	//! Units the head runs per frame.
	static constexpr float kSpeed = 250.0f;
	static constexpr float kWidth = 3.0f;
	//! The built-in renderer the streaks draw with.
	static constexpr std::uint16_t kRenderer = 2;
	static constexpr const char* kFlashFile = "./sfx_muzzle_flash.bdae";
	//! The render pass of the streaks (the transparent one after the effects).
	static constexpr int kRenderPass = 8;

	struct STrace
	{
		lumora::core::vector3d<float> start;
		lumora::core::vector3d<float> end;
		lumora::core::vector3d<float> normal;
		bool hit = false;
		float progress = 0.0f;
		float step = 0.0f;
		float tailFraction = 0.0f;
		float width = kWidth;
	};

	//! Builds the material, the buffer and the flashes through the application's device; without
	//! a driver the node keeps its traces and draws nothing (logged).
	BulletTraceManager();
	~BulletTraceManager() override;
	BulletTraceManager(const BulletTraceManager&) = delete;
	BulletTraceManager& operator=(const BulletTraceManager&) = delete;

	//! One pellet's streak; dropped while eight live, or when a point is not finite (logged).
	void addTrace(const lumora::core::vector3d<float>& start, const lumora::core::vector3d<float>& end, bool hit,
				  const lumora::core::vector3d<float>& normal);

	//! Registers the streaks while any live; answers true so the flashes below are walked too.
	bool onRegisterSceneNode() override;
	//! Advances every trace one frame, ends those past their end, then the base animation.
	void onAnimate(std::uint32_t timeMs) override;
	//! Writes the live triangles facing the active camera and draws them.
	void render(void* renderData) override;
	const lumora::core::aabbox3d<float>& getBoundingBox() const override;

	int getCount() const { return count; }
	const STrace& getTrace(int slot) const { return traces[slot]; }
	//! The flash of a slot (hidden while unused); null when it could not be built.
	lumora::scene::ISceneNode* getImpactNode(int slot) const { return impactNodes[slot]; }
	const boost::intrusive_ptr<lumora::video::IBuffer>& getVertexBuffer() const { return vertexBuffer; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getTraceMaterial() const { return material; }

private:
	void endTrace(int slot);
	void showImpact(int slot);

	STrace traces[kMaxTraces];
	int count = 0;
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	boost::intrusive_ptr<lumora::video::CVertexStreams> vertexStreams;
	boost::intrusive_ptr<lumora::video::IBuffer> vertexBuffer;
	lumora::scene::ISceneNode* impactNodes[kMaxTraces] = {};
};

#endif
