#include "TandryManager/client/KYDebugOut.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "TandryManager/client/KYApiStrings.h"

namespace
{
std::atomic<KYDebugSink> DebugSink{nullptr};

constexpr int kDebugMessageSize = 1024;

//! Appends text to the message, keeping room for the terminator.
void appendDebugText(char* message, int& length, const char* text)
{
	while (*text != '\0' && length < kDebugMessageSize - 1)
		message[length++] = *text++;
}
} // namespace

void KY_DEBUG_OUT(const char* format, ...)
{
	if (format == nullptr)
		return;
	char message[kDebugMessageSize];
	int length = 0;
	va_list arguments;
	va_start(arguments, format);
	for (const char* c = format; *c != '\0' && length < kDebugMessageSize - 1; ++c)
	{
		if (*c != '%')
		{
			message[length++] = *c;
			continue;
		}
		const char kind = c[1];
		if (kind == '\0')
			break;
		++c;
		if (kind == 'd')
		{
			char number[16];
			appendDebugText(message, length, KY_API_ITOA(va_arg(arguments, int), number, 10));
		}
		else if (kind == 's')
		{
			const char* text = va_arg(arguments, const char*);
			if (text != nullptr)
				appendDebugText(message, length, text);
		}
		else
		{
			message[length++] = kind;
		}
	}
	va_end(arguments);
	message[length] = '\0';

	KYDebugSink sink = DebugSink.load(std::memory_order_acquire);
	if (sink != nullptr)
		sink(message);
	else
		std::fputs(message, stdout);
}

KYDebugSink KY_DEBUG_SetSink(KYDebugSink sink)
{
	return DebugSink.exchange(sink, std::memory_order_acq_rel);
}
