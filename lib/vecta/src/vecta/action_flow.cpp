// The actions that move the program: frame and movie control, targets and properties, clips and
// dragging, the stack, registers and constants, jumps and scopes, tracing, URLs and FSCommands,
// and the two function definitions.
#include <cmath>
#include <cstring>

#include "vecta/action_run.h"
#include "vecta/as_environment.h"
#include "vecta/as_s_function.h"
#include "vecta/character.h"
#include "vecta/drag_state.h"
#include "vecta/fn_call.h"
#include "vecta/global_trace.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/qs_random.h"
#include "vecta/qs_timer.h"
#include "vecta/script_limits.h"
#include "vecta/sound_handler.h"
#include "vecta/standard_members.h"

namespace vecta
{

namespace
{
constexpr int kMaxWithDepth = 8;
const char kFsCommandPrefix[] = "FSCommand:";

// Gives a new value to the stack's top place, or pushes it when the stack is empty.
bool pushChecked(action_run& run, const as_value& value)
{
	if (!script_limits::take_stack(run.env->get_stack_size(), 1))
		return false;
	run.env->push(value);
	return true;
}

// Push.

// Looks a dictionary index up; an index past the dictionary pushes 0 (logged).
void pushDictionaryEntry(action_run& run, int index)
{
	const qs_string* entry = run.self.get_dictionary_entry(index);
	if (!entry)
	{
		log_error("error: dict_lookup(%d) is out of bounds!\n", index);
		run.env->push(as_value(0.0));
		return;
	}
	run.env->push(as_value(entry));
}

double readDouble(const std::uint8_t* p)
{
	// The high half first, each half little-endian.
	const std::uint64_t high = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
	const std::uint64_t low = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<std::uint32_t>(p[7]) << 24);
	const std::uint64_t bits = (high << 32) | low;
	double value = 0.0;
	std::memcpy(&value, &bits, sizeof(value));
	return value;
}

// The string of a type-0 item at d[at]: interned, pushed and, when its bytes leave room for the two
// index bytes, rewritten into a type-10 record of the dictionary entry appended for it.
void pushLiteral(action_run& run, std::uint8_t* item, int stringBytes, bool terminated)
{
	qs_string text;
	text.resize(stringBytes);
	if (stringBytes > 0)
		std::memcpy(text.get_buffer(), item + 1, static_cast<std::size_t>(stringBytes));
	text.invalidate_hashi();
	const qs_string* interned = run.intern(text);
	counted_buffer* block = run.self.get_shared_buffer();
	const int index = block->m_dictionary.size();
	// A one-character literal has only its terminator for the second index byte: it is pushed as
	// it is each time rather than rewritten into a record that would swallow the next item.
	if (stringBytes >= 2 && terminated && index <= 0xFFFF)
	{
		block->m_dictionary.push_back(interned);
		item[0] = 10;
		item[1] = static_cast<std::uint8_t>(index & 0xFF);
		item[2] = static_cast<std::uint8_t>(index >> 8);
	}
	run.env->push_new(interned);
}
// A Push of one item of the kinds scripts push at most steps (a one-character name, an integer, a
// double), pushed as the item loop pushes it; false, with nothing done, for any other Push.
bool pushSingleItem(action_run& run, const std::uint8_t* d, int length)
{
	const std::uint8_t* p = d + 1;
	const bool character = length == 3 && d[0] == 0 && p[0] != 0 && p[1] == 0;
	if (!character && !(length == 5 && d[0] == 7) && !(length == 9 && d[0] == 6))
		return false;
	player* owner = character ? run.env->get_player() : nullptr;
	if (character && !owner)
		return false;
	if (!script_limits::take_stack(run.env->get_stack_size(), 1))
		return true;
	if (character)
		run.env->push_new(owner->get_string_cache().get_char(p[0]));
	else if (length == 5)
		run.env->push_new(static_cast<double>(static_cast<std::int32_t>(
			p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24))));
	else
		run.env->push_new(readDouble(p));
	return true;
}
} // namespace

