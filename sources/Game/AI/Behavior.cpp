/*
 * Turns behaviour records into the states a character's behaviour machine runs. Construction
 * copies ids and conditions only; resolveLinks and resolveScripts fill in the pointers afterwards,
 * and until then a behaviour has no parent, its transitions lead nowhere and its scripts do
 * nothing. Conditions go through holds and scripts through run, and each operation works up the
 * parent chain from the behaviour itself. The owner is passed into each call and never stored,
 * which is what lets one behaviour serve many characters.
 */
#include "Game/AI/Behavior.h"

#include "Game/AI/BehaviorFile.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/Characters/Character.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/os/Printer.h"

// Indexed by E_BEHAVIOR_CALL, so the strings must stay in the order of the enum.
const char* const E_BEHAVIOR_CALL_NAMES[EBC_COUNT] = {"canEnter", "enter", "update", "exit"};

namespace behavior
{
// Borrowed and shared by all behaviours: nothing here deletes it, so a trace must be taken out
// with setTrace(nullptr) before it dies.
IBehaviorTrace* gTrace = nullptr;
constexpr int kAiScriptBank = 1;

//! A condition is kept only when it has words and its first word is not 0.
std::vector<std::int32_t> keptCondition(const std::vector<std::int32_t>& words)
{
	// The words {0, 7} are therefore stored as an empty vector, and holds answers true for them
	// without evaluating anything.
	if (words.empty() || words.front() == 0)
		return {};
	return words;
}

//! True for no condition, else whether the condition's expression is not 0.
bool holds(const std::vector<std::int32_t>& words, IBehaviorOwner* owner, const char* name)
{
	if (words.empty())
		return true;
	const std::int32_t* cursor = words.data();
	return HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), owner, false, name) != 0;
}

Script* aiScript(std::int32_t id)
{
	// Id -1 means no script. That case and a script manager not yet made both give null, which run
	// accepts and skips.
	if (id == -1)
		return nullptr;
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr ? scripts->getBankScript(kAiScriptBank, id) : nullptr;
}

//! The character a behaviour machine runs for; null for an owner of another kind.
LevelObject* subjectOf(IBehaviorOwner* owner)
{
	// The cast also gives null for a null owner; the script then still runs, but without a
	// subject.
	auto* part = dynamic_cast<Character::SBehaviorOwner*>(owner);
	return part != nullptr ? part->character : nullptr;
}

//! One pass of a behaviour script for the owner: from its first command, the owner as subject, then
//! idle again. One script serves every character, so nothing of the pass outlives it but what its
//! commands keep of their own.
void run(Script* script, IBehaviorOwner* owner, int argument)
{
	if (script == nullptr)
		return;
	// The reset must come before the run, or the pass would go on from wherever the script last
	// stood. Clearing the subject at the end keeps the shared script from holding a character that
	// may be deleted before the next pass.
	script->reset(ESS_RUNNING);
	script->setSubject(subjectOf(owner));
	script->run(argument);
	script->reset(ESS_STOPPED);
	script->setSubject(nullptr);
}
} // namespace behavior

// Target and script stay null here, because the behaviours and scripts the ids refer to may not
// exist yet.
BehaviorTransition::BehaviorTransition(const SBehaviorTransitionRecord& record)
	: targetId(record.targetId), scriptId(record.scriptId), condition(behavior::keptCondition(record.condition))
{
}

BehaviorState* BehaviorTransition::getTarget() const
{
	return target;
}

void BehaviorTransition::runScript(IBehaviorOwner* owner)
{
	behavior::run(script, owner, 0);
}

Behavior::Behavior(const SBehaviorRecord& record)
	: enterCondition(behavior::keptCondition(record.enterCondition)),
	  interruptCondition(behavior::keptCondition(record.interruptCondition)), parentId(record.parentId),
	  enterScriptId(record.enterScriptId), updateScriptId(record.updateScriptId), exitScriptId(record.exitScriptId),
	  name(record.name)
{
	// File order is kept within each list, and findTransition relies on it as the order of
	// priority.
	for (const SBehaviorTransitionRecord& transition : record.transitions)
	{
		// Target -1 is an empty entry and goes without a log line; a list number out of range is a
		// data error and is logged.
		if (transition.targetId == -1)
			continue;
		if (transition.list < 0 || transition.list >= kListCount)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "behaviour \"%s\": transition to %d in list %d dropped",
									  name.c_str(), transition.targetId, transition.list);
			continue;
		}
		transitions[transition.list].push_back(new BehaviorTransition(transition));
	}
}

// Only the transitions are owned. Parent, targets and scripts belong to others and must not be
// deleted here.
Behavior::~Behavior()
{
	for (std::vector<BehaviorTransition*>& list : transitions)
		for (BehaviorTransition* transition : list)
			delete transition;
}

