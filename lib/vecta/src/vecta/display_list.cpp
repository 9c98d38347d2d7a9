/*
 * Keeps a clip's characters in depth order and carries out placing, moving, replacing, removing,
 * advancing and drawing them. Depth lookups and insertions rest on the binary search in
 * findIndex(), so the array has to be sorted whenever it runs. Removals by depth, by character or
 * in bulk end in remove(int), which is where events, key listeners, the name index and pooling are
 * handled. Event handlers can change this same list in the middle of a call, so the code holds its
 * own references and searches again instead of reusing an index.
 */
#include "vecta/display_list.h"

#include <cstdio>

#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/render_handler.h"
#include "vecta/event_id.h"
#include "vecta/root.h"

namespace vecta
{

// A lower-bound search: with depths 1, 3, 3, 7 it gives 1 for depth 3, 3 for depth 4 and 4, the
// size, for depth 8. A result therefore does not prove that the depth is occupied; callers compare
// the depth themselves.
int display_list::findIndex(int depth) const
{
	int low = 0;
	int high = Objects.size();
	while (low < high)
	{
		const int mid = (low + high) / 2;
		if (Objects[mid]->get_depth() < depth)
			low = mid + 1;
		else
			high = mid;
	}
	return low;
}

void display_list::insertAt(int index, character* ch)
{
	// The empty slot grows the array by one, then the entries from index on shift up from the back
	// so that none is overwritten before it is copied.
	Objects.push_back(smart_ptr<character>());
	for (int i = Objects.size() - 1; i > index; --i)
		Objects[i] = Objects[i - 1];
	Objects[index] = ch;
}

character* display_list::get_character(int index) const
{
	return index >= 0 && index < Objects.size() ? Objects[index].get_ptr() : nullptr;
}

void display_list::add_display_object(character* ch, int depth, bool replace, const cxform* cx, const matrix* mat,
	const effect* eff, float ratio, int clipDepth)
{
	if (!ch)
		return;
	// Keeps ch alive through the removal below, whose handlers could drop other references to it.
	smart_ptr<character> hold(ch);
	int index = findIndex(depth);
	if (replace && index < Objects.size() && Objects[index]->get_depth() == depth)
		remove(index);
	// Removal may have run handlers that changed the list, so the earlier index cannot be reused.
	index = findIndex(depth);

	ch->set_depth(static_cast<std::uint16_t>(depth));
	ch->set_cxform_ptr(cx);
	ch->set_matrix_ptr(mat);
	ch->set_effect_ptr(eff);
	ch->set_ratio(ratio);
	ch->set_clip_depth(static_cast<std::uint16_t>(clipDepth));
	insertAt(index, ch);

	const qs_stringi name(ch->get_name());
	character* existing = nullptr;
	// The first holder of a name keeps it: if "a" is indexed and "A" is added, the new character
	// is listed but a lookup that ignores case still finds the first.
	if (name.length() > 0 && !NameIndex.get(name, &existing))
		NameIndex.add(name, ch);
	// Runs only now, so that the character already has its depth, transforms, place and name when
	// its first frame's tags execute.
	ch->execute_frame_tags(0, false);
	if (ch->has_keypress_event())
		if (root* r = ch->get_root())
			r->get_key_listeners().add(ch);
}

// Searches by pointer and not by name, because the character may have been renamed since its key
// was stored.
void display_list::unregisterName(character* ch)
{
	// The entry is erased only when it is this character's, so a same-named survivor keeps it.
	for (auto it = NameIndex.begin(); it != NameIndex.end(); ++it)
		if (it->second == ch)
		{
			NameIndex.erase(it);
			return;
		}
}

void display_list::remove(int index)
{
	if (index < 0 || index >= Objects.size())
		return;
	// Holds the character to the end of the function; the list's own reference goes away below.
	smart_ptr<character> ch = Objects[index];
	ch->clear_display_objects();
	player* owner = ch->get_player();
	// Without a live player (it is dying, and has broken its cycles already) a handler run now
	// would make new cycles among objects that nothing frees any more.
	if (owner)
	{
		ch->on_event(event_id(event_id::KILLFOCUS));
		ch->on_event(event_id(event_id::UNLOAD));
	}
	ch->set_depth(0);
	// Not tied to has_keypress_event(), so a character whose answer has changed since it was added
	// is taken off as well.
	if (root* r = ch->get_root())
		r->get_key_listeners().remove(ch.get_ptr());
	unregisterName(ch.get_ptr());
	// Handlers may have changed the list: find the entry again.
	const int at = Objects.find(ch);
	if (at >= 0)
		Objects.remove(at);
	// Only this temporary reference and the heap entry left: back to the pool.
	if (owner && ch->get_ref_count() == 2 && owner->heap_count(ch.get_ptr()) == 1)
		owner->notify_unused_instance(ch.get_ptr());
}

void display_list::remove_display_object(int depth, int id)
{
	int index = get_display_index(depth);
	if (index < 0)
		return;
	if (id != -1)
	{
		// Walks the run of equal depths only. With ids 4 and 9 both at depth 3, asking for id 9
		// skips the first and removes the second.
		while (index < Objects.size() && Objects[index]->get_depth() == depth && Objects[index]->get_id() != id)
			++index;
		if (index >= Objects.size() || Objects[index]->get_depth() != depth)
		{
			log_error("remove_display_object: no character at depth %d with id %d\n", depth, id);
			return;
		}
	}
	remove(index);
}

void display_list::remove_display_object(character* ch)
{
	// A character that is not listed gives a negative index, which remove() ignores.
	remove(Objects.find(smart_ptr<character>(ch)));
}

void display_list::clear()
{
	// The size is read afresh on each turn, so characters that unload handlers add meanwhile are
	// removed too.
	while (Objects.size() > 0)
		remove(0);
	NameIndex.clear();
}

void display_list::clear_unaffected(const array<int>& depths)
{
	for (int i = 0; i < Objects.size();)
	{
		// After a removal the next character slides into slot i, so i advances only when the entry
		// stays.
		if (depths.find(Objects[i]->get_depth()) < 0)
			remove(i);
		else
			++i;
	}
}

void display_list::move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio,
	int clipDepth)
{
	(void)clipDepth;
	if (Objects.size() == 0)
	{
		log_error("error: move_display_object() -- no objects on display list\n");
		return;
	}
	const int index = findIndex(depth);
	if (index >= Objects.size())
		return;
	character* ch = Objects[index].get_ptr();
	if (ch->get_depth() != depth)
	{
		log_error("error: move_display_object() -- no object at depth %d\n", depth);
		return;
	}
	if (!ch->get_accept_anim_moves())
		return;
	// A null pointer leaves that part as it is, but ratio has no such "not given" value and is
	// overwritten by every accepted move.
	if (cx)
		ch->set_cxform_ptr(cx);
	if (mat)
		ch->set_matrix_ptr(mat);
	if (eff)
		ch->set_effect_ptr(eff);
	ch->set_ratio(ratio);
}

