#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERMODELCACHETESTSUPPORT_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERMODELCACHETESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/AnimatorTestSupport.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace charactercache
{
//! A bone of the test skeleton with the body-part bits row 0 gives its track.
struct SBone
{
	const char* name;
	std::uint32_t mask;
};

//! Legs 0x10; the spine bones, the head and the right arm 0x2 | 0x4 | 0x8; the left arm 0x2 |
//! 0x8; a bone no list names nothing.
inline const std::vector<SBone> kBones = {
	{"Bip01-node", 0x10},			{"Bip01_Pelvis-node", 0x10},	 {"Bip01_Spine-node", 0xE},
	{"Bip01_Spine1-node", 0xE},		{"Bip01_Head-node", 0xE},		 {"Bip01_L_Thigh-node", 0x10},
	{"Bip01_R_UpperArm-node", 0xE}, {"Bip01_L_UpperArm-node", 0xA}, {"Bip01_Ponytail-node", 0x0}};

//! The shared skeleton as an animation database: the bones in a chain, two clips.
inline std::string animationDatabase(const std::string& name)
{
	animatortest::Skeleton skeleton;
	skeleton.Bones.clear();
	for (const SBone& bone : kBones)
		skeleton.Bones.emplace_back(bone.name);
	skeleton.BoneCount = static_cast<int>(kBones.size());
	skeleton.Clips = {{"idle", 0, 1000}, {"walk", 1000, 2000}};
	skeleton.Segments = {{0, 1000}, {1000, 2000}};
	skeleton.OnDemand = false;
	return skeleton.build(name);
}

//! A multi-model character container: the skeleton's chain (below a "root-node" when asked), a
//! "shadow-node" showing a geometry that names no model, then one node per model showing the
//! geometry of its name.
inline std::string characterContainer(const std::vector<std::string>& models, bool rootNode)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("shadow_quad", twoPartQuad());
		for (const std::string& model : models)
			c.addGeometry(model, twoPartQuad());
		ColladaWriter::SNode chain;
		for (auto bone = kBones.rbegin(); bone != kBones.rend(); ++bone)
		{
			ColladaWriter::SNode node;
			node.Uid = node.Name = bone->name;
			if (bone != kBones.rbegin())
				node.Children = {chain};
			chain = node;
		}
		if (rootNode)
		{
			ColladaWriter::SNode root;
			root.Uid = root.Name = "root-node";
			root.Children = {chain};
			chain = root;
		}
		ColladaWriter::SNode shadow;
		shadow.Uid = shadow.Name = "shadow-node";
		shadow.GeometryUrls = {"#shadow_quad"};
		std::vector<ColladaWriter::SNode> top = {chain, shadow};
		for (const std::string& model : models)
		{
			ColladaWriter::SNode node;
			node.Uid = node.Name = model;
			node.GeometryUrls = {"#" + model};
			top.push_back(node);
		}
		c.addVisualScene("scene", top);
		c.addSceneInstance("#scene");
	});
}

//! The four containers' models, in the cache's order.
inline const std::vector<std::vector<std::string>> kModels = {
	{"char_ped_f01", "char_ped_f02"}, {"char_ped_m01", "char_cop"}, {"char_rosa"}, {"char_clerk"}};
inline const char* const kContainers[] = {"char_pedestrians_female.bdae", "char_pedestrians_male.bdae",
										  "char_cutscenes_female.bdae", "char_cutscenes_male.bdae"};

//! A data folder with the two shared databases and the four containers (the last one's bones
//! below a "root-node"), a device over the null driver with a scene manager that the level
//! objects build through. A container given as broken holds bytes that are no container.
struct CacheWorld
{
	explicit CacheWorld(int brokenContainer = -1) : device(new ColladaDevice(dir))
	{
		dir.write("anim_ingame.bdae", animationDatabase("anim_ingame.bdae"));
		dir.write("anim_alligator.bdae", animationDatabase("anim_alligator.bdae"));
		for (int i = 0; i < 4; ++i)
			dir.write(kContainers[i], i == brokenContainer ? std::string("no container here")
														   : characterContainer(kModels[static_cast<std::size_t>(i)], i == 3));
		scenes = new lumora::scene::CSceneManager(device->getVideoDriver(),
			boost::intrusive_ptr<lumora::io::IFileSystem>(device->getFileSystem()), nullptr, nullptr, nullptr);
		device->setSceneManager(scenes);
		LevelObject::setDevice(device);
		SceneNodeManager::getInstance()->setDevice(device);
	}
	~CacheWorld()
	{
		SceneNodeManager::destroyInstance();
		Character::releaseModelCache();
		SceneAnimationSet::releaseDatabases();
		animatorMaskRow(0).clear();
		animatorMaskRow(1).clear();
		LevelObject::setDevice(nullptr);
		device->drop();
	}
	CacheWorld(const CacheWorld&) = delete;
	CacheWorld& operator=(const CacheWorld&) = delete;

	TempDir dir;
	ColladaDevice* device;
	lumora::scene::CSceneManager* scenes = nullptr;
};

//! The names of the root's "char_" children that are shown.
inline std::vector<std::string> shownModels(lumora::scene::ISceneNode* root)
{
	std::vector<std::string> shown;
	for (lumora::scene::ISceneNode* child : root->getChildren())
		if (std::string(child->getName()).find("char_") != std::string::npos && child->isVisible())
			shown.emplace_back(child->getName());
	return shown;
}
} // namespace charactercache

#endif
