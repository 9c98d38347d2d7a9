#ifndef GAME_AI_BEHAVIOR_H
#define GAME_AI_BEHAVIOR_H

#include <cstdint>
#include <string>
#include <vector>

#include "StateMachine/BehaviorState.h"

class Behavior;
class Script;
struct SBehaviorRecord;
struct SBehaviorTransitionRecord;

//! The operations of a behaviour a trace hears of.
enum E_BEHAVIOR_CALL
{
	EBC_CAN_ENTER,
	EBC_ENTER,
	EBC_UPDATE,
	EBC_EXIT,
	EBC_COUNT
};
extern const char* const E_BEHAVIOR_CALL_NAMES[EBC_COUNT];

//! Hears every behaviour operation the machine calls (debugging and tests); main thread only.
class IBehaviorTrace
{
public:
	virtual ~IBehaviorTrace() = default;
	virtual void onBehaviorCall(const Behavior& behavior, E_BEHAVIOR_CALL call, IBehaviorOwner* owner) = 0;
};

//! One guarded transition of a behaviour: the behaviour it enters, its condition (none: true) and the
//! AI script run as it is taken.
class BehaviorTransition : public IBehaviorTransition
{
public:
	explicit BehaviorTransition(const SBehaviorTransitionRecord& record);

	BehaviorState* getTarget() const override;
	void runAction(IBehaviorOwner* owner) override { runScript(owner); }
	//! Runs the transition's script with the owner as subject, when it has one.
	void runScript(IBehaviorOwner* owner);

	std::int32_t targetId;
	std::int32_t scriptId;
	Behavior* target = nullptr;
	std::vector<std::int32_t> condition;   // empty: none
	Script* script = nullptr;
};

//! A data-driven behaviour: a state of a character's behaviour machine with an entry and an
//! interrupt condition, enter, update and exit scripts and two lists of transitions, inheriting all of
//! them from its parent. One object serves every character. Owned by the behaviour manager.
class Behavior : public BehaviorState
{
public:
	//! Copies the record; transitions with target -1 are dropped.
	explicit Behavior(const SBehaviorRecord& record);
	~Behavior() override;
	Behavior(const Behavior&) = delete;
	Behavior& operator=(const Behavior&) = delete;

	bool canEnter(IBehaviorOwner* owner) override;
	//! The interrupt condition (through the parents): the behaviour lets the ones below it replace it.
	bool isDone(IBehaviorOwner* owner) override { return canBeInterrupted(owner); }
	void enter(IBehaviorOwner* owner) override;
	void update(IBehaviorOwner* owner, int dtMs) override;
	void exit(IBehaviorOwner* owner) override;
	IBehaviorTransition* FindTransition(IBehaviorOwner* owner, int row) override { return findTransition(owner, row); }

	bool canBeInterrupted(IBehaviorOwner* owner);
	//! The first transition of the list whose condition holds and whose target may be entered, then
	//! the parent's; none when none.
	BehaviorTransition* findTransition(IBehaviorOwner* owner, int list);

	//! Resolves the parent and the transitions' targets through the manager.
	void resolveLinks();
	//! Looks the script ids up in the script manager's AI bank.
	void resolveScripts();

	const char* getName() const { return name.c_str(); }
	Behavior* getParent() const { return parent; }
	void setParent(Behavior* behavior) { parent = behavior; }
	std::int32_t getParentId() const { return parentId; }
	int getTransitionCount(int list) const;
	BehaviorTransition* getTransition(int list, int index) const;

	//! The trace every behaviour reports to; null (the default) for none.
	static void setTrace(IBehaviorTrace* trace);

	static constexpr int kListCount = 2;

private:
	void traceCall(E_BEHAVIOR_CALL call, IBehaviorOwner* owner) const;

	std::vector<std::int32_t> enterCondition;       // empty: none
	std::vector<std::int32_t> interruptCondition;   // empty: none
	std::vector<BehaviorTransition*> transitions[kListCount];
	Script* enterScript = nullptr;
	Script* updateScript = nullptr;
	Script* exitScript = nullptr;
	std::int32_t parentId;
	Behavior* parent = nullptr;
	std::int32_t enterScriptId;
	std::int32_t updateScriptId;
	std::int32_t exitScriptId;
	std::string name;
};

#endif
