#ifndef LUMORA_CORE_SSHAREDSTRING_H
#define LUMORA_CORE_SSHAREDSTRING_H

#include <cstddef>
#include <cstdint>

namespace lumora
{
namespace core
{
namespace detail
{

struct SSharedStringHeapEntry
{
	//! One interned text: a reference count, then the zero-terminated text, in one block.
	struct SData
	{
		std::int32_t RefCount;
		char Text[4]; // really as long as the text; the block is sized for it

		//! The entry holding an equal text; null for a null or empty text, or when absent and
		//! create is false. A new entry starts with count 0: the caller adds its reference.
		static SData* get(const char* text, bool create);

		//! Removes the entry from the heap and frees it; called when its count reaches 0.
		static void release(SData* entry);
	};
};

//! Registers the shared-string heap's start-up/shut-down step once.
void registerSharedStringHeapInit();

//! Number of distinct texts in the heap (0 when there is no heap).
std::size_t getSharedStringCount();

} // namespace detail

//! An interned engine name: equal texts share one entry, so names compare by pointer and copy by
//! a count increment. A null or empty text is the empty name.
class SSharedString
{
public:
	SSharedString() = default;
	SSharedString(const char* text) : Data(detail::SSharedStringHeapEntry::SData::get(text, true)) { grab(); }
	SSharedString(const SSharedString& other) : Data(other.Data) { grab(); }
	SSharedString(SSharedString&& other) noexcept : Data(other.Data) { other.Data = nullptr; }
	~SSharedString() { drop(); }

	SSharedString& operator=(const SSharedString& other)
	{
		if (Data != other.Data)
		{
			SData* old = Data;
			Data = other.Data;
			grab();
			dropEntry(old);
		}
		return *this;
	}

	SSharedString& operator=(SSharedString&& other) noexcept
	{
		if (this != &other)
		{
			drop();
			Data = other.Data;
			other.Data = nullptr;
		}
		return *this;
	}

	//! The name for a text only if some holder already interned it; else the empty name.
	static SSharedString find(const char* text)
	{
		SSharedString name;
		name.Data = detail::SSharedStringHeapEntry::SData::get(text, false);
		name.grab();
		return name;
	}

	//! The text; "" for the empty name.
	const char* c_str() const { return Data ? Data->Text : ""; }

	bool empty() const { return Data == nullptr; }

	//! Number of holders of this text (0 for the empty name).
	std::int32_t getReferenceCount() const { return Data ? Data->RefCount : 0; }

	//! The interned entry, or null; equal texts give equal pointers.
	const void* get() const { return Data; }

	bool operator==(const SSharedString& other) const { return Data == other.Data; }
	bool operator!=(const SSharedString& other) const { return Data != other.Data; }
	//! Orders by entry, not by text: for maps keyed by name.
	bool operator<(const SSharedString& other) const { return Data < other.Data; }

private:
	using SData = detail::SSharedStringHeapEntry::SData;

	void grab()
	{
		if (Data)
			++Data->RefCount;
	}

	void drop()
	{
		dropEntry(Data);
		Data = nullptr;
	}

	static void dropEntry(SData* entry)
	{
		if (entry && --entry->RefCount == 0)
			SData::release(entry);
	}

	SData* Data = nullptr;
};

} // namespace core
} // namespace lumora

#endif
