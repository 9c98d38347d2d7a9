#include "Game/Scripts/ScriptCommandsSubject.h"

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"

void fillSubjectCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetAttackTargetCommand::kOpcode] = &createScriptCommand<SetAttackTargetCommand>;
	table[EnableCatchUpCommand::kOpcode] = &createScriptCommand<EnableCatchUpCommand>;
	table[SelectSubjectCommand::kOpcode] = &createScriptCommand<SelectSubjectCommand>;
	table[SetDestinationMode3Command::kOpcode] = &createScriptCommand<SetDestinationMode3Command>;
	table[AssignFollowTargetCommand::kOpcode] = &createScriptCommand<AssignFollowTargetCommand>;
	table[SetDestinationMode2Command::kOpcode] = &createScriptCommand<SetDestinationMode2Command>;
	table[CountdownEventCommand::kOpcode] = &createScriptCommand<CountdownEventCommand>;
	table[SendEventIfIdleCommand::kOpcode] = &createScriptCommand<SendEventIfIdleCommand>;
	table[SetDestinationMode1Command::kOpcode] = &createScriptCommand<SetDestinationMode1Command>;
	table[ArrestPlayerCommand::kOpcode] = &createScriptCommand<ArrestPlayerCommand>;
	table[SetDestinationToAttackTargetCommand::kOpcode] = &createScriptCommand<SetDestinationToAttackTargetCommand>;
	table[ChooseAttackTargetCommand::kOpcode] = &createScriptCommand<ChooseAttackTargetCommand>;
	table[SendEvent3IfNoTargetCommand::kOpcode] = &createScriptCommand<SendEvent3IfNoTargetCommand>;
	table[SpotPlayerCommand::kOpcode] = &createScriptCommand<SpotPlayerCommand>;
	table[SetScriptFlagsCommand::kOpcode] = &createScriptCommand<SetScriptFlagsCommand>;
	table[SpawnDriverCommand::kOpcode] = &createScriptCommand<SpawnDriverCommand>;
}

// The arrest: the police's attack on the player ends the attempt at the script manager's next update.
void ArrestPlayerCommand::enter()
{
	if (script != nullptr)
		script->setSubject(resolveScriptObject(script, m_field1.text));
}

bool ArrestPlayerCommand::poll(int)
{
	constexpr int kArrestVoice = 8;
	auto* officer = dynamic_cast<Character*>(resolveScriptObject(script, m_field1.text));
	Character* body = Character::playerCharacter();
	if (officer == nullptr || body == nullptr || officer->target != body)
		return true;
	if (Player* player = Player::currentPlayer)
		player->setLockedTarget(nullptr);
	ScriptManager::getInstance()->playerArrested = true;
	officer->playSoundEffect(kArrestVoice);
	return true;
}
