/*
 * Parses the three button tags into a button_character_definition. Each loader reads the character
 * id, and read() then takes the body according to the tag type. The sound tag adds to a definition
 * the movie already has, so its button tag must have been loaded before it. Action buffers and the
 * sound definition are held by raw pointer and freed by the destructor.
 */
#include "vecta/button_character_def.h"

#include "vecta/button_character_instance.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/sound_sample.h"
#include "vecta/stream.h"

namespace vecta
{

bool button_record::read(stream* in, int tagType, movie_definition_sub* m)
{
	(void)m;
	// Zero ends the record list. As an example, 0x09 is a character used for the hit area and the
	// up state.
	const int flags = in->read_u8();
	if (flags == 0)
		return false;
	m_has_blend_mode = (flags & 0x20) != 0;
	m_has_filter_list = (flags & 0x10) != 0;
	m_hit_test = (flags & 0x08) != 0;
	m_down = (flags & 0x04) != 0;
	m_over = (flags & 0x02) != 0;
	m_up = (flags & 0x01) != 0;
	m_character_id = in->read_u16();
	m_character_def = nullptr;
	m_button_layer = in->read_u16();
	m_button_matrix.read(in);
	// Only tag 34 carries these fields, and they must be consumed in this order for the next
	// record to start at the right byte. Records of tag 7 keep the defaults.
	if (tagType == 34)
	{
		m_button_cxform.read_rgba(in);
		if (m_has_filter_list)
			read_filter_list(in, m_effect);
		if (m_has_blend_mode)
			m_blend_mode = in->read_u8();
	}
	return true;
}

void button_character_definition::sound_info::read(stream* in)
{
	// Two skipped bits and six flags fill one byte, so the fields after them start on a byte
	// boundary.
	in->read_uint(2);
	m_stop_playback = in->read_bool();
	m_no_multiple = in->read_bool();
	m_has_envelope = in->read_bool();
	m_has_loops = in->read_bool();
	m_has_out_point = in->read_bool();
	m_has_in_point = in->read_bool();
	if (m_has_in_point)
		m_in_point = in->read_u32();
	if (m_has_out_point)
		m_out_point = in->read_u32();
	if (m_has_loops)
		m_loop_count = in->read_u16();
	// The same entry is read again when a button gets a second sound tag, so old points must go
	// first.
	m_envelopes.clear();
	if (!m_has_envelope)
		return;
	const int count = in->read_u8();
	// The count byte can claim up to 255 points, so the tag end also stops the loop.
	for (int i = 0; i < count && !in->is_past_tag_end(); ++i)
	{
		envelope e;
		e.m_mark44 = in->read_u32();
		e.m_level0 = in->read_u16();
		e.m_level1 = in->read_u16();
		m_envelopes.push_back(e);
	}
}

button_character_definition::button_character_definition(player* owner) : character_def(owner)
{
}

button_character_definition::~button_character_definition()
{
	// A button_action is copied into the array together with its raw pointers, so it cannot free
	// them itself; the definition does it once, here.
	for (int i = 0; i < m_button_actions.size(); ++i)
		for (int j = 0; j < m_button_actions[i].m_actions.size(); ++j)
			delete m_button_actions[i].m_actions[j];
	m_button_actions.clear();
	delete m_sound;
	m_sound = nullptr;
}

character* button_character_definition::create_character_instance(character* parent, int id)
{
	player* owner = get_player();
	if (!owner)
		return nullptr;
	return new (swf::MEMHINT_NONE) button_character_instance(owner, this, parent, id);
}

void button_character_definition::readRecords(stream* in, int tagType, movie_definition_sub* m)
{
	// A record list the tag cuts short ends there: past the tag the flags read as the end marker.
	for (;;)
	{
		button_record record;
		// A record that ran past the tag end is dropped, even though its flags were not zero.
		if (!record.read(in, tagType, m) || in->is_past_tag_end())
			return;
		m_button_records.push_back(record);
	}
}

void button_character_definition::appendAction(stream* in, int conditions)
{
	button_action action;
	action.m_conditions = conditions;
	action_buffer* buffer = new action_buffer();
	buffer->read(in);
	action.m_actions.push_back(buffer);
	m_button_actions.push_back(action);
}

void button_character_definition::read(stream* in, int tagType, movie_definition_sub* m)
{
	switch (tagType)
	{
	case 7:
		readRecords(in, tagType, m);
		// One block, run on release.
		appendAction(in, button_action::OVER_DOWN_TO_OVER_UP);
		return;
	case 34:
	{
		m_menu = in->read_u8() != 0;
		const int actionOffset = in->read_u16();
		const int afterOffset = in->get_position();
		readRecords(in, tagType, m);
		if (actionOffset == 0)
			return;
		// The offset counts from its own two-byte field, hence the -2. With the field at 100,
		// afterOffset is 102 and an offset of 30 leads to 130.
		int at = afterOffset + actionOffset - 2;
		const int end = in->get_tag_end_position();
		// Each record must start past the one before, so offsets that point back cannot loop.
		int recordStart = afterOffset - 1;
		// Four bytes are the least a record needs: its next offset and its condition word.
		while (at > recordStart && at + 4 <= end)
		{
			in->set_position(at);
			recordStart = at;
			const int nextOffset = in->read_u16();
			const int afterNext = in->get_position();
			// The condition word is read as the argument, before the call, so the action buffer
			// starts right behind it.
			appendAction(in, in->read_u16());
			if (nextOffset == 0 || in->get_position() >= end)
				return;
			// Counted from the record's own start: a record at 130 with nextOffset 20 has
			// afterNext 132 and leads to 150.
			at = afterNext + nextOffset - 2;
			// Offsets 1 to 3 would land inside this record's four-byte head, so they end the list.
			if (at < afterNext + 2)
				return;
		}
		return;
	}
	case 17:
	{
		if (!m_sound)
			m_sound = new button_sound_def();
		for (button_sound_def::entry& entry : m_sound->m_button_sounds)
		{
			entry.m_sound_id = in->read_u16();
			entry.m_sam = nullptr;
			// An unused transition has no style data in the tag; reading one here would shift the
			// entries that follow.
			if (entry.m_sound_id == 0)
				continue;
			entry.m_sam = m->get_sound_sample(entry.m_sound_id);
			entry.m_sound_style.read(in);
		}
		return;
	}
	default:
		return;
	}
}

void button_character_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	button_character_definition* def = new (swf::MEMHINT_NONE) button_character_definition(m->get_player());
	def->read(in, tagType, m);
	m->add_character(id, def);
}

void button_sound_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	character_def* def = m->get_character_def(id);
	// The class test is what makes the static_cast below valid.
	if (!def || !def->is(AS_BUTTON_DEF))
	{
		log_error("error: button sound for character %d, which is no button; skipped\n", id);
		return;
	}
	static_cast<button_character_definition*>(def)->read(in, tagType, m);
}

} // namespace vecta
