// The camera weapon's rating of the characters in view.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/AI/NPC.h"
#include "game/weapons/WeaponTestWorld.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace weaponsnapshottest
{
using lumora::core::vector3df;

// Each rating is a bit of its own within npcFlags, so one character can carry several at once,
// such as a good picture from before together with a present fault.
constexpr std::uint32_t kGood = 0x10000;
constexpr std::uint32_t kClear = 0x20000;
constexpr std::uint32_t kOutOfView = 0x40000;
constexpr std::uint32_t kAside = 0x80000;
constexpr std::uint32_t kSmall = 0x100000;

//! A node whose world box is a cube round its position.
class CubeNode : public lumora::scene::ISceneNode
{
public:
	// The cube reaches 20 units each way, 40 along an edge. It is built in world coordinates, so
	// both box getters can return it as it is.
	explicit CubeNode(const vector3df& at) : box(at - vector3df(20, 20, 20), at + vector3df(20, 20, 20)) {}
	void render(void*) override {}
	const lumora::core::aabbox3df& getBoundingBox() const override { return box; }
	const lumora::core::aabbox3df& getTransformedBoundingBox() const override { return box; }
	lumora::core::aabbox3df box;
};

class WeaponSnapshot : public weapontest::WeaponWorld
{
protected:
	void SetUp() override
	{
		WeaponWorld::SetUp();
		manager = GameObjectManager::createInstance();
		// The camera looks along +X from a height of 100 with Z up. The cases use the same height,
		// so Y alone moves a character off the centre.
		camera->setPosition(vector3df(0, 0, 100));
		camera->setTarget(vector3df(1000, 0, 100));
		camera->setUpVector(vector3df(0, 0, 1));
		camera->setNearValue(10.0f);
		camera->setFarValue(8000.0f);
		camera->updateAbsolutePosition(false);
		camera->recalculateMatrices();
	}
	void TearDown() override
	{
		// Gives back the references that place() took with `new` and stored in the list.
		for (lumora::scene::ISceneNode* node : nodes)
			node->drop();
		GameObjectManager::destroyInstance();
		WeaponWorld::TearDown();
	}
	//! A character in the active list with its eye at the point, a body round it unless `clear`,
	//! facing the camera (-X) unless `away` (+X).
	NPC* place(const vector3df& eye, bool clear, bool away, std::uint32_t flags, int category = 8)
	{
		auto* npc = new NPC();
		npc->setCategory(category);
		npc->npcFlags = flags;
		auto* model = new lumora::scene::CEmptySceneNode();
		// A turn of 90 degrees about Z faces the character towards -X and the camera; the test
		// confirms this through getDirection before it takes the picture.
		model->setRotation(LevelObject::eulerToQuaternion(vector3df(0, 0, away ? -90.0f : 90.0f)));
		model->setPosition(eye);
		model->updateAbsolutePosition(false);
		npc->setSceneNode(model);
		auto* head = new lumora::scene::CEmptySceneNode();
		head->setPosition(eye);
		head->updateAbsolutePosition(false);
		auto* mesh = new CubeNode(eye);
		npc->animation.headNode = head;
		npc->animation.meshNode = mesh;
		nodes.push_back(model);
		nodes.push_back(head);
		nodes.push_back(mesh);
		// This body is what the line of sight can hit. Without it the segment meets nothing, and
		// the character is rated kClear.
		if (!clear)
			box(eye, 30, npc);
		manager->getList(GameObjectManager::kActive).Add(npc);
		return npc;
	}

	GameObjectManager* manager = nullptr;
	std::vector<lumora::scene::ISceneNode*> nodes;
};

TEST_F(WeaponSnapshot, EveryCharacterInViewIsRated)
{
	const float fov = CameraManager::getInstance()->getFovDegrees();
	// These bounds keep the size cases apart. At distance 1000 the size is 20 / fov, between 0.2
	// and 0.5; at about 3015 it is 6.6 / fov, at most 0.17.
	ASSERT_GT(fov, 40.0f);
	ASSERT_LT(fov, 100.0f);
	struct SCase
	{
		const char* what;
		vector3df eye;
		bool clear, away;
		std::uint32_t before, after;
	};
	// Range 20000: the size is (20000 / distance) / fov.
	const SCase cases[] = {
		{"behind the camera keeps its other bits", {-500, 0, 100}, false, false, kGood | kSmall, kGood | kSmall | kOutOfView},
		{"a good picture", {1000, 0, 100}, false, false, kOutOfView | kSmall, kGood},
		{"too small far away", {3000, 300, 100}, false, false, 0, kSmall},
		{"off-centre, an earlier good picture remembered", {1000, 600, 100}, false, false, kGood, kGood | kAside},
		{"turned away", {1200, -150, 100}, false, true, 0, kAside},
		{"nothing on the segment", {2000, -900, 100}, true, false, kAside, kClear},
	};
	std::vector<NPC*> placed;
	for (const SCase& c : cases)
		placed.push_back(place(c.eye, c.clear, c.away, c.before));
	// Stands near the good picture's place, facing the camera with a body, so its category is what
	// keeps it from being rated.
	NPC* playerLike = place(vector3df(1000, 100, 100), false, false, 0, Character::kPlayerCategory);
	ASSERT_NEAR(placed[1]->getDirection().X, -1.0f, 1e-4f);

	SWeaponRecord record = weapontest::gun(15);
	record.range = 20000;
	Weapon* w = held(record);
	// Starting from an empty clip makes it visible that the snapshot leaves one round in it.
	w->setRoundsInClip(0);
	w->takeSnapshot(&holder);
	EXPECT_EQ(w->getRoundsInClip(), 1);
	for (std::size_t i = 0; i < placed.size(); ++i)
	{
		SCOPED_TRACE(cases[i].what);
		// The mask limits the comparison to the rating bits; other bits of npcFlags are not judged
		// here.
		EXPECT_EQ(placed[i]->npcFlags & (kGood | kClear | kOutOfView | kAside | kSmall), cases[i].after);
	}
	EXPECT_EQ(playerLike->npcFlags, 0u) << "only characters of category 8 are rated";
	// One picture makes one sound, however many characters are in it.
	EXPECT_EQ(sounds.played(), std::vector<int>{218});
}

} // namespace weaponsnapshottest
