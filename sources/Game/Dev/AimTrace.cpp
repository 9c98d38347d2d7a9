/*
 * Reports aiming state to the world trace through two sources, one walking the characters in the
 * object lists and one reading the current player. Both turn each value into text and pass it
 * through reportAwake, which holds a field back until it first differs from its resting text.
 */
#include "Game/Dev/AimTrace.h"

#include <string>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "lumora/scene/ISceneNode.h"

namespace aimtrace
{
constexpr int kWheelAboveProperty = 100;
constexpr int kFirstPersonMode = 5;

//! A row once the value leaves its rest, then at every change.
void reportAwake(WorldTrace& trace, const std::string& subject, const char* field, const std::string& value,
				 const char* resting)
{
	// For `aimedBy`, "none" gives no row at first; after a row with an aimer, a return to "none"
	// is reported because the row exists. The resting text must match the value's formatting
	// exactly, as "0.00" does for a coordinate.
	if (value != resting || trace.hasRow(subject, field))
		trace.report(subject, field, value);
}

//! The height of the player's view node (his head bone) while the first-person camera looks from it.
std::string viewNodeHeight(const Player& player)
{
	const CameraManager* cameras = CameraManager::peekInstance();
	lumora::scene::ISceneNode* head = player.animation.headNode;
	// Another camera mode or a missing head node gives the resting "-", so no height is read
	// through a null node.
	if (cameras == nullptr || cameras->getMode() != kFirstPersonMode || head == nullptr)
		return "-";
	return WorldTrace::coordinate(head->getAbsolutePosition().Z);
}

void traceAimedAt(WorldTrace& trace)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		for (LevelObject* object = objects->getFirstObject(list); object != nullptr; object = GameObjectManager::getNext(object))
		{
			// Objects of other classes share these lists, and the cast skips them.
			auto* character = dynamic_cast<Character*>(object);
			if (character == nullptr)
				continue;
			const std::string subject = trace.subjectOf(*character);
			const std::string aimer = character->aimedBy != nullptr ? trace.subjectOf(*character->aimedBy) : "none";
			reportAwake(trace, subject, "aimedBy", aimer, "none");
			reportAwake(trace, subject, "voice", std::to_string(character->lastSoundEffect), "-1");
		}
}

void tracePlayerAim(WorldTrace& trace)
{
	Player* player = Player::currentPlayer;
	// Without a current player no field is passed on.
	if (player == nullptr)
		return;
	reportAwake(trace, "player", "aim", WorldTrace::coordinate(player->ridingAimAngle), "0.00");
	reportAwake(trace, "player", "p100", player->queryProperty(kWheelAboveProperty) ? "1" : "0", "0");
	reportAwake(trace, "player", "viewZ", viewNodeHeight(*player), "-");
	LevelObject* picked = player->pickScopeTarget();
	reportAwake(trace, "player", "scope", picked != nullptr ? trace.subjectOf(*picked) : "-", "-");
}
} // namespace aimtrace

void addAimTrace(WorldTrace& trace)
{
	trace.addSource(&aimtrace::traceAimedAt);
	trace.addSource(&aimtrace::tracePlayerAim);
}
