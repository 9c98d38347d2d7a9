#ifndef VECTA_ACTION_BUFFER_H
#define VECTA_ACTION_BUFFER_H

//! The ActionScript 1 and 2 interpreter and its code block: the action records of a DoAction or
//! DoInitAction tag, a clip event or a button action, copied from the movie by read and shared by
//! reference count between the copies of an action_buffer (script functions hold a copy of the
//! buffer that defined them, so they share its string dictionary and its rewritten Push records).
//! execute runs a part of the block as a stack machine over an environment; a failing action logs
//! and the run goes on, and every run keeps the bounds of script_limits. Every read of an action's
//! data stays inside the action and the block, whatever the file holds. Main thread only.
//!
//! Bodies: action_buffer.cpp (reading, dictionary, the loop), action_flow.cpp (frame, movie and
//! program control, URLs, functions), action_values.cpp (arithmetic, logic, strings),
//! action_objects.cpp (variables, members, objects), action_calls.cpp (calls and construction).

#include <cstdint>

#include "vecta/array.h"
#include "vecta/membuf.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class as_environment;
class as_object;
class as_value;
class player;
class stream;

//! The shared code block: the action records as they stand in the movie, the string dictionary
//! (the ConstantPool's strings, then the Push literals interned at their first run) and where the
//! ConstantPool was processed (-1 before). The position is shared with the block rather than
//! copied into each action_buffer, so a run never writes into a buffer object that its own script
//! may have freed; pools come first in a block, so a function sees the same position either way.
class counted_buffer : public ref_counted
{
public:
	membuf m_buffer;
	array<const qs_string*> m_dictionary; //!< permanent strings
	int m_decl_dict_processed_at = -1;
};

//! Runs the byte code of one block in the interpreter's place: the seam through which tests give
//! a code block a body of their own.
class action_executor : public ref_counted
{
public:
	//! Runs execBytes bytes from startPc on env; a Return writes retval when it is not null.
	virtual void execute(as_environment* env, int startPc, int execBytes, as_value* retval,
		const array<with_stack_entry>& withStack, bool isFunction2) = 0;
};

class action_buffer
{
public:
	//! An empty code block, file offset 0.
	action_buffer();
	//! A block whose runs go to code instead of the interpreter.
	explicit action_buffer(action_executor* code);
	//! Shares the code block and copies the file offset.
	action_buffer(const action_buffer& other) = default;
	action_buffer& operator=(const action_buffer& other) = default;

	//! Copies the action records from the stream's position up to and including the End action: a
	//! code, and for codes with bit 7 set a 16-bit length and that many bytes. A record whose
	//! length runs past the open tag is logged and left out, with everything after it. The file
	//! offset becomes the position where the actions begin (plus 8 in a compressed movie).
	void read(stream* in);

	//! Runs the whole block on env (no return slot, no with stack, not a DefineFunction2 body).
	void execute(as_environment* env) const;
	//! Runs execBytes bytes from startPc (a part of the block: a function's body) with the given
	//! return slot (may be null) and starting with stack.
	void execute(as_environment* env, int startPc, int execBytes, as_value* retval,
		const array<with_stack_entry>& withStack, bool isFunction2) const;

	//! Fills the dictionary from the ConstantPool action that starts at startPc and ends before
	//! stopPc; a pool at a second position is refused (logged).
	void process_decl_dict(int startPc, int stopPc, player* owner) const;
	//! The object a native plug-in of that class makes from args; always null here, where no
	//! plug-in is ever loaded (the stub library is registered under the name all the same, for
	//! the first 64 names).
	static as_object* load_as_plugin(player* owner, const qs_string& className, const array<as_value>& args);

	//! The byte code and its length.
	const std::uint8_t* get_data() const { return static_cast<const std::uint8_t*>(Buffer->m_buffer.data()); }
	int get_length() const { return Buffer->m_buffer.size(); }
	int get_file_offset() const { return FileOffset; }
	void set_file_offset(int offset) { FileOffset = offset; }
	//! The shared block (copies of this buffer answer the same one).
	const counted_buffer* get_buffer() const { return Buffer.get_ptr(); }
	counted_buffer* get_shared_buffer() const { return Buffer.get_ptr(); }
	action_executor* get_code() const { return Code.get_ptr(); }
	//! Where the ConstantPool was processed; -1 before.
	int get_decl_dict_processed_at() const { return Buffer->m_decl_dict_processed_at; }
	//! The dictionary's size and an entry (null out of range).
	int get_dictionary_size() const { return Buffer->m_dictionary.size(); }
	const qs_string* get_dictionary_entry(int index) const;

private:
	smart_ptr<counted_buffer> Buffer;
	int FileOffset = 0;
	smart_ptr<action_executor> Code;
};

} // namespace vecta

#endif
