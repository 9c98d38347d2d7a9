#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERMOVEMENTRIG_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERMOVEMENTRIG_H

// Walking characters for the movement tests, the scenario and the benchmark: a skeleton whose walk
// clip carries its hips forward, an animation table with the locomotion ids, characters bound to
// both with a disc in the physics world, and the static boxes they steer round.
#include <memory>
#include <string>
#include <vector>

#include "Game/Animation/AnimationDescription.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/AnimationSet.h"
#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "lumora_collada/AnimatorTestSupport.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace movementrig
{
using lumora::core::vector3df;

//! How far the walk clip carries the hips in its 1000 ms (forward is -y in the model).
constexpr float kWalkPerSecond = 150.0f;

// Metatypes of the tests and their categories (registerCategories).
constexpr int kNpcMetatype = 201;
constexpr int kPlayerMetatype = 202;
constexpr int kCarMetatype = 200;
constexpr int kPropMetatype = 203;

//! The category table's rows of the metatypes above: NPC 8, player 11, car 3, placed object 14.
inline void registerCategories()
{
	LevelObject::resetModelTables();
	LevelObject::setCategoryOf(kNpcMetatype, 8);
	LevelObject::setCategoryOf(kPlayerMetatype, 11);
	LevelObject::setCategoryOf(kCarMetatype, 3);
	LevelObject::setCategoryOf(kPropMetatype, 14);
}

//! Gives an object the metatype and its category.
inline void setKind(LevelObject& object, int metatype)
{
	object.setMetatype(metatype);
	object.setCategory(LevelObject::categoryOf(metatype));
}

// Descriptions of the table: 0 idle (looping), 1 walk (looping, root motion 7), 2 stop (once).
enum E_DESCRIPTION
{
	ED_IDLE,
	ED_WALK,
	ED_STOP,
	ED_COUNT
};

inline std::string descriptionFile()
{
	struct SDescription
	{
		std::int32_t clip;
		bool loop;
		std::int32_t mode;
	};
	const SDescription descriptions[ED_COUNT] = {{0, true, 0}, {1, true, 7}, {0, false, 0}};
	RecordWriter out;
	out.writeInt32(ED_COUNT);
	for (const SDescription& d : descriptions)
		out.writeInt32(d.clip).writeInt32(0).writeBool(d.loop).writeInt32(d.mode).writeInt32(-1).writeInt32(2);
	return out.bytes();
}

//! Set 0: the walks (5, 164), runs (3, 123) on the walk; idle 83 and the stops (6, 91, 125, 169).
inline std::string setFile()
{
	RecordWriter out;
	out.writeInt32(1);
	for (int i = 0; i < AnimationSet::kEntryCount; ++i)
	{
		std::int32_t entry = AnimationSet::kNoEntry;
		if (i == 3 || i == 5 || i == 123 || i == 164)
			entry = ED_WALK;
		else if (i == 83)
			entry = ED_IDLE;
		else if (i == 6 || i == 91 || i == 125 || i == 169)
			entry = ED_STOP;
		out.writeInt32(entry);
	}
	return out.bytes();
}

//! The skeleton "Bip01" > "Bip01_Spine" > "Bip01_Head": clip 0 "idle" (0-1000 ms) stands still,
//! clip 1 "walk" (1000-2000 ms) carries the hips kWalkPerSecond along -y.
inline std::string walkerContainer(const std::string& name)
{
	const std::vector<std::string> bones = {"Bip01", "Bip01_Spine", "Bip01_Head"};
	ContainerWriter container;
	ColladaWriter collada(container);
	ColladaWriter::SNode chain;
	for (auto bone = bones.rbegin(); bone != bones.rend(); ++bone)
	{
		ColladaWriter::SNode node;
		node.Uid = node.Name = *bone + "-node";
		if (bone != bones.rbegin())
			node.Children = {chain};
		chain = node;
	}
	collada.addVisualScene("scene", {chain});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	std::vector<SAnimationLayout> animations;
	for (std::size_t i = 0; i < bones.size(); ++i)
	{
		SAnimationLayout layout;
		layout.Id = "move_" + bones[i];
		layout.Target = bones[i] + "-node";
		SAnimationLayout::SChannel channel;
		channel.Type = 1;
		channel.Components = 3;
		channel.KeyTimeArray = 0;
		channel.ValueArray = static_cast<std::uint32_t>(1 + i);
		layout.Channels.push_back(channel);
		animations.push_back(layout);
	}
	writeAnimations(container, written.Root, animations);
	writeClips(container, written.Root, {{"idle", 0, 1000}, {"walk", 1000, 2000}});
	setWholeRange(container, written.Root, 0, 2000);
	setSourceFileName(container, written.Root, name);
	auto block = [&](int start, int end, bool walking) {
		AnimationDataBlock b;
		const int mid = (start + end) / 2;
		b.add(AnimationDataBlock::s32({start, mid, end}), 3);
		for (std::size_t i = 0; i < bones.size(); ++i)
		{
			const float z = i == 0 ? 0.0f : 40.0f;
			if (i == 0 && walking)
			{
				const float step = kWalkPerSecond / 1000.0f;
				b.add(AnimationDataBlock::f32({0, 0, z, 0, -step * float(mid - start), z, 0, -step * float(end - start), z}),
					9);
			}
			else
				b.add(AnimationDataBlock::f32({0, 0, z, 0, 0, z, 0, 0, z}), 9);
		}
		return b.build();
	};
	writeSegments(container, written.Root, {{0, 1000, block(0, 1000, false), true}, {1000, 2000, block(1000, 2000, true), true}});
	return container.build();
}

//! The figure's files in a data folder, loaded as shared database 0 with the table above.
struct Rig
{
	Rig()
	{
		dir.write("walker.bdae", walkerContainer("walker.bdae"));
		dir.write("desc.gmap", descriptionFile());
		dir.write("sets.gmap", setFile());
		SceneAnimationSet::releaseDatabases();
		database = SceneAnimationSet::getDatabase(0, "walker.bdae");
		AnimationManager::loadInstance("desc.gmap", "sets.gmap");
		set = std::make_unique<SceneAnimationSet>(0);
	}
	~Rig()
	{
		characters.clear();
		set.reset();
		AnimationManager::destroy();
		SceneAnimationSet::releaseDatabases();
		device->drop();
	}

	//! A character over its own copy of the skeleton, standing at `at` facing (0, -1, 0).
	Character& add(const vector3df& at, int metatype = kNpcMetatype)
	{
		characters.push_back(std::make_unique<Character>());
		Character& character = *characters.back();
		setKind(character, metatype);
		lumora::collada::CRootSceneNode* root = database->constructScene(device->getVideoDriver(), false);
		character.setSceneNode(root);
		root->drop();
		CharacterAnimation& anim = character.animation;
		anim.tree.build(root, set.get(), true, true);
		anim.rootBone = root->getSceneNodeFromUID("Bip01-node");
		AnimationManager::getInstance()->overlaySet(anim.table, 0);
		anim.enabled = true;
		character.setPosition(at);
		root->updateAbsolutePosition(true);
		return character;
	}

	//! Plays the table's entry of the id on the character's animation directly, no gate between.
	static bool play(Character& character, int id, float speed = 1.0f)
	{
		CharacterAnimation& anim = character.animation;
		const int description = anim.table.entries[id];
		const AnimationDescription* d = AnimationManager::getInstance()->getDescription(description);
		if (d == nullptr)
			return false;
		AnimationRequest r;
		r.clip = d->clip;
		r.loop = d->loop;
		r.rootMotionMode = d->rootMotionMode;
		r.speed = speed;
		r.animationId = id;
		r.descriptionIndex = description;
		return anim.play(r, 0);
	}

	TempDir dir;
	animatortest::StreamingDevice* device = new animatortest::StreamingDevice(dir);
	lumora::collada::CColladaDatabase* database = nullptr;
	std::unique_ptr<SceneAnimationSet> set;
	std::vector<std::unique_ptr<Character>> characters;
};

//! A static box of static geometry (no owner) in world units: centre, half sizes, heights.
inline physics::b2Body* staticBox(float cx, float cy, float hx, float hy, float bottom = -100.0f, float top = 300.0f)
{
	physics::b2BodyDef def;
	def.position.Set(cx / 100.0f, cy / 100.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
	body->SetUserData(new PhysicsBodyData(nullptr, bottom, top, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	physics::b2PolygonDef shape;
	shape.SetAsBox(hx / 100.0f, hy / 100.0f);
	body->CreateShape(&shape);
	return body;
}

//! One frame of a character walking to its destination as the dev script's walk does: the steering
//! step, then the arrival test or the turn with the walk, the deferred requests and the animation
//! (whose root motion drives the body). The physics step and the body sync are the caller's.
//! True once it has arrived (the stop is then played).
inline bool stepWalker(Character& walker, int dtMs)
{
	walker.updateScriptedMovement();
	lumora::core::vector3df point = walker.destination;
	const bool there = walker.walkTowards(point);
	if (there)
		walker.playStopAnimation();
	else
		walker.playLocomotion(0.5f, false);
	walker.updateQueuedAnimations();
	walker.animation.update(dtMs);
	return there;
}

} // namespace movementrig

#endif
