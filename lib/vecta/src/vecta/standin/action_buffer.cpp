/*
 * Copies the action records of a tag into a counted block and passes execution to the attached
 * executor, if there is one. Reading stops at the end code 0, which is kept in the block, or where
 * the tag's bytes run out.
 */
#include "vecta/action_buffer.h"

#include "vecta/qs_file.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
// Appends count bytes of the stream's input to the block; false when the input has fewer.
bool copyBytes(stream* in, membuf& block, int count)
{
	const int old = block.size();
	if (!block.resize(old + count))
		return false;
	const int got = in->get_input() ? in->get_input()->read_bytes(static_cast<std::uint8_t*>(block.data()) + old, count) : 0;
	// Shrinks the block to what was really read, so a short read leaves no unfilled bytes.
	block.resize(old + (got > 0 ? got : 0));
	return got == count;
}
} // namespace

action_buffer::action_buffer() : Buffer(new (swf::MEMHINT_NONE) counted_buffer())
{
}

action_buffer::action_buffer(action_executor* code) : Buffer(new (swf::MEMHINT_NONE) counted_buffer()), Code(code)
{
}

void action_buffer::read(stream* in)
{
	in->align();
	const int start = in->get_position();
	membuf& block = Buffer->m_buffer;
	block.reserve(block.size() + in->get_tag_bytes_left());
	FileOffset = start + (in->is_compressed() ? 8 : 0);
	while (in->get_tag_bytes_left() > 0)
	{
		const std::uint8_t code = in->read_u8();
		block.append(&code, 1);
		if (code == 0)
			break;
		// Codes below 0x80 are a single byte; the others carry a 16-bit length and a body.
		if (!(code & 0x80))
			continue;
		if (in->get_tag_bytes_left() < 2)
		{
			copyBytes(in, block, in->get_tag_bytes_left());
			break;
		}
		const std::uint16_t length = in->read_u16();
		const std::uint8_t lengthBytes[2] = {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
		block.append(lengthBytes, 2);
		const int left = in->get_tag_bytes_left();
		// A length of 10 with 4 bytes left copies those 4 and ends the block.
		if (!copyBytes(in, block, length < left ? length : left) || length > left)
			break;
	}
}

void action_buffer::execute(as_environment* env, int startPc, int execBytes, as_value* retval,
	const array<with_stack_entry>& withStack, bool isFunction2) const
{
	if (Code)
		Code->execute(env, startPc, execBytes, retval, withStack, isFunction2);
}

} // namespace vecta
