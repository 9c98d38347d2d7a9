/*
 * Picks entries at random by weight, drawing each pick ahead of time so that peeking changes
 * nothing. Taking an element moves its position from the candidates to the no-repeat list, updates
 * the counts and draws again. Both lists hold positions into the entries, so a change of the
 * entries needs a Reset before the group can be used again.
 */
#include "aurix/decoder/native/RandomGroup.h"

#include <algorithm>
#include <cstdlib>

namespace aurix
{

void RandomGroup::AddEntry(std::int32_t element, std::int32_t weight)
{
	Entries.push_back({element, weight});
}

std::int64_t RandomGroup::candidateWeight() const
{
	// Summed in 64 bits, since several large 32-bit weights could overflow 32.
	std::int64_t total = 0;
	for (std::int32_t position : Candidates)
		total += Entries[position].weight;
	return total;
}

void RandomGroup::draw()
{
	Drawn = -1;
	const std::int64_t total = candidateWeight();
	// Weights summing to nothing draw nothing rather than divide by zero.
	if (Candidates.empty() || total <= 0)
		return;
	// Weights 1 and 3 give a total of 4: r = 0 takes the first candidate, 1 to 3 the second.
	const std::int64_t r = std::rand() % total;
	std::int64_t running = 0;
	for (std::size_t i = 0; i < Candidates.size(); ++i)
	{
		running += Entries[Candidates[i]].weight;
		if (r < running)
		{
			Drawn = (std::int32_t)i;
			return;
		}
	}
}

std::int32_t RandomGroup::Next()
{
	if (exhausted() || Drawn < 0)
		return -1;
	// Saved before anything changes, with the drawn index, so Undo brings back the same pick
	// without drawing anew.
	GetPosition(Saved);
	const std::int32_t position = Candidates[Drawn];
	if (Depth > 0)
	{
		Candidates.erase(Candidates.begin() + Drawn);
		NoRepeat.push_back(position);
		// With depth 1, taking A and then B returns A to the candidates. A depth equal to the
		// entry count is never exceeded, so the candidates run out and nothing is drawn until
		// Reset.
		if ((std::int32_t)NoRepeat.size() > Depth)
		{
			Candidates.push_back(NoRepeat.front());
			NoRepeat.erase(NoRepeat.begin());
		}
	}
	countDown(PicksLeft);
	if (--CycleCounter <= 0)
	{
		CycleCounter = CycleLength;
		countDown(CyclesLeft);
	}
	// Must follow the list changes, because the drawn index refers to the candidates as they are
	// now.
	draw();
	return Entries[position].element;
}

std::int32_t RandomGroup::Peek(bool always) const
{
	if (Drawn < 0 || (!always && exhausted()))
		return -1;
	return Entries[Candidates[Drawn]].element;
}

std::int32_t RandomGroup::PeekAfterReset() const
{
	if (Entries.empty() || PicksLeft == 0)
		return -1;
	return Drawn >= 0 ? Entries[Candidates[Drawn]].element : Entries[0].element;
}

void RandomGroup::Reset(bool keepPicks)
{
	resetCounts(keepPicks);
	CycleLength = (std::int32_t)Entries.size();
	CycleCounter = CycleLength;
	// Resolved here because the entry count is known only once the entries are added.
	Depth = RecordDepth < 0 ? CycleLength : RecordDepth;
	Candidates.clear();
	NoRepeat.clear();
	for (std::size_t i = 0; i < Entries.size(); ++i)
		Candidates.push_back((std::int32_t)i);
	draw();
}

void RandomGroup::Undo()
{
	SetPosition(Saved);
}

void RandomGroup::GetPosition(SegmentGroupPosition& position) const
{
	position.cyclesLeft = CyclesLeft;
	position.picksLeft = PicksLeft;
	position.drawn = Drawn;
	position.cycleCounter = CycleCounter;
	position.candidates = Candidates;
	position.noRepeat = NoRepeat;
}

void RandomGroup::SetPosition(const SegmentGroupPosition& position)
{
	const std::int32_t count = (std::int32_t)Entries.size();
	auto keep = [count](const AurixVector<std::int32_t>& from, AurixVector<std::int32_t>& to) {
		to.clear();
		for (std::int32_t p : from)
			if (p >= 0 && p < count)
				to.push_back(p);
	};
	CyclesLeft = position.cyclesLeft;
	PicksLeft = position.picksLeft;
	CycleCounter = position.cycleCounter;
	keep(position.candidates, Candidates);
	keep(position.noRepeat, NoRepeat);
	// Checked against the filtered list, which may be shorter than the saved one; an index outside
	// it leads to a new draw.
	Drawn = position.drawn >= 0 && position.drawn < (std::int32_t)Candidates.size() ? position.drawn : -1;
	if (Drawn < 0)
		draw();
}

SegmentGroup* RandomGroup::Clone() const
{
	RandomGroup* copy = new RandomGroup(RecordDepth, ConfiguredCycles, ConfiguredPicks);
	if (copy)
		*copy = *this;
	return copy;
}

void RandomGroup::RemoveElements(const AurixVector<bool>& unusable)
{
	Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
		[&](const Entry& e) { return e.element < 0 || (std::size_t)e.element >= unusable.size() || unusable[e.element]; }),
		Entries.end());
	// Erasing entries shifts the positions behind them, so the old lists no longer apply.
	Candidates.clear();
	NoRepeat.clear();
	Drawn = -1;
}

} // namespace aurix
