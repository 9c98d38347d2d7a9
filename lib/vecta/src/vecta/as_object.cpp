/*
 * Implements the base script object: a table of named members, a prototype link, a constructor
 * value and optional watches. Reads go through built-in methods, then own members, then the
 * prototype chain; writes go through property setters, watches and the notify hook before the
 * table changes. Setters, watches and getters may run script that alters the same object, so the
 * code takes snapshots, holds references and looks members up again. create_proto ties an object
 * to its class and is_instance_of later walks the links it made. Marking, reference visiting and
 * clear_refs follow these links for the player's collection of unused objects.
 */
#include "vecta/as_object.h"
#include "vecta/native_call_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "vecta/array.h"
#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/as_property.h"
#include "vecta/as_s_function.h"
#include "vecta/builtin_methods.h"
#include "vecta/call_method.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/standard_members.h"
#include "vecta/character.h"
#include "vecta/character_def.h"
#include "vecta/event_id.h"
#include "vecta/root.h"

namespace vecta
{

namespace
{
// Prototype chains come from movie data; a chain that loops must not recurse for ever.
constexpr int kMaxPrototypeDepth = 256;
// Shared by all objects, since one lookup passes through many of them. It counts the prototype
// steps now in progress; at the limit the name is reported as not found.
int s_get_member_depth = 0;

// Counts one prototype step for as long as it lives, so the early return on a failed lookup also
// gives the step back.
struct SDepthGuard
{
	SDepthGuard() { ++s_get_member_depth; }
	~SDepthGuard() { --s_get_member_depth; }
};

// A copied table entry. The name points to an interned string rather than owning one, so it stays
// valid when the member leaves the table.
struct SMember
{
	const qs_stringi* name;
	as_value value;
};
} // namespace

as_object::as_object(player* owner) : Player(owner)
{
	if (owner)
		owner->add_to_heap(this);
}

as_object::~as_object()
{
	// The watch table is owned here and made by the first watch call, so it is null for most
	// objects' whole life or until then.
	delete Watches;
	Watches = nullptr;
}

bool as_object::is(int classId) const
{
	return classId == AS_OBJECT;
}

const char* as_object::to_string()
{
	return "[object Object]";
}

double as_object::to_number()
{
	double number = 0.0;
	const char* text = to_string();
	// Text that reads as no number gives NaN, as the default "[object Object]" does.
	return string_to_number(&number, text) ? number : NAN;
}

bool as_object::to_bool()
{
	return true;
}

const char* as_object::_typeof()
{
	return "object";
}

const qs_stringi* as_object::internName(const qs_stringi& name)
{
	// The member table stores name pointers, so a key must outlive its entry. A permanent name
	// serves as it is; any other is swapped for the interned copy of the player, or for a static
	// string when there is no player.
	if (name.is_permanent())
		return &name;
	player* p = get_player();
	const qs_string* permanent = p ? p->get_string_cache().get(name) : get_static_string(name);
	// Interned strings are plain qs_strings; qs_stringi adds only case-insensitive comparisons.
	return static_cast<const qs_stringi*>(permanent);
}

bool as_object::has_own_member(const qs_stringi& name) const
{
	// Looks at the object's own table only: built-in methods and inherited members do not count.
	return Members.find_index(stringi_pointer(&name)) >= 0;
}

as_value* as_object::find_own_member(const qs_stringi& name)
{
	const int index = Members.find_index(stringi_pointer(&name));
	if (index < 0)
		return nullptr;
	// Points into the table itself, so the pointer must not be kept across anything that may add
	// or remove members.
	return &const_cast<member_table::entry&>(Members.slot_at(index)).second;
}

bool as_object::get_member(const qs_stringi& name, as_value* value)
{
	// Built-in methods come first, so an own member with the same name cannot hide one from a
	// read.
	if (get_builtin(METHODS_OBJECT, name, value))
		return true;
	if (!Members.get(stringi_pointer(&name), value))
	{
		if (!Proto || s_get_member_depth >= kMaxPrototypeDepth)
			return false;
		SDepthGuard guard;
		if (!Proto->get_member(name, value))
			return false;
	}
	// Each level sets the target as the lookup returns. If a inherits a property from b, b sets
	// itself first and then a replaces it, so the getter works on a, the object that was asked.
	if (value->is_property())
		value->set_property_target(this);
	return true;
}

// The order is setter, watch, notify, store. A setter ends the write at once, so neither the watch
// nor the notify hook runs for an own property. A property found only on the prototype is not
// consulted.
bool as_object::set_member(const qs_stringi& name, const as_value& value)
{
	const qs_stringi* key = internName(name);
	as_value* own = find_own_member(*key);
	if (own && own->is_property())
	{
		// The setter may remove this member, so the property is held until the call returns.
		smart_ptr<as_property> property(own->to_property());
		property->set(this, value);
		return true;
	}
	const bool watched = Watches && runWatch(*key, value, key);
	// Measured after the watch, whose changes the watched flag covers. These two numbers reveal
	// what notify_set_member did to the table.
	const int entries = Members.size();
	const int slots = Members.capacity();
	notify_set_member(*key, value);
	// Looked up again when a watch ran or the table grew or shrank since: the member may have
	// moved, gone or come.
	if (watched || Members.size() != entries || Members.capacity() != slots)
		own = find_own_member(*key);
	if (own)
	{
		// Writing to a read-only member is silently ignored and still answers true.
		if (!(own->get_flags() & as_value::READ_ONLY))
			*own = value;
		return true;
	}
	Members.add(stringi_pointer(key), value);
	return true;
}

bool as_object::runWatch(const qs_stringi& name, const as_value& value, const qs_stringi* key)
{
	if (!Watches)
		return false;
	// The entry is copied out because the callback may call watch or unwatch and change the table
	// during the call.
	as_watch watchEntry;
	if (!Watches->get(name, &watchEntry) || !watchEntry.func)
		return false;
	as_value oldValue;
	if (as_value* own = find_own_member(name))
		oldValue = *own;
	as_environment env(get_player());
	// Pushed last argument first, so the callback receives name, old value, new value and user
	// data in that order. The old value is undefined when the member does not exist yet.
	env.push(watchEntry.user_data);
	env.push(value);
	env.push(oldValue);
	env.push(as_value(static_cast<const qs_string*>(key)));
	as_value ignored; // the stored value is the one passed in, whatever the callback answers
	const as_value thisValue(this);
	fn_call call(&ignored, this, &thisValue, &env, 4, env.get_top_index(), "watch");
	(*watchEntry.func)(call);
	return true;
}

bool as_object::set_member(int standardMemberId, const as_value& value)
{
	(void)standardMemberId;
	(void)value;
	return false;
}

bool as_object::get_member(int standardMemberId, as_value* value)
{
	(void)standardMemberId;
	(void)value;
	return false;
}

void as_object::builtin_member(const qs_stringi& name, const as_value& value)
{
	// The flag is set on a copy before storing, which keeps the member out of enumerate.
	as_value hidden(value);
	hidden.set_flags(as_value::DONT_ENUM);
	set_member(name, hidden);
}

bool as_object::on_event(const event_id& id)
{
	const qs_stringi& name = id.get_function_name();
	if (name.length() == 0)
		return false;
	as_value method;
	if (!get_member(name, &method))
		return false;
	as_environment env(get_player());
	const int count = id.get_arg_count();
	// Arguments go on the stack in reverse: for (a, b), b is pushed first and a ends on top, where
	// get_top_index marks the first argument.
	for (int i = count - 1; i >= 0; --i)
		env.push((*id.m_args)[i]);
	call_method(method, &env, as_value(this), count, env.get_top_index(), "???");
	return true;
}

void as_object::enumerate(as_environment* env)
{
	if (!env)
		return;
	// Lists own members only; names inherited through Proto are not pushed.
	for (auto it = Members.begin(); it != Members.end(); ++it)
		if (!(it->second.get_flags() & as_value::DONT_ENUM))
			env->push(as_value(static_cast<const qs_string*>(it->first.pointer)));
}

as_object* as_object::get_proto()
{
	return Proto.get_ptr();
}

bool as_object::watch(const qs_string& name, as_function* callback, const as_value& userData)
{
	if (!callback)
		return false;
	if (!Watches)
		Watches = new (swf::MEMHINT_NONE) hash<qs_stringi, as_watch, stringi_hash_functor>();
	as_watch entry;
	entry.func = callback;
	entry.user_data = userData;
	Watches->set(qs_stringi(name), entry);
	return true;
}

bool as_object::unwatch(const qs_string& name)
{
	if (!Watches || Watches->find_index(qs_stringi(name)) < 0)
		return false;
	Watches->erase(qs_stringi(name));
	return true;
}

// Gives the object a fresh prototype and copies the members of the constructor's "prototype" onto
// the object itself, not onto the new prototype. Members the object had before win over the copied
// ones. The constructor is recorded even when it has no usable "prototype".
as_object* as_object::create_proto(const as_value& constructor)
{
	as_object* proto = new (swf::MEMHINT_NONE) as_object(get_player());
	Proto = proto;
	proto->ThisPtr = ThisPtr.get_ptr();
	as_object* ctor = constructor.to_object();
	as_value prototypeValue;
	if (ctor && ctor->get_member(qs_stringi("prototype"), &prototypeValue) && prototypeValue.to_object())
	{
		smart_ptr<as_object> classPrototype(prototypeValue.to_object());
		// copy_to overwrites members of the same name, so the earlier values must be saved before
		// it runs.
		array<SMember> earlier;
		for (auto it = Members.begin(); it != Members.end(); ++it)
			earlier.push_back(SMember{it->first.pointer, it->second});
		classPrototype->copy_to(this);
		for (int i = 0; i < earlier.size(); ++i)
		{
			const SMember& member = earlier[i];
			as_value* current = find_own_member(*member.name);
			// If the object held x = 5 and the class defines a property x, the copy has replaced
			// the 5. Passing 5 to the setter keeps both the property and the value.
			if (current && current->is_property() && !member.value.is_property())
			{
				smart_ptr<as_property> property(current->to_property());
				property->set(this, member.value);
			}
			else if (!current || *current != member.value)
				set_member(*member.name, member.value);
		}
		// The class prototype's own constructor goes one step up the chain, where is_instance_of
		// finds it after the object's own constructor.
		as_value classCtor;
		if (classPrototype->get_ctor(&classCtor))
			proto->Constructor = classCtor;
	}
	Constructor = constructor;
	return proto;
}

bool as_object::get_ctor(as_value* constructor) const
{
	// Only a function counts as a constructor. The out pointer may be null when the caller just
	// wants the answer.
	if (!Constructor.is_function())
		return false;
	if (constructor)
		*constructor = Constructor;
	return true;
}

bool as_object::is_instance_of(const as_function* f) const
{
	if (!f)
		return false;
	const as_object* object = this;
	// The step limit ends the walk on a prototype chain that loops.
	for (int depth = 0; object && depth < kMaxPrototypeDepth; ++depth)
	{
		const as_function* ctor = object->Constructor.to_function();
		if (f->is(AS_S_FUNCTION))
		{
			if (ctor == f)
				return true;
		}
		else if (f->is(AS_C_FUNCTION))
		{
			// Native functions are compared by handler, not by identity, because separate function
			// objects can wrap the same handler. An object on the chain without a constructor
			// counts as made by Object.
			const as_c_function_ptr wanted = static_cast<const as_c_function*>(f)->get_handler();
			if (!ctor)
			{
				if (wanted == as_global_object_ctor)
					return true;
			}
			else if (ctor->is(AS_C_FUNCTION) && static_cast<const as_c_function*>(ctor)->get_handler() == wanted)
				return true;
		}
		object = object->Proto.get_ptr();
	}
	return false;
}

as_object* as_object::find_target(const char* path)
{
	if (!path || path[0] == 0)
		return this;
	// Holds the object reached so far, because a getter run by get_member may drop the last other
	// reference to it. As an uncounted object must not be released into deletion, the first hold
	// depends on the count.
	smart_ptr<as_object> at(get_ref_count() > 0 ? this : nullptr);
	as_object* current = this;
	// One component at a time, not by recursion: a script may build a path as long as it likes.
	while (path[0] != 0)
	{
		if (path[0] == '/')
		{
			// A path from the root movie (also after a separator: "a//b" restarts there).
			player* p = current->get_player();
			root* r = p ? p->get_root() : nullptr;
			current = r ? r->get_root_movie() : nullptr;
			if (!current)
				return nullptr;
			at = current;
			++path;
			continue;
		}
		const char* slash = std::strchr(path, '/');
		const char* dot = std::strchr(path, '.');
		// This is the last component: no slash is left, and either there is no dot or the first
		// dot is followed by another. The second case keeps ".." whole as one name instead of
		// splitting it.
		if (!slash && (!dot || dot[1] == '.'))
		{
			as_value member;
			if (!current->get_member(qs_stringi(path), &member))
				return nullptr;
			return member.to_object();
		}
		// A slash is preferred to a dot. In "a/b.c" the first round takes "a", the second takes
		// "b" at the dot, and "c" is the last component.
		const char* split = slash ? slash : dot;
		qs_stringi head;
		head.resize(static_cast<int>(split - path));
		for (int i = 0; i < head.length(); ++i)
			head.get_buffer()[i] = path[i];
		// The characters were written straight into the buffer, so a hash kept from before would
		// no longer match the name and the lookup could miss.
		head.invalidate_hashi();
		as_value member;
		if (!current->get_member(head, &member) || !member.to_object())
			return nullptr;
		at = member.to_object();
		current = at.get_ptr();
		// Steps over the separator. After "a/" nothing is left, so the loop ends and the answer is
		// a itself.
		path = split + 1;
	}
	return current;
}

as_object* as_object::find_target(const as_value& target)
{
	if (target.is_string())
		return find_target(target.to_qs_string().c_str());
	if (target.is_object())
		return target.to_object();
	return nullptr;
}

void as_object::copy_to(as_object* target)
{
	if (!target)
		return;
	// A snapshot: the target's watches may change this table while it is copied.
	array<SMember> members;
	for (auto it = Members.begin(); it != Members.end(); ++it)
		members.push_back(SMember{it->first.pointer, it->second});
	// Copies through set_member, so the target's setters, watches and read-only members have their
	// say. Only own members are copied.
	for (int i = 0; i < members.size(); ++i)
		target->set_member(*members[i].name, members[i].value);
}

void as_object::this_alive()
{
	markMembers();
}

void as_object::markMembers()
{
	player* p = get_player();
	// Without a player there is no collection to take part in, so the link is cleared and nothing
	// is marked.
	if (!p)
	{
		Player = nullptr;
		return;
	}
	const std::int32_t stamp = p->get_collection_stamp();
	if (CollectionStamp == stamp)
		return;
	// The stamp is set before the members are followed. When two objects refer to each other, the
	// second visit finds the current stamp and returns, which ends the recursion.
	CollectionStamp = stamp;
	for (auto it = Members.begin(); it != Members.end(); ++it)
	{
		as_object* object = it->second.to_object();
		if (object && object->get_collection_stamp() != stamp)
			object->this_alive();
	}
	if (Proto)
		Proto->this_alive();
	if (as_object* ctor = Constructor.to_object())
		ctor->this_alive();
}

void as_object::visit_references(reference_visitor visit, void* user)
{
	// Reports direct references only and does not descend. An object reached through several
	// members is reported once for each of them.
	for (auto it = Members.begin(); it != Members.end(); ++it)
	{
		const as_value& value = it->second;
		if (as_object* object = value.to_object())
			visit(object, user);
		else if (as_object* target = value.get_property_target())
			visit(target, user);
	}
	if (Proto)
		visit(Proto.get_ptr(), user);
	if (as_object* ctor = Constructor.to_object())
		visit(ctor, user);
}

void as_object::clear_refs(visited_set* visited, as_object* target)
{
	// The visited set ends the walk on cycles. It must be the same set throughout one pass.
	if (visited->find_index(this) >= 0)
		return;
	visited->add(this, true);
	for (auto it = Members.begin(); it != Members.end(); ++it)
	{
		as_value& value = it->second;
		as_object* object = value.to_object();
		// References to the target are cut and other objects are entered in turn. The second test
		// keeps members that hold no object from matching a null target. A property stays in the
		// table and loses only its target.
		if (object == target && object)
			value.set_undefined();
		else if (object)
			object->clear_refs(visited, target);
		else if (value.is_property() && value.get_property_target() == target)
			value.set_property_target(nullptr);
	}
	if (Proto)
	{
		if (Proto.get_ptr() == target)
			Proto = nullptr;
		else
			Proto->clear_refs(visited, target);
	}
	if (as_object* ctor = Constructor.to_object())
	{
		if (ctor == target)
			Constructor.set_undefined();
		else
			ctor->clear_refs(visited, target);
	}
}

void as_object::dump(qs_string& indent)
{
	std::printf("%s*** object 0x%p ***\n", indent.c_str(), static_cast<void*>(this));
	qs_string inner(indent);
	inner += "  ";
	for (auto it = Members.begin(); it != Members.end(); ++it)
	{
		const char* name = it->first.pointer->c_str();
		as_value& value = it->second;
		// Member objects are printed by kind and pointer and not expanded; only the prototype is
		// dumped in full, indented two spaces further.
		as_object* object = value.to_object();
		if (object && object->is(AS_S_FUNCTION))
			std::printf("%s%s: <as_s_function 0x%p>\n", inner.c_str(), name, static_cast<void*>(object));
		else if (object && object->is(AS_C_FUNCTION))
			std::printf("%s%s: <as_c_function 0x%p>\n", inner.c_str(), name, static_cast<void*>(object));
		else if (object && object->is(AS_3_FUNCTION))
			std::printf("%s%s: <as_3_function 0x%p>\n", inner.c_str(), name, static_cast<void*>(object));
		else if (object)
			std::printf("%s%s: <as_object 0x%p>\n", inner.c_str(), name, static_cast<void*>(object));
		else if (value.is_property())
			std::printf("%s%s: <as_property 0x%p>\n", inner.c_str(), name, static_cast<void*>(value.to_property()));
		else
		{
			qs_string text;
			std::printf("%s%s: %s\n", inner.c_str(), name, value.to_string(text).c_str());
		}
	}
	if (Proto)
		Proto->dump(inner);
}

void as_object::dump()
{
	qs_string indent;
	dump(indent);
}

root* as_object::get_root()
{
	player* p = get_player();
	return p ? p->get_root() : nullptr;
}

as_object* as_object::get_global()
{
	player* p = get_player();
	return p ? p->get_global() : nullptr;
}

as_environment* as_object::get_environment()
{
	// A plain object has no environment of its own.
	return nullptr;
}

void as_object::advance(float deltaSeconds)
{
	(void)deltaSeconds;
}

void as_object::notify_set_member(const qs_stringi& name, const as_value& value)
{
	(void)name;
	(void)value;
}

// Plain-object methods.

namespace
{
const qs_string& nameArgument(const fn_call& fn, int n)
{
	return fn.arg(n).to_qs_string(); // any non-string counts as the empty string
}

} // namespace

void as_object_hasownproperty(const fn_call& fn)
{
	bool found = false;
	// Exactly one argument is required; any other count answers false.
	if (fn.nargs == 1 && fn.this_ptr)
		found = fn.this_ptr->has_own_member(qs_stringi(nameArgument(fn, 0)));
	setResult(fn, as_value(found));
}

void as_object_watch(const fn_call& fn)
{
	bool done = false;
	if (fn.nargs >= 2 && fn.this_ptr)
	{
		// Without a third argument the callback gets undefined as its user data.
		const as_value user = fn.nargs >= 3 ? fn.arg(2) : as_value();
		done = fn.this_ptr->watch(nameArgument(fn, 0), fn.arg(1).to_function(), user);
	}
	setResult(fn, as_value(done));
}

void as_object_unwatch(const fn_call& fn)
{
	bool done = false;
	if (fn.nargs == 1 && fn.this_ptr)
		done = fn.this_ptr->unwatch(nameArgument(fn, 0));
	setResult(fn, as_value(done));
}

void as_object_registerclass(const fn_call& fn)
{
	// Each early return below leaves this false; it becomes true only after the constructor is
	// stored.
	setResult(fn, as_value(false));
	if (fn.nargs != 2 || !fn.env)
		return;
	character* target = fn.env->get_target();
	if (!target)
		return;
	qs_string buffer;
	const qs_string& name = fn.arg(0).to_string(buffer);
	// The search starts from the environment's current target, so the same name can be found or
	// not depending on where the script runs.
	character_def* definition = target->find_exported_resource(name);
	if (!definition)
	{
		log_error("can't find exported resource '%s'\n", name.c_str());
		return;
	}
	as_function* constructor = fn.arg(1).to_function();
	if (!constructor)
		return;
	definition->set_registered_class_constructor(constructor);
	setResult(fn, as_value(true));
}

void as_object_add_event_listener(const fn_call& fn)
{
	// Accepts any call, registers nothing and answers undefined.
	setResult(fn, as_value());
}

void as_object_addproperty(const fn_call& fn)
{
	if (fn.nargs != 3 || !fn.this_ptr)
	{
		setResult(fn, as_value(false));
		return;
	}
	// The buffer gives to_string room for a name that is not a string already, so here, unlike in
	// nameArgument, a number is turned into text.
	qs_string buffer;
	const qs_stringi name(fn.arg(0).to_string(buffer));
	smart_ptr<as_property> property(new (swf::MEMHINT_NONE) as_property(fn.arg(1), fn.arg(2)));
	fn.this_ptr->set_member(name, as_value(property.get_ptr()));
	setResult(fn, as_value(true));
}

void as_global_object_ctor(const fn_call& fn)
{
	player* p = playerOf(fn);
	setResult(fn, as_value(new (swf::MEMHINT_NONE) as_object(p)));
}

} // namespace vecta
