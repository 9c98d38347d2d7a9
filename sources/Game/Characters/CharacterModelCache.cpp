#include "Game/Characters/Character.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Game/Animation/AnimatorTree.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "Game/World/SceneNodeManager.h"
#include "Utils/CGameFactory.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "resFile.h"

// Ready-built instances of the character models of the four multi-model containers, so that
// spawning during play never parses a container, and the body-part masks of the tracks of the
// two shared animation databases. Main thread only.

// Named: the unity build puts other files' helpers of the same names beside these.
namespace charactermodelcache
{
using lumora::scene::ISceneNode;

constexpr const char* kModelMarker = "char_";

struct SCachedModel;

//! What a cached root scene carries as its game data: how a character that receives the root
//! finds the instance's own animation set and tree.
struct SCachedModelLink
{
	SCachedModel* instance;
};

struct SCachedModel
{
	std::uint8_t inUse = 0;
	//! The cache's reference.
	lumora::collada::CRootSceneNode* root = nullptr;
	//! The "char_" children of the root, in the root's order.
	std::vector<ISceneNode*> children;
	ISceneNode* rootBone = nullptr;
	ISceneNode* shadow = nullptr;
	SCachedModelLink link{this};
	SceneAnimationSet* animationSet = nullptr;
	AnimatorTree* tree = nullptr;
};

struct SCacheRecord
{
	const char* fileName;
	int startCount;
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	std::vector<std::string> modelNames;
	std::vector<SCachedModel*> instances;
};

SCacheRecord gRecords[] = {
	{"./char_pedestrians_female.bdae", 6, nullptr, {}, {}},
	{"./char_pedestrians_male.bdae", 8, nullptr, {}, {}},
	{"./char_cutscenes_female.bdae", 3, nullptr, {}, {}},
	{"./char_cutscenes_male.bdae", 3, nullptr, {}, {}},
};
constexpr int kRecordCount = static_cast<int>(sizeof gRecords / sizeof gRecords[0]);

//! Caching is always on; the switch stays so the lookups read as the loaders expect.
bool gCachingEnabled = true;
//! Set while `buildModelCache` may run: once after start-up and after each release.
bool gBuildPending = true;

// The body-part bits of the tracks of row 0, in the order they are computed.
const std::vector<const char*> kUpperBody = {
	"Bip01_Spine",		"Bip01_Spine1",		"Bip01_Neck",	   "Bip01_Head",	  "Bip01_HeadNub",
	"Bip01_L_Clavicle", "Bip01_L_UpperArm", "Bip01_L_Forearm", "Bip01_L_Hand",	  "l_h_weapon",
	"Bip01_R_Clavicle", "Bip01_R_UpperArm", "Bip01_R_Forearm", "Bip01_R_Hand",	  "r_h_weapon"};
const std::vector<const char*> kLowerBody = {
	"Bip01_Pelvis",		  "Bip01-node",		   "Bip01_L_Thigh-node", "Bip01_L_Calf-node", "Bip01_L_Foot-node",
	"Bip01_L_Toe0-node", "Bip01_R_Thigh-node", "Bip01_R_Calf-node",	 "Bip01_R_Foot-node", "Bip01_R_Toe0-node"};
const std::vector<const char*> kRightArmAndHead = {
	"Bip01_Neck",		"Bip01_Head",	"Bip01_HeadNub", "Bip01_R_Clavicle", "Bip01_R_UpperArm",
	"Bip01_R_Forearm", "Bip01_R_Hand", "r_h_weapon",	 "Bip01_Spine",		 "Bip01_Spine1"};
const std::vector<const char*> kBothArmsAndHead = {
	"Bip01_Neck",		"Bip01_Head",	"Bip01_HeadNub", "Bip01_R_Clavicle", "Bip01_R_UpperArm",
	"Bip01_R_Forearm", "Bip01_R_Hand", "r_h_weapon",	 "Bip01_Spine",		 "Bip01_Spine1",
	"Bip01_L_Clavicle", "Bip01_L_UpperArm", "Bip01_L_Forearm", "Bip01_L_Hand", "l_h_weapon"};

lumora::video::IVideoDriver* videoDriver()
{
	lumora::IDevice* device = LevelObject::device();
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

//! A node of the subtree by unique id, else by name (pre-order).
ISceneNode* findNode(ISceneNode* root, const char* name)
{
	if (root == nullptr)
		return nullptr;
	if (ISceneNode* byUid = root->getSceneNodeFromUID(name))
		return byUid;
	if (std::strcmp(root->getName(), name) == 0)
		return root;
	for (ISceneNode* child : root->getChildren())
		if (ISceneNode* found = findNode(child, name))
			return found;
	return nullptr;
}

SCachedModel* buildInstance(SCacheRecord& record)
{
	lumora::collada::CRootSceneNode* root =
		record.database != nullptr ? record.database->constructScene(videoDriver()) : nullptr;
	if (root == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "character model cache: %s builds no scene", record.fileName);
		return nullptr;
	}
	auto* made = new SCachedModel();
	made->root = root;
	root->setGameData(&made->link);
	made->animationSet = new SceneAnimationSet(0);
	made->tree = new AnimatorTree();
	made->tree->build(root, made->animationSet, true, true);
	for (ISceneNode* child : root->getChildren())
		if (std::strstr(child->getName(), kModelMarker) != nullptr)
		{
			child->setVisible(false);
			made->children.push_back(child);
		}
	made->rootBone = findNode(root, "root-node");
	if (made->rootBone == nullptr)
		made->rootBone = findNode(root, "Bip01-node");
	made->shadow = findNode(root, "shadow-node");
	return made;
}

void destroyInstance(SCachedModel* instance)
{
	delete instance->tree;
	delete instance->animationSet;
	if (instance->root != nullptr)
	{
		// A root a character still holds keeps its reference; it must not lead back here.
		if (instance->root->getGameData() == &instance->link)
			instance->root->setGameData(nullptr);
		for (ISceneNode* child : instance->children)
			if (child->getGameData() == instance)
				child->setGameData(nullptr);
		instance->root->drop();
	}
	delete instance;
}

//! The instance whose root scene the node is: its game data is known to the cache, never
//! taken on trust.
const SCachedModel* instanceOfRoot(const ISceneNode* node)
{
	if (node == nullptr || node->getGameData() == nullptr)
		return nullptr;
	for (const SCacheRecord& record : gRecords)
		for (const SCachedModel* instance : record.instances)
			if (node->getGameData() == &instance->link)
				return instance;
	return nullptr;
}

void openRecord(SCacheRecord& record)
{
	auto database = std::make_unique<lumora::collada::CColladaDatabase>(record.fileName, CGameFactory::getInstance());
	if (database->getRoot() == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "character model cache: cannot open %s; it caches no model",
								  record.fileName);
		return;
	}
	for (int i = 0;; ++i)
	{
		const lumora::collada::SGeometry* geometry = database->getGeometry(i);
		if (geometry == nullptr)
			break;
		const char* id = lumora::res::File::string(geometry->Id);
		if (id != nullptr && std::strstr(id, kModelMarker) != nullptr)
			record.modelNames.emplace_back(id);
	}
	record.database = std::move(database);
	for (int i = 0; i < record.startCount; ++i)
	{
		SCachedModel* made = buildInstance(record);
		if (made == nullptr)
			break; // logged; the rest would fail the same way
		record.instances.push_back(made);
	}
}

