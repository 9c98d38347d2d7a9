#include "StateMachine/HierarchicalStateMachine.h"

#include <cstdlib>

#include "StateMachine/BehaviorState.h"
#include "StateMachine/IBehaviorOwner.h"
#include "lumora/os/Printer.h"

namespace
{
namespace condition
{

// Condition words wrap around in 32 bits, as the behaviour data was written for.
std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::uint32_t bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::int32_t divide(std::int32_t a, std::int32_t b)
{
	if (b == 0)
		return 0;
	if (b == -1)
		return wrap(0u - bits(a));
	return a / b;
}

std::int32_t remainder(std::int32_t a, std::int32_t b)
{
	if (b == 0 || b == -1)
		return 0;
	return a % b;
}

// The one random source of the random operator.
std::int32_t drawRandom() { return std::rand(); }

bool isUnary(std::int32_t op) { return op == 4 || op == 8 || op == 18 || op == 20; }

std::int32_t applyUnary(std::int32_t op, std::int32_t a, bool skip)
{
	switch (op)
	{
	case 4: return a == 0;
	case 8: return ~a;
	case 18: return wrap(0u - bits(a));
	default: // 20, random
		if (skip)
			return a;
		return a == 0 ? 0 : drawRandom() % a;
	}
}

std::int32_t applyBinary(std::int32_t op, std::int32_t a, std::int32_t b)
{
	switch (op)
	{
	case 1: return a != 0 && b != 0;
	case 2: return a != 0 || b != 0;
	case 3: return (a != 0) != (b != 0);
	case 5: return a & b;
	case 6: return a | b;
	case 7: return a ^ b;
	case 9: return a < b;
	case 10: return a <= b;
	case 11: return a == b;
	case 12: return a >= b;
	case 13: return a > b;
	case 14: return wrap(bits(a) + bits(b));
	case 15: return wrap(bits(a) - bits(b));
	case 16: return wrap(bits(a) * bits(b));
	case 17: return divide(a, b);
	case 19: return remainder(a, b);
	default: return b; // 21: the expression's result in the switched context
	}
}

enum class EFailure
{
	None,
	PastEnd,
	TooDeep,
};

//! An operator whose operands are being read.
struct SPending
{
	std::int32_t op;
	std::int32_t first;        // the first operand, once read
	bool hasFirst;
	bool skip;                 // the skip the operator was read with
	IBehaviorOwner* context;   // the context the operator was read in
};

//! Evaluates one prefix expression without recursion: operators wait on a fixed stack until their
//! operands are read, so the nesting limit bounds the stack. Answers the word after the expression,
//! or null at the first failure.
inline __attribute__((always_inline)) const std::int32_t* evaluate(const std::int32_t* at, const std::int32_t* end, IBehaviorOwner* owner,
	bool skip, std::int32_t& result, EFailure& failure)
{
	SPending pending[HierarchicalStateMachine::kMaxNesting + 1];
	int open = 0;                     // operators waiting: the nesting of the next expression
	IBehaviorOwner* context = owner;  // context and skip of the next expression
	for (;;)
	{
		if (open > HierarchicalStateMachine::kMaxNesting) [[unlikely]]
		{
			failure = EFailure::TooDeep;
			return nullptr;
		}
		if (at >= end) [[unlikely]]
		{
			failure = EFailure::PastEnd;
			return nullptr;
		}
		const std::int32_t word = *at++;
		std::int32_t value = 0;
		if (word > 22)
			value = word - 23;
		else if (word < 0)
			value = word;
		else if (word == 22)
		{
			// A property: the raw word after the operator is its id + 23.
			if (at >= end) [[unlikely]]
			{
				failure = EFailure::PastEnd;
				return nullptr;
			}
			const std::int32_t id = wrap(bits(*at++) - 23u);
			value = skip ? id : context != nullptr ? context->queryProperty(id) : 0;
		}
		else if (word != 0)
		{
			pending[open++] = SPending{word, 0, false, skip, context};
			continue;
		}

		// Hand the value to the operators waiting on it, innermost first.
		for (;;)
		{
			if (open == 0)
			{
				result = value;
				return at;
			}
			SPending& top = pending[open - 1];
			if (isUnary(top.op))
			{
				value = applyUnary(top.op, value, top.skip);
				--open;
				continue;
			}
			if (top.hasFirst)
			{
				value = applyBinary(top.op, top.first, value);
				--open;
				continue;
			}
			top.first = value;
			top.hasFirst = true;
			skip = top.skip || (top.op == 1 && value == 0) || (top.op == 2 && value != 0);
			context = top.context;
			// The linked object is looked up even with skip set; only property reads are skipped.
			if (top.op == 21 && value >= 1 && value <= 4)
				context = context != nullptr ? context->getLinkedObject(value) : nullptr;
			break;
		}
	}
}

} // namespace condition
} // namespace

HierarchicalStateMachine::HierarchicalStateMachine(IBehaviorOwner* owner) : owner(owner) {}

int HierarchicalStateMachine::GetLayerDepth(int layer) const
{
	if (layer < 0 || layer >= layerCount)
		return 0;
	return layerBuffers[currentBuffer][layer].depth;
}

BehaviorState* HierarchicalStateMachine::GetActiveState(int layer, int slot) const
{
	if (slot < 0 || slot >= GetLayerDepth(layer))
		return nullptr;
	return layerBuffers[currentBuffer][layer].slots[slot];
}