void display_list::replace_display_object(character* ch, int depth, const cxform* cx, const matrix* mat,
	const effect* eff, float ratio, int clipDepth)
{
	if (!ch)
		return;
	// Keeps the old character, and the transforms stored inside it, alive until the end. The extra
	// reference also means remove() does not count exactly two, so the character is not handed to
	// the pool while it is still being read here.
	smart_ptr<character> old(get_character_at_depth(depth));
	if (!old)
	{
		add_display_object(ch, depth, true, cx, mat, eff, ratio, clipDepth);
		return;
	}
	// Copied before the swap, since the handlers that run during removal could alter the old
	// character's transforms.
	const cxform oldCx = old->get_cxform();
	const matrix oldMat = old->get_matrix();
	const cxform* oldCxPtr = old->get_cxform_ptr();
	const matrix* oldMatPtr = old->get_matrix_ptr();
	const effect* oldEffPtr = old->get_effect_ptr();
	character_custom* oldCustom = old->find_custom();
	effect oldEff = *oldEffPtr;

	add_display_object(ch, depth, true, cx, mat, eff, ratio, clipDepth);

	if (!cx)
	{
		// A pointer into the old character's own custom data would dangle once that character is
		// freed, so the value is copied into ch's custom data and ch points there. Any other
		// pointer refers to storage outside that data and is simply shared. The matrix and the
		// effect below follow the same rule.
		if (oldCustom && oldCxPtr == &oldCustom->m_cxform)
		{
			ch->get_custom()->m_cxform = oldCx;
			ch->set_cxform_ptr(&ch->get_custom()->m_cxform);
		}
		else
			ch->set_cxform_ptr(oldCxPtr);
	}
	if (!mat)
	{
		if (oldCustom && oldMatPtr == &oldCustom->m_matrix)
		{
			ch->get_custom()->m_matrix = oldMat;
			ch->set_matrix_ptr(&ch->get_custom()->m_matrix);
		}
		else
			ch->set_matrix_ptr(oldMatPtr);
	}
	if (!eff)
	{
		if (oldCustom && oldEffPtr == &oldCustom->m_effect)
		{
			ch->get_custom()->m_effect = oldEff;
			ch->set_effect_ptr(&ch->get_custom()->m_effect);
		}
		else
			ch->set_effect_ptr(oldEffPtr);
	}
}

void display_list::swap_characters(character* a, character* b)
{
	const int ia = Objects.find(smart_ptr<character>(a));
	const int ib = Objects.find(smart_ptr<character>(b));
	if (ia < 0 || ib < 0)
		return;
	// Exchanging the slots directly bypasses remove(), so no unload event fires and names and key
	// listeners stay registered.
	smart_ptr<character> t = Objects[ia];
	Objects[ia] = Objects[ib];
	Objects[ib] = t;
}

void display_list::change_character_depth(character* ch, int depth)
{
	const int at = Objects.find(smart_ptr<character>(ch));
	if (at < 0)
		return;
	smart_ptr<character> hold(ch);
	ch->set_depth(static_cast<std::uint16_t>(depth));
	// Taken out before the search, because its new depth at the old place would break the order
	// findIndex() relies on. The hold above keeps it alive between the two steps.
	Objects.remove(at);
	insertAt(findIndex(depth), ch);
}

