#ifndef VECTA_PLACE_OBJECT_2_H
#define VECTA_PLACE_OBJECT_2_H

//! The place record of PlaceObject (4), PlaceObject2 (26) and PlaceObject3 (70): place a
//! character at a depth, move what is there, or replace it. A timeline keeps one for every
//! placement of every frame, so a record is one block of exactly its size: a fixed header, then
//! only the members the tag carried (matrix, colour transform, name, effect, clip events), found
//! by 8-bit offsets. The previous matrix and colour transform at the depth are pointers into
//! earlier records of the same timeline, for undoing a move.

#include <cstddef>
#include <cstdint>

#include "vecta/array.h"
#include "vecta/execute_tag.h"

namespace vecta
{

class cxform;
class matrix;
class movie_definition_sub;
class player;
class qs_string;
class stream;
struct effect;
struct swf_event;

class place_object_2 : public execute_tag
{
public:
	enum place_type
	{
		PLACE = 0,
		MOVE = 1,
		REPLACE = 2
	};

	//! Reads one record from the open tag and enters its matrix and colour transform in m's
	//! depth tables; null (logged) when the tag is cut off before the record's end. Clip events
	//! become script functions of owner over each event record's action buffer.
	static place_object_2* read(player* owner, stream* in, int tagType, int movieVersion, movie_definition_sub* m);
	~place_object_2() override;
	//! The block was allocated whole by read.
	static void operator delete(void* block);

	//! Place: m's add_display_object; move: move_display_object; replace: replace_display_object.
	//! Absent members are passed as null (the instance keeps its values), the ratio as 0 to 1.
	void execute(character* m) override;
	void execute_state(character* m) override { execute(m); }
	//! Place: removes what it placed; move: restores the previous matrix and colour transform at the
	//! depth (the identities when none); replace: re-runs the record that placed or replaced at
	//! the depth before frame.
	void execute_state_reverse(character* m, int frame) override;
	int get_depth_id_of_replace_or_add_tag() const override;
	int get_depth() const override { return Depth; }
	bool is_place_tag() const override { return true; }
	//! Takes the record out of m's depth tables (the earlier values come back), for a record that
	//! m drops rather than keeps.
	void forget_in(movie_definition_sub* m) const;

	place_type get_place_type() const { return static_cast<place_type>(PlaceType); }
	int get_tag_code() const { return TagCode; }
	int get_character_id() const { return CharacterId; }
	int get_ratio() const { return Ratio; }
	int get_clip_depth() const { return ClipDepth; }
	// The members the tag carried; null for the others.
	const matrix* get_matrix() const;
	const cxform* get_cxform() const;
	const qs_string* get_name() const;
	const effect* get_effect() const;
	const array<swf_event*>* get_event_handlers() const;
	const matrix* get_previous_matrix() const { return PreviousMatrix; }
	const cxform* get_previous_cxform() const { return PreviousCxform; }

private:
	struct layout;

	place_object_2() = default;
	template <class T>
	T* member(std::uint8_t offset) const
	{
		return offset ? reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(this) + offset) : nullptr;
	}

	std::uint8_t NameOffset = 0;
	std::uint8_t CxformOffset = 0;
	std::uint8_t MatrixOffset = 0;
	std::uint8_t EffectOffset = 0;
	std::uint8_t EventsOffset = 0;
	std::uint8_t PlaceType = PLACE;
	std::uint16_t Ratio = 0;
	std::uint16_t Depth = 0;
	std::uint16_t CharacterId = 0;
	std::uint16_t ClipDepth = 0;
	std::int16_t TagCode = 0;
	const cxform* PreviousCxform = nullptr;
	const matrix* PreviousMatrix = nullptr;
};

//! PlaceObject, PlaceObject2, PlaceObject3: a record for m's loading frame.
void place_object_2_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
