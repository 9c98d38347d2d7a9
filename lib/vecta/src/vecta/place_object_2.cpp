/*
 * Turns a placement tag into one compact record and later replays or undoes it on a character.
 * Parsing fills a temporary SPlaceFields; layout then works out where each carried member goes,
 * and read() builds header and members in a single block. The movie definition's depth tables
 * point into the newest record that carried a matrix or colour transform at each depth, which is
 * how a record finds its previous values. Those are raw pointers, so earlier records must outlive
 * later ones, and a dropped record must leave the tables through forget_in().
 */
#include "vecta/place_object_2.h"

#include <new>

#include "vecta/action_buffer.h"
#include "vecta/as_s_function.h"
#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/movie_definition.h"
#include "vecta/qs_string.h"
#include "vecta/stream.h"
#include "vecta/swf_event.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

namespace
{

const int kTagPlaceObject = 4;
const int kTagPlaceObject3 = 70;
// Bit 17 does not fit a 16-bit flag word, so only movies of version 6 and up can carry a key code.
const std::uint32_t kKeyPressFlag = 1u << 17;
const std::uint32_t kKnownEventFlags = 0x7FFFF; // bits 0 to 18

// The event of each clip-event flag bit, from bit 0.
const std::uint8_t kEventOfFlagBit[19] = {event_id::LOAD, event_id::ENTER_FRAME, event_id::UNLOAD,
	event_id::MOUSE_MOVE, event_id::MOUSE_DOWN, event_id::MOUSE_UP, event_id::KEY_DOWN, event_id::KEY_UP,
	event_id::DATA, event_id::INITIALIZE, event_id::PRESS, event_id::RELEASE, event_id::RELEASE_OUTSIDE,
	event_id::ROLL_OVER, event_id::ROLL_OUT, event_id::DRAG_OVER, event_id::DRAG_OUT, event_id::KEY_PRESS,
	event_id::CONSTRUCT};

// Lets a PLACE without clip events still pass a valid, empty array.
const array<swf_event*>& noEvents()
{
	static const array<swf_event*> s_none;
	return s_none;
}

constexpr std::size_t alignUp(std::size_t n, std::size_t a)
{
	// Needs a to be a power of two: alignUp(13, 8) is 20 & ~7, which is 16.
	return (n + a - 1) & ~(a - 1);
}

// What a tag carried, before the record is laid out.
struct SPlaceFields
{
	int tagCode = 0;
	int type = place_object_2::PLACE;
	int depth = 0;
	int characterId = 0;
	int ratio = 0;
	int clipDepth = 0;
	bool hasMatrix = false;
	bool hasCxform = false;
	bool hasName = false;
	bool hasEffect = false;
	bool hasEvents = false;
	matrix mat;
	cxform cx;
	qs_string name;
	effect eff;
};

// The clip events of a PlaceObject2/3 into events; stops (logged) at a record that does not read
// whole.
void readClipEvents(player* owner, stream* in, int movieVersion, array<swf_event*>& events)
{
	// The flag width depends on the movie version; reading the wrong one would shift everything
	// after it.
	const bool wideFlags = movieVersion >= 6;
	in->read_u16(); // reserved
	wideFlags ? in->read_u32() : in->read_u16(); // all the events: not used
	const array<with_stack_entry> noWith;
	for (;;)
	{
		in->align();
		const int recordStart = in->get_position();
		const std::uint32_t flags = wideFlags ? in->read_u32() : in->read_u16();
		// A zero flag word ends the list, and running past the tag is treated the same way.
		if (flags == 0 || in->is_past_tag_end())
			break;
		int length = static_cast<int>(in->read_u32());
		std::uint8_t keyCode = 0;
		if (flags & kKeyPressFlag)
		{
			// The stored length includes the key code byte but the action buffer does not: a
			// length of 11 leaves 10 to match the buffer below.
			keyCode = in->read_u8();
			--length;
		}
		action_buffer buffer;
		buffer.read(in);
		buffer.set_file_offset(recordStart + (in->is_compressed() ? 8 : 0));
		// After a mismatch the start of the next record is unknown, so reading stops here; events
		// from earlier records are kept.
		if (buffer.get_length() != length || in->is_past_tag_end())
		{
			log_error("swf_event::read(), event_length = %d, but read %d\n", length, buffer.get_length());
			break;
		}
		if (flags > 0x80000)
			log_error("swf_event::read() -- unknown event type received, flags = 0x%x\n", flags);
		// One record may name several events: flags 0x401 have bits 0 and 10 set, giving a LOAD
		// and a PRESS event, each with its own function over the same actions.
		for (int bit = 0; bit < 19; ++bit)
		{
			if (!(flags & (1u << bit) & kKnownEventFlags))
				continue;
			as_s_function* handler = new (swf::MEMHINT_NONE) as_s_function(owner, buffer, 0, noWith);
			handler->set_length(buffer.get_length());
			swf_event* event = new (swf::MEMHINT_NONE) swf_event();
			event->m_event = event_id(kEventOfFlagBit[bit], bit == 17 ? keyCode : 0);
			event->m_method = as_value(handler);
			events.push_back(event);
		}
	}
}

void readPlaceObject(stream* in, SPlaceFields& f)
{
	f.characterId = in->read_u16();
	f.depth = in->read_u16();
	f.mat.read(in);
	f.hasMatrix = true;
	// Set even when the tag ends before a colour transform: the record then stores the
	// default-constructed one, and execute() passes it instead of null.
	f.hasCxform = true;
	if (in->get_position() < in->get_tag_end_position())
		f.cx.read_rgb(in);
}

void readPlaceObject2(stream* in, SPlaceFields& f)
{
	in->align();
	// Only noted here. The events come last in the tag, and read() parses them straight into the
	// finished record's array.
	f.hasEvents = in->read_bool();
	const bool hasClipDepth = in->read_bool();
	f.hasName = in->read_bool();
	const bool hasRatio = in->read_bool();
	f.hasCxform = in->read_bool();
	f.hasMatrix = in->read_bool();
	const bool hasCharacter = in->read_bool();
	const bool move = in->read_bool();
	bool hasBlendMode = false;
	bool hasFilters = false;
	if (f.tagCode == kTagPlaceObject3)
	{
		// Class name, bitmap caching, visibility and background colour are not read.
		in->read_uint(6);
		hasBlendMode = in->read_bool();
		hasFilters = in->read_bool();
	}
	// From here on an absent field takes no bytes, so the fields must be read in exactly this
	// order.
	f.depth = in->read_u16();
	if (hasCharacter)
		f.characterId = in->read_u16();
	if (f.hasMatrix)
		f.mat.read(in);
	if (f.hasCxform)
		f.cx.read_rgba(in);
	if (hasRatio)
		f.ratio = in->read_u16();
	if (f.hasName)
		in->read_string(&f.name);
	if (hasClipDepth)
		f.clipDepth = in->read_u16();
	// The filter list precedes the blend mode here, although its flag bit came second.
	if (hasFilters)
		read_filter_list(in, f.eff);
	if (hasBlendMode)
		f.eff.m_blend_mode = in->read_u8();
	f.hasEffect = hasBlendMode || hasFilters;
	// Character and move together replace, move alone moves; every other combination keeps the
	// default PLACE.
	if (hasCharacter && move)
		f.type = place_object_2::REPLACE;
	else if (move)
		f.type = place_object_2::MOVE;
}

} // namespace

