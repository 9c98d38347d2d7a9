#ifndef KESTRANE_TESTS_LUMORA_SCENE_SCENETESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_SCENE_SCENETESTSUPPORT_H

#include <string>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ESceneNodeRenderPass.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"

namespace scenetest
{

//! What test nodes and animators saw, in order ("render a", "animate b 16", ...).
using Journal = std::vector<std::string>;

//! A mesh-like node: a box of its own, one registration per frame into the pass it is given (with
//! its material, render data and layer), and a render that records its name, the entries the
//! manager reports as current and next, and draws through the driver with its material.
class TestNode : public lumora::scene::ISceneNode
{
public:
	TestNode(Journal* journal, std::string name, lumora::scene::E_SCENE_NODE_RENDER_PASS pass = lumora::scene::ESNRP_SOLID,
			 boost::intrusive_ptr<lumora::video::CMaterial> material = nullptr);

	bool onRegisterSceneNode() override;
	void render(void* renderData) override;
	const lumora::core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::int32_t getRenderVertexCount(void*) const override { return VertexCount; }
	const char* getUID() const override { return Uid.c_str(); }
	std::uint32_t getType() const override { return Type; }
	ISceneNode* clone() override;

	using ISceneNode::cloneMembers;

	Journal* Log;
	std::string Label;
	std::string Uid;
	std::uint32_t Type = lumora::scene::ESNT_MESH;
	lumora::scene::E_SCENE_NODE_RENDER_PASS Pass;
	boost::intrusive_ptr<lumora::video::CMaterial> Material;
	void* RenderData = nullptr;
	std::int32_t Layer = kOwnRenderingLayer;
	std::int32_t VertexCount = 3;
	lumora::core::aabbox3d<float> Box;
	int Renders = 0;
	//! Names of the current and next entry the manager reported inside each render ("-" for none).
	std::vector<std::string> SeenCurrent, SeenNext;
};

//! An animator that records its calls; clones only when Clonable.
class CountingAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	explicit CountingAnimator(Journal* journal = nullptr, std::string name = "animator", bool clonable = true)
		: Log(journal), Label(std::move(name)), Clonable(clonable)
	{
	}

	void animateNode(lumora::scene::ISceneNode* node, std::uint32_t timeMs) override;
	void updateTime(std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override
	{
		return Clonable ? new CountingAnimator(Log, Label + " copy", true) : nullptr;
	}
	void onBind(lumora::scene::ISceneNode*) override { ++Binds; }
	void onUnbind(lumora::scene::ISceneNode*) override { ++Unbinds; }

	Journal* Log;
	std::string Label;
	bool Clonable;
	int Animations = 0;
	std::uint32_t LastTime = 0;
	int Binds = 0;
	int Unbinds = 0;
	//! Queued for deletion from the manager during animateNode when set.
	lumora::scene::CSceneManager* QueueNodeIn = nullptr;
};

//! A timeline controller that counts its calls and knows the clips "walk" (0) and "run" (1).
class CountingController : public lumora::scene::ITimelineController
{
public:
	void update(int) override {}
	void jumpTo(int) override {}
	void setClip(int index) override { SelectedIndex = index; }
	int setClip(const char* name) override;
	int getClipIndex(const char* name) const override;

	int SelectedIndex = -1;
	bool* DeletedFlag = nullptr;
	~CountingController() override
	{
		if (DeletedFlag != nullptr)
			*DeletedFlag = true;
	}
};

//! Materials on a driver: each of a renderer of one technique and one pass over a null shader of
//! the given id (the id's two bytes decide the top byte of the hash code), blending or not.
class MaterialMaker
{
public:
	explicit MaterialMaker(lumora::video::IVideoDriver* driver) : Driver(driver) {}
	boost::intrusive_ptr<lumora::video::CMaterial> make(const char* name, unsigned short shaderId, bool transparent);

private:
	lumora::video::IVideoDriver* Driver;
	int Made = 0;
};

//! A scene manager whose lists tests may look into and whose shadow receivers they fill.
class InspectableSceneManager : public lumora::scene::CSceneManager
{
public:
	using CSceneManager::CSceneManager;
	using CSceneManager::CompileMode;
	using CSceneManager::RootList;
	using CSceneManager::ShadowCasterList;
	using CSceneManager::ShadowReceivers;
	using CSceneManager::SolidList;
	using CSceneManager::TransparentList;
};

//! A recording driver (480 x 320, the given dynamic-light slots) and a scene manager over it.
struct SceneFixture
{
	explicit SceneFixture(unsigned short dynamicLights = 8);
	~SceneFixture();

	//! A test node added under parent (the root when null); the root holds the only reference.
	TestNode* add(std::string name, lumora::scene::E_SCENE_NODE_RENDER_PASS pass = lumora::scene::ESNRP_SOLID,
				  boost::intrusive_ptr<lumora::video::CMaterial> material = nullptr,
				  lumora::scene::ISceneNode* parent = nullptr);

	RecordingDriver* driver;
	InspectableSceneManager* manager;
	MaterialMaker materials;
	Journal journal;
};

} // namespace scenetest

#endif
