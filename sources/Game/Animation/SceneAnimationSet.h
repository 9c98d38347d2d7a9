#ifndef GAME_ANIMATION_SCENEANIMATIONSET_H
#define GAME_ANIMATION_SCENEANIMATIONSET_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CAnimationSet.h"

namespace lumora
{
namespace collada
{
class CColladaDatabase;
class CSceneNodeAnimatorBlender;
} // namespace collada
} // namespace lumora
class MaskedSceneNodeAnimatorSet;
class CustomSceneNodeAnimatorSet;

//! A character's view of one of the two shared animation databases: an animation set over the
//! database's clips and the mask buffers of the blender depths 0 to 3. The databases are shared
//! by every character, loaded once by name and released at shut-down.
class SceneAnimationSet
{
public:
	static constexpr int kDatabaseCount = 2;
	static constexpr int kMaskDepthCount = 4;
	static constexpr const char* kHumanDatabase = "./anim_ingame.bdae";
	static constexpr const char* kPlayerDatabase = "./anim_alligator.bdae";

	//! The shared database of that index, loaded with the default collada factory on first use;
	//! later calls ignore the name. Null (with a log line) for an index outside 0-1 or a file
	//! that does not load; a failed load is tried again on the next call.
	static lumora::collada::CColladaDatabase* getDatabase(int index, const char* fileName);
	//! Deletes both databases.
	static void releaseDatabases();

	//! An animation set over the clips of the database of that index (loaded before); without
	//! the database the set is empty (one log line).
	explicit SceneAnimationSet(int databaseIndex);
	~SceneAnimationSet();
	SceneAnimationSet(const SceneAnimationSet&) = delete;
	SceneAnimationSet& operator=(const SceneAnimationSet&) = delete;

	//! A new leaf animator over the set, with one reference for the caller.
	MaskedSceneNodeAnimatorSet* createAnimatorSet() const;
	//! A new pose holder over the set, with one reference for the caller.
	CustomSceneNodeAnimatorSet* createPoseHolder() const;
	//! The mask buffer of the depth, resized to the blender's target count times its child count
	//! (added bytes 0); null for a depth outside 0-3.
	std::vector<std::uint8_t>* getMask(int depth, const lumora::collada::CSceneNodeAnimatorBlender& blender);

	const boost::intrusive_ptr<lumora::collada::CAnimationSet>& getSet() const { return Set; }
	int getDatabaseIndex() const { return DatabaseIndex; }
	//! Whether the set has clips to play.
	bool hasClips() const { return Set->getLibraryCount() > 0; }

private:
	boost::intrusive_ptr<lumora::collada::CAnimationSet> Set;
	std::vector<std::uint8_t> Masks[kMaskDepthCount];
	int DatabaseIndex;
};

#endif
