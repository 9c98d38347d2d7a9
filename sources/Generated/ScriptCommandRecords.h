#ifndef GENERATED_SCRIPTCOMMANDRECORDS_H
#define GENERATED_SCRIPTCOMMANDRECORDS_H

#include <cstdint>

#include "Generated/RecordReader.h"
#include "Generated/ScriptCommandRecordList.h"

//! Tag of the string blocks of the script command records.
constexpr const char* kScriptCommandRecordsTag = "sources/Generated/ScriptCommandRecords.h";

// One record class per opcode: the opcode (field 0) and m_field1 .. m_fieldN as the list lays them
// out. `read` reads them straight through in file order; when the reader fails anywhere in the
// record (or the opcode read is not the record's), the record is cleared and the answer is false.
// `clear` frees the strings and zeroes the scalars; a record of scalars owns nothing.
#define KESTRANE_SCRIPT_RECORD_FIELD_I(n) std::int32_t m_field##n = 0;
#define KESTRANE_SCRIPT_RECORD_FIELD_F(n) float m_field##n = 0.0f;
#define KESTRANE_SCRIPT_RECORD_FIELD_B(n) std::uint8_t m_field##n = 0;
#define KESTRANE_SCRIPT_RECORD_FIELD_S(n) SRecordString m_field##n;

#define KESTRANE_SCRIPT_RECORD_DECLARE(op, Name, fields)               \
	struct S##Name##Record                                              \
	{                                                                   \
		static constexpr int kOpcode = op;                              \
		S##Name##Record() = default;                                    \
		~S##Name##Record();                                             \
		S##Name##Record(const S##Name##Record&) = delete;               \
		S##Name##Record& operator=(const S##Name##Record&) = delete;    \
		virtual void clear();                                           \
		virtual bool read(CRecordReader& in);                           \
		std::int32_t m_opcode = op;                                     \
		fields                                                          \
	};

KESTRANE_SCRIPT_COMMAND_RECORDS(KESTRANE_SCRIPT_RECORD_DECLARE, KESTRANE_SCRIPT_RECORD_FIELD_I,
	KESTRANE_SCRIPT_RECORD_FIELD_F, KESTRANE_SCRIPT_RECORD_FIELD_B, KESTRANE_SCRIPT_RECORD_FIELD_S)

#undef KESTRANE_SCRIPT_RECORD_DECLARE
#undef KESTRANE_SCRIPT_RECORD_FIELD_I
#undef KESTRANE_SCRIPT_RECORD_FIELD_F
#undef KESTRANE_SCRIPT_RECORD_FIELD_B
#undef KESTRANE_SCRIPT_RECORD_FIELD_S

#endif
