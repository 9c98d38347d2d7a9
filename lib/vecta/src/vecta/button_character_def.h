#ifndef VECTA_BUTTON_CHARACTER_DEF_H
#define VECTA_BUTTON_CHARACTER_DEF_H

//! A SWF button as DefineButton (7), DefineButton2 (34) and DefineButtonSound (17) give it: the
//! records of the characters it shows in its up, over and down states and that make its hit area,
//! the action blocks it runs on mouse and key conditions, and the sounds of four transitions.
//! Shared and read-only once read, except for the record definitions the first instance looks up.
//! Its instances are button_character_instance.

#include <cstdint>

#include "vecta/action_buffer.h"
#include "vecta/array.h"
#include "vecta/character_def.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/matrix.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class movie_definition_sub;
class sound_sample;
class stream;

//! One state character of a button.
struct button_record
{
	bool m_has_blend_mode = false;
	bool m_has_filter_list = false;
	bool m_hit_test = false; //!< part of the hit area
	bool m_down = false;
	bool m_over = false;
	bool m_up = false;
	int m_character_id = 0;
	//! Looked up by the first instance in its parent's movie; null when the movie has no such id
	//! and for buttons, which are looked up by each instance.
	smart_ptr<character_def> m_character_def;
	int m_button_layer = 0; //!< kept, not used for ordering
	matrix m_button_matrix;
	cxform m_button_cxform;
	effect m_effect; //!< filters when the record has a filter list; the blend mode stays normal
	int m_blend_mode = 0; //!< kept, not used

	//! One record; false at the end marker (a zero flags byte).
	bool read(stream* in, int tagType, movie_definition_sub* m);
};

//! The action blocks of one condition word: bits 0-8 mouse transitions, 9-15 a key code.
struct button_action
{
	enum condition
	{
		IDLE_TO_OVER_UP = 0x01,
		OVER_UP_TO_IDLE = 0x02,
		OVER_UP_TO_OVER_DOWN = 0x04,
		OVER_DOWN_TO_OVER_UP = 0x08,
		OVER_DOWN_TO_OUT_DOWN = 0x10,
		OUT_DOWN_TO_OVER_DOWN = 0x20,
		OUT_DOWN_TO_IDLE = 0x40
	};

	int m_conditions = 0;
	array<action_buffer*> m_actions; //!< owned by the definition
};

class button_character_definition : public character_def
{
public:
	//! How a transition's sound plays.
	struct sound_info
	{
		bool m_no_multiple = false;
		bool m_stop_playback = false;
		bool m_has_envelope = false;
		bool m_has_loops = false;
		bool m_has_out_point = false;
		bool m_has_in_point = false;
		std::uint32_t m_in_point = 0;
		std::uint32_t m_out_point = 0;
		std::uint16_t m_loop_count = 0;
		struct envelope
		{
			std::uint32_t m_mark44;
			std::uint16_t m_level0;
			std::uint16_t m_level1;
		};
		array<envelope> m_envelopes;

		void read(stream* in);
	};

	//! The sounds of over-up to idle, idle to over-up, over-up to over-down, over-down to over-up.
	struct button_sound_def
	{
		struct entry
		{
			std::uint16_t m_sound_id = 0; //!< 0: none
			smart_ptr<sound_sample> m_sam;
			sound_info m_sound_style;
		};
		entry m_button_sounds[4];
	};

	explicit button_character_definition(player* owner);
	//! Releases the action buffers and the sound definition.
	~button_character_definition() override;

	//! Class ids 12 and 10.
	bool is(int classId) const override { return classId == AS_BUTTON_DEF || character_def::is(classId); }
	//! A new button instance of this definition.
	character* create_character_instance(character* parent, int id) override;

	//! The body of tag 7 or 34 after the id, or of tag 17 after the id; other tags do nothing.
	void read(stream* in, int tagType, movie_definition_sub* m);

	bool m_menu = false; //!< track as menu (read from DefineButton2; nothing uses it)
	array<button_record> m_button_records;
	array<button_action> m_button_actions;
	button_sound_def* m_sound = nullptr;

private:
	void readRecords(stream* in, int tagType, movie_definition_sub* m);
	void appendAction(stream* in, int conditions);
};

//! DefineButton and DefineButton2: a button definition under its id.
void button_character_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineButtonSound: the sounds of the button of that id; another id is logged and skipped.
void button_sound_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
