#ifndef VECTA_AS_OBJECT_H
#define VECTA_AS_OBJECT_H

//! The ActionScript object and the base of everything a script can reference (characters,
//! functions, arrays, built-ins). Members are keyed by interned names compared without regard to
//! case; a member may be a bound property. Objects inherit through a prototype link, record the
//! function that built them, run watches when members change, and take part in the player's
//! garbage pass (marking and cycle breaking). An object made with a player sits on that
//! player's heap and keeps only a weak link to it.

#include <cstdint>

#include "vecta/as_value.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_environment;
class as_function;
class player;
class root;
struct event_id;
struct fn_call;

//! A watch: the callback function and the user data passed to it.
struct as_watch
{
	smart_ptr<as_function> func;
	as_value user_data;
};

class as_object : public ref_counted
{
public:
	typedef hash<stringi_pointer, as_value, string_pointer_hash_functor> member_table;
	typedef hash<as_object*, bool> visited_set;
	//! Told of one counted reference on an object.
	typedef void (*reference_visitor)(as_object* referenced, void* user);

	//! An empty object; with a player it records the player weakly and joins its heap.
	explicit as_object(player* owner);
	~as_object() override;

	as_object(const as_object&) = delete;
	as_object& operator=(const as_object&) = delete;

	//! True for class id 0 only (derived kinds add their own).
	virtual bool is(int classId) const;
	//! "[object Object]"; null means no text.
	virtual const char* to_string();
	//! The number read from to_string(), or NaN.
	virtual double to_number();
	virtual bool to_bool();
	virtual const char* _typeof();
	//! Always true; interns the name, runs setters, watches and the hook, honours read-only.
	virtual bool set_member(const qs_stringi& name, const as_value& value);
	//! The plain-object methods first, then own members, then the prototype chain.
	virtual bool get_member(const qs_stringi& name, as_value* value);
	//! By standard-member id; characters answer them, the base does not.
	virtual bool set_member(int standardMemberId, const as_value& value);
	virtual bool get_member(int standardMemberId, as_value* value);
	//! Calls the handler member named after the event; whether one ran.
	virtual bool on_event(const event_id& id);
	//! Pushes the names of the enumerable own members on env's stack.
	virtual void enumerate(as_environment* env);
	virtual as_object* get_proto();
	//! Creates or replaces the watch of name; false without a function.
	virtual bool watch(const qs_string& name, as_function* callback, const as_value& userData);
	//! Whether a watch of that name existed and was removed.
	virtual bool unwatch(const qs_string& name);
	//! Breaks every reference to target that can be reached from this object.
	virtual void clear_refs(visited_set* visited, as_object* target);
	//! Marks this object and what it reaches with the player's collection stamp.
	virtual void this_alive();
	//! Tells visit of each counted reference this object holds on another object: members and
	//! property targets, the prototype, the constructor, and what derived kinds add. The garbage
	//! pass counts them to find objects that something outside the heap still holds.
	virtual void visit_references(reference_visitor visit, void* user);
	//! target->set_member for every own member, in table order; null target does nothing.
	virtual void copy_to(as_object* target);
	//! Writes the object to standard output for debugging.
	virtual void dump(qs_string& indent);
	virtual void dump();
	//! The player's current root; null when the player or root is gone.
	virtual root* get_root();
	//! The environment the object's code runs in; null for plain objects (clips have one).
	virtual as_environment* get_environment();
	virtual void advance(float deltaSeconds);
	//! Hook run by set_member before the store. A hook that adds or removes members makes the store
	//! look its member up again.
	virtual void notify_set_member(const qs_stringi& name, const as_value& value);

	//! The player's global object; null when the player is gone.
	as_object* get_global();
	//! The owning player, null when it has gone (or there never was one).
	player* get_player() const { return Player.get_ptr(); }

	//! Defines a member that is not enumerable (its flags become exactly DONT_ENUM).
	void builtin_member(const qs_stringi& name, const as_value& value);

	//! Makes a fresh prototype that records the class constructor, copies the members of the
	//! constructor's "prototype" object onto this object (own members win), and sets the
	//! constructor value. Returns the new prototype.
	as_object* create_proto(const as_value& constructor);
	void set_proto(as_object* proto) { Proto = proto; }
	void set_ctor(const as_value& constructor) { Constructor = constructor; }
	//! True, with a copy, only when the constructor value holds a function.
	bool get_ctor(as_value* constructor) const;

	//! Whether f (or Object, by default) built this object or an object up its prototype chain.
	bool is_instance_of(const as_function* f) const;

	//! Resolves a slash or dot path relative to this object; null when it does not resolve.
	as_object* find_target(const char* path);
	//! A string resolves as a path, an object is itself, anything else null.
	as_object* find_target(const as_value& target);

	//! The object a call with this object as this runs with instead; null when unset or dead.
	as_object* get_this_ptr() const { return ThisPtr.get_ptr(); }
	void set_this_ptr(as_object* target) { ThisPtr = target; }

	//! Own members only (no method tables, no prototype).
	bool has_own_member(const qs_stringi& name) const;
	//! The stored value of an own member (a property stays unbound), or null.
	as_value* find_own_member(const qs_stringi& name);
	const member_table& get_members() const { return Members; }
	//! Drops every member and frees the table.
	void clear_members() { Members.clear(); }
	//! Sizes an empty member table up front (set_raw_capacity of the table).
	void reserve_members(int n) { Members.set_raw_capacity(n); }

	std::int32_t get_collection_stamp() const { return CollectionStamp; }
	void set_collection_stamp(std::int32_t stamp) { CollectionStamp = stamp; }

protected:
	//! The permanent string that keys name: the player's cache, or the static strings.
	const qs_stringi* internName(const qs_stringi& name);
	//! Marking of this object's own graph; derived kinds call it and add their own holders.
	void markMembers();

private:
	//! Whether a watch callback ran.
	bool runWatch(const qs_stringi& name, const as_value& value, const qs_stringi* key);

	member_table Members;
	as_value Constructor;
	hash<qs_stringi, as_watch, stringi_hash_functor>* Watches = nullptr;
	weak_ptr<as_object> ThisPtr;
	smart_ptr<as_object> Proto;
	weak_ptr<player> Player;
	std::int32_t CollectionStamp = 0;
};

//! The object as a T when it is of that class (class ids in as_class_ids.h), else null.
template <typename T>
T* objectAs(as_object* object, int classId)
{
	return object && object->is(classId) ? static_cast<T*>(object) : nullptr;
}

//! Plain-object methods (entered in the plain-object method table).
void as_object_hasownproperty(const fn_call& fn);
void as_object_watch(const fn_call& fn);
void as_object_unwatch(const fn_call& fn);
void as_object_registerclass(const fn_call& fn);
void as_object_add_event_listener(const fn_call& fn);
void as_object_addproperty(const fn_call& fn);
//! Object(): a new plain object of the calling environment's player.
void as_global_object_ctor(const fn_call& fn);

} // namespace vecta

#endif
