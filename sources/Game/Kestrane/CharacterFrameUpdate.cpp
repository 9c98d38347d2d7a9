// The character's per-frame update: the steps of every character operation strung together in one
// fixed order each frame, and the behaviour machine's root.

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/Kestrane/Character.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/os/Printer.h"

void Character::setRootBehaviour(Behavior* behaviour)
{
	if (stateMachine == nullptr)
		return;
	stateMachine->SetRootState(behaviour);
	stateMachine->Clear();
}

void Character::applyOwnBehaviour()
{
	BehaviorManager* manager = BehaviorManager::getInstance();
	Behavior* own = manager != nullptr ? manager->getBehavior(behaviourId) : nullptr;
	if (own == nullptr && manager != nullptr && manager->getCount() > 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character: behaviour id %d outside the table (%d); no behaviour",
								  static_cast<int>(behaviourId), manager->getCount());
	setRootBehaviour(own);
}

Behavior* Character::getRootBehaviour() const
{
	if (stateMachine == nullptr)
		return nullptr;
	return dynamic_cast<Behavior*>(stateMachine->GetRootState());
}
