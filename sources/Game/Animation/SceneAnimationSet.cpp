/*
 * Loads the clip databases all characters share and gives each character an animation set over one
 * of them. getDatabase has to succeed with a file name for an index before a set is constructed
 * over it, because the constructor only looks the database up. The leaves and pose holders created
 * here all play from that one set.
 */
#include "Game/Animation/SceneAnimationSet.h"

#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSceneNodeAnimatorBlender.h"
#include "lumora/os/Printer.h"

namespace
{
lumora::collada::CColladaDatabase*& database(int index)
{
	// There is no range check here, so callers must pass 0 or 1; the returned reference lets them
	// fill or clear the slot.
	static lumora::collada::CColladaDatabase* databases[SceneAnimationSet::kDatabaseCount] = {};
	return databases[index];
}
} // namespace

lumora::collada::CColladaDatabase* SceneAnimationSet::getDatabase(int index, const char* fileName)
{
	if (index < 0 || index >= kDatabaseCount)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "No shared animation database %d", index);
		return nullptr;
	}
	lumora::collada::CColladaDatabase*& held = database(index);
	// A null name makes this a pure lookup, which is how the constructor uses it.
	if (held != nullptr || fileName == nullptr)
		return held;
	auto* loaded = new lumora::collada::CColladaDatabase(fileName, &lumora::collada::CColladaDatabase::DefaultFactory);
	if (loaded->getRoot() == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: the animation database did not load", fileName);
		delete loaded;
		return nullptr;
	}
	// Filled only once the root is known to exist, so a failed load leaves the slot null.
	held = loaded;
	return held;
}

void SceneAnimationSet::releaseDatabases()
{
	for (int i = 0; i < kDatabaseCount; ++i)
	{
		delete database(i);
		database(i) = nullptr;
	}
}

SceneAnimationSet::SceneAnimationSet(int databaseIndex)
	: Set(new lumora::collada::CAnimationSet(), false), DatabaseIndex(databaseIndex)
{
	lumora::collada::CColladaDatabase* shared = getDatabase(databaseIndex, nullptr);
	if (shared == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Animation set over database %d: the database is not loaded; no clips",
								  databaseIndex);
		// Set already exists at this point, so hasClips can still ask it.
		return;
	}
	Set->addAnimationLibrary(*shared);
	Set->compile();
}

SceneAnimationSet::~SceneAnimationSet() = default;

MaskedSceneNodeAnimatorSet* SceneAnimationSet::createAnimatorSet() const { return new MaskedSceneNodeAnimatorSet(Set); }

CustomSceneNodeAnimatorSet* SceneAnimationSet::createPoseHolder() const { return new CustomSceneNodeAnimatorSet(Set); }

std::vector<std::uint8_t>* SceneAnimationSet::getMask(int depth, const lumora::collada::CSceneNodeAnimatorBlender& blender)
{
	if (depth < 0 || depth >= kMaskDepthCount)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "No blender mask of depth %d", depth);
		return nullptr;
	}
	std::vector<std::uint8_t>& mask = Masks[depth];
	// Two children over 40 targets need 80 bytes; bytes already present keep their values.
	mask.resize(static_cast<std::size_t>(blender.getTargetCount()) * static_cast<std::size_t>(blender.getChildCount()), 0);
	return &mask;
}
