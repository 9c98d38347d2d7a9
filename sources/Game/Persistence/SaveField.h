#ifndef GAME_PERSISTENCE_SAVEFIELD_H
#define GAME_PERSISTENCE_SAVEFIELD_H

#include <cstdint>

class EndianStream;

//! One tagged field: int32 tag, int32 payload length (the size minus 8), then the kind's payload.
//! The base reads and writes the header only.
class SaveField
{
public:
	SaveField() = default;
	explicit SaveField(std::int32_t tag) : tag(tag) {}
	virtual ~SaveField() = default;
	virtual void read(EndianStream& stream);
	virtual void write(EndianStream& stream);
	virtual std::int32_t getSize() const { return 8; }

	//! A four-character code: the first letter is the most significant byte.
	static constexpr std::int32_t makeTag(const char (&code)[5])
	{
		return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
										 static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
										 static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
										 static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
	}
	//! The tag's letters ("CASH"), or its number for a tag that is not four letters; out holds 12.
	static const char* tagName(std::int32_t tag, char* out);

	std::int32_t tag = 0;
	std::int32_t payloadLength = 0;
};

#endif
