// The code block: reading it from a tag, its dictionary and plug-ins, the interpreter loop, and
// the run state the actions share.
#include "vecta/action_buffer.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "vecta/action_run.h"
#include "vecta/as_environment.h"
#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/qs_file.h"
#include "vecta/qs_loadlib.h"
#include "vecta/script_limits.h"
#include "vecta/standard_members.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
// Appends count bytes of the stream's input to the block; false when the input has fewer.
bool copyBytes(stream* in, membuf& block, int count)
{
	const int old = block.size();
	if (count <= 0)
		return true;
	if (!block.resize(old + count))
		return false;
	const int got = in->get_input() ? in->get_input()->read_bytes(static_cast<std::uint8_t*>(block.data()) + old, count) : 0;
	// Trims the block to what really arrived, so no unwritten bytes stay in it after a short read.
	block.resize(old + (got > 0 ? got : 0));
	return got == count;
}

constexpr int kMaxPluginNames = 64;

// The family that knows each action code, learnt the first time a code runs: a family answers
// false only for codes it does not know, so the answer never changes. Null: not yet known.
typedef bool (*action_family)(action_run& run, int code);

std::atomic<action_family>& familyOf(int code)
{
	// Static storage starts every slot as null, which is the "not yet known" state that
	// dispatchAction tests for.
	static std::atomic<action_family> s_families[256];
	return s_families[code & 0xFF];
}

// Finding the family and running the action are one step: the family that answers true has already
// executed the code, so it must not be called again on this path. Relaxed order is enough because
// a slot holds only a function pointer and publishes no other data.
void dispatchAction(action_run& run, int code)
{
	std::atomic<action_family>& known = familyOf(code);
	if (const action_family family = known.load(std::memory_order_relaxed))
	{
		family(run, code);
		return;
	}
	// Flow is the fallback, so codes that no family knows are remembered as flow codes too and
	// skip the probing next time.
	action_family family = execute_flow_action;
	if (execute_value_action(run, code))
		family = execute_value_action;
	else if (execute_object_action(run, code))
		family = execute_object_action;
	else if (execute_call_action(run, code))
		family = execute_call_action;
	else
		execute_flow_action(run, code); // an unknown code is passed over by its length
	known.store(family, std::memory_order_relaxed);
}