// Where each member the tag carried sits in the block.
struct place_object_2::layout
{
	// Members start behind the header, so no real member sits at offset 0 and 0 can mean absent.
	std::size_t size = alignUp(sizeof(place_object_2), alignof(std::max_align_t));
	std::uint8_t matrixAt = 0;
	std::uint8_t cxformAt = 0;
	std::uint8_t nameAt = 0;
	std::uint8_t effectAt = 0;
	std::uint8_t eventsAt = 0;

	template <class T>
	std::uint8_t add(bool present)
	{
		if (!present)
			return 0;
		// With size at 50 and an alignment of 4, the member goes to 52 and the two bytes between
		// stay unused.
		size = alignUp(size, alignof(T));
		const std::size_t at = size;
		size += sizeof(T);
		return static_cast<std::uint8_t>(at);
	}
	explicit layout(const SPlaceFields& f)
	{
		// lastOffsetWithEveryMember() repeats this order by hand; change both together, or the
		// static_assert checks the wrong sum.
		matrixAt = add<matrix>(f.hasMatrix);
		cxformAt = add<cxform>(f.hasCxform);
		nameAt = add<qs_string>(f.hasName);
		effectAt = add<effect>(f.hasEffect);
		eventsAt = add<array<swf_event*>>(f.hasEvents);
	}
};