void execute_push(action_run& run)
{
	std::uint8_t* const d = run.code + run.action_pc + 3;
	const int length = run.data_length;
	if (pushSingleItem(run, d, length))
		return;
	int at = 0;
	while (at < length)
	{
		if (!script_limits::take_stack(run.env->get_stack_size(), 1))
			return;
		const int type = d[at];
		const int left = length - at - 1; // bytes after the type byte
		const std::uint8_t* p = d + at + 1;
		int size = 0;                      // the item's bytes after the type byte
		switch (type)
		{
		case 0:
		{
			if (left >= 2 && p[0] != 0 && p[1] == 0)
			{
				// One character ("i", "x"): from the cache's table, never rewritten.
				size = 2;
				if (player* owner = run.env->get_player())
					run.env->push_new(owner->get_string_cache().get_char(p[0]));
				else
					pushLiteral(run, d + at, 1, true);
				break;
			}
			const void* terminator = left > 0 ? std::memchr(p, 0, static_cast<std::size_t>(left)) : nullptr;
			const int stringBytes = terminator ? static_cast<int>(static_cast<const std::uint8_t*>(terminator) - p) : left;
			size = terminator ? stringBytes + 1 : left;
			if (stringBytes == 0)
				run.env->push_new(run.intern(qs_string()));
			else
				pushLiteral(run, d + at, stringBytes, terminator != nullptr);
			break;
		}
		case 1:
		{
			size = 4;
			std::uint32_t bits = 0;
			if (left >= 4)
				bits = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
			float value = 0.0f;
			std::memcpy(&value, &bits, sizeof(value));
			run.env->push_new(static_cast<double>(value));
			break;
		}
		case 2:
			run.env->push_new(static_cast<as_object*>(nullptr));
			break;
		case 3:
			run.env->push_new();
			break;
		case 4:
		{
			size = 1;
			const int r = left >= 1 ? p[0] : 0;
			const as_value* reg = run.find_register(r);
			if (!reg)
				log_error("push register[%d] -- register out of bounds!\n", r);
			run.env->push(reg ? *reg : as_value());
			break;
		}
		case 5:
			size = 1;
			run.env->push_new(left >= 1 && p[0] != 0);
			break;
		case 6:
			size = 8;
			run.env->push_new(left >= 8 ? readDouble(p) : 0.0);
			break;
		case 7:
		{
			size = 4;
			const std::uint32_t bits = left >= 4 ? (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24)) : 0;
			run.env->push_new(static_cast<double>(static_cast<std::int32_t>(bits)));
			break;
		}
		case 8:
			size = 1;
			pushDictionaryEntry(run, left >= 1 ? p[0] : 0);
			break;
		case 9:
			size = 2;
			pushDictionaryEntry(run, left >= 2 ? (p[0] | (p[1] << 8)) : 0);
			break;
		case 10:
		{
			// The index, then what is left of the string the rewrite replaced, up to its terminator.
			pushDictionaryEntry(run, left >= 2 ? (p[0] | (p[1] << 8)) : 0);
			const int rest = left - 2;
			const void* terminator = rest > 0 ? std::memchr(p + 2, 0, static_cast<std::size_t>(rest)) : nullptr;
			size = terminator ? static_cast<int>(static_cast<const std::uint8_t*>(terminator) - p) + 1 : left;
			break;
		}
		default:
			break;
		}
		at += 1 + (size < left ? size : left);
	}
}

