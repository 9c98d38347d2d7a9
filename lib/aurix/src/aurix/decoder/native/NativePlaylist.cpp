/*
 * Chooses which element plays next by asking groups that each keep their own position. In mode 0 a
 * group is played until it runs out, while in other modes the groups take turns; running out of
 * groups uses up one pass and resets them. Next moves the position on and saves the old one, Undo
 * goes back by that one step, and Peek foretells the result without changing anything. Elements
 * live in one table per playlist and groups refer to them by index. A set owns its playlists, and
 * a playlist owns its groups.
 */
#include "aurix/decoder/native/NativePlaylist.h"

#include "aurix/decoder/native/SegmentGroup.h"

namespace aurix
{

NativePlaylist::NativePlaylist(std::int32_t mode, std::int32_t passes)
	: Mode(mode), ConfiguredPasses(passes), PassesLeft(passes), SavedPasses(passes)
{
}

NativePlaylist::~NativePlaylist()
{
	for (SegmentGroup* group : Groups)
		delete group;
}

// Copies the playing position as well as the settings, and clones the groups so that both
// playlists can advance independently.
NativePlaylist::NativePlaylist(const NativePlaylist& other)
	: AurixObject(other), Mode(other.Mode), ConfiguredPasses(other.ConfiguredPasses), CurrentGroup(other.CurrentGroup),
	  CurrentElementIndex(other.CurrentElementIndex), PassesLeft(other.PassesLeft), GroupTakenLast(other.GroupTakenLast),
	  SavedElement(other.SavedElement), SavedPasses(other.SavedPasses), SavedGroup(other.SavedGroup), Elements(other.Elements)
{
	// A group that cannot be copied leaves a gap, so later groups keep their numbers.
	for (SegmentGroup* group : other.Groups)
		Groups.push_back(group ? group->Clone() : nullptr);
}

void NativePlaylist::AddGroup(SegmentGroup* group)
{
	Groups.push_back(group);
}

std::int32_t NativePlaylist::AddElement(const NativeElement& element)
{
	Elements.push_back(element);
	return (std::int32_t)Elements.size() - 1;
}

void NativePlaylist::RemoveUnplayableElements(const NativeTables& tables)
{
	// One flag per element, indexed like the table. The elements themselves stay, because removing
	// them would shift the indexes held by the groups.
	AurixVector<bool> unusable(Elements.size(), false);
	bool any = false;
	for (std::size_t i = 0; i < Elements.size(); ++i)
		if (!tables.isUsable(Elements[i].segment))
			any = unusable[i] = true;
	if (!any)
		return;
	for (SegmentGroup* group : Groups)
		if (group)
			group->RemoveElements(unusable);
}

SegmentGroup* NativePlaylist::GetGroup(std::int32_t index) const
{
	return index >= 0 && index < (std::int32_t)Groups.size() ? Groups[index] : nullptr;
}

const NativeElement* NativePlaylist::element(std::int32_t index) const
{
	return index >= 0 && index < (std::int32_t)Elements.size() ? &Elements[index] : nullptr;
}

const NativeElement* NativePlaylist::take(std::int32_t group, std::int32_t elementIndex)
{
	GroupTakenLast = group;
	CurrentElementIndex = elementIndex;
	return element(elementIndex);
}

void NativePlaylist::usePassAndReset()
{
	// A negative count is never reduced, so such a playlist repeats without end.
	if (PassesLeft > 0)
		--PassesLeft;
	for (SegmentGroup* group : Groups)
		if (group)
			group->Reset(true);
}

// Asks each group once, starting at `first` and wrapping round: with three groups and `first` 2
// the order is 2, 0, 1. The group after the one that answered is asked first next time. Gives -1
// when no group has an element left.
std::int32_t NativePlaylist::askInTurn(std::int32_t first)
{
	const std::int32_t count = (std::int32_t)Groups.size();
	for (std::int32_t k = 0; k < count; ++k)
	{
		const std::int32_t g = (first + k) % count;
		const std::int32_t index = Groups[g] ? Groups[g]->Next() : -1;
		if (index >= 0)
		{
			CurrentGroup = (g + 1) % count;
			GroupTakenLast = g;
			return index;
		}
	}
	return -1;
}

const NativeElement* NativePlaylist::Next()
{
	if (PassesLeft == 0 || Groups.empty())
		return nullptr;
	const std::int32_t count = (std::int32_t)Groups.size();
	if (CurrentGroup < 0 || CurrentGroup >= count)
		CurrentGroup = 0;
	// Saved before anything moves, so that Undo can restore the state from before this call.
	SavedElement = CurrentElementIndex;
	SavedPasses = PassesLeft;
	SavedGroup = CurrentGroup;

	if (Mode != 0)
	{
		// Only when every group has run out does a pass end; the groups are then reset and asked
		// once more from group 0, unless that was the last pass.
		std::int32_t index = askInTurn(CurrentGroup);
		if (index < 0)
		{
			usePassAndReset();
			CurrentGroup = 0;
			if (PassesLeft != 0)
				index = askInTurn(0);
		}
		return index < 0 ? nullptr : take(GroupTakenLast, index);
	}

	std::int32_t index = Groups[CurrentGroup] ? Groups[CurrentGroup]->Next() : -1;
	if (index < 0)
	{
		// Moving to the next group costs nothing; only stepping past the last one uses a pass.
		// With two groups and one pass left, the end of group 1 brings the passes to 0 and the
		// result is null.
		if (++CurrentGroup >= count)
		{
			CurrentGroup = 0;
			usePassAndReset();
		}
		if (PassesLeft != 0 && Groups[CurrentGroup])
			index = Groups[CurrentGroup]->Next();
	}
	return index < 0 ? nullptr : take(CurrentGroup, index);
}

// Follows the same path as Next, but on local copies of the position, so it must be kept in step
// with any change there.
const NativeElement* NativePlaylist::Peek() const
{
	if (PassesLeft == 0 || Groups.empty())
		return nullptr;
	const std::int32_t count = (std::int32_t)Groups.size();
	const std::int32_t current = CurrentGroup >= 0 && CurrentGroup < count ? CurrentGroup : 0;
	// A wrap uses up a pass: with the last pass running nothing follows.
	const bool wrapAllowed = PassesLeft != 1;

	if (Mode != 0)
	{
		for (std::int32_t k = 0; k < count; ++k)
		{
			const SegmentGroup* group = Groups[(current + k) % count];
			const std::int32_t index = group ? group->Peek(false) : -1;
			if (index >= 0)
				return element(index);
		}
		// Next would reset the groups before asking them again, so they are asked what they would
		// give after a reset.
		for (std::int32_t g = 0; wrapAllowed && g < count; ++g)
		{
			const std::int32_t index = Groups[g] ? Groups[g]->PeekAfterReset() : -1;
			if (index >= 0)
				return element(index);
		}
		return nullptr;
	}

	std::int32_t index = Groups[current] ? Groups[current]->Peek(false) : -1;
	if (index >= 0)
		return element(index);
	std::int32_t next = current + 1;
	if (next < count)
		index = Groups[next] ? Groups[next]->Peek(false) : -1;
	else if (wrapAllowed)
		index = Groups[0] ? Groups[0]->PeekAfterReset() : -1;
	return index >= 0 ? element(index) : nullptr;
}

void NativePlaylist::Reset()
{
	SavedGroup = CurrentGroup;
	SavedElement = CurrentElementIndex;
	CurrentGroup = 0;
	CurrentElementIndex = 0;
	// Passes come back too, so a rewound or restarted playlist plays again.
	PassesLeft = ConfiguredPasses;
	for (SegmentGroup* group : Groups)
		if (group)
			group->Reset(false);
}

void NativePlaylist::Undo()
{
	// The group has to step back too, otherwise its own position would stay one element ahead of
	// the playlist's.
	if (SegmentGroup* group = GetGroup(GroupTakenLast))
		group->Undo();
	CurrentElementIndex = SavedElement;
	PassesLeft = SavedPasses;
	CurrentGroup = SavedGroup;
}

void NativePlaylist::TakePositionFrom(const NativePlaylist& other)
{
	SegmentGroupPosition position;
	for (std::size_t i = 0; i < Groups.size() && i < other.Groups.size(); ++i)
	{
		// A position is carried over only between groups of the same kind; a random and a
		// sequential group at the same index are skipped, and the group here keeps its own
		// position.
		if (!Groups[i] || !other.Groups[i] || Groups[i]->IsRandom() != other.Groups[i]->IsRandom())
			continue;
		other.Groups[i]->GetPosition(position);
		Groups[i]->SetPosition(position);
	}
	// The other playlist may have more groups, so a current group that does not exist here becomes
	// 0.
	CurrentGroup = other.CurrentGroup >= 0 && other.CurrentGroup < (std::int32_t)Groups.size() ? other.CurrentGroup : 0;
	CurrentElementIndex = other.CurrentElementIndex;
	PassesLeft = other.PassesLeft;
}

void NativePlaylistSet::CopyFrom(const NativePlaylistSet& other)
{
	// The old playlists are deleted first, so `other` must not be this same set: it would be empty
	// before the copying starts.
	Clear();
	// An empty place is copied as an empty place, which keeps the playlist numbers used by the
	// states valid.
	for (NativePlaylist* playlist : other.Playlists)
		Playlists.push_back(playlist ? new NativePlaylist(*playlist) : nullptr);
}

void NativePlaylistSet::Clear()
{
	for (NativePlaylist* playlist : Playlists)
		delete playlist;
	Playlists.clear();
}

NativePlaylist* NativePlaylistSet::Get(std::int32_t index) const
{
	return index >= 0 && index < (std::int32_t)Playlists.size() ? Playlists[index] : nullptr;
}

} // namespace aurix