// With every member present the last offset must still fit the 8-bit fields.
constexpr std::size_t lastOffsetWithEveryMember()
{
	std::size_t at = alignUp(sizeof(place_object_2), alignof(std::max_align_t)) + sizeof(matrix);
	at = alignUp(at, alignof(cxform)) + sizeof(cxform);
	at = alignUp(at, alignof(qs_string)) + sizeof(qs_string);
	at = alignUp(at, alignof(effect)) + sizeof(effect);
	// Only the start of the event array has to fit, since offsets are stored and ends are not.
	return alignUp(at, alignof(array<swf_event*>));
}
static_assert(lastOffsetWithEveryMember() <= 255, "a place record's members must lie within 8-bit offsets");

place_object_2* place_object_2::read(player* owner, stream* in, int tagType, int movieVersion, movie_definition_sub* m)
{
	SPlaceFields f;
	f.tagCode = tagType;
	if (tagType == kTagPlaceObject)
		readPlaceObject(in, f);
	else
		readPlaceObject2(in, f);
	// Checked before anything is allocated or entered in m's tables, so a cut-off record leaves no
	// trace. Clip events are not covered: readClipEvents() does its own check, and a bad event
	// record does not discard the placement.
	if (in->is_past_tag_end())
	{
		log_error("place_object_2: the record at depth %d runs past the end of its tag; skipped\n", f.depth);
		return nullptr;
	}

	const layout l(f);
	// Header and members share this allocation. The destructor ends the members by hand and
	// operator delete then frees the whole block once.
	void* block = malloc_internal(l.size);
	place_object_2* record = new (block) place_object_2();
	record->TagCode = static_cast<std::int16_t>(tagType);
	record->PlaceType = static_cast<std::uint8_t>(f.type);
	record->Depth = static_cast<std::uint16_t>(f.depth);
	record->CharacterId = static_cast<std::uint16_t>(f.characterId);
	record->Ratio = static_cast<std::uint16_t>(f.ratio);
	record->ClipDepth = static_cast<std::uint16_t>(f.clipDepth);
	record->MatrixOffset = l.matrixAt;
	record->CxformOffset = l.cxformAt;
	record->NameOffset = l.nameAt;
	record->EffectOffset = l.effectAt;
	record->EventsOffset = l.eventsAt;
	char* base = static_cast<char*>(block);
	if (l.matrixAt)
		new (base + l.matrixAt) matrix(f.mat);
	if (l.cxformAt)
		new (base + l.cxformAt) cxform(f.cx);
	if (l.nameAt)
		new (base + l.nameAt) qs_string(f.name);
	if (l.effectAt)
		new (base + l.effectAt) effect(f.eff);
	if (l.eventsAt)
		new (base + l.eventsAt) array<swf_event*>();

	// Looked up before this record enters the tables; the other way round, its previous values
	// would be its own and a reversed move would restore nothing.
	cxform* previousCxform = nullptr;
	matrix* previousMatrix = nullptr;
	m->m_last_cxform_by_depth.get(f.depth, &previousCxform);
	m->m_last_matrix_by_depth.get(f.depth, &previousMatrix);
	record->PreviousCxform = previousCxform;
	record->PreviousMatrix = previousMatrix;
	// A record without a matrix leaves the entry alone, so the next one at this depth still finds
	// the last matrix that was really carried. The table stores a pointer into this block, not a
	// copy.
	if (l.matrixAt)
		m->m_last_matrix_by_depth.set(f.depth, record->member<matrix>(l.matrixAt));
	if (l.cxformAt)
		m->m_last_cxform_by_depth.set(f.depth, record->member<cxform>(l.cxformAt));

	// The stream now stands just behind the fields, where the events begin, and the array they go
	// into exists.
	if (l.eventsAt)
		readClipEvents(owner, in, movieVersion, *record->member<array<swf_event*>>(l.eventsAt));
	return record;
}

place_object_2::~place_object_2()
{
	// Members built by placement new are not destroyed automatically. The matrix and colour
	// transform get no destructor call and simply go with the block.
	if (qs_string* name = member<qs_string>(NameOffset))
		name->~qs_string();
	if (effect* e = member<effect>(EffectOffset))
		e->~effect();
	if (array<swf_event*>* events = member<array<swf_event*>>(EventsOffset))
	{
		// The record owns its events, while the array only holds pointers.
		for (int i = 0; i < events->size(); ++i)
			delete (*events)[i];
		events->~array();
	}
}

