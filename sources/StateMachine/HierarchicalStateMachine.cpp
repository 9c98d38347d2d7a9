#include "StateMachine/HierarchicalStateMachine.h"

#include <climits>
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

//! The words of one evaluation; a failure ends every read after it.
struct SConditionReader
{
	const std::int32_t* cursor;
	const std::int32_t* end;
	bool pastEnd = false;
	bool tooDeep = false;

	bool failed() const { return pastEnd || tooDeep; }
	bool read(std::int32_t& word)
	{
		if (failed())
			return false;
		if (cursor >= end)
		{
			pastEnd = true;
			return false;
		}
		word = *cursor++;
		return true;
	}
};

std::int32_t evaluate(SConditionReader& reader, IBehaviorOwner* context, bool skip, int nesting);

std::int32_t evaluateOperator(SConditionReader& reader, std::int32_t op, IBehaviorOwner* context, bool skip, int nesting)
{
	const int inner = nesting + 1;
	// Operands are read left to right, so each is its own statement.
	switch (op)
	{
	case 1:
	{
		const std::int32_t a = evaluate(reader, context, skip, inner);
		const std::int32_t b = evaluate(reader, context, skip || a == 0, inner);
		return a != 0 && b != 0;
	}
	case 2:
	{
		const std::int32_t a = evaluate(reader, context, skip, inner);
		const std::int32_t b = evaluate(reader, context, skip || a != 0, inner);
		return a != 0 || b != 0;
	}
	case 4: return evaluate(reader, context, skip, inner) == 0;
	case 8: return ~evaluate(reader, context, skip, inner);
	case 18: return wrap(0u - bits(evaluate(reader, context, skip, inner)));
	case 20:
	{
		const std::int32_t n = evaluate(reader, context, skip, inner);
		if (skip || reader.failed())
			return n;
		return n == 0 ? 0 : drawRandom() % n;
	}
	case 21:
	{
		// The linked object is looked up even with skip set; only property reads are skipped.
		const std::int32_t which = evaluate(reader, context, skip, inner);
		if (reader.failed())
			return 0;
		IBehaviorOwner* next = context;
		if (which >= 1 && which <= 4)
			next = context != nullptr ? context->getLinkedObject(which) : nullptr;
		return evaluate(reader, next, skip, inner);
	}
	case 22:
	{
		std::int32_t raw = 0;
		if (!reader.read(raw))
			return 0;
		const std::int32_t id = wrap(bits(raw) - 23u);
		if (skip)
			return id;
		return context != nullptr ? context->queryProperty(id) : 0;
	}
	default: break;
	}

	const std::int32_t a = evaluate(reader, context, skip, inner);
	const std::int32_t b = evaluate(reader, context, skip, inner);
	switch (op)
	{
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
	default: return 0;
	}
}

std::int32_t evaluate(SConditionReader& reader, IBehaviorOwner* context, bool skip, int nesting)
{
	if (nesting > HierarchicalStateMachine::kMaxNesting)
	{
		reader.tooDeep = true;
		return 0;
	}
	std::int32_t word = 0;
	if (!reader.read(word))
		return 0;
	if (word < 0)
		return word;
	if (word > 22)
		return word - 23;
	if (word == 0)
		return 0;
	return evaluateOperator(reader, word, context, skip, nesting);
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
	condition::SConditionReader reader{cursor, end};
	const std::int32_t result = condition::evaluate(reader, owner, skip, 0);
	if (!reader.failed())
	{
		cursor = reader.cursor;
		return result;
	}
	cursor = end;
	if (reader.tooDeep)
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Behaviour state %s: a condition nests more than %d operators, evaluated as 0", name,
			kMaxNesting);
	else
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Behaviour state %s: a condition runs past its %d words, evaluated as 0", name,
			static_cast<int>(end - start));
	return 0;
}

void HierarchicalStateMachine::SeedRandom(unsigned seed) { std::srand(seed); }
