#ifndef VECTA_ACTION_BUFFER_H
#define VECTA_ACTION_BUFFER_H

//! Stands in for the interpreter's action buffer until the byte-code interpreter exists: the code
//! block of a DoAction tag, a clip event or a button action, copied from the movie by read and
//! shared by reference count between the copies of an action_buffer, as script functions share
//! the buffer that defined them. Running it is left to an action_executor that tests provide.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/membuf.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class as_environment;
class as_value;
class stream;

//! The shared code block: the action records as they stand in the movie.
class counted_buffer : public ref_counted
{
public:
	membuf m_buffer;
};

//! Runs byte code of one code block.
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
	//! An empty code block: executing it does nothing.
	action_buffer();
	explicit action_buffer(action_executor* code);

	//! Copies the action records from the stream's position up to and including the End action:
	//! a code, and for codes with bit 7 set a 16-bit length and that many bytes. It copies no
	//! further than the end of the open tag. The file offset becomes the position where the
	//! actions begin (plus 8 in a compressed movie, so that it counts from the file's start).
	void read(stream* in);

	//! Runs a part of the block (see action_executor::execute).
	void execute(as_environment* env, int startPc, int execBytes, as_value* retval,
		const array<with_stack_entry>& withStack, bool isFunction2) const;

	//! The byte code and its length.
	const std::uint8_t* get_data() const { return static_cast<const std::uint8_t*>(Buffer->m_buffer.data()); }
	int get_length() const { return Buffer->m_buffer.size(); }
	int get_file_offset() const { return FileOffset; }
	void set_file_offset(int offset) { FileOffset = offset; }
	//! The shared block (copies of this buffer answer the same one).
	const counted_buffer* get_buffer() const { return Buffer.get_ptr(); }
	action_executor* get_code() const { return Code.get_ptr(); }

private:
	smart_ptr<counted_buffer> Buffer;
	int FileOffset = 0;
	smart_ptr<action_executor> Code;
};

} // namespace vecta

#endif