//! The masks of one shared database's tracks; false without the database.
bool buildMasks(int row, const char* fileName)
{
	animatorMaskRow(row).clear();
	if (SceneAnimationSet::getDatabase(row, fileName) == nullptr)
		return false;
	SceneAnimationSet set(row);
	MaskedSceneNodeAnimatorSet* animator = set.createAnimatorSet();
	buildAnimatorMask(*animator, row, {}, 0x1);
	if (row == 0)
	{
		buildAnimatorMask(*animator, row, kUpperBody, 0x2);
		buildAnimatorMask(*animator, row, kLowerBody, 0x10);
		buildAnimatorMask(*animator, row, kRightArmAndHead, 0x4);
		buildAnimatorMask(*animator, row, kBothArmsAndHead, 0x8);
	}
	animator->drop();
	return true;
}
} // namespace charactermodelcache


void Character::initSharedAnimations()
{
	charactermodelcache::buildMasks(0, SceneAnimationSet::kHumanDatabase);
	charactermodelcache::buildMasks(1, SceneAnimationSet::kPlayerDatabase);
	buildModelCache();
}

void Character::buildModelCache()
{
	if (!charactermodelcache::gBuildPending)
		return;
	charactermodelcache::gBuildPending = false;
	if (!charactermodelcache::gCachingEnabled)
		return;
	for (charactermodelcache::SCacheRecord& record : charactermodelcache::gRecords)
		charactermodelcache::openRecord(record);
	SceneNodeManager::setCachedModelSource(&Character::getCachedModel);
}