namespace
{

// Frame control.

void gotoFrame2(action_run& run)
{
	const bool play = run.data_length >= 1 && run.data[0] != 0;
	const as_value frame = run.env->pop();
	character* target = run.target();
	if (!target)
		return;
	const smart_ptr<character> hold(target);
	double number = NAN;
	if (frame.is_string())
	{
		if (target->goto_labeled_frame(qs_stringi(frame.to_qs_string())))
		{
			target->set_play_state(play ? character::PLAY : character::STOP);
			return;
		}
		if (!string_to_number(&number, frame.to_string()))
			return;
	}
	else if (frame.is_number())
		number = frame.to_number();
	if (std::isnan(number))
		return;
	// Frame numbers of scripts count from 1, as the MovieClip gotos take them.
	const std::int64_t oneBased = to_int(number);
	target->goto_frame(static_cast<int>(oneBased - 1 < -1 ? -1 : oneBased - 1));
	target->set_play_state(play ? character::PLAY : character::STOP);
}

void startDrag(action_run& run)
{
	as_environment* env = run.env;
	character* ch = asCharacter(env->find_target(env->top(0)));
	const bool lockCenter = env->top(1).to_bool();
	const bool constrain = env->top(2).to_bool();
	drag_state state;
	if (constrain)
	{
		state.m_bound_x0 = static_cast<float>(env->top(6).to_number());
		state.m_bound_y0 = static_cast<float>(env->top(5).to_number());
		state.m_bound_x1 = static_cast<float>(env->top(4).to_number());
		state.m_bound_y1 = static_cast<float>(env->top(3).to_number());
		env->drop(4);
	}
	if (!ch)
		log_error("error: start_drag of invalid target '%s'.\n", env->top(0).to_string());
	env->drop(3);
	if (!ch)
		return;
	state.m_character = ch;
	state.m_lock_center = lockCenter;
	state.m_bound = constrain;
	if (character* movie = ch->get_root_movie())
		movie->set_drag_state(state);
}

void cloneSprite(action_run& run)
{
	as_environment* env = run.env;
	as_value sourceValue = env->top(2);
	if (!asCharacter(sourceValue.to_object()))
		sourceValue = env->get_variable(sourceValue.to_qs_string(), run.with_stack);
	character* source = asCharacter(sourceValue.to_object());
	qs_string nameBuffer;
	const qs_string name = env->top(1).to_string(nameBuffer);
	const int depth = to_int(env->top(0).to_number());
	env->drop(3);
	if (!source)
		return;
	if (depth < 0 || depth > 0xFFFF)
	{
		log_error("error: duplicateMovieClip at depth %d: depths run from 0 to 65535\n", depth);
		return;
	}
	const smart_ptr<character> hold(source);
	source->clone_display_object(name, depth);
}

void removeSprite(action_run& run)
{
	character* ch = asCharacter(run.env->find_target(run.env->top(0)));
	run.env->drop(1);
	if (!ch)
		return;
	const smart_ptr<character> hold(ch);
	character* parent = ch->get_parent();
	if (parent && parent->is(AS_SPRITE))
		parent->remove_display_object(ch);
}

// URLs: FSCommands to the host, anything else loaded.
void getUrl(action_run& run, const qs_string& url, const qs_string& targetText, const as_value& targetValue)
{
	const int prefix = static_cast<int>(sizeof(kFsCommandPrefix) - 1);
	if (std::strncmp(url.c_str(), kFsCommandPrefix, static_cast<std::size_t>(prefix)) == 0)
	{
		// The texts are movie data: the host gets them as they are.
		if (fscommand_callback handler = get_fscommand_callback())
		{
			character* target = run.target();
			handler(target ? target->get_root_movie() : nullptr, url.c_str() + prefix, targetText.c_str());
		}
		return;
	}
	run.env->load_file(url.c_str(), targetValue);
}

// Function definitions.

// Reads DefineFunction (0x9B) or DefineFunction2 (0x8E) and makes the function, or skips a
// definition already made from these bytes.
void defineFunction(action_run& run, bool function2)
{
	action_reader in = run.reader();
	const qs_string name = in.string();
	const int paramCount = in.u16();
	int registerCount = 0;
	int flags = 0;
	if (function2)
	{
		registerCount = in.u8();
		flags = in.u16();
	}
	struct SParam
	{
		int reg;
		qs_string name;
	};
	array<SParam> params;
	for (int i = 0; i < paramCount && in.left() > 0; ++i)
	{
		SParam param;
		param.reg = function2 ? in.u8() : 0;
		param.name = in.string();
		params.push_back(param);
	}
	int codeSize = in.u16();
	if (codeSize > run.stop_pc - run.next_pc)
	{
		log_error("error: function '%s' claims %d bytes of body; its section ends %d bytes on\n", name.c_str(), codeSize,
			run.stop_pc - run.next_pc);
		codeSize = run.stop_pc - run.next_pc;
	}
	run.pc = run.next_pc + codeSize;

	as_environment* env = run.env;
	if (name.length() > 0)
	{
		as_value existing;
		if (env->get_member(qs_stringi(name), &existing))
			if (as_object* object = existing.to_object())
				if (object->is(AS_S_FUNCTION))
				{
					const as_s_function* made = static_cast<as_s_function*>(object);
					if (made->get_action_buffer().get_buffer() == run.self.get_buffer() && made->get_start_pc() == run.next_pc)
						return;
				}
	}

	player* owner = run.get_player();
	const smart_ptr<as_s_function> fn(new (swf::MEMHINT_NONE) as_s_function(owner, run.self, run.next_pc, run.with_stack));
	fn->set_target(env->get_target_object());
	if (function2)
	{
		fn->set_is_function2(true);
		fn->set_local_register_count(static_cast<std::uint8_t>(registerCount));
		fn->set_function2_flags(static_cast<std::uint16_t>(flags));
	}
	for (int i = 0; i < params.size(); ++i)
		fn->add_arg(params[i].reg, params[i].name.c_str());
	fn->set_length(codeSize);
	if (name.length() == 0)
		pushChecked(run, as_value(fn.get_ptr()));
	else
		env->set_member(qs_stringi(name), as_value(fn.get_ptr()));
}

} // namespace

