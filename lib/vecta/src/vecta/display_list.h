#ifndef VECTA_DISPLAY_LIST_H
#define VECTA_DISPLAY_LIST_H

//! The characters one clip shows, sorted by depth (lowest first; among equal depths a later
//! insertion stands in front of the earlier ones), plus an index from instance names to
//! characters that ignores case. The list holds one reference on each character. Removal sends
//! onKillFocus and onUnload and hands a character nothing else holds back to its player's pool.
//! Advance and construct run over a snapshot on the player's shared stack, so scripts may add
//! and remove characters during the pass. Characters with a key-press handler are on their
//! root's key listeners while they are listed. Main thread only.

#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/character.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class character;
class cxform;
class matrix;
struct effect;

class display_list
{
public:
	display_list() = default;
	~display_list() { clear(); }
	display_list(const display_list&) = delete;
	display_list& operator=(const display_list&) = delete;

	//! Inserts ch at depth (in front of equal depths); with replace, the character at exactly
	//! that depth is removed first. Null transforms mean the identities.
	void add_display_object(character* ch, int depth, bool replace, const cxform* cx, const matrix* mat,
		const effect* eff, float ratio, int clipDepth);
	//! New transform of the character at depth; null parts stay. Logs when nothing stands there.
	void move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio,
		int clipDepth);
	//! ch in place of the character at depth; transforms not given are taken over from it.
	void replace_display_object(character* ch, int depth, const cxform* cx, const matrix* mat, const effect* eff,
		float ratio, int clipDepth);
	//! The first character at depth (of that id unless id is -1); logs when the id does not match.
	void remove_display_object(int depth, int id);
	void remove_display_object(character* ch);
	//! The common removal step; nothing for an index out of range.
	void remove(int index);
	//! Removes every character, from the front.
	void clear();
	//! Removes every character whose depth is not listed.
	void clear_unaffected(const array<int>& depths);
	//! Exchanges the places of two listed characters (the caller exchanges their depths).
	void swap_characters(character* a, character* b);
	//! Gives a listed character a new depth and moves it to its sorted place.
	void change_character_depth(character* ch, int depth);

	//! Index of the first character at exactly depth, or -1.
	int get_display_index(int depth) const;
	character* get_character_at_depth(int depth) const;
	//! One more than the highest depth, but at least 16384.
	int get_highest_depth() const;
	//! First character in list order with exactly that name, or null.
	character* get_character_by_name(const qs_string& name) const;
	//! The character the name index holds under name (any letter case), or null.
	character* get_character_by_name_i(const qs_stringi& name) const;

	int size() const { return Objects.size(); }
	character* get_character(int index) const;

	//! Advances the characters that need it; whether any still needs advancing.
	bool advance(float deltaSeconds);
	void construct();
	//! Draws the visible, not fully transparent characters, handling mask layers.
	void display();
	//! The garbage pass: every character breaks its references to target.
	void clear_refs(as_object::visited_set* visited, as_object* target);
	//! Tells visit of every character (the list holds each).
	void visit_references(as_object::reference_visitor visit, void* user) const;
	//! Prints the names, one a line.
	void dump(qs_string& indent) const;

private:
	// Lowest index whose depth is >= depth (size when none).
	int findIndex(int depth) const;
	void insertAt(int index, character* ch);
	void unregisterName(character* ch);

	array<smart_ptr<character>> Objects;
	// Keys are copies of the names: a script renaming a character cannot leave a stale key.
	hash<qs_stringi, character*, stringi_hash_functor> NameIndex;
};

} // namespace vecta

#endif