void Character::releaseModelCache()
{
	SceneNodeManager::setCachedModelSource(nullptr);
	for (charactermodelcache::SCacheRecord& record : charactermodelcache::gRecords)
	{
		for (charactermodelcache::SCachedModel* instance : record.instances)
			charactermodelcache::destroyInstance(instance);
		record.instances.clear();
		record.modelNames.clear();
		record.database.reset();
	}
	charactermodelcache::gBuildPending = true;
}

lumora::scene::ISceneNode* Character::getCachedModel(const char* fileName)
{
	if (!charactermodelcache::gCachingEnabled || fileName == nullptr ||
		std::strstr(fileName, charactermodelcache::kModelMarker) == nullptr)
		return nullptr;
	for (charactermodelcache::SCacheRecord& record : charactermodelcache::gRecords)
		for (std::size_t k = 0; k < record.modelNames.size(); ++k)
		{
			if (std::strstr(fileName, record.modelNames[k].c_str()) == nullptr)
				continue;
			charactermodelcache::SCachedModel* instance = nullptr;
			for (charactermodelcache::SCachedModel* candidate : record.instances)
				if (candidate->inUse == 0)
				{
					instance = candidate;
					break;
				}
			if (instance == nullptr)
			{
				instance = charactermodelcache::buildInstance(record);
				if (instance == nullptr)
					return nullptr;
				record.instances.push_back(instance);
			}
			if (k < instance->children.size())
			{
				lumora::scene::ISceneNode* model = instance->children[k];
				model->setGameData(instance);
				model->setVisible(true);
				model->setRenderingLayer(kRenderingLayer);
			}
			else
				lumora::os::Printer::logf(lumora::ELL_WARNING, "character model cache: %s has no node for %s",
										  record.fileName, record.modelNames[k].c_str());
			instance->inUse = 1;
			instance->tree->resetSlots();
			instance->root->grab();
			return instance->root;
		}
	return nullptr;
}

SceneAnimationSet* Character::cachedAnimationSetOf(lumora::scene::ISceneNode* node)
{
	const charactermodelcache::SCachedModel* instance = charactermodelcache::instanceOfRoot(node);
	return instance != nullptr ? instance->animationSet : nullptr;
}

AnimatorTree* Character::cachedAnimationTreeOf(const lumora::scene::ISceneNode* node)
{
	const charactermodelcache::SCachedModel* instance = charactermodelcache::instanceOfRoot(node);
	return instance != nullptr ? instance->tree : nullptr;
}

int Character::cachedInstanceCount()
{
	int count = 0;
	for (const charactermodelcache::SCacheRecord& record : charactermodelcache::gRecords)
		count += static_cast<int>(record.instances.size());
	return count;
}

int Character::cachedInstanceCount(int record)
{
	if (record < 0 || record >= charactermodelcache::kRecordCount)
		return -1;
	return static_cast<int>(charactermodelcache::gRecords[record].instances.size());
}

int Character::cachedModelNameCount(int record)
{
	if (record < 0 || record >= charactermodelcache::kRecordCount)
		return -1;
	return static_cast<int>(charactermodelcache::gRecords[record].modelNames.size());
}
