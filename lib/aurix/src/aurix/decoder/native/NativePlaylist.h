#ifndef AURIX_DECODER_NATIVE_NATIVEPLAYLIST_H
#define AURIX_DECODER_NATIVE_NATIVEPLAYLIST_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixObject.h"
#include "aurix/decoder/native/NativeContainer.h"

namespace aurix
{

class SegmentGroup;

//! One playlist of the container: its elements and the groups that hand them out, walked
//! through its groups in turn (mode 0) or interleaved across them (other modes) for a number of
//! passes (-1: endless). Copies are deep, so every cursor keeps positions of its own.
class NativePlaylist : public AurixObject
{
public:
	NativePlaylist(std::int32_t mode, std::int32_t passes);
	~NativePlaylist();
	NativePlaylist(const NativePlaylist& other);
	NativePlaylist& operator=(const NativePlaylist&) = delete;

	//! Takes ownership of a group; its index is the group count before (null keeps the place).
	void AddGroup(SegmentGroup* group);
	//! Appends an element; answers its index.
	std::int32_t AddElement(const NativeElement& element);
	//! Drops the group entries that name elements whose segment cannot play.
	void RemoveUnplayableElements(const NativeTables& tables);

	//! The next element, or null when the playlist is exhausted.
	const NativeElement* Next();
	//! The element `Next` would give, changing nothing; null when none.
	const NativeElement* Peek() const;
	//! Back to its first group and element 0 with its passes, every group `Reset` with its picks.
	void Reset();
	//! Reverts the last `Next`.
	void Undo();
	//! Continues where `other` stands: the same-numbered groups of the same kind, the current
	//! group, element and passes.
	void TakePositionFrom(const NativePlaylist& other);

	//! The current element's record, or null.
	const NativeElement* CurrentElement() const { return element(CurrentElementIndex); }
	std::int32_t GetMode() const { return Mode; }
	std::int32_t GetPassesLeft() const { return PassesLeft; }
	std::int32_t GetGroupCount() const { return (std::int32_t)Groups.size(); }
	std::int32_t GetElementCount() const { return (std::int32_t)Elements.size(); }
	//! An element by index; the caller keeps the index inside the table.
	const NativeElement& ElementAt(std::int32_t index) const { return Elements[index]; }
	SegmentGroup* GetGroup(std::int32_t index) const;

private:
	const NativeElement* element(std::int32_t index) const;
	const NativeElement* take(std::int32_t group, std::int32_t elementIndex);
	std::int32_t askInTurn(std::int32_t first);
	void usePassAndReset();

	std::int32_t Mode;
	std::int32_t ConfiguredPasses;
	std::int32_t CurrentGroup = 0;
	std::int32_t CurrentElementIndex = 0;
	std::int32_t PassesLeft;
	std::int32_t GroupTakenLast = -1;
	std::int32_t SavedElement = 0;
	std::int32_t SavedPasses = 0;
	std::int32_t SavedGroup = 0;
	AurixVector<SegmentGroup*> Groups;
	AurixVector<NativeElement> Elements;
};

//! The playlists of one container; a copy copies every playlist.
class NativePlaylistSet
{
public:
	NativePlaylistSet() = default;
	~NativePlaylistSet() { Clear(); }
	NativePlaylistSet(const NativePlaylistSet&) = delete;
	NativePlaylistSet& operator=(const NativePlaylistSet&) = delete;

	//! Replaces this set by a copy of `other`; playlists that cannot be copied stay out (null).
	void CopyFrom(const NativePlaylistSet& other);
	//! Takes ownership; null stands for a playlist that could not be made.
	void Add(NativePlaylist* playlist) { Playlists.push_back(playlist); }
	void Clear();

	std::int32_t Count() const { return (std::int32_t)Playlists.size(); }
	//! Null outside the set.
	NativePlaylist* Get(std::int32_t index) const;

private:
	AurixVector<NativePlaylist*> Playlists;
};

} // namespace aurix

#endif