const array<with_stack_entry>& noWith()
{
	static const array<with_stack_entry> s_none;
	return s_none;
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
	// Room for the rest of the tag is reserved at once, since the records copied below can't add
	// more than that.
	block.reserve(block.size() + in->get_tag_bytes_left());
	FileOffset = start + (in->is_compressed() ? 8 : 0);
	while (in->get_tag_bytes_left() > 0)
	{
		const int recordStart = in->get_position();
		const std::uint8_t code = in->read_u8();
		if (!(code & 0x80))
		{
			// Codes below 0x80 are a single byte with no length. End is stored before the loop
			// stops, so the block keeps its terminator.
			block.append(&code, 1);
			if (code == 0)
				break;
			continue;
		}
		const int left = in->get_tag_bytes_left();
		const std::uint16_t length = left >= 2 ? in->read_u16() : 0;
		// left was taken before the length field was read, hence the 2 subtracted: with 5 bytes
		// left, a length of 3 fits and 4 is refused. With fewer than 2 bytes left, the length
		// isn't read at all.
		if (left < 2 || length > left - 2)
		{
			log_error("error: action 0x%02X at %d runs past the end of its tag at %d; the actions end before it\n", code,
				recordStart, in->get_tag_end_position());
			break;
		}
		const std::uint8_t header[3] = {code, static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
		// Remembers the size before the header, so a record whose data falls short is removed
		// whole and the block ends on a record boundary.
		const int kept = block.size();
		block.append(header, 3);
		if (!copyBytes(in, block, length))
		{
			block.resize(kept);
			break;
		}
	}
}

const qs_string* action_buffer::get_dictionary_entry(int index) const
{
	const array<const qs_string*>& dictionary = Buffer->m_dictionary;
	return index >= 0 && index < dictionary.size() ? dictionary[index] : nullptr;
}

void action_buffer::process_decl_dict(int startPc, int stopPc, player* owner) const
{
	counted_buffer& block = *Buffer;
	// Running the same pool again, as a loop in the script may do, is normal and silent; only a
	// pool at another position is logged.
	if (block.m_decl_dict_processed_at == startPc)
		return;
	if (block.m_decl_dict_processed_at >= 0)
	{
		log_error("error: process_decl_dict(%d, %d): decl_dict was already processed at %d\n", startPc, stopPc,
			block.m_decl_dict_processed_at);
		return;
	}
	const int length = get_length();
	// The 5 bytes are the action code, its 16-bit length and the 16-bit string count. A refusal
	// here leaves the position at -1, so a later pool can still be processed.
	if (startPc < 0 || stopPc > length || startPc + 5 > stopPc)
		return;
	// Set before the strings are read, so a pool that turns out to be cut short counts as
	// processed as well.
	block.m_decl_dict_processed_at = startPc;
	const std::uint8_t* bytes = get_data();
	// Low byte first: 0x2C then 0x01 gives 300 entries.
	const int count = bytes[startPc + 3] | (bytes[startPc + 4] << 8);
	block.m_dictionary.resize(count);
	auto intern = [owner](const qs_string& text) {
		return owner ? owner->get_string_cache().get(text) : get_static_string(text);
	};
	int at = startPc + 5;
	for (int i = 0; i < count; ++i)
	{
		// The search is limited to stopPc, so a string without a terminator can't be read on into
		// the following actions.
		const void* terminator = at < stopPc ? std::memchr(bytes + at, 0, static_cast<std::size_t>(stopPc - at)) : nullptr;
		if (!terminator)
		{
			log_error("error: action buffer dict length exceeded\n");
			const qs_string* invalid = intern(qs_string("<invalid>"));
			// Continues with the same i, so the strings already read stay and each remaining index
			// of the pool still finds a string.
			for (; i < count; ++i)
				block.m_dictionary[i] = invalid;
			return;
		}
		block.m_dictionary[i] = intern(qs_string(reinterpret_cast<const char*>(bytes + at)));
		// Steps over the terminator: "ab" at offset 5 has its zero at 7, so the next string starts
		// at 8.
		at = static_cast<int>(static_cast<const std::uint8_t*>(terminator) - bytes) + 1;
	}
}

as_object* action_buffer::load_as_plugin(player* owner, const qs_string& className, const array<as_value>& args)
{
	(void)args;
	hash<qs_string, qs_loadlib*, string_hash_functor>& libraries = get_shared_libs();
	qs_loadlib* library = nullptr;
	if (!libraries.get(className, &library))
	{
		// Movie data chooses the names: the registry stays small whatever a script asks for.
		if (libraries.size() >= kMaxPluginNames)
			return nullptr;
		// Registered whether or not it opened, so each name is tried once; the stub opens nothing.
		library = new qs_loadlib(className.c_str());
		libraries.set(className, library);
	}
	typedef as_object* (*module_init)(player*, const array<as_value>&);
	module_init init = library ? reinterpret_cast<module_init>(library->get_function("vecta_module_init")) : nullptr;
	return init ? init(owner, args) : nullptr;
}

void action_buffer::execute(as_environment* env) const
{
	execute(env, 0, get_length(), nullptr, noWith(), false);
}

void action_buffer::execute(as_environment* env, int startPc, int execBytes, as_value* retval,
	const array<with_stack_entry>& withStack, bool isFunction2) const
{
	// A replacement body takes the run before any check below, so it receives env, the range and
	// the limits as they come and must deal with them itself.
	if (Code)
	{
		Code->execute(env, startPc, execBytes, retval, withStack, isFunction2);
		return;
	}
	if (!env)
		return;
	script_limits::scope scope;
	if (script_limits::is_stopped())
		return;
	const int length = get_length();
	if (startPc < 0 || startPc > length)
	{
		log_error("error: actions start at %d, outside their block of %d bytes\n", startPc, length);
		return;
	}
	// Compares against length - startPc rather than adding first, so a huge execBytes can't
	// overflow. In a block of 100 bytes, a start of 40 with 80 bytes stops at 100; a negative size
	// makes an empty run.
	const int stopPc = execBytes < 0 ? startPc : (execBytes > length - startPc ? length : startPc + execBytes);
	action_run run(*this, env, startPc, stopPc, retval, withStack, isFunction2);
	bool restoreTarget = true;

	// The block and the end stay as they are for the whole run: kept here, not re-read after each action.
	const std::uint8_t* const code = run.code;
	const int stop = run.stop_pc;
	while (run.pc < stop)
	{
		if (!script_limits::take_action())
			break;
		// A loop rather than a single test, because nested with blocks may end at the same offset
		// and must all be closed before the next action looks up a name.
		while (!run.with_stack.empty() && run.pc >= run.with_stack.back().block_end)
			run.with_stack.pop_back();

		const int pc = run.pc;
		const int action = code[pc];
		run.action_pc = pc;
		if (action & 0x80)
		{
			// The three header bytes must lie inside the section before the length is read from
			// them.
			if (pc + 3 > stop)
			{
				log_error("error: action 0x%02X at %d: its length runs past the end of the section at %d\n", action, pc,
					stop);
				break;
			}
			const int length = code[pc + 1] | (code[pc + 2] << 8);
			run.data_length = length;
			run.data = code + pc + 3;
			run.next_pc = pc + 3 + length;
			if (run.next_pc > stop)
			{
				log_error("error: action 0x%02X at %d: its %d bytes run past the end of the section at %d\n", action, pc,
					length, stop);
				break;
			}
		}
		else
		{
			if (action == 0x00)
			{
				restoreTarget = false; // End leaves the target as the code set it
				break;
			}
			run.data = nullptr;
			run.data_length = 0;
			run.next_pc = pc + 1;
		}
		// Advanced before the action runs, because branch overwrites pc; doing this afterwards
		// would cancel each jump.
		run.pc = run.next_pc;

		// Push is called directly and doesn't pass through the family table.
		if (action == 0x96)
			execute_push(run);
		else
			dispatchAction(run, action);
		if (run.ended)
			break;
	}

	// Applies to each way out of the loop except End: running off the section, the action limit, a
	// malformed record or an ended run.
	if (restoreTarget)
		env->set_target(run.entry_target.get_ptr());
}

// The run state.

action_run::action_run(const action_buffer& buffer, as_environment* environment, int start, int stop,
	as_value* result, const array<with_stack_entry>& withStack, bool function2)
	: self(buffer), env(environment),
	  code(static_cast<std::uint8_t*>(buffer.get_shared_buffer()->m_buffer.data())), code_length(buffer.get_length()),
	  start_pc(start), stop_pc(stop), pc(start), retval(result), with_stack(withStack), is_function2(function2),
	  entry_target(environment->get_target_object())
{
}

character* action_run::target() const
{
	return env->get_target();
}

player* action_run::get_player() const
{
	return env->get_player();
}

const qs_string* action_run::intern(const qs_string& text) const
{
	player* owner = get_player();
	return owner ? owner->get_string_cache().get(text) : get_static_string(text);
}

as_value* action_run::find_register(int r) const
{
	// The two register files have different bounds: the local one depends on the current register
	// count, the global one has a fixed size. Callers must expect null for a number outside
	// either.
	if (is_function2)
	{
		// Register r of the innermost call lives at size - 1 - r of the register stack; a number
		// past the stack finds nothing rather than memory outside it.
		return r >= 0 && r < env->get_local_register_count() ? &env->local_register(r) : nullptr;
	}
	return r >= 0 && r < as_environment::kGlobalRegisterCount ? &env->global_register(r) : nullptr;
}

bool action_run::branch(int offset)
{
	// Offsets count from the action after the branch: with next_pc 20 and offset -15 the target is
	// 5, refused if the section starts at 8. A target at or past the end needs no test here, since
	// the loop's own condition then ends the run.
	const int target = next_pc + offset;
	if (target < start_pc)
	{
		log_error("error: branch to offset %d lies before this section, which starts at %d\n", target, start_pc);
		ended = true;
		return false;
	}
	pc = target;
	return true;
}

// The action data reader.

std::uint8_t action_reader::u8()
{
	// Past the end this yields 0 and stays put, so the wider reads built on it fill their missing
	// bytes with zeros.
	return at < end ? *at++ : 0;
}

std::uint16_t action_reader::u16()
{
	// The low byte is read in its own statement because the order of two u8 calls within one
	// expression isn't fixed. Bytes 0x34, 0x12 give 0x1234.
	const std::uint16_t low = u8();
	return static_cast<std::uint16_t>(low | (u8() << 8));
}

std::uint32_t action_reader::u32()
{
	const std::uint32_t low = u16();
	return low | (static_cast<std::uint32_t>(u16()) << 16);
}

// Returns a pointer into the action's data, not a copy. Without a terminator the text is
// everything up to end, so callers must go by length and not expect a closing zero.
const char* action_reader::string_view(int* length)
{
	const char* start = reinterpret_cast<const char*>(at);
	const void* terminator = at < end ? std::memchr(at, 0, static_cast<std::size_t>(end - at)) : nullptr;
	const std::uint8_t* stop = terminator ? static_cast<const std::uint8_t*>(terminator) : end;
	*length = static_cast<int>(stop - at);
	at = terminator ? stop + 1 : end;
	return start;
}

qs_string action_reader::string()
{
	int length = 0;
	const char* start = string_view(&length);
	qs_string text;
	text.resize(length);
	// The guard also keeps memcpy away from a null start when there is no data.
	if (length > 0)
		std::memcpy(text.get_buffer(), start, static_cast<std::size_t>(length));
	// The characters were written straight into the buffer, so a hash kept from before the write
	// wouldn't match them.
	text.invalidate_hashi();
	return text;
}

} // namespace vecta