int display_list::get_display_index(int depth) const
{
	const int index = findIndex(depth);
	return index < Objects.size() && Objects[index]->get_depth() == depth ? index : -1;
}

character* display_list::get_character_at_depth(int depth) const
{
	// An empty depth gives index -1, which get_character() turns into null.
	return get_character(get_display_index(depth));
}

int display_list::get_highest_depth() const
{
	// With nothing above depth 16383 the result is 16384; a character at depth 20000 makes it
	// 20001.
	int highest = 16384;
	for (int i = 0; i < Objects.size(); ++i)
		if (Objects[i]->get_depth() + 1 > highest)
			highest = Objects[i]->get_depth() + 1;
	return highest;
}

character* display_list::get_character_by_name(const qs_string& name) const
{
	for (int i = 0; i < Objects.size(); ++i)
		if (Objects[i]->get_name() == name)
			return Objects[i].get_ptr();
	return nullptr;
}

character* display_list::get_character_by_name_i(const qs_stringi& name) const
{
	character* found = nullptr;
	return NameIndex.get(name, &found) ? found : nullptr;
}

bool display_list::advance(float deltaSeconds)
{
	if (Objects.size() == 0)
		return false;
	player* owner = Objects[0]->get_player();
	array<smart_ptr<character>> local; // used only when the player has gone
	array<smart_ptr<character>>& stack = owner ? owner->get_snapshot_stack() : local;
	// Child lists advanced inside this pass push onto the same stack, so each call pops only down
	// to the size it found.
	const int base = stack.size();
	// Pushed from the back, so that popping visits the lowest depth first.
	for (int i = Objects.size() - 1; i >= 0; --i)
		stack.push_back(Objects[i]);
	bool anyNeeds = false;
	while (stack.size() > base)
	{
		// The stack entry is popped only after advance(), so its reference keeps ch alive even if
		// a script removes it from the list.
		character* ch = stack.back().get_ptr();
		if (ch->get_need_advance())
		{
			ch->advance(deltaSeconds);
			// Asked again after advancing, as the character may have become idle during the step.
			anyNeeds = anyNeeds || ch->get_need_advance();
		}
		stack.pop_back();
	}
	return anyNeeds;
}

void display_list::construct()
{
	if (Objects.size() == 0)
		return;
	player* owner = Objects[0]->get_player();
	array<smart_ptr<character>> local;
	array<smart_ptr<character>>& stack = owner ? owner->get_snapshot_stack() : local;
	const int base = stack.size();
	for (int i = Objects.size() - 1; i >= 0; --i)
		stack.push_back(Objects[i]);
	// Works on the same kind of snapshot as advance(): characters added meanwhile are not visited
	// in this pass, and removed ones still are.
	while (stack.size() > base)
	{
		stack.back()->construct();
		stack.pop_back();
	}
}

void display_list::display()
{
	bool maskActive = false;
	int maskDepth = 0;
	for (int i = 0; i < Objects.size(); ++i)
	{
		character* ch = Objects[i].get_ptr();
		if (!ch->get_visible())
			continue;
		const cxform& cx = ch->get_cxform();
		if (cx.m_[cxform::ALPHA][0] == 0.0f && cx.m_[cxform::ALPHA][1] == 0.0f)
			continue;
		// A mask reaches up to and including its clip depth. With a mask at depth 2 and clip depth
		// 5, depths 3 to 5 are masked and the first drawn character at 6 or above ends it.
		if (maskActive && ch->get_depth() > maskDepth)
		{
			if (s_render_handler)
				s_render_handler->disable_mask();
			maskActive = false;
		}
		if (ch->get_clip_depth() > 0)
		{
			if (s_render_handler)
				s_render_handler->begin_submit_mask();
			ch->display();
			if (s_render_handler)
				s_render_handler->end_submit_mask();
			maskActive = true;
			maskDepth = ch->get_clip_depth();
		}
		else
			ch->display();
	}
	// Ends a mask that no later drawn character closed, so it does not carry over to what is drawn
	// after this list.
	if (maskActive && s_render_handler)
		s_render_handler->disable_mask();
}

void display_list::clear_refs(as_object::visited_set* visited, as_object* target)
{
	for (int i = 0; i < Objects.size(); ++i)
		Objects[i]->clear_refs(visited, target);
}

void display_list::visit_references(as_object::reference_visitor visit, void* user) const
{
	for (int i = 0; i < Objects.size(); ++i)
		visit(Objects[i].get_ptr(), user);
}

void display_list::dump(qs_string& indent) const
{
	const int oldLength = indent.length();
	indent += "  ";
	std::printf("%s*** displaylist ***\n", indent.c_str());
	for (int i = 0; i < Objects.size(); ++i)
	{
		const qs_string& name = Objects[i]->get_name();
		if (name.length() > 0)
			std::printf("%s%s\n", indent.c_str(), name.c_str());
		else
			std::printf("%s<noname>\n", indent.c_str());
	}
	// Cuts the two added spaces off again, so the caller gets its indent back unchanged.
	indent.resize(oldLength);
}

} // namespace vecta
