#ifndef STATEMACHINE_HIERARCHICALSTATEMACHINE_H
#define STATEMACHINE_HIERARCHICALSTATEMACHINE_H

#include <cstdint>

class BehaviorState;
class IBehaviorOwner;
class IBehaviorTransition;

//! A character's behaviour runtime: up to two layers of active behaviour states, each a stack of at
//! most 11 from an outer state to ever more specific inner ones. Every update re-derives the layers
//! from the states' own conditions and transitions, exits and enters states as the layers change
//! (innermost first), then updates every active state. The machine holds its layers in two fixed
//! buffers, allocates nothing and never owns or deletes a state. Unrelated to the game-flow
//! StateMachine. Main thread only.
class HierarchicalStateMachine
{
public:
	static constexpr int kMaxLayers = 2;
	static constexpr int kMaxDepth = 11;
	//! Operators nested deeper than this end a condition's evaluation.
	static constexpr int kMaxNesting = 64;

	//! No root state, every layer empty. The owner is given to every state operation.
	explicit HierarchicalStateMachine(IBehaviorOwner* owner);
	//! Calls nothing on the states.
	~HierarchicalStateMachine() = default;
	HierarchicalStateMachine(const HierarchicalStateMachine&) = delete;
	HierarchicalStateMachine& operator=(const HierarchicalStateMachine&) = delete;

	//! The outermost state (null: none). The layers follow at the next Update.
	void SetRootState(BehaviorState* state) { rootState = state; }
	BehaviorState* GetRootState() const { return rootState; }

	//! Rebuilds the layers and updates the active states with the frame time. Refused with a log line
	//! when a state calls it from within the same machine's update.
	void Update(int dtMs);
	//! Empties every layer without any exit. Called from within Update, it takes effect as that
	//! update ends, so the update in progress keeps a consistent stack.
	void Clear();

	//! Layers in use (0 to 2).
	int GetLayerCount() const { return layerCount; }
	//! States active in the layer; 0 for a layer not in use.
	int GetLayerDepth(int layer) const;
	//! The state in a slot of a layer (0 the outermost), or null.
	BehaviorState* GetActiveState(int layer, int slot) const;
	IBehaviorOwner* GetOwner() const { return owner; }

	//! Evaluates one expression of condition bytecode at the cursor against the owner and moves the
	//! cursor just past it; callers pass skip = false, and a condition holds when the result is not 0.
	//! The words end at end: an expression that would read past it, or that nests operators deeper
	//! than kMaxNesting, gives 0 with one log line naming stateName, and leaves the cursor at end.
	static std::int32_t EvalCondition(const std::int32_t*& cursor, const std::int32_t* end, IBehaviorOwner* owner, bool skip,
		const char* stateName = nullptr);
	//! Seeds the C library's random numbers that the random operator draws from.
	static void SeedRandom(unsigned seed);

private:
	struct SLayer
	{
		BehaviorState* slots[kMaxDepth];   // slot 0 the outermost; slots from depth up are null
		std::int32_t depth;
	};

	SLayer* currentLayers() { return layerBuffers[currentBuffer]; }
	SLayer* scratchLayers() { return layerBuffers[1 - currentBuffer]; }
	//! Builds scratch layer buildCount from its first state; answers the first state of the next layer.
	BehaviorState* buildLayer(BehaviorState* first);
	//! Walks the transitions down from slot p; answers the number of states the layer keeps.
	int descend(SLayer& layer, int p, IBehaviorTransition* transition, BehaviorState* target);
	//! Exits and removes states, innermost first, until the layer holds depth states.
	void trimLayer(SLayer& layer, int depth);
	static void emptyLayer(SLayer& layer);

	IBehaviorOwner* owner;
	BehaviorState* rootState = nullptr;
	SLayer layerBuffers[2][kMaxLayers] = {};   // the current buffer and the scratch buffer
	int currentBuffer = 0;
	std::int32_t layerCount = 0;               // layers in use in the current buffer
	std::int32_t buildCount = 0;               // layers built in the scratch buffer; 0 outside Update
	bool updating = false;
	bool clearPending = false;                 // Clear was called during Update
};

#endif