void HierarchicalStateMachine::emptyLayer(SLayer& layer)
{
	for (BehaviorState*& slot : layer.slots)
		slot = nullptr;
	layer.depth = 0;
}

void HierarchicalStateMachine::trimLayer(SLayer& layer, int depth)
{
	while (layer.depth > depth)
	{
		BehaviorState* innermost = layer.slots[layer.depth - 1];
		layer.slots[--layer.depth] = nullptr;
		innermost->exit(owner);
	}
}

int HierarchicalStateMachine::descend(SLayer& layer, int p, IBehaviorTransition* transition, BehaviorState* target)
{
	for (;;)
	{
		// A state the transitions select again stays in place: no exit, no enter, no action.
		if (layer.depth <= p || layer.slots[p] != target)
		{
			trimLayer(layer, p);
			if (transition != nullptr)
				transition->runAction(owner);
			target->enter(owner);
			layer.slots[layer.depth++] = target;
		}
		transition = target->FindTransition(owner, 0);
		if (transition == nullptr || transition->getTarget() == nullptr || p + 1 >= kMaxDepth)
			return p + 1;
		target = transition->getTarget();
		++p;
	}
}

BehaviorState* HierarchicalStateMachine::buildLayer(BehaviorState* first)
{
	SLayer& built = scratchLayers()[buildCount];
	SLayer* old = buildCount < layerCount ? &currentLayers()[buildCount] : nullptr;
	IBehaviorTransition* transition = nullptr;
	BehaviorState* target = first;
	int kept = 0;
	bool descends = true;
	if (old != nullptr && old->depth > 0 && old->slots[0] == first)
	{
		// The same layer goes on: the states that are done, innermost first, let the state
		// outside them choose again.
		built = *old;
		kept = built.depth;
		while (kept > 0 && built.slots[kept - 1]->isDone(owner))
			--kept;
		if (kept > 0)
		{
			transition = built.slots[kept - 1]->FindTransition(owner, 0);
			descends = transition != nullptr && transition->getTarget() != nullptr;
			if (descends)
				target = transition->getTarget();
		}
	}
	else if (old != nullptr)
	{
		// The layer starts from another state now: its old states leave before the new ones enter.
		trimLayer(*old, 0);
	}
	if (descends && kept < kMaxDepth)
		kept = descend(built, kept, transition, target);
	trimLayer(built, kept);

	// Only an inner state may open the next layer, the innermost first.
	for (int slot = built.depth - 1; slot >= 1; --slot)
	{
		if (IBehaviorTransition* opening = built.slots[slot]->FindTransition(owner, 1))
			return opening->getTarget();
	}
	return nullptr;
}

void HierarchicalStateMachine::Update(int dtMs)
{
	if (updating)
	{
		lumora::os::Printer::log("HierarchicalStateMachine: refused an update from within its own update", lumora::ELL_ERROR);
		return;
	}
	updating = true;

	BehaviorState* first = rootState != nullptr && rootState->canEnter(owner) ? rootState : nullptr;
	while (first != nullptr && buildCount < kMaxLayers)
	{
		first = buildLayer(first);
		++buildCount;
	}
	// Layers no longer built leave, the last layer first.
	SLayer* current = currentLayers();
	for (int layer = layerCount - 1; layer >= buildCount; --layer)
		trimLayer(current[layer], 0);
	// What is left was carried into the new layers by the copy.
	for (int layer = 0; layer < kMaxLayers; ++layer)
		emptyLayer(current[layer]);

	currentBuffer = 1 - currentBuffer;
	layerCount = buildCount;
	buildCount = 0;

	SLayer* active = currentLayers();
	for (int layer = 0; layer < layerCount; ++layer)
	{
		for (int slot = 0; slot < active[layer].depth; ++slot)
			active[layer].slots[slot]->update(owner, dtMs);
	}

	updating = false;
	if (clearPending)
		Clear();
}

void HierarchicalStateMachine::Clear()
{
	if (updating)
	{
		clearPending = true;
		return;
	}
	clearPending = false;
	for (auto& buffer : layerBuffers)
	{
		for (SLayer& layer : buffer)
			emptyLayer(layer);
	}
	layerCount = 0;
	buildCount = 0;
}

std::int32_t HierarchicalStateMachine::EvalCondition(const std::int32_t*& cursor, const std::int32_t* end, IBehaviorOwner* owner,
	bool skip, const char* stateName)
{
	const char* name = stateName != nullptr ? stateName : "(unnamed)";
	if (cursor == nullptr || end == nullptr || cursor > end)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Behaviour state %s: a condition without words, evaluated as 0", name);
		if (end != nullptr)
			cursor = end;
		return 0;
	}
	const std::int32_t* start = cursor;
	condition::EFailure failure = condition::EFailure::None;
	std::int32_t result = 0;
	if (const std::int32_t* after = condition::evaluate(cursor, end, owner, skip, result, failure))
	{
		cursor = after;
		return result;
	}
	cursor = end;
	if (failure == condition::EFailure::TooDeep)
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Behaviour state %s: a condition nests more than %d operators, evaluated as 0", name,
			kMaxNesting);
	else
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Behaviour state %s: a condition runs past its %d words, evaluated as 0", name,
			static_cast<int>(end - start));
	return 0;
}

void HierarchicalStateMachine::SeedRandom(unsigned seed) { std::srand(seed); }