void execute_jump(action_run& run)
{
	run.branch(run.reader().s16());
}

void execute_if(action_run& run)
{
	as_value& top = run.env->top(0);
	bool taken = false;
	if (top.is_bool() || top.is_number())
	{
		taken = top.to_bool(); // no script can run: read in place
		run.env->drop(1);
	}
	else
		taken = run.env->pop().to_bool();
	if (taken && run.branch(run.reader().s16()) && run.pc > run.stop_pc)
	{
		log_error("branch to offset %d -- this section only runs to %d\n", run.pc, run.stop_pc);
		run.ended = true;
	}
}

bool execute_flow_action(action_run& run, int code)
{
	as_environment* env = run.env;
	switch (code)
	{
	case 0x04: // NextFrame
	case 0x05: // PreviousFrame
		if (character* target = run.target())
		{
			const smart_ptr<character> hold(target);
			target->goto_frame(target->get_current_frame() + (code == 0x04 ? 1 : -1));
		}
		return true;
	case 0x06: // Play
	case 0x07: // Stop
		if (character* target = run.target())
			target->set_play_state(code == 0x06 ? character::PLAY : character::STOP);
		return true;
	case 0x09: // StopSounds
		if (sound_handler* handler = get_sound_handler())
			handler->stop_all_playback();
		return true;
	case 0x81: // GotoFrame
		if (character* target = run.target())
		{
			const smart_ptr<character> hold(target);
			target->goto_frame(run.reader().u16());
		}
		return true;
	case 0x8C: // GoToLabel
		if (character* target = run.target())
		{
			const smart_ptr<character> hold(target);
			target->goto_labeled_frame(qs_stringi(run.reader().string()));
		}
		return true;
	case 0x9F: // GotoFrame2
		gotoFrame2(run);
		return true;
	case 0x8D: // WaitForFrame2: every frame counts as loaded
		env->drop(1);
		return true;
	case 0x9E: // Call
	{
		const as_value frame = env->pop();
		if (character* target = run.target())
		{
			const smart_ptr<character> hold(target);
			target->call_frame_actions(frame);
		}
		return true;
	}
	case 0x8B: // SetTarget
		env->set_target(as_value(run.reader().string()), asCharacter(run.entry_target.get_ptr()));
		return true;
	case 0x20: // SetTarget2
	{
		const as_value target = env->pop();
		env->set_target(target, asCharacter(run.entry_target.get_ptr()));
		return true;
	}
	case 0x22: // GetProperty
	{
		as_value result;
		if (character* ch = asCharacter(env->find_target(env->top(1))))
			result = get_property(ch, to_int(env->top(0).to_number()));
		env->top(1) = result;
		env->drop(1);
		return true;
	}
	case 0x23: // SetProperty
		if (character* ch = asCharacter(env->find_target(env->top(2))))
			set_property(ch, to_int(env->top(1).to_number()), env->top(0));
		env->drop(3);
		return true;
	case 0x24: // CloneSprite
		cloneSprite(run);
		return true;
	case 0x25: // RemoveSprite
		removeSprite(run);
		return true;
	case 0x27: // StartDrag
		startDrag(run);
		return true;
	case 0x28: // EndDrag
		if (character* target = run.target())
			if (character* movie = target->get_root_movie())
				movie->stop_drag();
		return true;
	case 0x17: // Pop
		env->drop(1);
		return true;
	case 0x4C: // PushDuplicate
	{
		const as_value top = env->top(0);
		pushChecked(run, top);
		return true;
	}
	case 0x4D: // StackSwap
		if (env->get_stack_size() >= 2)
		{
			const as_value top = env->top(0);
			env->top(0) = env->top(1);
			env->top(1) = top;
		}
		return true;
	case 0x87: // StoreRegister
	{
		const int r = run.reader().u8();
		if (as_value* reg = run.find_register(r))
			*reg = env->top(0);
		else
			log_error("store_register[%d] -- register out of bounds!", r);
		return true;
	}
	case 0x88: // ConstantPool
		run.self.process_decl_dict(run.action_pc, run.next_pc, run.get_player());
		return true;
	case 0x3E: // Return
		if (run.retval)
			*run.retval = env->top(0);
		env->drop(1);
		run.ended = true;
		return true;
	case 0x99: // Jump
		execute_jump(run);
		return true;
	case 0x9D: // If
		execute_if(run);
		return true;
	case 0x94: // With
	{
		const int blockSize = run.reader().u16();
		const as_value scope = env->pop();
		if (run.with_stack.size() < kMaxWithDepth)
			run.with_stack.push_back(with_stack_entry(scope.to_object(), run.next_pc + blockSize));
		return true;
	}
	case 0x26: // Trace
	{
		as_value ignored;
		fn_call call(&ignored, nullptr, nullptr, env, 1, env->get_top_index(), "trace");
		as_global_trace(call);
		env->drop(1);
		return true;
	}
	case 0x30: // RandomNumber
	{
		int max = to_int(env->top(0).to_number());
		if (max < 1)
			max = 1;
		env->top(0) = as_value(static_cast<double>(qs_random::next_random() % static_cast<std::uint32_t>(max)));
		return true;
	}
	case 0x34: // GetTime
	{
		player* owner = run.get_player();
		const std::uint64_t start = owner ? owner->get_start_ticks() : 0;
		pushChecked(run, as_value(static_cast<double>(qs_timer::get_ticks() - start)));
		return true;
	}
	case 0x83: // GetURL
	{
		action_reader in = run.reader();
		const qs_string url = in.string();
		const qs_string target = in.string();
		getUrl(run, url, target, as_value(target));
		return true;
	}
	case 0x9A: // GetURL2 (its method byte is not used)
	{
		qs_string urlBuffer;
		const qs_string url = env->top(1).to_string(urlBuffer);
		const as_value targetValue = env->top(0);
		qs_string targetBuffer;
		const qs_string target = targetValue.to_string(targetBuffer);
		env->drop(2);
		getUrl(run, url, target, targetValue);
		return true;
	}
	case 0x9B: // DefineFunction
	case 0x8E: // DefineFunction2
		defineFunction(run, code == 0x8E);
		return true;
	case 0x08: // ToggleQuality
	case 0x2A: // Throw
	case 0x2C: // ImplementsOp
	case 0x31: // MBStringLength
	case 0x35: // MBStringExtract
	case 0x37: // MBAsciiToChar
	case 0x45: // TargetPath
		log_error("todo opcode: %02X\n", code);
		return true;
	default:
		return false;
	}
}

} // namespace vecta
