#include "Game/Dev/CharacterTrace.h"

#include <cmath>
#include <string>

#include "Game/AI/Behavior.h"
#include "Game/Dev/ScriptedDriveTrace.h" // scripted driving
#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/World/LevelObject.h"
#include "StateMachine/HierarchicalStateMachine.h"

namespace charactertrace
{
//! Where the model faces as a compass heading: 0 south, 90 east, 180 north, 270 west, in [0, 360).
//! Read from the facing rather than the rotation's angle, which turns the other way about z.
std::string heading(const Character& character)
{
	constexpr float kDegreesPerRadian = 57.29577951f;
	const lumora::core::vector3df facing = character.getDirection();
	float degrees = std::atan2(facing.X, -facing.Y) * kDegreesPerRadian;
	if (!std::isfinite(degrees))
		degrees = 0.0f;
	if (degrees < 0.0f)
		degrees += 360.0f;
	// Rounding may give 360.00 for a turn just below it.
	const std::string text = WorldTrace::coordinate(degrees);
	return text == "360.00" ? std::string("0.00") : text;
}

std::string destination(const Character& character)
{
	if (character.hasDestination == 0)
		return "none";
	return WorldTrace::coordinate(character.destination.X) + " " + WorldTrace::coordinate(character.destination.Y);
}

//! The innermost behaviour of the machine's first layer: what the character is doing now.
std::string behaviour(const Character& character)
{
	const HierarchicalStateMachine* machine = character.stateMachine;
	if (machine == nullptr || machine->GetLayerCount() < 1)
		return "none";
	const int depth = machine->GetLayerDepth(0);
	const auto* top = depth > 0 ? dynamic_cast<const Behavior*>(machine->GetActiveState(0, depth - 1)) : nullptr;
	return top != nullptr ? std::string(top->getName()) : std::string("none");
}

// combat: the fall in progress, or on the frames a landing holds its state the fall it ended.
float fallShown(const Character& character)
{
	if (character.fallDistance > 0.0f || character.verticalState < 3)
		return character.fallDistance;
	return character.landedFall;
}

//! 0 alive, 1 falling down, 2 lying dead.
std::string deadState(const Character& character)
{
	if ((character.flags & Character::kFlagFallenForward) != 0)
		return "1";
	return (character.flags & Character::kFlagCollapsed) != 0 ? "2" : "0";
}

//! The hit reaction (104 to 109) slot 103 plays, else -1.
int reactionPlaying(const Character& character)
{
	constexpr int kReactionSlot = 103;
	constexpr int kFirstReaction = 104;
	constexpr int kReactionCount = 6;
	const std::int32_t applied = character.appliedReaction;
	if (applied < 0 || applied >= kReactionCount)
		return -1;
	if (!character.animation.isPlaying(kReactionSlot) && !character.animation.isPlayingUpper(kReactionSlot))
		return -1;
	return kFirstReaction + applied;
}

void traceCharacter(WorldTrace& trace, Character& character)
{
	const std::string subject = trace.subjectOf(character);
	trace.report(subject, "heading", heading(character));
	trace.report(subject, "anim", std::to_string(character.animation.base.animationId));
	trace.report(subject, "speed", WorldTrace::coordinate(character.getSpeed()));
	trace.report(subject, "dest", destination(character));
	trace.report(subject, "arrived", character.arrived != 0 ? "1" : "0");
	trace.report(subject, "behaviour", behaviour(character));
	trace.report(subject, "health", std::to_string(character.health));
	trace.report(subject, "provoked", character.provoked != 0 ? "1" : "0");
	trace.report(subject, "target", character.target != nullptr ? trace.subjectOf(*character.target) : "none");
	// combat: falls, going down, burning, the reaction in slot 103 and the melee combo
	trace.report(subject, "vstate", std::to_string(character.verticalState));
	trace.report(subject, "fall", WorldTrace::coordinate(fallShown(character)));
	trace.report(subject, "dead", deadState(character));
	trace.report(subject, "burning", character.burning != 0 ? "1" : "0");
	trace.report(subject, "reaction", std::to_string(reactionPlaying(character)));
	trace.report(subject, "combo", std::to_string(character.comboStep));
	ScriptedDriveTrace::traceCharacter(trace, subject, character); // scripted driving
}

void traceCharacters(WorldTrace& trace)
{
	WorldTrace::forEachObject([&trace](LevelObject& object, int) {
		// Not by category: categories 1 and 25 have no class of their own, and an object built
		// without a metatype has none.
		if (auto* character = dynamic_cast<Character*>(&object))
			traceCharacter(trace, *character);
	});
}
} // namespace charactertrace

void addCharacterTrace(WorldTrace& trace)
{
	trace.addSource(&charactertrace::traceCharacters);
}