namespace
{
// When a depth table still points at mine, the earlier value comes back.
template <class T>
void restoreDepthEntry(hash<int, T*>& table, int depth, const T* mine, const T* previous)
{
	T* last = nullptr;
	// A newer record's entry is left alone, so several records must be dropped newest first. With
	// B placed after A, dropping A first changes nothing, and dropping B would then put back a
	// pointer into A's freed block.
	if (!mine || !table.get(depth, &last) || last != mine)
		return;
	if (previous)
		table.set(depth, const_cast<T*>(previous));
	else
		table.erase(depth);
}
} // namespace

void place_object_2::forget_in(movie_definition_sub* m) const
{
	restoreDepthEntry(m->m_last_matrix_by_depth, Depth, get_matrix(), PreviousMatrix);
	restoreDepthEntry(m->m_last_cxform_by_depth, Depth, get_cxform(), PreviousCxform);
}

void place_object_2::operator delete(void* block)
{
	free_internal(block);
}

const matrix* place_object_2::get_matrix() const
{
	return member<matrix>(MatrixOffset);
}

const cxform* place_object_2::get_cxform() const
{
	return member<cxform>(CxformOffset);
}

const qs_string* place_object_2::get_name() const
{
	return member<qs_string>(NameOffset);
}

const effect* place_object_2::get_effect() const
{
	return member<effect>(EffectOffset);
}

const array<swf_event*>* place_object_2::get_event_handlers() const
{
	return member<array<swf_event*>>(EventsOffset);
}

void place_object_2::execute(character* m)
{
	static const qs_string s_noName;
	const qs_string* name = get_name();
	// Maps the 16-bit ratio to 0 to 1: 65535 gives 1.0 and 32768 about 0.5.
	const float ratio = Ratio / 65535.0f;
	switch (PlaceType)
	{
	case PLACE:
	{
		const array<swf_event*>* events = get_event_handlers();
		m->add_display_object(CharacterId, name ? *name : s_noName, events ? events : &noEvents(), Depth,
			TagCode != kTagPlaceObject, get_cxform(), get_matrix(), get_effect(), ratio, ClipDepth);
		break;
	}
	case MOVE:
		m->move_display_object(Depth, get_cxform(), get_matrix(), get_effect(), ratio, ClipDepth);
		break;
	case REPLACE:
		m->replace_display_object(CharacterId, name ? *name : s_noName, Depth, get_cxform(), get_matrix(), get_effect(),
			ratio, ClipDepth);
		break;
	}
}

void place_object_2::execute_state_reverse(character* m, int frame)
{
	switch (PlaceType)
	{
	case PLACE:
		// Only a PlaceObject record names the character to remove; the later tags pass -1 and go
		// by depth.
		m->remove_display_object(Depth, TagCode == kTagPlaceObject ? CharacterId : -1);
		break;
	case MOVE:
		// These pointers lead into earlier records of the timeline, which must still exist when
		// playback runs backwards.
		m->move_display_object(Depth, PreviousCxform ? PreviousCxform : &cxform::identity,
			PreviousMatrix ? PreviousMatrix : &matrix::identity, get_effect(), Ratio / 65535.0f, ClipDepth);
		break;
	case REPLACE:
		if (execute_tag* previous = m->find_previous_replace_or_add_tag(frame, Depth, -1))
			previous->execute_state(m);
		else
			log_error("reverse REPLACE can't find previous replace or add tag(%d, %d)\n", frame, Depth);
		break;
	}
}

int place_object_2::get_depth_id_of_replace_or_add_tag() const
{
	if (PlaceType == MOVE)
		return -1;
	// Depth fills the high half and the id the low half: depth 3 with character 7 gives 0x30007
	// for PlaceObject and 0x3FFFF for the later tags.
	const std::uint32_t id = TagCode == kTagPlaceObject ? CharacterId : 0xFFFFu;
	return static_cast<int>((static_cast<std::uint32_t>(Depth) << 16) | id);
}

void place_object_2_loader(stream* in, int tagType, movie_definition_sub* m)
{
	// A null record has already been logged; nothing is added and loading goes on with the next
	// tag.
	if (place_object_2* record = place_object_2::read(m->get_player(), in, tagType, m->get_version(), m))
		m->add_execute_tag(record);
}

} // namespace vecta
