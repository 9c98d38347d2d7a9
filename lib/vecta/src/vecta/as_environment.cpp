/*
 * Resolves script variables, guards the value and register stacks, walks held objects for the
 * garbage pass, and loads movies or images into a clip. get_variable and set_variable first test
 * the name for a separator: plain names search scopes from the inside out, while path names are
 * split by parse_path and looked up from the current target. Locals of nested calls share
 * LocalFrames, divided by empty-named slots. A new name has to enter through add_local, which also
 * sets the bit that find_local tests first. Out-of-range register access shares one Scratch value,
 * so such a reference is good only until the next one.
 */
#include "vecta/as_environment.h"

#include <cstring>
#include <utility>

#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_stage.h"
#include "vecta/bitmap_character.h"
#include "vecta/bitmap_info.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/movie_url.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/render.h"
#include "vecta/standard_members.h"
#include "vecta/texture_loader.h"
#include "vecta/character.h"
#include "vecta/root.h"

namespace vecta
{

namespace
{
// Copies the half-open range from start to end, so ("a.b", 2, 3) gives "b". An empty or reversed
// range gives an empty string; the caller keeps both bounds inside text.
qs_string substring(const qs_string& text, int start, int end)
{
	qs_string part;
	if (end <= start)
		return part;
	part.resize(end - start);
	std::memcpy(part.get_buffer(), text.c_str() + start, static_cast<std::size_t>(end - start));
	// The bytes were written straight into the buffer, so a hash cached before that would no
	// longer match the text, and look-ups by hash would miss.
	part.invalidate_hashi();
	return part;
}

int lastIndexOf(const qs_string& text, char c)
{
	for (int i = text.length() - 1; i >= 0; --i)
		if (text[i] == c)
			return i;
	return -1;
}

// Most names are plain: one pass finds that no path separator is there to split on.
bool mayHavePath(const qs_string& name)
{
	const char* text = name.c_str();
	for (int i = name.length() - 1; i >= 0; --i)
		if (text[i] == ':' || text[i] == '.')
			return true;
	return false;
}

} // namespace

as_environment::as_environment(player* owner) : Player(owner)
{
}

as_value as_environment::pop()
{
	if (Stack.size() == 0)
		return as_value();
	// Moved out before the truncate, which ends the life of the slot.
	as_value top = std::move(Stack.back());
	Stack.truncate(Stack.size() - 1);
	return top;
}

as_value& as_environment::emptyScratch()
{
	Scratch.set_undefined();
	return Scratch;
}

as_value& as_environment::global_register(int index)
{
	if (index < 0 || index >= kGlobalRegisterCount)
	{
		// Reset on each miss: the caller gets a writable reference, and a value stored through an
		// earlier one would otherwise be read back here.
		Scratch.set_undefined();
		return Scratch;
	}
	return GlobalRegisters[index];
}

void as_environment::add_local_registers(int count)
{
	if (count > 0)
		LocalRegisters.resize(LocalRegisters.size() + count);
}

void as_environment::drop_local_registers(int count)
{
	if (count <= 0)
		return;
	// Asking for more than is there empties the stack rather than giving resize a negative size.
	LocalRegisters.resize(count >= LocalRegisters.size() ? 0 : LocalRegisters.size() - count);
}

as_value& as_environment::local_register(int r)
{
	// Registers count back from the end: with 5 on the stack, r 0 is index 4, r 4 is index 0, and
	// r 5 gives -1 and so the scratch value.
	const int index = LocalRegisters.size() - 1 - r;
	if (r < 0 || index < 0)
	{
		Scratch.set_undefined();
		return Scratch;
	}
	return LocalRegisters[index];
}

character* as_environment::get_target() const
{
	return asCharacter(Target.get_ptr());
}

// Paths and objects are resolved from the present target, so with no target only the empty string
// has an effect. A result that is not a character is dropped without a message.
void as_environment::set_target(const as_value& target, character* defaultTarget)
{
	if (target.is_string())
	{
		const qs_string& path = target.to_qs_string();
		if (path.length() == 0)
		{
			Target = defaultTarget;
			return;
		}
		if (!Target)
			return;
		if (character* found = asCharacter(Target->find_target(path.c_str())))
			Target = found;
		return;
	}
	if (target.is_object() && Target)
		if (character* found = asCharacter(Target->find_target(target)))
			Target = found;
}

bool as_environment::get_member(const qs_stringi& name, as_value* value) const
{
	return Target ? Target->get_member(name, value) : false;
}

void as_environment::set_member(const qs_stringi& name, const as_value& value)
{
	if (Target)
		Target->set_member(name, value);
}

as_object* as_environment::find_target(const as_value& target) const
{
	return Target ? Target->find_target(target) : nullptr;
}

// The last ':' wins over any '.', so "a.b:c.d" gives path "a.b" and variable "c.d", while "a.b.c"
// gives "a.b" and "c". When it returns false, path and var are left untouched.
bool as_environment::parse_path(const qs_string& varPath, qs_string* path, qs_string* var)
{
	const int length = varPath.length();
	const int colon = lastIndexOf(varPath, ':');
	if (colon >= 0)
	{
		*var = substring(varPath, colon + 1, length);
		int pathEnd = colon;
		// A slash just before the colon is a separator and is cut: "/a/:x" gives path "/a". In
		// "/:x" the colon is at 1, so the slash stays, being the whole path.
		if (colon >= 2 && varPath[colon - 1] == '/')
			--pathEnd;
		*path = substring(varPath, 0, pathEnd);
		return true;
	}
	const int dot = lastIndexOf(varPath, '.');
	if (dot >= 0)
	{
		*var = substring(varPath, dot + 1, length);
		*path = substring(varPath, 0, dot);
		return true;
	}
	return false;
}

// Plain names are read at nearly every variable action.
as_value as_environment::readPlainVariable(const qs_string& name,
	const array<with_stack_entry>& withStack, int* withIndex) const
{
	as_value result;
	const qs_stringi& key = as_stringi(name);
	// The last entry is the innermost with block, so it is asked first.
	for (int i = withStack.size() - 1; i >= 0; --i)
	{
		as_object* object = withStack[i].object.get_ptr();
		if (object && object->get_member(key, &result))
		{
			// Written only when a with object supplies the value; on every other route the
			// caller's number stays as it was.
			if (withIndex)
				*withIndex = i;
			return result;
		}
	}
	// The barrier is ignored, so a name missing from the current frame may be found in the frame
	// of an outer call.
	const int local = find_local(name, true);
	if (local >= 0)
		return LocalFrames[local].m_value;
	if (Target && Target->get_member(key, &result))
		return result;
	return readUnboundName(key);
}

// Runs after the target has been asked, so a target member named like a standard name hides it.
// Without a player the root, global and stage names give a null object, and other names stay
// undefined.
as_value as_environment::readUnboundName(const qs_stringi& key) const
{
	as_value result;
	player* p = get_player();
	switch (get_standard_member(key))
	{
	case MTHIS:
		return as_value(static_cast<as_object*>(get_target()));
	case M_ROOT:
	case M_LEVEL0:
	{
		root* r = p ? p->get_root() : nullptr;
		return as_value(static_cast<as_object*>(r ? r->get_root_movie() : nullptr));
	}
	case M_GLOBAL:
		return as_value(p ? p->get_global() : nullptr);
	case M_STAGE:
		return as_value(p ? p->get_stage() : nullptr);
	default:
		break;
	}
	if (as_object* global = p ? p->get_global() : nullptr)
		global->get_member(key, &result);
	return result;
}

as_value as_environment::get_variable(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex) const
{
	if (!mayHavePath(name))
		return readPlainVariable(name, withStack, withIndex);
	return getPathVariable(name, withStack, withIndex);
}

// With blocks and locals play no part once the name splits: the path is resolved from the target,
// then from the global object if the target finds nothing.
as_value as_environment::getPathVariable(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex) const
{
	qs_string path;
	qs_string var;
	if (!parse_path(name, &path, &var))
		return get_variable_raw(name, withStack, withIndex);
	as_value result;
	as_object* found = Target ? Target->find_target(path.c_str()) : nullptr;
	if (!found)
	{
		player* p = get_player();
		as_object* global = p ? p->get_global() : nullptr;
		found = global ? global->find_target(path.c_str()) : nullptr;
	}
	if (found)
	{
		// Keeps the object alive while get_member runs. One with a count of zero is not taken,
		// because releasing hold would bring the count back to zero and destroy it.
		smart_ptr<as_object> hold(found->get_ref_count() > 0 ? found : nullptr);
		found->get_member(qs_stringi(var), &result);
	}
	return result;
}

as_value as_environment::get_variable_raw(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex) const
{
	return readPlainVariable(name, withStack, withIndex);
}

void as_environment::set_variable(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack)
{
	if (!mayHavePath(name))
		set_variable_raw(name, value, withStack);
	else
		setPathVariable(name, value, withStack);
}

// Unlike the read, this has no fallback to the global object, and what the path finds must be a
// character.
void as_environment::setPathVariable(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack)
{
	qs_string path;
	qs_string var;
	if (!parse_path(name, &path, &var))
	{
		set_variable_raw(name, value, withStack);
		return;
	}
	if (!Target)
		return;
	if (character* found = asCharacter(Target->find_target(path.c_str())))
		found->set_member(qs_stringi(var), value);
}

// Each scope is written only if it already knows the name; the target takes whatever is left. With
// no target the name becomes a new local of the current frame.
void as_environment::set_variable_raw(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack)
{
	const qs_stringi& key = as_stringi(name);
	for (int i = withStack.size() - 1; i >= 0; --i)
	{
		as_object* object = withStack[i].object.get_ptr();
		// Only a probe: without it the innermost with object would take every assignment, even for
		// names it does not have.
		as_value existing;
		if (object && object->get_member(key, &existing))
		{
			object->set_member(key, value);
			return;
		}
	}
	const int local = find_local(name, true);
	if (local >= 0)
	{
		LocalFrames[local].m_value = value;
		return;
	}
	if (Target)
		Target->set_member(key, value);
	else
		add_local(name, value);
}

// Searches from the newest slot back, so an inner local hides an outer one of the same name.
// Callers go through find_local, whose bit test spares this walk for most names.
int as_environment::findLocalSlot(const qs_string& name, bool ignoreBarrier) const
{
	// Local names compare case-sensitively; the cached hashes settle most misses without reading
	// the texts.
	const std::uint32_t hash = name.get_hashi();
	for (int i = LocalFrames.size() - 1; i >= 0; --i)
	{
		const qs_string& local = LocalFrames[i].m_name;
		if (local.length() == 0)
		{
			if (!ignoreBarrier)
				return -1;
			continue;
		}
		// Different names can share a hash, so strcmp has the last word.
		if (local.get_hashi() == hash && std::strcmp(local.c_str(), name.c_str()) == 0)
			return i;
	}
	return -1;
}

// A local already in the current frame keeps its value; one of the same name in an outer frame
// does not count and gets hidden.
void as_environment::declare_local(const qs_string& name)
{
	if (find_local(name, false) < 0)
		add_local(name, as_value());
}

void as_environment::set_local(const qs_string& name, const as_value& value)
{
	const int index = find_local(name, false);
	if (index >= 0)
		LocalFrames[index].m_value = value;
	else
		add_local(name, value);
}

void as_environment::add_local(const qs_string& name, const as_value& value)
{
	if (name.length() == 0)
		return; // an empty name would read as a frame marker
	LocalFrames.push_back(frame_slot(name, value));
	// Without its bit the new local would be invisible to find_local. A hash of 69 sets bit 5 (69
	// & 63). Bits are not cleared when single frames go, which costs at most a needless search.
	LocalNameBits |= localNameBit(name);
}

namespace
{
// Non-objects are left alone. Passing visited on lets objects that refer to each other end the
// recursion.
void clearValue(as_value& value, as_object::visited_set* visited, as_object* target)
{
	as_object* object = value.to_object();
	if (!object)
		return;
	if (object == target)
		value.set_undefined();
	else
		object->clear_refs(visited, target);
}

void markValue(const as_value& value, std::int32_t stamp)
{
	as_object* object = value.to_object();
	// An object that already carries the stamp was reached in this pass; going on would walk
	// cycles without end.
	if (object && object->get_collection_stamp() != stamp)
		object->this_alive();
}
} // namespace

// The target link is only compared and dropped; unlike the values below, a target that stays is
// not asked to clear its own references.
void as_environment::clear_refs(as_object::visited_set* visited, as_object* target)
{
	if (Target.get_ptr() == target)
		Target = nullptr;
	for (int i = 0; i < LocalFrames.size(); ++i)
		clearValue(LocalFrames[i].m_value, visited, target);
	for (int i = 0; i < Stack.size(); ++i)
		clearValue(Stack[i], visited, target);
	for (int i = 0; i < kGlobalRegisterCount; ++i)
		clearValue(GlobalRegisters[i], visited, target);
	for (int i = 0; i < LocalRegisters.size(); ++i)
		clearValue(LocalRegisters[i], visited, target);
}

void as_environment::this_alive()
{
	player* p = get_player();
	if (!p)
		return;
	const std::int32_t stamp = p->get_collection_stamp();
	if (Target && Target->get_collection_stamp() != stamp)
		Target->this_alive();
	for (int i = 0; i < LocalFrames.size(); ++i)
		markValue(LocalFrames[i].m_value, stamp);
	for (int i = 0; i < Stack.size(); ++i)
		markValue(Stack[i], stamp);
	for (int i = 0; i < kGlobalRegisterCount; ++i)
		markValue(GlobalRegisters[i], stamp);
	for (int i = 0; i < LocalRegisters.size(); ++i)
		markValue(LocalRegisters[i], stamp);
}

// Tells of references rather than distinct objects: one held in two slots is visited twice.
void as_environment::visit_references(as_object::reference_visitor visit, void* user) const
{
	auto tell = [&](const as_value& value) {
		// A value that yields no object may still hold one as its property target, and that
		// reference has to be told too.
		if (as_object* object = value.to_object())
			visit(object, user);
		else if (as_object* target = value.get_property_target())
			visit(target, user);
	};
	if (Target)
		visit(Target.get_ptr(), user);
	for (int i = 0; i < LocalFrames.size(); ++i)
		tell(LocalFrames[i].m_value);
	for (int i = 0; i < Stack.size(); ++i)
		tell(Stack[i]);
	for (int i = 0; i < kGlobalRegisterCount; ++i)
		tell(GlobalRegisters[i]);
	for (int i = 0; i < LocalRegisters.size(); ++i)
		tell(LocalRegisters[i]);
}

// An empty url unloads the clip, a movie replaces it through replace_me, and any type without a
// case below is tried as an image. Failures return null and leave the clip in place.
character* as_environment::load_file(const char* url, const as_value& targetValue)
{
	if (!Target)
		return nullptr;
	character* clip = asCharacter(Target->find_target(targetValue));
	if (!clip)
		return nullptr;
	if (!url || url[0] == 0)
	{
		// The parent may hold the last reference, so the clip is kept alive until the removal has
		// finished.
		smart_ptr<as_object> hold(clip);
		if (character* parent = clip->get_parent())
			parent->remove_display_object(clip);
		else
			clip->clear_display_objects();
		return nullptr;
	}
	// Tested on the url as the script gave it, before the working folder is joined in front.
	if (!is_confined_url(url))
	{
		log_error("error: load_file refuses '%s': only paths inside the movie's folder are loaded\n", url);
		return nullptr;
	}
	player* p = get_player();
	const qs_string fullUrl = get_full_url(qs_string(p ? p->get_workdir() : ""), url);
	switch (get_file_type(fullUrl.c_str()))
	{
	case FILE_3DS:
		log_error("vecta is not linked to lib3ds -- can't load 3DS file\n");
		return nullptr;
	case FILE_JPG:
		log_error("vecta is not linked to jpeglib -- can't load jpeg image data!\n");
		return nullptr;
	case FILE_SWF:
	{
		// The cache may not hold it: a definition nothing takes must not stay behind.
		const smart_ptr<movie_definition> definition(p ? p->create_movie(fullUrl.c_str()) : nullptr);
		return definition ? clip->replace_me(definition.get_ptr()) : nullptr;
	}
	default:
		break;
	}
	// An image takes the clip's place in its parent's display list, so a clip without a parent
	// cannot be replaced.
	character* parent = clip->get_parent();
	if (!parent)
	{
		log_error("character can't replace _root\n");
		return nullptr;
	}
	lumora::video::ITexture* texture = nullptr;
	if (texture_loader_callback loader = get_texture_loader_callback())
		texture = loader(fullUrl.c_str(), 0, 0);
	// Holds the manager's texture until the function returns; by then bitmap_info has been built
	// from the raw pointer. The host's loader callback goes first and the manager is asked only if
	// it gives nothing.
	boost::intrusive_ptr<lumora::video::ITexture> managed;
	player_context* context = p ? p->get_context() : nullptr;
	if (!texture && context && context->m_texture_manager)
	{
		managed = context->m_texture_manager->getTexture(fullUrl.c_str(), nullptr);
		texture = managed.get();
	}
	if (!texture || !p)
	{
		log_error("error: can't load image '%s'\n", fullUrl.c_str());
		return nullptr;
	}
	// The replacement is given the clip's name, depth, ratio and clip depth, so the clip must
	// outlive the call that removes it.
	const smart_ptr<as_object> holdClip(clip);
	const smart_ptr<bitmap_info> bitmap(render::create_bitmap_info_texture(texture));
	const smart_ptr<bitmap_character> def(new (swf::MEMHINT_NONE) bitmap_character(p, bitmap.get_ptr()));
	const smart_ptr<character> image(p->create_generic_character(def.get_ptr(), parent, 0));
	parent->replace_display_object(image.get_ptr(), clip->get_name(), clip->get_depth(), nullptr, nullptr, nullptr,
		clip->get_ratio(), clip->get_clip_depth());
	// One reference is the local image itself. Only a count above 1 shows that something else
	// holds the character; otherwise it dies on return and the pointer would dangle.
	return image->get_ref_count() > 1 ? image.get_ptr() : nullptr;
}

} // namespace vecta
