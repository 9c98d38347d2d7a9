#ifndef VECTA_AS_ENVIRONMENT_H
#define VECTA_AS_ENVIRONMENT_H

//! The execution context of ActionScript 1/2 code: the value stack, four global registers, the
//! register stack of DefineFunction2 calls, the locals of the calls in progress, and the current
//! target (the clip the code addresses). Holds the name-resolution rules of variables: with
//! blocks, then locals (case-sensitive), then the target, the standard names and the global
//! object (members ignore case). Every sprite owns one; temporary ones serve native calls.

#include <cstdint>
#include <utility>

#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/qs_string.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class character;
class player;

//! One local variable; an empty name marks the start of a call's frame.
struct frame_slot
{
	qs_string m_name;
	as_value m_value;

	frame_slot() = default;
	frame_slot(const qs_string& name, const as_value& value) : m_name(name), m_value(value) {}
};

class as_environment
{
public:
	static constexpr int kGlobalRegisterCount = 4;

	explicit as_environment(player* owner);
	~as_environment() = default;

	as_environment(const as_environment&) = delete;
	as_environment& operator=(const as_environment&) = delete;

	player* get_player() const { return Player.get_ptr(); }

	// Value stack; the top is the last element. Reads past either end give a scratch undefined
	// value, so a malformed script cannot reach outside the stack.
	void push(const as_value& value) { Stack.push_back(value); }
	void push(as_value&& value) { Stack.push_back(std::move(value)); }
	//! Pushes as_value(args...), built in its slot; the arguments must not be stack values.
	template <class... Args>
	void push_new(Args&&... args)
	{
		Stack.emplace_back(std::forward<Args>(args)...);
	}
	//! The top value, removed; undefined on an empty stack.
	as_value pop();
	//! The value dist places below the top.
	[[gnu::always_inline]] as_value& top(int dist) { return bottom(Stack.size() - 1 - dist); }
	//! The value at index from the bottom.
	[[gnu::always_inline]] as_value& bottom(int index)
	{
		if (index < 0 || index >= Stack.size())
			return emptyScratch();
		return Stack[index];
	}
	void drop(int count)
	{
		if (count > 0)
			Stack.truncate(Stack.size() - count);
	}
	int get_top_index() const { return Stack.size() - 1; }
	int get_stack_size() const { return Stack.size(); }
	//! Drops values or pads with undefined.
	void set_stack_size(int size) { Stack.resize(size); }

	//! Global register 0-3; a scratch value for any other number.
	as_value& global_register(int index);
	// Register stack of DefineFunction2 calls: register r of the innermost call is at size-1-r.
	void add_local_registers(int count);
	void drop_local_registers(int count);
	int get_local_register_count() const { return LocalRegisters.size(); }
	//! Register r of the innermost call; a scratch value when r is outside the stack.
	as_value& local_register(int r);

	//! The target when it is a character, else null.
	character* get_target() const;
	as_object* get_target_object() const { return Target.get_ptr(); }
	//! Replaces the target (normally a character); null allowed.
	void set_target(as_object* target) { Target = target; }
	//! tellTarget/setTarget: the empty string returns to defaultTarget; a path or object that
	//! resolves to a character becomes the target; anything else leaves the target.
	void set_target(const as_value& target, character* defaultTarget);

	//! Forwarded to the target; with no target false and nothing.
	bool get_member(const qs_stringi& name, as_value* value) const;
	void set_member(const qs_stringi& name, const as_value& value);
	//! The target's find_target; null with no target.
	as_object* find_target(const as_value& target) const;

	//! Splits a variable path at the last ':' (or else the last '.'); false when it has no path.
	static bool parse_path(const qs_string& varPath, qs_string* path, qs_string* var);

	//! Reads a variable (path or plain name); undefined when it does not resolve.
	as_value get_variable(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex = nullptr) const;
	as_value get_variable_raw(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex = nullptr) const;
	//! Writes a variable; a path that does not name a character writes nothing.
	void set_variable(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack);
	void set_variable_raw(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack);

	//! Index of the innermost local of that name, or -1; stops at the frame marker unless
	//! ignoreBarrier is set.
	int find_local(const qs_string& name, bool ignoreBarrier) const
	{
		return (LocalNameBits & localNameBit(name)) ? findLocalSlot(name, ignoreBarrier) : -1;
	}
	//! Adds an undefined local when the current frame has none of that name.
	void declare_local(const qs_string& name);
	//! Assigns the current frame's local of that name, or adds one.
	void set_local(const qs_string& name, const as_value& value);
	//! Appends a local without looking for one; an empty name is refused (it would mark a frame).
	void add_local(const qs_string& name, const as_value& value);
	//! Pushes a frame marker (a slot with an empty name).
	void add_frame_barrier() { LocalFrames.push_back(frame_slot()); }
	int get_local_frame_top() const { return LocalFrames.size(); }
	//! Gives the local at index (as find_local answers it) a new value; nothing out of range.
	void set_local_value(int index, const as_value& value)
	{
		if (index >= 0 && index < LocalFrames.size())
			LocalFrames[index].m_value = value;
	}
	void set_local_frame_top(int top)
	{
		LocalFrames.resize(top);
		if (LocalFrames.size() == 0)
			LocalNameBits = 0;
	}
	const array<frame_slot>& get_local_frames() const { return LocalFrames; }

	//! Cycle breaking for the garbage pass: every value here that refers to target is cleared,
	//! every other object is asked to clear its references to target.
	void clear_refs(as_object::visited_set* visited, as_object* target);
	//! Marks every object held by the stack, registers, locals and target.
	void this_alive();
	//! Tells visit of every object held by the stack, registers, locals and target.
	void visit_references(as_object::reference_visitor visit, void* user) const;

	//! loadMovie: loads url into the character that targetValue names; the new character or null.
	character* load_file(const char* url, const as_value& targetValue);

private:
	static std::uint64_t localNameBit(const qs_string& name) { return std::uint64_t(1) << (name.get_hashi() & 63); }
	int findLocalSlot(const qs_string& name, bool ignoreBarrier) const;
	// get_variable_raw's body, in line in get_variable too (as_environment.cpp alone uses it).
	[[gnu::always_inline]] inline as_value readPlainVariable(const qs_string& name,
		const array<with_stack_entry>& withStack, int* withIndex) const;
	// A plain name that neither the with objects, the locals nor the target know: the standard
	// names, then the global object.
	[[gnu::noinline]] as_value readUnboundName(const qs_stringi& key) const;
	// The path forms of get_variable and set_variable, apart so the plain forms stay small.
	[[gnu::noinline]] as_value getPathVariable(const qs_string& name, const array<with_stack_entry>& withStack, int* withIndex) const;
	[[gnu::noinline]] void setPathVariable(const qs_string& name, const as_value& value, const array<with_stack_entry>& withStack);
	// The scratch value, made undefined: what reads outside the stack answer.
	as_value& emptyScratch();

	// Declared in this order so destruction releases the player link first and the stack last.
	array<as_value> Stack;
	as_value GlobalRegisters[kGlobalRegisterCount];
	array<as_value> LocalRegisters;
	smart_ptr<as_object> Target;
	array<frame_slot> LocalFrames;
	// One bit for each name hash (its low 6 bits) of the locals added since the frames were last
	// empty: a name whose bit is clear is no local, which most look-ups of plain names find.
	std::uint64_t LocalNameBits = 0;
	weak_ptr<player> Player;
	as_value Scratch;
};

} // namespace vecta

#endif