void Behavior::traceCall(E_BEHAVIOR_CALL call, IBehaviorOwner* owner) const
{
	if (behavior::gTrace != nullptr)
		behavior::gTrace->onBehaviorCall(*this, call, owner);
}

void Behavior::setTrace(IBehaviorTrace* trace)
{
	behavior::gTrace = trace;
}

// The parent chains are walked in loops, not by recursion: the manager has cut every loop at load.
bool Behavior::canEnter(IBehaviorOwner* owner)
{
	traceCall(EBC_CAN_ENTER, owner);
	// Each condition on the chain must hold: a child whose own condition is true is still refused
	// when its grandparent's is false. The first one that fails ends the walk.
	for (Behavior* b = this; b != nullptr; b = b->parent)
		if (!behavior::holds(b->enterCondition, owner, b->name.c_str()))
			return false;
	return true;
}

bool Behavior::canBeInterrupted(IBehaviorOwner* owner)
{
	// A chain without any interrupt condition answers true, so such a behaviour can be interrupted
	// at any time.
	for (Behavior* b = this; b != nullptr; b = b->parent)
		if (!behavior::holds(b->interruptCondition, owner, b->name.c_str()))
			return false;
	return true;
}

void Behavior::enter(IBehaviorOwner* owner)
{
	// The trace hears one call for the behaviour entered, before its scripts run, and none for the
	// parents whose scripts run with it.
	traceCall(EBC_ENTER, owner);
	// The behaviour's own script runs first, then its parent's and so on upwards; exit keeps this
	// same order rather than reversing it.
	for (Behavior* b = this; b != nullptr; b = b->parent)
		behavior::run(b->enterScript, owner, 0);
}

void Behavior::update(IBehaviorOwner* owner, int dtMs)
{
	traceCall(EBC_UPDATE, owner);
	// Each script on the chain gets the same elapsed time as its argument, whereas enter and exit
	// pass 0.
	for (Behavior* b = this; b != nullptr; b = b->parent)
		behavior::run(b->updateScript, owner, dtMs);
}

void Behavior::exit(IBehaviorOwner* owner)
{
	traceCall(EBC_EXIT, owner);
	for (Behavior* b = this; b != nullptr; b = b->parent)
		behavior::run(b->exitScript, owner, 0);
}

BehaviorTransition* Behavior::findTransition(IBehaviorOwner* owner, int list)
{
	if (list < 0 || list >= kListCount)
		return nullptr;
	// The behaviour's whole list is tried before the parent's, so a child's transition wins over
	// an inherited one. Nothing is run or changed here; the caller takes the transition and runs
	// its script.
	for (Behavior* b = this; b != nullptr; b = b->parent)
		for (BehaviorTransition* transition : b->transitions[list])
		{
			if (!behavior::holds(transition->condition, owner, b->name.c_str()))
				continue;
			// A transition whose target id was outside the table has a null target and is passed
			// over. canEnter reports to the trace, so a trace also hears of targets that are then
			// refused.
			if (transition->target != nullptr && transition->target->canEnter(owner))
				return transition;
		}
	return nullptr;
}

// Needs the whole table built and the manager already reachable through getInstance, since a
// parent or target may stand later in the file than this behaviour.
void Behavior::resolveLinks()
{
	BehaviorManager* manager = BehaviorManager::getInstance();
	parent = parentId != -1 && manager != nullptr ? manager->getBehavior(parentId) : nullptr;
	for (std::vector<BehaviorTransition*>& list : transitions)
		for (BehaviorTransition* transition : list)
			transition->target = manager != nullptr ? manager->getBehavior(transition->targetId) : nullptr;
}

// May be called again after the scripts are reloaded: each pointer is overwritten, with null where
// the id is no longer found.
void Behavior::resolveScripts()
{
	enterScript = behavior::aiScript(enterScriptId);
	updateScript = behavior::aiScript(updateScriptId);
	exitScript = behavior::aiScript(exitScriptId);
	for (std::vector<BehaviorTransition*>& list : transitions)
		for (BehaviorTransition* transition : list)
			transition->script = behavior::aiScript(transition->scriptId);
}

int Behavior::getTransitionCount(int list) const
{
	// A bad list counts as empty, so getTransition needs only its index test to refuse a bad list
	// as well.
	return list >= 0 && list < kListCount ? static_cast<int>(transitions[list].size()) : 0;
}

BehaviorTransition* Behavior::getTransition(int list, int index) const
{
	if (index < 0 || index >= getTransitionCount(list))
		return nullptr;
	return transitions[list][static_cast<std::size_t>(index)];
}
